#include "CaseAlone.h"

#include <cstdio>
#include <iostream>
#include <string>

#include "NetNamespace.h"
#include "RunProgram.h"

extern char** environ;

namespace zbtest {

bool CaseRunsAlone()
{
    return testing::UnitTest::GetInstance()->test_to_run_count() == 1 && GTEST_FLAG_GET(repeat) == 1;
}

void RunCurrentCaseAlone(int timeoutMs)
{
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = std::string(test->test_suite_name()) + "." + test->name();
    const std::string self = NetNamespace::SelfPath();
    ASSERT_FALSE(self.empty()) << "cannot find this program to run " << name << " alone";
    std::cout.flush();
    std::fflush(nullptr);
    const int status = RunProgram({self, "--gtest_filter=" + name, "--gtest_repeat=1"}, environ, timeoutMs);
    EXPECT_EQ(0, status) << name << " failed in a process of its own (its output is above)";
}

}  // namespace zbtest
