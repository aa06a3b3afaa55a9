#include "ProcessTable.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>

#include "CDeviceRoots.h"

namespace {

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

// The target of /proc/<pid>/exe of a process of this user; empty for other users' processes,
// ended ones and kernel threads.
std::string OwnExecutable(const std::string& processFolder)
{
    struct stat status;
    if (stat(processFolder.c_str(), &status) != 0 || status.st_uid != geteuid())
        return std::string();
    char target[4096];
    const ssize_t length = readlink((processFolder + "/exe").c_str(), target, sizeof target - 1);
    return length > 0 ? std::string(target, static_cast<size_t>(length)) : std::string();
}

}  // namespace

pid_t FindOwnProcessByExecutable(const std::string& executable)
{
    const std::string processes = DeviceRootsSeam::Current().Resolve("/proc");
    DIR* folder = opendir(processes.c_str());
    if (!folder)
        return -1;
    pid_t found = -1;
    while (const dirent* entry = readdir(folder)) {
        if (IsProcessEntry(entry->d_name) && OwnExecutable(processes + "/" + entry->d_name) == executable) {
            found = static_cast<pid_t>(std::atoi(entry->d_name));
            break;
        }
    }
    closedir(folder);
    return found;
}
