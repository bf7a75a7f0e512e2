#pragma once
// What the registration tool keeps between its runs: for each library it
// registered or unregistered, the class table that the library's entry
// wrote, with what told that version of the file from another (its size,
// its modification time and its inode). A run on a library whose file is
// still that version writes the same table without loading the library;
// any other version is loaded and asked again. Kept under the platform
// root's "cache" folder, apart from the system folder.
//
// A registration found in the classes hive as the table writes it leaves a
// note besides, which the tool's front reads without Qt.
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>
#include <string>

namespace com {

struct CachedClass {
    QByteArray progId;
    QByteArray classId;
    bool operator==(const CachedClass&) const = default;
};

// The table kept for the library's file as it is now; none when nothing is
// kept for it, or the file changed since.
std::optional<QList<CachedClass>> CachedClassTable(const QString& libraryPath);
// Keeps the table for the library's file as it is now; a cache that cannot
// be written only costs the next run a load.
void KeepClassTable(const QString& libraryPath, const QList<CachedClass>& classes);

// Leaves the note (RegistrationNote.h) that the library's file as it was
// when the run began (its LibraryVersion) is registered with these classes,
// when the classes hive holds every one of them as they would be written.
// A note that cannot be left only costs the next run the full tool.
void KeepRegistrationNote(const QString& libraryPath, const std::string& libraryVersion,
                          const QList<CachedClass>& classes);

} // namespace com
