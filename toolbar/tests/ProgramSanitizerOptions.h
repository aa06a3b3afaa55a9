#pragma once
// The leak checker's allowances for the toolbar program started by a test (ServiceProcess gives it
// the address sanitizer's): fontconfig, the session bus and Qt's record of a thread that once
// emitted a signal keep blocks unreachable at exit. Set in the environment the program inherits.

#include <cstdlib>
#include <fstream>
#include <string>

#include "TestSandbox.h"

namespace toolbar_test {

inline void ProgramSanitizerOptions()
{
    const std::string leaks = zbtest::SandboxPath("toolbar-lsan.supp");
    std::ofstream(leaks) << "leak:libfontconfig.so\nleak:libdbus-1.so\nleak:QThread::QThread\n";
    setenv("LSAN_OPTIONS", ("print_suppressions=0:suppressions=" + leaks).c_str(), 1);
}

}  // namespace toolbar_test
