// The real ZENTABoardService program, started with its settings in the test's sandbox, on a
// private X server and inside a network namespace of its own: its log, its settings, its SDK
// server found by discovery, and the ways it ends ("-stop", SIGTERM, a second start).
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "CAppPathUtils.h"
#include "CServiceSettings.h"
#include "Eventually.h"
#include "MonotonicClock.h"
#include "NetNamespace.h"
#include "SdkTestSupport.h"
#include "ShellTestSupport.h"
#include "TestSandbox.h"
#include "XvfbFixture.h"
#include "ZBSDKGUID.h"

namespace shelltest {
namespace {

constexpr int kProgramNamespaceTimeMs = 100000;
constexpr int kProgramExitTimeMs = 30000;
// A second instance, or the "-stop" path, ends without waiting for anything.
constexpr int kPromptEndMs = 15000;

const std::string kHandshake(reinterpret_cast<const char*>(ZBSDKGUID), sizeof ZBSDKGUID);

class ShellProgram : public ServiceProgramTest {
protected:
    // SIGTERM and a clean end.
    void Terminate(ServiceProcess& service)
    {
        service.Signal(SIGTERM);
        EXPECT_EQ(service.Wait(kProgramExitTimeMs), 0) << service.Output();
    }
};

TEST_F(ShellProgram, FirstStartLogsItsVersionStoresTheMachineValuesAndEndsOnSigterm)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kProgramNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    auto service = Start();
    ASSERT_NO_FATAL_FAILURE(WaitUntilUp(*service));
    Terminate(*service);

    const std::string log = Log();
    const std::regex start("1: \\([0-9/: .]+\\) - Starting ZENTA Board software service [^\r\n]+ \\(Version " +
                           std::regex_replace(ProgramVersion(), std::regex("\\."), "\\.") +
                           " \\d\\d:\\d\\d:\\d\\d [A-Z][a-z]{2} [ \\d]\\d \\d{4}\\)\\.\r\n");
    EXPECT_TRUE(std::regex_search(log, start)) << log;
    const std::regex stop("\\d+: \\([0-9/: .]+\\) - Stopping the ZENTA Board software service [^\r\n]+\\.\r\n$");
    EXPECT_TRUE(std::regex_search(log, stop)) << log;

    struct Value {
        const char* section;
        const char* name;
        std::string stored;
    } values[] = {
        {"Machine", "VersionNumber", ProgramVersion()},
        {"Machine", "TraceFlags", "1"},
        {"Machine", "DisplayRows", "1"},
        {"Machine", "DisplayColumns", "1"},
        {"Machine", "IsDragEnabled", "1"},
        {"Profile", "ProfilePath", ""},
    };
    for (const Value& value : values) {
        std::string stored;
        EXPECT_TRUE(ReadServiceValue(value.section, value.name, &stored)) << value.name;
        EXPECT_EQ(stored, value.stored) << value.name;
    }
    // The first start of a version forgets the log path stored by an older one.
    EXPECT_FALSE(ReadServiceValue("Machine", "LogFile"));
}

TEST_F(ShellProgram, ALogFileThatCannotBeOpenedGivesWayToTheAlternateFileWhichGoesAtTheEnd)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kProgramNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    WriteServiceString("Machine", "VersionNumber", ProgramVersion());
    WriteServiceString("Machine", "LogFile", zbtest::SandboxPath("no-such-folder/ZENTABoardService.log"));
    m_logPath = static_cast<const char*>(CAtlStringA(CServiceSettings().GetAlternateLogFile().GetString()));
    ASSERT_FALSE(m_logPath.empty());

    auto service = Start();
    ASSERT_NO_FATAL_FAILURE(WaitUntilUp(*service));
    std::string stored;
    EXPECT_TRUE(ReadServiceValue("Machine", "LogFile", &stored));
    EXPECT_EQ(stored, m_logPath);
    Terminate(*service);
    EXPECT_NE(access(m_logPath.c_str(), F_OK), 0) << "the alternate log is deleted at the end";
}

TEST_F(ShellProgram, TheSdkServerAnswersDiscoveryAfterTheConfiguredWaitAndSendsItsHandshake)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kProgramNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    struct Case {
        int wait;
        uint64_t earliestMs;
        uint64_t latestMs;
    } cases[] = {
        {1500, 1500, kStartTimeMs},
        // Out of range: no wait at all.
        {60000, 0, kStartTimeMs},
        {-1, 0, kStartTimeMs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("ServiceZBSDKWait " + std::to_string(c.wait));
        WriteServiceInt("Machine", "ServiceZBSDKWait", c.wait);
        const uint64_t started = MonotonicClock::Milliseconds();
        auto service = Start();
        unsigned short port = 0;
        while (port == 0 && service->Running() && MonotonicClock::Milliseconds() < started + c.latestMs)
            port = DiscoverServicePort(300);
        const uint64_t answered = MonotonicClock::Milliseconds() - started;
        ASSERT_NE(port, 0) << service->Output() << Log();
        EXPECT_GE(answered, c.earliestMs);

        SdkWireClient client(port);
        ASSERT_TRUE(client.IsOpen());
        EXPECT_EQ(client.Read(kHandshake.size()), kHandshake);
        const std::string portLine = "ZBSDK: Port number " + std::to_string(port) + ".\r\n";
        EXPECT_TRUE(zbtest::Eventually([&] { return Log().find(portLine) != std::string::npos; }, kStartTimeMs))
            << Log();
        Terminate(*service);
    }
}

