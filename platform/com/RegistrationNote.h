#pragma once
// The note the registration tool leaves for a library it registered: the
// library's file as it was (its path, size, inode and modification time),
// the classes hive it registered into, and what told that hive's bytes from
// any other bytes. A registration asked again while the library and the hive
// are still as noted would write nothing: the tool's front answers it
// without loading anything, and hands every other case to the full tool.
//
// Plain C++ on purpose: the front links nothing else, so that a start of the
// program that registers its libraries again pays no more than a small
// process per library.
#include <string>
#include <string_view>

namespace com {

// "path<TAB>size<TAB>inode<TAB>modified ns"; empty when path is no regular file.
std::string LibraryVersion(const std::string& path);

// The note's file under the platform root for the library at libraryPath.
std::string RegistrationNotePath(const std::string& platformRoot, const std::string& libraryPath);
// The note for the library's version (LibraryVersion) and the hive's bytes
// that were found to hold its registration.
std::string RegistrationNoteText(const std::string& libraryVersion, const std::string& hivePath,
                                 std::string_view hiveBytes);
// Whether the note at notePath still holds for the library and its hive.
bool RegistrationNoteHolds(const std::string& notePath, const std::string& libraryPath);

} // namespace com
