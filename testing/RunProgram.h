#pragma once
// Starting a helper program from a test (ip, unshare, localedef...) and waiting for it.

#include <sys/types.h>

#include <string>
#include <vector>

namespace zbtest {

// Runs the program `arguments[0]` (searched on PATH) with `arguments` and `environment`; its
// exit status, or -1 when it could not be started, was killed by a signal or did not end within
// `timeoutMs` (it is killed then, with the processes it started that stay in its process group). Its standard output and error go to `outputFile` when one is
// named, else they stay the test's.
int RunProgram(std::vector<std::string> arguments, char** environment, int timeoutMs,
               const std::string& outputFile = std::string());

// Waits up to `timeoutMs` for the child process `child` to end and reaps it: true with its wait
// status in `status`; false when it is still running then (it is left as it is).
bool WaitForChild(pid_t child, int timeoutMs, int& status);

}  // namespace zbtest
