#pragma once
// The rule of SafeFile.h for the programs without Qt: a file is replaced only
// where its name is a regular file or a link to one.
#include <optional>
#include <string>

namespace fs {

// The regular file that a write of path replaces: path itself, or where its
// links lead. Empty when path is anything else (errno: EISDIR for a folder,
// EINVAL for a device, a pipe or a socket, ENOENT for a link to nothing).
std::string PlainWriteTarget(const std::string& path);

// The bytes of a regular file (or of the one its links lead to); none for
// anything else, which is never waited on.
std::optional<std::string> PlainReadRegularFile(const std::string& path);

} // namespace fs
