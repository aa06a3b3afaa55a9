#pragma once
// The processes that run script files of a test's folder, found through /proc. A test that
// starts stub scripts and waits for their records knows from this when every stub that was
// started has written its record, without waiting "a little" for late ones.

#include <sys/types.h>

#include <string>
#include <vector>

namespace zbtest {

// Pids of the live processes whose script (the interpreter's first argument, as the kernel
// runs a "#!" file) lies below `folder`.
std::vector<pid_t> ScriptsRunningBelow(const std::string& folder);

}  // namespace zbtest
