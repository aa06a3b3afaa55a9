#pragma once
// The Python interpreter of every test that runs one: the system's (scripts/packages.txt), never
// one that a PATH happens to name first.

namespace zbtest {

// Absolute path of python3.
const char* Python3();

}  // namespace zbtest
