#pragma once
// For the cases that need a process to themselves: the Flash plug-in host, GTK and the Qt
// platform are each set up once per process, by the first case that uses them. Such a case runs
// only where it is the one case its process runs, once (as each case does under CTest). In a run
// of more cases, or of repeats, it starts this program again for itself alone and reports how that
// went there: a failure, crash or time-out there fails it here, a skip there skips it here.

#include <gtest/gtest.h>

namespace zbtest {

// Names, in the process started for a case, the case it was started for.
constexpr const char* kCaseAloneVariable = "ZB_CASE_ALONE";

// Whether the running case is the only case of this process, run once.
bool CaseRunsAlone();

// Runs the running case alone in a new process of this program (its sandbox inside this one's,
// GoogleTest's sharding left out); a failure when the case failed or did not run there, or did not
// end within `timeoutMs`, a skip when it was skipped there. A failure, and no new process, in the
// process started for the case.
void RunCurrentCaseAlone(int timeoutMs = 100000);

}  // namespace zbtest

// The first statement of such a case's body; a fixture's SetUp does nothing unless
// zbtest::CaseRunsAlone().
#define RUN_CASE_ALONE()                   \
    do {                                   \
        if (!zbtest::CaseRunsAlone()) {    \
            zbtest::RunCurrentCaseAlone(); \
            return;                        \
        }                                  \
    } while (false)
