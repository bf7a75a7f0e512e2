#include "platform/com/RunningObjects.h"

#include "platform/com/ComCreate.h"
#include "platform/fs/SafeFile.h"
#include "platform/registry/PlatformRoot.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace com {
namespace {

struct Entry {
    QString progId;
    ObjectPtr object;
    QString file;
};

QHash<int, Entry> g_entries;
int g_nextCookie = 1;

QString RunningFolder()
{
    return registry::PlatformPath(QStringLiteral("running"));
}

// ProgIDs are letters, digits and dots; anything else is kept out of the
// file name so that a ProgID can never name a path.
QString FileStem(const QString& progId)
{
    QString stem;
    for (const QChar c : progId.toLower())
        stem.append(c.isLetterOrNumber() || c == QLatin1Char('.') || c == QLatin1Char('_') ? c : QLatin1Char('_'));
    if (stem.startsWith(QLatin1Char('.')))
        stem.prepend(QLatin1Char('_')); // not a hidden file
    return stem;
}

bool ProcessLives(qint64 pid)
{
    if (pid <= 0)
        return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

} // namespace

int RegisterActiveObject(const QString& progId, const ObjectPtr& object)
{
    if (progId.isEmpty() || !object)
        return 0;
    QDir().mkpath(RunningFolder());
    const qint64 pid = QCoreApplication::applicationPid();
    const QString file = RunningFolder() + QLatin1Char('/') + FileStem(progId) + QLatin1Char('@') + QString::number(pid);
    if (!fs::WriteFileBytes(file, QStringLiteral("%1\n%2\n").arg(progId).arg(pid).toUtf8()))
        return 0;
    const int cookie = g_nextCookie++;
    g_entries.insert(cookie, Entry{progId, object, file});
    return cookie;
}

void RevokeActiveObject(int cookie)
{
    const auto it = g_entries.find(cookie);
    if (it == g_entries.end())
        return;
    const QString file = it->file;
    g_entries.erase(it);
    for (const Entry& other : std::as_const(g_entries)) {
        if (other.file == file)
            return; // the process still runs another object of that ProgID
    }
    QFile::remove(file);
}

bool IsRunning(const QString& progId)
{
    if (progId.isEmpty())
        return false;
    const QString prefix = FileStem(progId) + QLatin1Char('@');
    // The entries are told by their names' beginning, compared without
    // regard to case, in name order; no wildcard pattern is built for that.
    QStringList files;
    for (QDirIterator it(RunningFolder(), QDir::Files); it.hasNext();) {
        const QString name = it.nextFileInfo().fileName();
        if (name.startsWith(prefix, Qt::CaseInsensitive))
            files.append(name);
    }
    std::sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    for (const QString& name : files) {
        bool ok = false;
        const qint64 pid = name.mid(prefix.size()).toLongLong(&ok);
        if (ok && ProcessLives(pid))
            return true;
        if (ok)
            QFile::remove(RunningFolder() + QLatin1Char('/') + name); // left by a process that ended
    }
    return false;
}

namespace {

// An object got ahead, with what its taker calls first.
struct GotAhead {
    ObjectPtr object;
    std::function<void()> whenTaken;
};

// Objects got ahead, by ProgID case-folded.
QHash<QString, GotAhead>& Ahead()
{
    static QHash<QString, GotAhead> ahead;
    return ahead;
}

} // namespace

void GetObjectAhead(const QString& progId, std::function<void()> whenTaken)
{
    if (ObjectPtr object = GetObject(progId))
        Ahead().insert(progId.toCaseFolded(), {std::move(object), std::move(whenTaken)});
}

void DropObjectsAhead() { Ahead().clear(); }

ObjectPtr GetObject(const QString& progId, QString* error)
{
    if (GotAhead ahead = Ahead().take(progId.toCaseFolded()); ahead.object) {
        if (ahead.whenTaken)
            ahead.whenTaken();
        return ahead.object;
    }
    // Several instances may run; attaching takes the earliest registered.
    int earliest = 0;
    for (auto it = g_entries.cbegin(); it != g_entries.cend(); ++it) {
        if (it->progId.compare(progId, Qt::CaseInsensitive) == 0 && (earliest == 0 || it.key() < earliest))
            earliest = it.key();
    }
    if (earliest != 0)
        return g_entries.value(earliest).object;
    if (!IsRunning(progId)) {
        if (error)
            *error = QStringLiteral("ActiveX component can't create object: \"%1\" is not running").arg(progId);
        return ObjectPtr();
    }
    return CreateObject(progId, error);
}

} // namespace com
