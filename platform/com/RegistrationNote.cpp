#include "platform/com/RegistrationNote.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

#include <sys/stat.h>

namespace com {
namespace {

std::optional<std::string> ReadAll(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad())
        return std::nullopt;
    return bytes;
}

std::string Hex(std::size_t number)
{
    char text[2 * sizeof number + 1];
    std::snprintf(text, sizeof text, "%0*zx", int(2 * sizeof number), number);
    return text;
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

std::string RegistrationNotePath(const std::string& platformRoot, const std::string& libraryPath)
{
    // Two paths of one name only cost a run of the full tool: the note
    // names its library in full.
    return platformRoot + "/cache/regsvr32/" + Hex(std::hash<std::string_view>{}(libraryPath)) + ".registered";
}

std::string RegistrationNoteText(const std::string& libraryVersion, const std::string& hivePath,
                                 std::string_view hiveBytes)
{
    // The size and a hash of every byte: a hive changed by any writer, in
    // any way, no longer matches.
    return libraryVersion + '\n' + hivePath + '\n' + std::to_string(hiveBytes.size()) + '\t'
        + Hex(std::hash<std::string_view>{}(hiveBytes)) + '\n';
}

bool RegistrationNoteHolds(const std::string& notePath, const std::string& libraryPath)
{
    const std::optional<std::string> note = ReadAll(notePath);
    if (!note)
        return false;
    // Its second line names the hive; a note cut short holds nothing.
    const std::size_t first = note->find('\n');
    const std::size_t second = first == std::string::npos ? first : note->find('\n', first + 1);
    if (second == std::string::npos || second <= first + 1)
        return false;
    const std::string hivePath = note->substr(first + 1, second - first - 1);
    const std::string version = LibraryVersion(libraryPath);
    const std::optional<std::string> hive = ReadAll(hivePath);
    return !version.empty() && hive && RegistrationNoteText(version, hivePath, *hive) == *note;
}

} // namespace com
