#include "platform/com/RegistrationNote.h"

#include "platform/fs/PlainFileLock.h"
#include "platform/fs/PlainSafeFile.h"

#include <cstdio>
#include <functional>
#include <iterator>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace com {
namespace {

// As long as the full tool waits for the hive.
constexpr int kLockWaitMs = 10000;

std::optional<std::string> ReadAll(const std::string& path) { return fs::PlainReadRegularFile(path); }

std::string Hex(std::size_t number)
{
    char text[2 * sizeof number + 1];
    std::snprintf(text, sizeof text, "%0*zx", int(2 * sizeof number), number);
    return text;
}

// The size and a hash of every byte: a hive changed by any writer, in any
// way, no longer matches.
std::string Fingerprint(std::string_view bytes)
{
    return std::to_string(bytes.size()) + '\t' + Hex(std::hash<std::string_view>{}(bytes));
}

// Written aside, synced and renamed into the hive's place, keeping its
// permissions, as the full tool saves it: a reader finds the old bytes or
// the new ones.
bool SaveInPlace(const std::string& given, std::string_view bytes)
{
    // A hive that is a link is written through; one that is no regular file
    // is left alone.
    const std::string path = fs::PlainWriteTarget(given);
    struct stat old{};
    if (path.empty() || ::stat(path.c_str(), &old) != 0)
        return false;
    std::string aside = path + ".mavo-XXXXXX"; // the name of a temporary that a later save clears
    const int fd = ::mkstemp(aside.data());
    if (fd < 0)
        return false;
    bool ok = ::fchmod(fd, old.st_mode & 07777) == 0;
    for (std::size_t done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        ok = n > 0;
        done += ok ? std::size_t(n) : 0;
    }
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(aside.c_str(), path.c_str()) == 0;
    if (!ok)
        ::unlink(aside.c_str());
    return ok;
}

} // namespace

std::string LibraryVersion(const std::string& path)
{
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    return path + '\t' + std::to_string(static_cast<long long>(st.st_size)) + '\t'
        + std::to_string(static_cast<unsigned long long>(st.st_ino)) + '\t'
        + std::to_string(static_cast<long long>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec);
}

std::string RegistrationNotePath(const std::string& platformRoot, const std::string& libraryPath, bool unregister)
{
    // Two paths of one name only cost a run of the full tool: the note
    // names its library in full.
    return platformRoot + "/cache/regsvr32/" + Hex(std::hash<std::string_view>{}(libraryPath))
        + (unregister ? ".unregistered" : ".registered");
}

std::string RegistrationNoteText(const std::string& libraryVersion, const std::string& hivePath,
                                 std::string_view before, std::string_view after)
{
    std::string note = libraryVersion + '\n' + hivePath + '\n' + Fingerprint(before) + '\n' + Fingerprint(after) + '\n';
    note.append(after);
    return note;
}

namespace {

// A note as read: four lines, then the bytes the run left.
struct Note {
    std::string text;
    std::string version, hive, before, after;
    std::size_t leftAt = 0;
    std::string_view Left() const { return std::string_view(text).substr(leftAt); }
};

// The note at the path when it is whole and was made on the library's file
// as it is now; none otherwise.
std::optional<Note> CurrentNote(const std::string& notePath, const std::string& libraryPath)
{
    std::optional<std::string> text = ReadAll(notePath);
    if (!text)
        return std::nullopt;
    Note note;
    note.text = std::move(*text);
    // A note cut short holds nothing.
    std::size_t at = 0;
    for (std::string* line : {&note.version, &note.hive, &note.before, &note.after}) {
        const std::size_t end = note.text.find('\n', at);
        if (end == std::string::npos || end == at)
            return std::nullopt;
        *line = note.text.substr(at, end - at);
        at = end + 1;
    }
    note.leftAt = at;
    if (Fingerprint(note.Left()) != note.after || LibraryVersion(libraryPath) != note.version)
        return std::nullopt;
    return note;
}

bool HiveHolds(const std::string& hivePath, std::string_view fingerprint)
{
    const std::optional<std::string> bytes = ReadAll(hivePath);
    return bytes && Fingerprint(*bytes) == fingerprint;
}

} // namespace

bool RegistrationStands(const std::string& platformRoot, const std::string& libraryPath, bool againAfterUnregistering)
{
    const std::optional<Note> registered =
        CurrentNote(RegistrationNotePath(platformRoot, libraryPath, false), libraryPath);
    if (!registered)
        return false;
    if (againAfterUnregistering) {
        // Unregistering must lead from the hive as it is to the very bytes
        // the registering started from, so that the two end where they began.
        const std::optional<Note> unregistered =
            CurrentNote(RegistrationNotePath(platformRoot, libraryPath, true), libraryPath);
        if (!unregistered || unregistered->hive != registered->hive || unregistered->before != registered->after
            || unregistered->after != registered->before)
            return false;
    }
    return HiveHolds(registered->hive, registered->after);
}

bool ApplyRegistrationNote(const std::string& notePath, const std::string& libraryPath)
{
    const std::optional<Note> note = CurrentNote(notePath, libraryPath);
    if (!note)
        return false;
    const std::string& hivePath = note->hive;
    const std::string& before = note->before;
    const std::string& after = note->after;
    const std::string_view left = note->Left();
    const auto holds = [&](std::string_view fingerprint) { return HiveHolds(hivePath, fingerprint); };
    // A run again on what a run left changes nothing: the noted outcome
    // holds every class registered, or none.
    if (holds(after))
        return true;
    if (!holds(before))
        return false;
    const std::string lockPath = hivePath + ".lock";
    const int lock = fs::TakePlainLock(lockPath, kLockWaitMs);
    if (lock < 0)
        return false;
    const bool done = holds(before) && SaveInPlace(hivePath, left);
    fs::GivePlainLockBack(lock, lockPath);
    return done;
}

} // namespace com
