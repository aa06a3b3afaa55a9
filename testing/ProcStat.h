#pragma once
// What the kernel's stat file of a process or thread ("/proc/<pid>/stat",
// "/proc/<pid>/task/<tid>/stat") says: "<id> (<name>) <state> <parent> ...".

#include <sys/types.h>

#include <map>
#include <optional>
#include <string>

namespace zbtest {

struct ProcStat {
    std::string name;  // the command name, without its parentheses
    char state = 0;    // R, S, D, T, Z, ...
    pid_t parent = 0;
    unsigned long long cpuTicks = 0;  // user and system time, in clock ticks (sysconf(_SC_CLK_TCK))
};

// The stat file at `path`; nothing when it cannot be read (the process or thread is gone).
std::optional<ProcStat> ReadProcStat(const std::string& path);
// The same for the process `pid`.
std::optional<ProcStat> ReadProcStat(pid_t pid);

// The voluntary context switches of each thread of the process `pid` so far (for a thread that
// mostly sleeps, its wake-ups), by "<name> <tid>"; empty when the process is gone.
std::map<std::string, long> VoluntarySwitchesByThread(pid_t pid);

}  // namespace zbtest
