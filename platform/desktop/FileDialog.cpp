#include "platform/desktop/FileDialog.h"

#include "platform/desktop/MsgBox.h"

#include <cstdio>

namespace desktop {
namespace {
FileDialogPresenter g_presenter;
FileDialogRecorder* g_recorder = nullptr;
QStringList g_queued;
} // namespace

void SetFileDialogPresenter(FileDialogPresenter presenter) { g_presenter = std::move(presenter); }

void QueueFileDialogAnswer(const QString& path) { g_queued.append(path); }

QList<std::pair<QString, QString>> FilterPairs(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QList<std::pair<QString, QString>> pairs;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        pairs.append({parts[i], parts[i + 1]});
    return pairs;
}

QString FileDialog(const FileDialogRequest& request)
{
    if (g_recorder)
        return g_recorder->Take(request);
    const bool logged = AppendMessageLog({QStringLiteral("file"), request.title, request.filter});
    if (!g_queued.isEmpty())
        return g_queued.takeFirst();
    if (logged)
        return QString();
    if (g_presenter)
        return g_presenter(request);
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(request.title), qUtf8Printable(request.filter));
    return QString();
}

FileDialogRecorder::FileDialogRecorder(QStringList answers) : DialogRecorder(std::move(answers)) { g_recorder = this; }

FileDialogRecorder::~FileDialogRecorder()
{
    if (g_recorder == this)
        g_recorder = nullptr;
}

} // namespace desktop
