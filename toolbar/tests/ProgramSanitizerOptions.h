#pragma once
// The sanitizers' options for the toolbar program started by a test: Qt's X keyboard library
// reads past a string it duplicates, fontconfig and the session bus keep blocks unreachable at
// exit. Set in the environment the program inherits; the files are written into the sandbox.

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
    const std::string suppressions = zbtest::SandboxPath("toolbar-asan.supp");
    std::ofstream(suppressions) << "interceptor_via_lib:libxkbcommon-x11.so\n";
    const char* inherited = std::getenv("ASAN_OPTIONS");
    const std::string options =
        std::string(inherited && *inherited ? inherited : "detect_leaks=1") + ":suppressions=" + suppressions;
    setenv("ASAN_OPTIONS", options.c_str(), 1);
}

}  // namespace toolbar_test
