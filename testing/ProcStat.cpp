#include "ProcStat.h"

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

}  // namespace zbtest
