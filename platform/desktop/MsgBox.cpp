#include "platform/desktop/MsgBox.h"
#include "platform/desktop/MsgBoxRelay.h"

#include <QFile>
#include <QTextStream>
#include <cstdio>
#include <utility>

namespace desktop {
namespace {

QString g_appTitle = QStringLiteral("Mavo");
MsgBoxPresenter g_presenter;
MsgBoxRecorder* g_recorder = nullptr;
thread_local MsgBoxRelay t_relay;

} // namespace

bool AppendMessageLog(const QStringList& fields)
{
    const QString path = qEnvironmentVariable("MAVO_MESSAGE_LOG");
    if (path.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::Append | QIODevice::Text))
        return true;
    QStringList line;
    for (QString text : fields) {
        text.replace(QLatin1String("\r\n"), QLatin1String("\\n"));
        text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
        text.replace(QLatin1Char('\r'), QLatin1String("\\n"));
        line << text;
    }
    QTextStream out(&file);
    out.setEncoding(QStringConverter::Utf8);
    out << line.join(QLatin1Char('\t')) << '\n';
    return true;
}

QString MsgBoxRequest::IconName() const
{
    switch (buttons & 0x70) {
    case vbCritical: return QStringLiteral("critical");
    case vbQuestion: return QStringLiteral("question");
    case vbExclamation: return QStringLiteral("warning");
    case vbInformation: return QStringLiteral("information");
    default: return QStringLiteral("none");
    }
}

QList<int> MsgBoxRequest::Buttons() const
{
    switch (buttons & 0x7) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {vbOK};
    }
}

int MsgBoxRequest::DefaultButton() const
{
    const QList<int> offered = Buttons();
    const int index = (buttons & 0x300) >> 8;
    return offered.value(index, offered.first());
}

QString AppTitle() { return g_appTitle; }
void SetAppTitle(const QString& title) { g_appTitle = title; }
void SetMsgBoxPresenter(MsgBoxPresenter presenter) { g_presenter = std::move(presenter); }
MsgBoxRelay RelayMsgBoxesOfThisThread(MsgBoxRelay relay) { return std::exchange(t_relay, std::move(relay)); }

int MsgBox(const QString& prompt, int buttons, const QString& title)
{
    if (t_relay)
        return t_relay(prompt, buttons, title);
    MsgBoxRequest request{prompt, buttons, title.isEmpty() ? g_appTitle : title};
    if (g_recorder)
        return g_recorder->Take(request);
    if (AppendMessageLog({request.IconName(), request.title, request.prompt}))
        return request.DefaultButton();
    if (g_presenter)
        return g_presenter(request);
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(request.title), qUtf8Printable(request.prompt));
    return request.DefaultButton();
}

MsgBoxRecorder::MsgBoxRecorder(QList<int> answers) : DialogRecorder(std::move(answers)) { g_recorder = this; }

MsgBoxRecorder::~MsgBoxRecorder()
{
    if (g_recorder == this)
        g_recorder = nullptr;
}

QStringList MsgBoxRecorder::Prompts() const
{
    QStringList prompts;
    for (const MsgBoxRequest& box : m_requests)
        prompts << box.prompt;
    return prompts;
}

} // namespace desktop
