#pragma once
// The input box of the system: a prompt, a title and a default text; the
// answer is the text typed, or "" for Cancel. The program installs a
// presenter that shows a real dialog; with MAVO_MESSAGE_LOG set every box is
// logged as "input<TAB>title<TAB>prompt" and answered with its default; tests
// use InputBoxRecorder.
#include "platform/desktop/DialogRecorder.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace desktop {

struct InputBoxRequest {
    QString prompt;
    QString title; // as shown: the application title when the caller gave none
    QString defaultText;
};

using InputBoxPresenter = std::function<QString(const InputBoxRequest&)>;

QString InputBox(const QString& prompt, const QString& title = QString(), const QString& defaultText = QString());

void SetInputBoxPresenter(InputBoxPresenter presenter);

// Records every input box while it lives and answers from a script (then
// with the default text). Only one recorder at a time.
class InputBoxRecorder : public DialogRecorder<InputBoxRequest, QString> {
public:
    explicit InputBoxRecorder(QStringList answers = {});
    ~InputBoxRecorder();

    const std::vector<InputBoxRequest>& Boxes() const { return m_requests; }

    QString Take(const InputBoxRequest& request) { return Record(request, request.defaultText); }
};

} // namespace desktop
