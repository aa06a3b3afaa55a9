#pragma once
// Runs each selected test case of this program in a child process of its own, one after another,
// so that many cases share one program start while each still gets a fresh process and sandbox.
//
// The parent does no test work of its own and keeps a single thread. A child runs exactly one case inside a new TestSandbox and exits with its result (the
// leak check at exit included); a case that runs longer than `caseTimeLimitMs` has the state and
// stack of each of its threads printed, then its process group killed, and counts as failed. Each failed case is named as it ends and again at the end.
// The child of a case whose suite RUN_CASES_INSIDE_NET_NAMESPACE names (NetNamespace.h) enters a
// network of its own before anything of the case is built; where that is refused, the case is skipped.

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

}  // namespace zbtest
