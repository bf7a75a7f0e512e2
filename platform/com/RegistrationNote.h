#pragma once
// The note the registration tool leaves of a run of it that succeeded: the
// library's file as it was (its path, size, inode and modification time),
// the command (registering or unregistering), the classes hive it worked
// on, what told that hive's bytes before the run from any other bytes, and
// the bytes the run left. The same command on the same file, finding the
// hive with the same bytes, leaves the same bytes, and finding the bytes
// left, leaves them as they are: the tool's front does that without loading
// anything, and hands every other case to the full tool. At every start the program unregisters its library and registers
// it again, so both commands are noted.
//
// Plain C++ on purpose: the front links nothing else, so that a start of the
// program pays no more than a small process per registration.
#include <string>
#include <string_view>

namespace com {

// "path<TAB>size<TAB>inode<TAB>modified ns"; empty when path is no regular file.
std::string LibraryVersion(const std::string& path);

// The note's file under the platform root for the command on the library.
std::string RegistrationNotePath(const std::string& platformRoot, const std::string& libraryPath,
                                 bool unregister);
// The note of a run on the library's version (LibraryVersion) that found the
// hive's bytes before and left after (the same bytes when it wrote nothing).
std::string RegistrationNoteText(const std::string& libraryVersion, const std::string& hivePath,
                                 std::string_view before, std::string_view after);
// Does what the note at notePath says, when it holds for the library's file
// and the hive as they are now: true when the hive now holds the bytes the
// note left (found so, or written under the hive's lock, in the file's place
// at once).
// False, with nothing changed, in any other case.
bool ApplyRegistrationNote(const std::string& notePath, const std::string& libraryPath);

// True when registering the library now would leave the classes hive as it
// is: its registering was noted on the library's file as it is now, and the
// hive holds what that run left. With againAfterUnregistering, the same for
// unregistering it and registering it again: the unregistering noted too,
// from those bytes back to the ones the registering started from. A caller
// may then leave the hive alone instead of running the tool.
bool RegistrationStands(const std::string& platformRoot, const std::string& libraryPath,
                        bool againAfterUnregistering);

} // namespace com
