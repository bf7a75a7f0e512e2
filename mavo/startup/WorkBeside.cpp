#include "mavo/startup/WorkBeside.h"

#include "platform/desktop/MsgBoxRelay.h"

WorkBeside::WorkBeside(std::function<void()> work) : m_thread([this, work = std::move(work)] { Run(work); }) {}

WorkBeside::~WorkBeside()
{
    try {
        Wait();
    } catch (...) {
        // A box that could not be shown leaves the work with its default
        // answer (see Wait); the end of the work is still waited for.
    }
    if (m_thread.joinable())
        m_thread.join();
}

void WorkBeside::Join()
{
    Wait();
    if (m_thread.joinable())
        m_thread.join();
    if (const std::exception_ptr failure = std::exchange(m_failure, nullptr))
        std::rethrow_exception(failure);
}

void WorkBeside::Run(const std::function<void()>& work)
{
    desktop::RelayMsgBoxesOfThisThread([this](const QString& prompt, int buttons, const QString& title) {
        return Relay({prompt, buttons, title});
    });
    std::exception_ptr failure;
    try {
        work();
    } catch (...) {
        failure = std::current_exception();
    }
    desktop::RelayMsgBoxesOfThisThread({});
    {
        const std::lock_guard lock(m_mutex);
        m_failure = failure;
        m_ended = true;
    }
    m_changed.notify_all();
}

int WorkBeside::Relay(const desktop::MsgBoxRequest& box)
{
    std::unique_lock lock(m_mutex);
    m_asked = box;
    m_answer.reset();
    m_changed.notify_all();
    m_changed.wait(lock, [this] { return m_answer.has_value(); });
    m_asked.reset();
    return *std::exchange(m_answer, std::nullopt);
}

void WorkBeside::Wait()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_ended || (m_asked && !m_answer); });
        if (m_ended)
            return;
        const desktop::MsgBoxRequest box = *m_asked;
        lock.unlock();
        int answer = 0;
        try {
            answer = desktop::MsgBox(box.prompt, box.buttons, box.title);
        } catch (...) {
            // The work is answered as a box without a presenter answers,
            // and the failure goes on to the joining step.
            answer = box.DefaultButton();
            lock.lock();
            m_answer = answer;
            m_changed.notify_all();
            throw;
        }
        lock.lock();
        m_answer = answer;
        m_changed.notify_all();
    }
}
