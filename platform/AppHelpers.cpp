#include "AppHelpers.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

constexpr size_t kCommandNameMatchLength = 14;
// Bytes of a command name the kernel keeps.
constexpr size_t kKernelCommandNameLength = 15;
// Interpreter, its one option from the "#!" line, the script.
constexpr int kScriptArgumentsLooked = 3;

bool Contains(const char* text, const char* part)
{
    return std::strstr(text, part) != nullptr;
}

bool IsProcessEntry(const char* name)
{
    if (!*name)
        return false;
    for (const char* c = name; *c; ++c) {
        if (!std::isdigit(static_cast<unsigned char>(*c)))
            return false;
    }
    return true;
}

bool IsOwnProcess(const std::string& processFolder)
{
    struct stat status;
    return stat(processFolder.c_str(), &status) == 0 && status.st_uid == geteuid();
}

// False for a process that has ended and waits to be reaped (a zombie): it runs nothing any more.
// A process whose state cannot be read counts as live.
bool IsLiveProcess(const std::string& processFolder)
{
    std::ifstream file(processFolder + "/stat");
    std::string stat;
    if (!std::getline(file, stat))
        return true;
    // "<pid> (<command name>) <state> ...": the name may hold ')' itself.
    const size_t end = stat.rfind(')');
    if (end == std::string::npos || end + 2 >= stat.size())
        return true;
    const char state = stat[end + 2];
    return state != 'Z' && state != 'X';
}

bool ReadCommandName(const std::string& processFolder, std::string& command)
{
    std::ifstream file(processFolder + "/comm");
    return static_cast<bool>(std::getline(file, command));
}

// Calls visit with "<table>/<pid>" and the pid of every live process of this user until it returns
// true; that pid, or -1 when none did or the process table cannot be read.
template <typename Visit>
pid_t FirstOwnProcess(const std::string& table, Visit visit)
{
    DIR* processes = opendir(table.c_str());
    if (!processes)
        return -1;
    pid_t found = -1;
    while (const dirent* entry = readdir(processes)) {
        const std::string folder = table + "/" + entry->d_name;
        if (IsProcessEntry(entry->d_name) && IsOwnProcess(folder) && IsLiveProcess(folder) && visit(folder)) {
            found = static_cast<pid_t>(std::atoi(entry->d_name));
            break;
        }
    }
    closedir(processes);
    return found;
}

// The same over the real process table; true when visit accepted a process.
template <typename Visit>
bool AnyOwnProcess(Visit visit)
{
    return FirstOwnProcess("/proc", visit) != -1;
}

// The path with every symbolic link resolved; empty when it does not exist.
std::string Resolved(const std::string& path)
{
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) ? std::string(resolved) : std::string();
}

std::string LinkTarget(const std::string& link)
{
    char target[PATH_MAX];
    const ssize_t length = readlink(link.c_str(), target, sizeof target);
    return length > 0 && static_cast<size_t>(length) < sizeof target ? std::string(target, length) : std::string();
}

// The name the kernel gives a process that runs `path`, cut to what it keeps.
std::string KernelCommandName(const std::string& path)
{
    return path.substr(path.rfind('/') + 1).substr(0, kKernelCommandNameLength);
}

// A program the process runs as a script: the interpreter comes first on its command line, the
// script (as it was started, relative names against the process's folder) right after it.
bool RunsScript(const std::string& processFolder, const std::string& program, const std::string& given)
{
    std::string command;
    if (!ReadCommandName(processFolder, command) ||
        (command != KernelCommandName(program) && command != KernelCommandName(given)))
        return false;
    std::ifstream file(processFolder + "/cmdline");
    std::string argument;
    for (int i = 0; i < kScriptArgumentsLooked && std::getline(file, argument, '\0'); ++i) {
        if (argument.empty())
            continue;
        const std::string named = argument[0] == '/' ? argument : processFolder + "/cwd/" + argument;
        if (Resolved(named) == program)
            return true;
    }
    return false;
}

}  // namespace

int GetDesktopEnvironment()
{
    const char* session = std::getenv("DESKTOP_SESSION");
    if (!session)
        return DESKTOP_NONE;
    if (Contains(session, "kde") || Contains(session, "KDE"))
        return DESKTOP_KDE;
    if (Contains(session, "gnome") || Contains(session, "GNOME"))
        return DESKTOP_GNOME;
    if (Contains(session, "default") || Contains(session, "DEFAULT")) {
        if (std::getenv("GNOME_DESKTOP_SESSION_ID"))
            return DESKTOP_GNOME;
        if (std::getenv("KDE_FULL_SESSION"))
            return DESKTOP_KDE;
    }
    return DESKTOP_OTHER;
}

int GetProcessInstanceCount(const char* name)
{
    const std::string wanted = std::string(name ? name : "").substr(0, kCommandNameMatchLength);
    int count = 0;
    AnyOwnProcess([&](const std::string& folder) {
        std::string command;
        if (ReadCommandName(folder, command) && command.find(wanted) != std::string::npos)
            ++count;
        return false;
    });
    return count;
}

int GetProcessInstanceCount(const CAtlString& name)
{
    return GetProcessInstanceCount(static_cast<const char*>(CAtlStringA(name.GetString())));
}

bool IsExecutableRunning(const char* path)
{
    const std::string given = path ? path : "";
    const std::string program = given.empty() ? std::string() : Resolved(given);
    if (program.empty())
        return false;
    return AnyOwnProcess([&](const std::string& folder) {
        return LinkTarget(folder + "/exe") == program || RunsScript(folder, program, given);
    });
}

pid_t FindOwnProcessByExecutable(const std::string& processTable, const std::string& executable)
{
    return FirstOwnProcess(processTable, [&](const std::string& folder) {
        return LinkTarget(folder + "/exe") == executable;
    });
}

std::vector<pid_t> ListOwnProcessesByExecutable(const std::string& processTable, const std::string& executable)
{
    static const std::string kDeletedSuffix = " (deleted)";
    std::vector<pid_t> found;
    FirstOwnProcess(processTable, [&](const std::string& folder) {
        std::string target = LinkTarget(folder + "/exe");
        if (target.size() > kDeletedSuffix.size() &&
            target.compare(target.size() - kDeletedSuffix.size(), kDeletedSuffix.size(), kDeletedSuffix) == 0)
            target.resize(target.size() - kDeletedSuffix.size());
        if (!executable.empty() && target == executable)
            found.push_back(static_cast<pid_t>(std::atoi(folder.c_str() + folder.rfind('/') + 1)));
        return false;
    });
    return found;
}

bool IsExecutableRunning(const CAtlString& path)
{
    return IsExecutableRunning(static_cast<const char*>(CAtlStringA(path.GetString())));
}
