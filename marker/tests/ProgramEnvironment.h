#pragma once
// What a test sets before it starts the program Marker as a process: drawing without GL, and the
// blocks that fontconfig, the session bus and Qt's record of the SDK's threads keep at exit not
// reported as leaks.

#include <cstdlib>
#include <fstream>
#include <string>

#include "TestSandbox.h"

namespace marker_program_environment {

inline void Prepare()
{
    setenv("QT_XCB_GL_INTEGRATION", "none", 1);
    const std::string leaks = zbtest::SandboxPath("marker-lsan.supp");
    std::ofstream(leaks) << "leak:libfontconfig.so\nleak:libdbus-1.so\nleak:QThread::QThread\n";
    setenv("LSAN_OPTIONS", ("print_suppressions=0:suppressions=" + leaks).c_str(), 1);
}

}  // namespace marker_program_environment
