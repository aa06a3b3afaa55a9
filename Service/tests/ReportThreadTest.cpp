// The report thread's runs: appending after the first writer's part, the footer, the running
// flag, a request during a run, and client paths it refuses.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <chrono>
#include <functional>
#include <thread>

#include "CGlobals.h"
#include "CReportWriter.h"
#include "CWritingReportThread.h"
#include "FileSizeLimit.h"
#include "ReportTestSupport.h"
#include "ServiceLog.h"
#include "TestSandbox.h"

namespace reporttest {
namespace {

const char kNoBoards[] =
    "<table summary=\"\" width=\"100%\" border=\"1\" cellspacing=\"0\" align=\"center\"><caption align=\"top\">"
    "<font size=\"5\" color=\"blue\">No Connected Boards Detected</font></caption></table><br></body></html>";

class ReportThreadTest : public ReportBoardsTest {
protected:
    // A camera board whose device holds the first test a run sends, until released.
    AnsweringDevice* AddHeldCameraBoard()
    {
        AddCameraBoard();
        DeviceOf(1)->Hold();
        return DeviceOf(1);
    }
};

TEST_F(ReportThreadTest, AppendsToTheReportTheFirstWriterLeftAndFinishesIt)
{
    const std::string path = ReportPath("diagnostics.html");
    {
        CReportWriter first(CZentaFilePath(CAtlString(path.c_str())));
        ASSERT_TRUE(first.Open(CReportWriter::FileModeWrite));
        ASSERT_TRUE(first.WriteHeader(L"ZENTA Diagnostics", L"Status"));
        ASSERT_TRUE(first.WriteSection({CReportEntry(L"OS:", L"Linux", CReportEntry::StatusNormal)}, L"System"));
    }
    const std::string firstPart = ReadFile(path);
    ASSERT_FALSE(firstPart.empty());

    EXPECT_EQ(RunReport(path), firstPart + kNoBoards);

    CReportWriter reader(CZentaFilePath(CAtlString(path.c_str())));
    ASSERT_TRUE(reader.Open(CReportWriter::FileModeRead));
    EXPECT_TRUE(reader.IsFileFinished());
}

TEST_F(ReportThreadTest, AMissingFileIsCreatedWithOnlyTheServicesPart)
{
    EXPECT_EQ(RunReport(ReportPath("new.html")), kNoBoards);
}

TEST_F(ReportThreadTest, BoardsNotOnLineAreLeftOut)
{
    for (BOARD_STATUS status : {BOARD_STATUS_CLOSED, BOARD_STATUS_DEVICE_NOT_PRESENT, BOARD_STATUS_OPEN_PRIVATE,
                                BOARD_STATUS_LIMITED_FUNCTIONALITY}) {
        BoardSpec spec;
        spec.status = status;
        AddBoard(spec);
    }
    EXPECT_EQ(RunReport(), kNoBoards);
}

TEST_F(ReportThreadTest, OnLineBoardsGetTablesInBoardOrder)
{
    BoardSpec one;
    one.portName = L"COM1";
    BoardSpec two;
    two.portName = L"COM2";
    two.status = BOARD_STATUS_DEVICE_NOT_PRESENT;
    BoardSpec three;
    three.portName = L"COM3";
    AddBoard(one);
    AddBoard(two);
    AddBoard(three);
    const std::string report = RunReport();
    EXPECT_EQ(Captions(ParseSections(report)),
              (std::vector<std::string>{"Connected ZENTA Board(1) on \tCOM1 Information:",
                                        "Connected ZENTA Board(3) on \tCOM3 Information:"}));
    EXPECT_EQ(report.substr(report.size() - 14), "</body></html>");
}

TEST_F(ReportThreadTest, AnOnLineBoardWithoutItsObjectGetsNoTableAndStillCounts)
{
    BoardSpec spec;
    spec.boardObject = false;
    AddBoard(spec);
    EXPECT_EQ(RunReport(), "</body></html>");
}

TEST_F(ReportThreadTest, ARequestDuringARunStartsNothingAndTheNextRunTakesTheNewPath)
{
    AnsweringDevice* device = AddHeldCameraBoard();

    const std::string first = ReportPath("first.html");
    const std::string second = ReportPath("second.html");
    CWritingReportThread thread;
    thread.SetReportPath(CAtlString(first.c_str()));
    thread.Start();
    ASSERT_TRUE(device->WaitUntilHeld());
    EXPECT_TRUE(thread.IsRunning());

    // The request of a client while the run is held at its first device test.
    thread.SetReportPath(CAtlString(second.c_str()));
    if (!thread.IsRunning())
        thread.Start();
    thread.Start();
    device->Release();
    thread.Join();
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_EQ(ParseSections(ReadFile(first)).size(), 2u);
    EXPECT_FALSE(FileExists(second));

    // After the run the stored path starts a new one.
    thread.Start();
    thread.Join();
    EXPECT_EQ(ParseSections(ReadFile(second)).size(), 2u);
    EXPECT_EQ(device->TestCodes().size(), 14u);
}

TEST_F(ReportThreadTest, StopAndJoinWaitForTheWholeRun)
{
    AnsweringDevice* device = AddHeldCameraBoard();

    const std::string path = ReportPath("held.html");
    CWritingReportThread thread;
    thread.SetReportPath(CAtlString(path.c_str()));
    thread.Start();
    ASSERT_TRUE(device->WaitUntilHeld());
    std::atomic<bool> joined{false};
    std::thread closer([&] {
        thread.Stop();
        thread.Join();
        joined = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(joined.load());
    device->Release();
    closer.join();
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_EQ(ReadFile(path).substr(ReadFile(path).size() - 14), "</body></html>");
}

TEST_F(ReportThreadTest, TakingABoardOffLineWaitsForTheReportThatReadsIt)
{
    AnsweringDevice* device = AddHeldCameraBoard();
    const std::string path = ReportPath("offline.html");
    CWritingReportThread& thread = theApp_G.m_reportThread;
    thread.SetReportPath(CAtlString(path.c_str()));
    thread.Start();
    ASSERT_TRUE(device->WaitUntilHeld());

    std::atomic<bool> closed{false};
    std::thread router([&] {
        theApp_G.m_boardRouter.TakeBoardOffline(1, BOARD_STATUS_CLOSED);
        closed = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(closed.load());
    device->Release();
    router.join();
    ForgetBoardObjects();

    EXPECT_EQ(theApp_G.m_serviceSettings.GetBoardCZENTABoardPtr(1), nullptr);
    const std::vector<ReadSection> sections = ParseSections(ReadFile(path));
    EXPECT_EQ(Captions(sections).back(), "RT920 Specific Tests");
    EXPECT_EQ(ReadFile(path).substr(ReadFile(path).size() - 14), "</body></html>");
}

const char kSkip[] = "<skip>";

struct RefusedPath {
    const char* name;
    // Makes the path; kSkip skips the case.
    std::function<std::string()> make;
};

class ReportRefusedPath : public ReportBoardsTest, public ::testing::WithParamInterface<RefusedPath> {};

TEST_P(ReportRefusedPath, WritesNothingAndEndsTheRun)
{
    BoardSpec spec;
    AddBoard(spec);
    const std::string path = GetParam().make();
    if (path == kSkip)
        GTEST_SKIP() << "needs root to make a file of another user";
    const std::string kept = zbtest::SandboxPath("kept.html");
    WriteFile(kept, "kept");

    CWritingReportThread thread;
    thread.SetReportPath(CAtlString(path.c_str()));
    thread.Start();
    thread.Join();
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_EQ(ReadFile(kept), "kept");
    EXPECT_FALSE(FileExists("relative.html"));
    // The next request runs again.
    thread.SetReportPath(CAtlString(kept.c_str()));
    thread.Start();
    thread.Join();
    EXPECT_NE(ReadFile(kept), "kept");
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ReportRefusedPath,
    ::testing::Values(
        RefusedPath{"Empty", [] { return std::string(""); }},
        RefusedPath{"Relative", [] { return std::string("relative.html"); }},
        RefusedPath{"LinkToAReport",
                    [] {
                        const std::string link = zbtest::SandboxPath("link.html");
                        symlink(zbtest::SandboxPath("kept.html").c_str(), link.c_str());
                        return link;
                    }},
        RefusedPath{"Folder", [] { return zbtest::SandboxPath(""); }},
        RefusedPath{"FileOfAnotherUser",
                    [] {
                        if (geteuid() != 0)
                            return std::string(kSkip);
                        const std::string path = zbtest::SandboxPath("theirs.html");
                        WriteFile(path, "theirs");
                        chown(path.c_str(), 65534, 65534);
                        return path;
                    }},
        // The service's own kernel files, which belong to its user.
        RefusedPath{"ProcessMemory", [] { return std::string("/proc/self/mem"); }},
        RefusedPath{"ProcessName", [] { return std::string("/proc/self/comm"); }},
        RefusedPath{"OomScore", [] { return std::string("/proc/self/oom_score_adj"); }},
        RefusedPath{"TimerSlack", [] { return std::string("/proc/self/timerslack_ns"); }}),
    [](const ::testing::TestParamInfo<RefusedPath>& info) { return std::string(info.param.name); });

// The service's log lines of a run, read from its queue.
class ReportLogTest : public ReportBoardsTest {
protected:
    void SetUp() override
    {
        ReportBoardsTest::SetUp();
        ConstructServiceLog();
    }
    void TearDown() override
    {
        DeconstructServiceLog();
        ReportBoardsTest::TearDown();
    }

    static std::string DrainLog()
    {
        std::string lines;
        unsigned int remaining = 0;
        while (tagZBLOGMESSAGE* message = GetNextLogMessageFromQueue(&remaining)) {
            lines += Utf8(message->strMessage) + "\n";
            delete message;
        }
        return lines;
    }
};

TEST_F(ReportLogTest, TheProcessFilesOfTheServiceAreRefusedAndTheRefusalIsLogged)
{
    const std::string name = ReadFile("/proc/self/comm");
    DrainLog();
    RunReport("/proc/self/comm");
    EXPECT_EQ(ReadFile("/proc/self/comm"), name);
    EXPECT_NE(DrainLog().find("The report is not written to \"/proc/self/comm\": the path is on a kernel or device "
                              "file system."),
              std::string::npos);
}

TEST_F(ReportLogTest, AFailedWriteIsLoggedWithItsCause)
{
    const std::string path = ReportPath("full.html");
    WriteFile(path, "first part");
    DrainLog();
    {
        // The file cannot grow, as on a full disk.
        zbtest::FileSizeLimit full(ReadFile(path).size());
        ASSERT_TRUE(full.Applied());
        RunReport(path);
    }

    EXPECT_EQ(ReadFile(path), "first part");
    const std::string expected =
        "The report could not be written to \"" + path + "\": " + std::string(strerror(EFBIG)) + ".";
    EXPECT_NE(DrainLog().find(expected), std::string::npos);
}

}  // namespace
}  // namespace reporttest
