#include "RunningScripts.h"

#include <dirent.h>

#include <cstdlib>

#include "TestSandbox.h"

namespace zbtest {
namespace {

// The second word of a process's command line; empty when there is none (zombies included).
std::string ScriptOf(const std::string& pid)
{
    const std::string line = ReadFile("/proc/" + pid + "/cmdline");
    const size_t first = line.find('\0');
    if (first == std::string::npos || first + 1 >= line.size())
        return std::string();
    const size_t second = line.find('\0', first + 1);
    return line.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

}  // namespace

std::vector<pid_t> ScriptsRunningBelow(const std::string& folder)
{
    const std::string prefix = folder + "/";
    std::vector<pid_t> pids;
    DIR* proc = opendir("/proc");
    if (!proc)
        return pids;
    while (const dirent* entry = readdir(proc)) {
        const std::string name = entry->d_name;
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        if (ScriptOf(name).compare(0, prefix.size(), prefix) == 0)
            pids.push_back(static_cast<pid_t>(std::atol(name.c_str())));
    }
    closedir(proc);
    return pids;
}

}  // namespace zbtest
