#include "platform/com/ClassTableCache.h"

#include "platform/fs/Files.h"
#include "platform/registry/PlatformRoot.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSaveFile>

#include <sys/stat.h>

namespace com {
namespace {

// The first line of an entry: the file's path and what tells its version.
QByteArray VersionLine(const QString& libraryPath)
{
    struct stat st{};
    if (::stat(QFile::encodeName(libraryPath).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    return libraryPath.toUtf8() + '\t' + QByteArray::number(qint64(st.st_size)) + '\t'
        + QByteArray::number(quint64(st.st_ino)) + '\t'
        + QByteArray::number(qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec);
}

QString EntryPath(const QString& libraryPath, bool createFolder = false)
{
    const QByteArray name = QCryptographicHash::hash(libraryPath.toUtf8(), QCryptographicHash::Sha1).toHex();
    return registry::PlatformPath(QStringLiteral("cache/regsvr32/") + QString::fromLatin1(name)
                                      + QStringLiteral(".classes"),
                                  createFolder);
}

} // namespace

std::optional<QList<CachedClass>> CachedClassTable(const QString& libraryPath)
{
    const QByteArray version = VersionLine(libraryPath);
    if (version.isEmpty())
        return std::nullopt;
    QFile file(EntryPath(libraryPath));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QList<QByteArray> lines = file.readAll().split('\n');
    // An entry is its version line, the classes and an empty last line: a
    // file cut short is no entry.
    if (lines.size() < 3 || lines.first() != version || !lines.last().isEmpty())
        return std::nullopt;
    QList<CachedClass> classes;
    for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].split('\t');
        if (fields.size() != 2 || fields[0].isEmpty() || fields[1].isEmpty())
            return std::nullopt;
        classes.append({fields[0], fields[1]});
    }
    return classes;
}

void KeepClassTable(const QString& libraryPath, const QList<CachedClass>& classes)
{
    const QByteArray version = VersionLine(libraryPath);
    if (version.isEmpty() || classes.isEmpty())
        return;
    QByteArray text = version + '\n';
    for (const CachedClass& c : classes)
        text += c.progId + '\t' + c.classId + '\n';
    QSaveFile file(EntryPath(libraryPath, true));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(text);
        (void)fs::CommitSaved(file);
    }
}

} // namespace com
