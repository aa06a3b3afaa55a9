// Main of every test program (see CaseProcesses.h for its two modes).
#include "CaseProcesses.h"
#include "QtMessageCheck.h"

int main(int argc, char** argv)
{
    constexpr int kCaseTimeLimitMs = 120 * 1000;
    zbtest::InstallQtMessageCheck();
    return zbtest::RunTestProgram(argc, argv, kCaseTimeLimitMs);
}
