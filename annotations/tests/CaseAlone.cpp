#include "CaseAlone.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "NetNamespace.h"
#include "RunProgram.h"
#include "TestSandbox.h"

extern char** environ;

namespace zbtest {

namespace {

// The environment of the child: the case's name as kCaseAloneVariable, and none of GoogleTest's
// sharding, under which the child's one case would run on the first shard only.
std::vector<std::string> ChildEnvironment(const std::string& name)
{
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const std::string variable = text.substr(0, text.find('='));
        if (variable != kCaseAloneVariable && variable != "GTEST_SHARD_INDEX" && variable != "GTEST_TOTAL_SHARDS" &&
            variable != "GTEST_SHARD_STATUS_FILE")
            entries.push_back(text);
    }
    entries.push_back(std::string(kCaseAloneVariable) + "=" + name);
    return entries;
}

enum class Reported { NotRun, Ran, Skipped };

// How the child's report says the case went.
Reported InReport(const std::string& report, const std::string& caseName)
{
    const size_t start = report.find("<testcase name=\"" + caseName + "\"");
    if (start == std::string::npos)
        return Reported::NotRun;
    const std::string element = report.substr(start, report.find('>', start) - start);
    if (element.find("status=\"run\"") == std::string::npos)
        return Reported::NotRun;
    return element.find("result=\"skipped\"") == std::string::npos ? Reported::Ran : Reported::Skipped;
}

}  // namespace

bool CaseRunsAlone()
{
    return testing::UnitTest::GetInstance()->test_to_run_count() == 1 && GTEST_FLAG_GET(repeat) == 1;
}

void RunCurrentCaseAlone(int timeoutMs)
{
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = std::string(test->test_suite_name()) + "." + test->name();
    const char* startedFor = std::getenv(kCaseAloneVariable);
    ASSERT_FALSE(startedFor && name == startedFor) << name << " is not alone in the process started for it";
    const std::string self = NetNamespace::SelfPath();
    ASSERT_FALSE(self.empty()) << "cannot find this program to run " << name << " alone";
    static int runs = 0;
    const std::string report = SandboxPath("case-alone-" + std::to_string(++runs) + ".xml");
    std::vector<std::string> arguments{self, "--gtest_filter=" + name, "--gtest_repeat=1", "--gtest_output=xml:" + report};
    if (GTEST_FLAG_GET(also_run_disabled_tests))
        arguments.push_back("--gtest_also_run_disabled_tests");
    std::vector<std::string> environment = ChildEnvironment(name);
    std::vector<char*> pointers;
    for (std::string& entry : environment)
        pointers.push_back(&entry[0]);
    pointers.push_back(nullptr);
    std::cout.flush();
    std::fflush(nullptr);
    const int status = RunProgram(arguments, pointers.data(), timeoutMs);
    ASSERT_EQ(0, status) << name << " failed in a process of its own (its output is above)";
    switch (InReport(ReadFile(report), test->name())) {
    case Reported::NotRun: FAIL() << name << " did not run in the process started for it";
    case Reported::Skipped: GTEST_SKIP() << name << " was skipped in a process of its own (its output is above)";
    case Reported::Ran: break;
    }
}

}  // namespace zbtest
