#pragma once
// What the registration tool keeps between its runs: for each library it
// registered or unregistered, the class table that the library's entry
// wrote, with what told that version of the file from another (its size,
// its modification time and its inode). A run on a library whose file is
// still that version writes the same table without loading the library;
// any other version is loaded and asked again. Kept under the platform
// root's "cache" folder, apart from the system folder.
//
// A run also leaves a note of what it did to the classes hive, which the
// tool's front reads without Qt.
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

// Leaves the note (RegistrationNote.h) of a run that registered (or
// unregistered) these classes of the library's file as it was when the run
// began (its LibraryVersion): what the run's batch found in the classes hive
// and wrote, or, for a registration that wrote nothing, the hive as it is.
// Only a hive that holds the outcome is noted; a note that cannot be left
// only costs the next run the full tool.
void KeepRegistrationNote(const QString& libraryPath, const std::string& libraryVersion,
                          const QList<CachedClass>& classes, bool unregister);

} // namespace com
