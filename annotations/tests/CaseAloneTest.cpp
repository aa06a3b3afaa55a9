// A case that runs alone in a process of its own, seen from a run of more cases: its failure,
// crash or skip there is its outcome here, under GoogleTest's sharding and for a disabled case too.

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "CaseAlone.h"
#include "NetNamespace.h"
#include "RunProgram.h"
#include "TestSandbox.h"

extern char** environ;

namespace {

// What the probe that runs alone does: pass, fail, crash or skip.
constexpr const char kProbeVariable[] = "ZB_CASE_ALONE_PROBE";

// Run only by the cases below (disabled, so no other run takes them). Four, so that with two
// shards the one that runs alone is on the second.
TEST(DISABLED_CaseAloneProbe, First) {}

TEST(DISABLED_CaseAloneProbe, Alone)
{
    RUN_CASE_ALONE();
    const char* what = std::getenv(kProbeVariable);
    const std::string behaviour = what ? what : "";
    if (behaviour == "fail")
        ADD_FAILURE() << "the probe fails";
    else if (behaviour == "crash")
        kill(getpid(), SIGKILL);
    else if (behaviour == "skip")
        GTEST_SKIP() << "the probe skips";
}

TEST(DISABLED_CaseAloneProbe, Third) {}
TEST(DISABLED_CaseAloneProbe, Fourth) {}

TEST(CaseAlone, TheOutcomeInItsOwnProcessIsTheOutcomeInTheRun)
{
    const struct {
        const char* behaviour;
        bool sharded;
        int exitCode;
        const char* result;  // of the probe in the run's report
    } cases[] = {
        {"pass", false, 0, "result=\"completed\""},
        {"fail", false, 1, "<failure"},
        {"crash", false, 1, "<failure"},
        {"skip", false, 0, "result=\"skipped\""},
        {"fail", true, 1, "<failure"},
        {"pass", true, 0, "result=\"completed\""},
    };
    int run = 0;
    for (const auto& c : cases) {
        const std::string trace = std::string(c.behaviour) + (c.sharded ? " on the second of two shards" : "");
        SCOPED_TRACE(trace);
        const std::string report = zbtest::SandboxPath("probe-" + std::to_string(++run) + ".xml");
        const std::string output = zbtest::SandboxPath("probe-" + std::to_string(run) + ".txt");
        std::vector<std::string> environment;
        for (char** entry = environ; *entry; ++entry)
            environment.push_back(*entry);
        environment.push_back(std::string(kProbeVariable) + "=" + c.behaviour);
        if (c.sharded) {
            environment.push_back("GTEST_TOTAL_SHARDS=2");
            environment.push_back("GTEST_SHARD_INDEX=1");
        }
        std::vector<char*> pointers;
        for (std::string& entry : environment)
            pointers.push_back(&entry[0]);
        pointers.push_back(nullptr);
        const int status = zbtest::RunProgram({NetNamespace::SelfPath(), "--gtest_filter=DISABLED_CaseAloneProbe.*",
                                               "--gtest_also_run_disabled_tests", "--gtest_output=xml:" + report},
                                              pointers.data(), 100000, output);
        EXPECT_EQ(status, c.exitCode) << zbtest::ReadFile(output);
        const std::string text = zbtest::ReadFile(report);
        const size_t probe = text.find("<testcase name=\"Alone\"");
        ASSERT_NE(probe, std::string::npos) << text;
        const size_t next = text.find("<testcase", probe + 1);
        EXPECT_NE(text.substr(probe, next - probe).find(c.result), std::string::npos) << text;
    }
}

}  // namespace
