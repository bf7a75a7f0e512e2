// The registration tool as the platform runs it. A silent registration of a
// library that is registered already, from the same file, into the same
// hive, is answered here at once: the program asks for one at every start.
// Anything else (unregistering, a message to show, a library or hive that
// changed, a path this front cannot be sure of) goes to the full tool
// beside this program's real file, which loads Qt and the library.
#include "platform/com/RegistrationNote.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include <strings.h>
#include <unistd.h>

namespace {

constexpr int kCannotLoad = 3; // as the full tool answers a file it cannot load

// Plain printable ASCII, absolute, without "." or ".." or doubled or closing
// separators: a path the full tool takes as it stands, in any locale.
bool PlainAbsolute(std::string_view path)
{
    if (path.size() < 2 || path.front() != '/' || path.back() == '/')
        return false;
    for (const char c : path) {
        if (c < 0x20 || c > 0x7E)
            return false;
    }
    return std::filesystem::path(path).lexically_normal() == std::filesystem::path(path);
}

// The platform root, when it is told plainly; the full tool resolves it
// otherwise.
std::string PlainPlatformRoot()
{
    const auto variable = [](const char* name) -> std::string {
        const char* value = std::getenv(name);
        return value ? value : "";
    };
    std::string root = variable("MAVO_PLATFORM_ROOT");
    if (root.empty()) {
        std::string dataHome = variable("XDG_DATA_HOME");
        if (dataHome.empty()) {
            const std::string home = variable("HOME");
            if (home.empty())
                return {};
            dataHome = home + "/.local/share";
        }
        root = dataHome + "/mavo";
    }
    return PlainAbsolute(root) ? root : std::string();
}

// The library of a silent registration ("/s library" in any order); empty
// for any other command line.
std::string SilentRegistration(int argc, char** argv)
{
    bool silent = false;
    std::string library;
    int files = 0;
    for (int i = 1; i < argc; ++i) {
        if (strcasecmp(argv[i], "/s") == 0) {
            silent = true;
        } else if (strcasecmp(argv[i], "/u") == 0) {
            return {};
        } else {
            library = argv[i];
            ++files;
        }
    }
    return silent && files == 1 ? library : std::string();
}

bool RegisteredAsNoted(int argc, char** argv)
{
    const std::string library = SilentRegistration(argc, argv);
    if (library.empty() || !PlainAbsolute(library))
        return false;
    const std::string root = PlainPlatformRoot();
    return !root.empty() && com::RegistrationNoteHolds(com::RegistrationNotePath(root, library), library);
}

} // namespace

int main(int argc, char** argv)
{
    if (RegisteredAsNoted(argc, argv))
        return 0;
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::string tool = (self.parent_path() / "regsvr32_tool").string();
    if (!error) {
        argv[0] = const_cast<char*>(tool.c_str());
        ::execv(tool.c_str(), argv);
    }
    std::fprintf(stderr, "regsvr32: the registration tool \"%s\" cannot be started: %s\n", tool.c_str(),
                 error ? error.message().c_str() : std::strerror(errno));
    return kCannotLoad;
}
