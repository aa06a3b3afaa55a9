#include "ProcStat.h"

#include <dirent.h>

#include <fstream>
#include <sstream>

#include "TestSandbox.h"

namespace zbtest {

std::optional<ProcStat> ReadProcStat(const std::string& path)
{
    // The name may hold spaces and parentheses: it ends at the last ')'.
    const std::string stat = ReadFile(path);
    const size_t open = stat.find('('), close = stat.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open)
        return std::nullopt;
    ProcStat parsed;
    parsed.name = stat.substr(open + 1, close - open - 1);
    std::istringstream rest(stat.substr(close + 1));
    if (!(rest >> parsed.state >> parsed.parent))
        return std::nullopt;
    // Then process group, session, terminal, its group, flags and four fault counts; then the
    // user and system times.
    std::string skipped;
    for (int field = 0; field < 9; ++field)
        rest >> skipped;
    unsigned long long user = 0, system = 0;
    if (rest >> user >> system)
        parsed.cpuTicks = user + system;
    return parsed;
}

std::optional<ProcStat> ReadProcStat(pid_t pid)
{
    return ReadProcStat("/proc/" + std::to_string(pid) + "/stat");
}

std::map<std::string, long> VoluntarySwitchesByThread(pid_t pid)
{
    std::map<std::string, long> switches;
    const std::string folder = "/proc/" + std::to_string(pid) + "/task";
    DIR* tasks = opendir(folder.c_str());
    if (!tasks)
        return switches;
    const std::string nameKey = "Name:", switchesKey = "voluntary_ctxt_switches:";
    while (dirent* entry = readdir(tasks)) {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream status(folder + "/" + entry->d_name + "/status");
        std::string line, name;
        long count = -1;
        while (std::getline(status, line)) {
            if (line.compare(0, nameKey.size(), nameKey) == 0)
                name = line.substr(line.find_first_not_of(" \t", nameKey.size()));
            else if (line.compare(0, switchesKey.size(), switchesKey) == 0)
                count = std::stol(line.substr(switchesKey.size()));
        }
        if (count >= 0)
            switches[name + " " + entry->d_name] = count;
    }
    closedir(tasks);
    return switches;
}

}  // namespace zbtest
