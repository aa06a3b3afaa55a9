#include "ThreadWaits.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <sstream>
#include <string>

#include "TestSandbox.h"

namespace zbtest {

pid_t CurrentThreadId()
{
    return static_cast<pid_t>(syscall(SYS_gettid));
}

bool BlockedInPoll(pid_t tid)
{
    // "<number> <arguments...>" while in a system call, "running" otherwise.
    std::istringstream line(ReadFile("/proc/self/task/" + std::to_string(tid) + "/syscall"));
    long number = -1;
    if (!(line >> number))
        return false;
#ifdef SYS_poll
    if (number == SYS_poll)
        return true;
#endif
    return number == SYS_ppoll;
}

}  // namespace zbtest
