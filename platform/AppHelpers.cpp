#include "AppHelpers.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

constexpr size_t kCommandNameMatchLength = 14;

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

// The command name of a process of this user; false for other users' processes or gone ones.
bool ReadOwnCommandName(const std::string& processFolder, std::string& command)
{
    struct stat status;
    if (stat(processFolder.c_str(), &status) != 0 || status.st_uid != geteuid())
        return false;
    std::ifstream file(processFolder + "/comm");
    return static_cast<bool>(std::getline(file, command));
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
    DIR* processes = opendir("/proc");
    if (!processes)
        return 0;
    int count = 0;
    while (const dirent* entry = readdir(processes)) {
        if (!IsProcessEntry(entry->d_name))
            continue;
        std::string command;
        if (ReadOwnCommandName(std::string("/proc/") + entry->d_name, command) &&
            command.find(wanted) != std::string::npos)
            ++count;
    }
    closedir(processes);
    return count;
}

int GetProcessInstanceCount(const CAtlString& name)
{
    return GetProcessInstanceCount(static_cast<const char*>(CAtlStringA(name.GetString())));
}
