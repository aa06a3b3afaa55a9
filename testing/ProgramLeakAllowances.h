#pragma once
// The leak checker's allowances for a Qt program a test starts (ServiceProcess gives it the
// address sanitizer's options): fontconfig, the session bus and Qt's record of a thread that once
// emitted a signal keep blocks unreachable at exit. Set in the environment the program inherits;
// the rules file is "<name>-lsan.supp" in the sandbox.

#include <cstdlib>
#include <fstream>
#include <string>

#include "TestSandbox.h"

namespace zbtest {

inline void AllowProgramQtLeaks(const std::string& name)
{
    const std::string leaks = SandboxPath(name + "-lsan.supp");
    std::ofstream(leaks) << "leak:libfontconfig.so\nleak:libdbus-1.so\nleak:QThread::QThread\n";
    setenv("LSAN_OPTIONS", ("print_suppressions=0:suppressions=" + leaks).c_str(), 1);
}

}  // namespace zbtest
