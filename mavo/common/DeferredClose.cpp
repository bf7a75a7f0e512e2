#include "mavo/common/DeferredClose.h"

#include "platform/forms/Form.h"

#include <QScopeGuard>
#include <QTimer>

#include <utility>

void DeferredClose::Run(const std::function<void()>& work)
{
    ++m_work;
    const auto done = qScopeGuard([this] {
        if (--m_work > 0 || m_unloadWaiting < 0)
            return;
        const int mode = std::exchange(m_unloadWaiting, -1);
        forms::Form* form = &m_form;
        QTimer::singleShot(0, form, [form, mode] { form->Unload(mode); });
    });
    work();
}

bool DeferredClose::Defer(int& Cancel, int UnloadMode)
{
    if (m_work == 0)
        return false;
    Cancel = 1;
    m_unloadWaiting = UnloadMode;
    return true;
}
