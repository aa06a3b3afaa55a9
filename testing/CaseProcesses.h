#pragma once
// Runs each selected test case of this program in a child process of its own, one after another,
// so that many cases share one program start while each still gets a fresh process and sandbox.
//
// The parent does no test work of its own and keeps a single thread. A child runs exactly one case inside a new TestSandbox and exits with its result (the
// leak check at exit included); a case that runs longer than `caseTimeLimitMs` has the state and
// stack of each of its threads printed, then its process group killed, and counts as failed. Each failed case is named as it ends and again at the end.
// The child of a case whose suite RUN_CASES_INSIDE_NET_NAMESPACE names (NetNamespace.h) enters a
// network of its own before anything of the case is built; where that is refused, the case is skipped.
// A plain run that selects a case of a suite RUN_CASES_IN_PROCESSES_OF_THEIR_OWN names together
// with any other case, or repeats, runs in this mode instead.

#include <string>
#include <vector>

namespace zbtest {

// Command-line flag that turns this mode on (taken out of argv before GoogleTest sees it).
constexpr const char* kCaseProcessesFlag = "--zb_case_processes";
// Printed when every selected case was skipped; the CTest registration marks the run skipped.
constexpr const char* kAllSkippedLine = "[ ALL CASES SKIPPED ]";
// Starts the line a skipped case prints with its name and the first line of its reason.
constexpr const char* kCaseSkippedLine = "[ CASE SKIPPED ]";

// The main of a test program. A plain run happens inside one fresh sandbox folder; with
// kCaseProcessesFlag each selected case runs in a child process and sandbox of its own. Death
// tests and --gtest_list_tests run plainly; a plain run whose cases all want a network of their
// own enters one first. Returns the program's exit code.
int RunTestProgram(int argc, char** argv, int caseTimeLimitMs);

// The suite names of a list "A, B", blanks around them dropped.
std::vector<std::string> SuiteNamesIn(const char* suites);
// Has each case of the named test suites ("A, B") run in a process of its own whenever a run holds
// more cases or repeats (see RUN_CASES_IN_PROCESSES_OF_THEIR_OWN); true, for a static registration.
bool RunSuitesInOwnProcesses(const char* suites);

}  // namespace zbtest

// Each case of the named test suites runs only as the one case of its process, run once: for cases
// whose code sets itself up once per process. A run of more cases, or of repeats, runs every case
// in a process of its own (kCaseProcessesFlag).
#define RUN_CASES_IN_PROCESSES_OF_THEIR_OWN(...)                                                  \
    static const bool ZB_CASE_PROCESSES_NAME(zbCasesInOwnProcesses, __COUNTER__) =               \
        zbtest::RunSuitesInOwnProcesses(#__VA_ARGS__)
#define ZB_CASE_PROCESSES_NAME(prefix, counter) ZB_CASE_PROCESSES_JOIN(prefix, counter)
#define ZB_CASE_PROCESSES_JOIN(prefix, counter) prefix##counter
