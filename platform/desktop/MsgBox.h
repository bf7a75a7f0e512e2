#pragma once
// The one message-box service of the system. The program installs a
// presenter that shows real dialogs; with MAVO_MESSAGE_LOG=<file> set every
// box is appended to that file as "icon<TAB>title<TAB>text" and answered
// with its default button; tests use MsgBoxRecorder.
#include "platform/desktop/DialogRecorder.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace desktop {

// Button sets, icons and default buttons combine as in the original's flags.
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

enum MsgBoxResult : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7,
};

struct MsgBoxRequest {
    QString prompt;
    int buttons = vbOKOnly;
    QString title; // as shown: the application title when the caller gave none

    QString IconName() const;          // "critical", "question", "warning", "information" or "none"
    QList<int> Buttons() const;        // the answers the box offers, in order
    int DefaultButton() const;         // the answer that Enter gives
};

using MsgBoxPresenter = std::function<int(const MsgBoxRequest&)>;

// Shows a box and returns the answer (vbOK ...).
int MsgBox(const QString& prompt, int buttons = vbOKOnly, const QString& title = QString());

// The title of boxes that name none ("Mavo" unless the program sets its own).
QString AppTitle();
void SetAppTitle(const QString& title);

// Appends one line of TAB-separated fields to the file MAVO_MESSAGE_LOG names
// (line breaks inside a field as "\n"); false when none is named.
bool AppendMessageLog(const QStringList& fields);

// The program's dialogs; without a presenter (and without the log) a box is
// written to standard error and answered with its default button.
void SetMsgBoxPresenter(MsgBoxPresenter presenter);

// Records every box shown while it lives and answers from a script (then
// with the default button). Only one recorder at a time.
class MsgBoxRecorder : public DialogRecorder<MsgBoxRequest, int> {
public:
    explicit MsgBoxRecorder(QList<int> answers = {});
    ~MsgBoxRecorder();

    const std::vector<MsgBoxRequest>& Boxes() const { return m_requests; }
    QStringList Prompts() const;
    void Clear() { m_requests.clear(); }

    int Take(const MsgBoxRequest& request) { return Record(request, request.DefaultButton()); }
};

} // namespace desktop
