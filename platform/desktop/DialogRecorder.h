#pragma once
// What the recorders of the dialog services (MsgBoxRecorder,
// InputBoxRecorder, FileDialogRecorder) share: every request kept in the
// order asked, answered from a script and, once that is used up, with the
// answer the service gives without one.
#include <QList>

#include <vector>

namespace desktop {

template <class Request, class Reply>
class DialogRecorder {
public:
    DialogRecorder(const DialogRecorder&) = delete;
    DialogRecorder& operator=(const DialogRecorder&) = delete;

    // One more scripted answer, after those given.
    void Answer(const Reply& reply) { m_answers.append(reply); }

protected:
    explicit DialogRecorder(QList<Reply> answers) : m_answers(std::move(answers)) {}
    ~DialogRecorder() = default;

    // Keeps the request; the next scripted answer, or unscripted.
    Reply Record(const Request& request, const Reply& unscripted)
    {
        m_requests.push_back(request);
        return m_answers.isEmpty() ? unscripted : m_answers.takeFirst();
    }

    std::vector<Request> m_requests;

private:
    QList<Reply> m_answers;
};

} // namespace desktop
