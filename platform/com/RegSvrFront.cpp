// The registration tool as the platform runs it. A silent run that the full
// tool made before, on the same file, finding the hive as it is now, is done
// here from the tool's note (RegistrationNote.h): the program unregisters
// and registers its library at every start. Anything else (a message to
// show, a library or hive that changed, a path this front cannot be sure
// of) goes to the full tool beside this program's real file, which loads Qt
// and the library.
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

struct Command {
    std::string library;
    bool unregister = false;
};

// The command of a silent run ("/s [/u] library", in any order); no library
// for any other command line.
Command SilentCommand(int argc, char** argv)
{
    bool silent = false;
    Command command;
    int files = 0;
    for (int i = 1; i < argc; ++i) {
        if (strcasecmp(argv[i], "/s") == 0) {
            silent = true;
        } else if (strcasecmp(argv[i], "/u") == 0) {
            command.unregister = true;
        } else {
            command.library = argv[i];
            ++files;
        }
    }
    if (!silent || files != 1)
        command.library.clear();
    return command;
}

bool DoneAsNoted(int argc, char** argv)
{
    const Command command = SilentCommand(argc, argv);
    if (command.library.empty() || !PlainAbsolute(command.library))
        return false;
    const std::string root = PlainPlatformRoot();
    return !root.empty()
        && com::ApplyRegistrationNote(com::RegistrationNotePath(root, command.library, command.unregister),
                                      command.library);
}

} // namespace

int main(int argc, char** argv)
{
    if (DoneAsNoted(argc, argv))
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