TEST_F(ShellProgram, AutomaticBoardsAreMarkedAbsentAndRemoteBoardsLeaveTheListAtExit)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kProgramNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    // The stored version is the program's, so the stored boards are kept. The remote board comes
    // first, so the automatic one moves up to board 1 when it goes.
    WriteServiceString("Machine", "VersionNumber", ProgramVersion());
    WriteServiceString("Board1", "DevicePath", "REMOTE:board-in-another-room");
    WriteServiceInt("Board1", "IsEnabled", 0);
    WriteServiceInt("Board1", "BoardStatus", 1);
    WriteServiceString("Board2", "DevicePath", "/dev/ttyS97");
    WriteServiceInt("Board2", "IsAuto", 1);
    WriteServiceInt("Board2", "BoardStatus", 1);

    auto service = Start();
    ASSERT_NO_FATAL_FAILURE(WaitUntilUp(*service));
    std::string status;
    EXPECT_TRUE(ReadServiceValue("Board2", "BoardStatus", &status));
    EXPECT_EQ(status, "4");
    std::string path;
    EXPECT_TRUE(ReadServiceValue("Board1", "DevicePath", &path));
    EXPECT_EQ(path, "REMOTE:board-in-another-room");

    Terminate(*service);
    EXPECT_TRUE(ReadServiceValue("Board1", "DevicePath", &path));
    EXPECT_EQ(path, "/dev/ttyS97");
    EXPECT_FALSE(SectionExists("Board2"));
    EXPECT_EQ(Count(Log(), "Stopping the ZENTA Board software service"), 1u) << Log();
}

TEST_F(ShellProgram, StopFromASecondProcessEndsTheRunningServiceAndNothingElse)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kProgramNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    Namesake namesake;
    size_t starts = 0;
    // The second form comes from a terminal without a display.
    for (bool withDisplay : {true, false}) {
        const char* form = withDisplay ? "-stop" : "-STOP";
        SCOPED_TRACE(form);
        auto service = Start();
        ASSERT_NO_FATAL_FAILURE(WaitUntilUp(*service, ++starts));

        ServiceProcess stopper({form}, withDisplay ? m_x->Display() : std::string());
        EXPECT_EQ(stopper.Wait(kPromptEndMs), 0) << stopper.Output();
        EXPECT_EQ(service->Wait(kProgramExitTimeMs), 0) << service->Output();
    }
    EXPECT_TRUE(namesake.Running());
    // Each service and each stopper wrote its own stop line.
    EXPECT_EQ(Count(Log(), "Stopping the ZENTA Board software service"), 4u) << Log();
}

TEST_F(ShellProgram, ASecondStartEndsAtOnceAndLeavesTheFirstServing)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kProgramNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    auto service = Start();
    ASSERT_NO_FATAL_FAILURE(WaitUntilUp(*service));
    const unsigned short port = DiscoverServicePort(2000);
    ASSERT_NE(port, 0);

    // Only the whole command line "-stop" stops; every other one is a second start.
    const std::vector<std::vector<std::string>> secondStarts = {{}, {"-stop", "now"}, {"--stop"}};
    for (const std::vector<std::string>& arguments : secondStarts) {
        SCOPED_TRACE(arguments.empty() ? std::string("no arguments") : arguments[0]);
        auto second = Start(arguments);
        EXPECT_EQ(second->Wait(kPromptEndMs), 0) << second->Output();
        EXPECT_TRUE(service->Running());
    }
    // Also from a terminal without a display.
    ServiceProcess blind({}, std::string());
    EXPECT_EQ(blind.Wait(kPromptEndMs), 0) << blind.Output();
    EXPECT_TRUE(service->Running());
    EXPECT_EQ(Count(Log(), "ZBSDK: Port number"), 1u) << Log();
    EXPECT_EQ(DiscoverServicePort(2000), port);
    SdkWireClient client(port);
    EXPECT_EQ(client.Read(kHandshake.size()), kHandshake);
    Terminate(*service);
}

TEST_F(ShellProgram, AFirstStartWithoutADisplaySaysSoAndFails)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kProgramNamespaceTimeMs);
    ServiceProcess service({}, std::string());
    EXPECT_EQ(service.Wait(kPromptEndMs), 1) << service.Output();
    EXPECT_NE(service.Output().find("cannot open the X display"), std::string::npos) << service.Output();
}

}  // namespace
}  // namespace shelltest
