#include "platform/com/ClassTableCache.h"

#include "platform/com/RegistrationNote.h"
#include "platform/fs/SafeFile.h"
#include "platform/registry/ClassRegistry.h"
#include "platform/registry/HiveFile.h"
#include "platform/registry/HiveStore.h"
#include "platform/registry/PlatformRoot.h"
#include "platform/registry/Registry.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <algorithm>

namespace com {
namespace {

// The first line of an entry: the file's path and what tells its version.
QByteArray VersionLine(const QString& libraryPath)
{
    return QByteArray::fromStdString(LibraryVersion(QFile::encodeName(libraryPath).toStdString()));
}

// Written in the file's place at once, so that a reader finds the old
// content or the new one, never a part.
void SaveWhole(const QString& path, const QByteArray& text)
{
    (void)fs::WriteFileBytes(path, text);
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
    if (!fs::OpenForReading(file))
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
    SaveWhole(EntryPath(libraryPath, true), text);
}

void KeepRegistrationNote(const QString& libraryPath, const std::string& libraryVersion,
                          const QList<CachedClass>& classes, bool unregister)
{
    if (libraryVersion.empty() || classes.isEmpty())
        return;
    const QString hivePath = registry::HiveFilePath(registry::HKEY_CLASSES_ROOT);
    std::optional<QByteArray> before;
    QByteArray after;
    const QList<registry::HiveWritten> written = registry::LastBatchWrites();
    const auto write = std::find_if(written.begin(), written.end(),
                                    [&](const registry::HiveWritten& w) { return w.path == hivePath; });
    if (write != written.end()) {
        before = write->before;
        after = write->after;
    } else if (!unregister) {
        // Nothing written: the hive held the classes already.
        if (!registry::HiveFile::ReadFileBytes(hivePath, before) || !before)
            return;
        after = *before;
    }
    if (!before)
        return;
    // The outcome looked at is the outcome noted.
    registry::HiveFile hive;
    if (!hive.FromBytes(after))
        return;
    for (const CachedClass& c : classes) {
        const QString progId = QString::fromUtf8(c.progId);
        const QString classId = QString::fromUtf8(c.classId);
        if (unregister ? !registry::HoldsNoClass(hive, progId, classId)
                       : !registry::HoldsClass(hive, progId, classId, libraryPath))
            return;
    }
    const std::string notePath = RegistrationNotePath(QFile::encodeName(registry::PlatformRoot()).toStdString(),
                                                      QFile::encodeName(libraryPath).toStdString(), unregister);
    QDir().mkpath(registry::PlatformPath(QStringLiteral("cache/regsvr32")));
    SaveWhole(QFile::decodeName(QByteArray::fromStdString(notePath)),
              QByteArray::fromStdString(RegistrationNoteText(libraryVersion,
                                                             QFile::encodeName(hivePath).toStdString(),
                                                             std::string_view(before->constData(), before->size()),
                                                             std::string_view(after.constData(), after.size()))));
}

} // namespace com
