#pragma once
// The folder where a test leaves files for a reviewer (screenshots, say), kept with the test log:
// $ZB_TEST_OUTPUT when set (scripts/test.sh sets it), else "test-output" in the folder the test
// program runs in (CTest's working directory, in the build tree). Each case has its own folder
// below it, named "<suite>.<case>", emptied of an earlier run's files when the case first asks.

#include <string>

namespace zbtest {

// The running case's folder, made (with its parents) when missing; throws std::runtime_error
// when it cannot be made.
std::string TestOutputFolder();

}  // namespace zbtest
