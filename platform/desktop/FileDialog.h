#pragma once
// The common file dialog of the system: open or save, with a title, a
// filter in the original's form ("Описание|*.xlsx|Все файлы|*.*"), a start
// folder and a file name; the answer is the chosen path, or "" for Cancel.
// The program installs a presenter that shows a real dialog; with
// MAVO_MESSAGE_LOG set every dialog is logged as "file<TAB>title<TAB>filter"
// and answered "" unless an answer was queued (the UI script queues them);
// tests use FileDialogRecorder.
#include "platform/desktop/DialogRecorder.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace desktop {

struct FileDialogRequest {
    QString title;
    QString filter;
    QString initDir;
    QString fileName;
    bool save = false;
};

using FileDialogPresenter = std::function<QString(const FileDialogRequest&)>;

QString FileDialog(const FileDialogRequest& request);

void SetFileDialogPresenter(FileDialogPresenter presenter);

// The answer of the next file dialog, whatever shows it (the UI script's
// "answer"); answers are used in the order queued.
void QueueFileDialogAnswer(const QString& path);

// The filter's pairs: description and patterns ("*.xlsx;*.xltx").
QList<std::pair<QString, QString>> FilterPairs(const QString& filter);

// Records every file dialog while it lives and answers from a script (then
// ""). Only one recorder at a time.
class FileDialogRecorder : public DialogRecorder<FileDialogRequest, QString> {
public:
    explicit FileDialogRecorder(QStringList answers = {});
    ~FileDialogRecorder();

    const std::vector<FileDialogRequest>& Dialogs() const { return m_requests; }

    QString Take(const FileDialogRequest& request) { return Record(request, QString()); }
};

} // namespace desktop
