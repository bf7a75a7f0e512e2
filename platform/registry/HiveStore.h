#pragma once
// The hive files as this process sees them: each parsed once and parsed
// again only when its file has changed, and each change written at once
// under the hive's lock file, or, while a WriteBatch lives, once per hive
// when the batch ends.
#include "platform/registry/HiveFile.h"

#include <functional>
#include <optional>

namespace registry {

// The hive of the file at path (an absent file is an empty hive); false,
// with the reason, when the file cannot be read.
bool ReadHive(const QString& path, HiveFile& hive, QString* error = nullptr);

// Changes the hive of the file at path; change returns whether it changed
// anything, and a hive that did not change is not written. False when the
// hive cannot be read, locked or written: a hive that cannot be read is
// never overwritten. The reason goes to *error.
bool ChangeHive(const QString& path, const std::function<bool(HiveFile&)>& change, QString* error = nullptr);

// A hive that a batch wrote: its bytes when the batch took its lock (none
// for a file that was not there) and the bytes the batch wrote.
struct HiveWritten {
    QString path;
    std::optional<QByteArray> before;
    QByteArray after;
};
// What the last batch of this process to end wrote, for the registration
// tool to note what its run did to a hive.
QList<HiveWritten> LastBatchWrites();

// Hive files parsed in this process, for tests that prove a hive is parsed
// once and again only after its file changed.
int HiveParseCount();
// Hive files read in this process (parsed or found as they were), for tests
// that prove which reads trust the parse they have.
int HiveFileReadCount();

} // namespace registry
