// The service log as written to its file: line format, byte-order mark, trace-flag filter, batches,
// cut-back, and a file held by another instance.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "CZBLogConsumer.h"
#include "ServiceLogFile.h"
#include "ServiceSettingsTestSupport.h"

namespace {

using svctest::ReadFile;

const std::string kBom = "\xEF\xBB\xBF";
int notifications = 0;

class ServiceLogTest : public svctest::ServiceSettingsTest {
protected:
    void SetUp() override
    {
        ServiceSettingsTest::SetUp();
        notifications = 0;
        SetErrorLogChangeNotifier([] { ++notifications; });
    }
    void TearDown() override
    {
        ServiceSettingsTest::TearDown();
        SetErrorLogChangeNotifier(nullptr);
    }

    static void WriteFile(const std::string& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // Numbered lines "line N padding\r\n" up to at least size bytes.
    static std::string Lines(size_t size)
    {
        std::string text = kBom;
        for (int n = 0; text.size() < size; ++n)
            text += "line " + std::to_string(n) + " ...............................................\r\n";
        return text;
    }

    static size_t CountLines(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

    CServiceSettings settings;
};

TEST_F(ServiceLogTest, LinesCarryNumberDateTimeAndCrLfAfterTheByteOrderMark)
{
    const std::string path = OpenLog(settings);
    const _SYSTEMTIME time = {2026, 12, 4, 3, 9, 5, 7, 42};
    EXPECT_TRUE(DumpAll(L"Service/Unix/release/Run", 151, ZBLOG_SERVICE, L"Started 100%s", time));
    EXPECT_EQ(ReadFile(path), kBom + "1: (12/3 9:05:07.042) - Started 100%s\r\n");

    for (int i = 0; i < 10; ++i)
        DumpAll(L"x", 1, ZBLOG_SERVICE, L"filler", time);
    settings.SetTraceFlags(ZBLOG_SERVICE | ZBLOG_SOURCE_LOCATION);
    DumpAll(L"Service/Unix/release/Run", 151, ZBLOG_SERVICE, L"Stopping \u00e9", time);
    const std::string text = ReadFile(path);
    const std::string last = "12: (12/3 9:05:07.042) - Service/Unix/release/Run(151) : Stopping \xC3\xA9\r\n";
    ASSERT_GE(text.size(), last.size());
    EXPECT_EQ(text.substr(text.size() - last.size()), last);
}

TEST_F(ServiceLogTest, QueuedMessagesAreFormattedAndStamped)
{
    const std::string path = OpenLog(settings);
    DebugServiceLog(L"f", 1, ZBLOG_SERVICE, L"%s has %d boards", L"Service", 3);
    ServiceLog(L"f", 1, ZBLOG_SERVICE, 9, L"5.0");
    const std::string text = LogText(path);
    EXPECT_NE(text.find(") - Service has 3 boards\r\n"), std::string::npos);
    EXPECT_NE(text.find("2: ("), std::string::npos);
    EXPECT_NE(text.find(") - Starting ZENTA Board software service 5.0.\r\n"), std::string::npos);
}

TEST_F(ServiceLogTest, TraceFlagsDecideWhatIsQueuedAndWritten)
{
    const std::string path = OpenLog(settings);
    const struct {
        unsigned long flags;
        unsigned char level;
        bool queued;
    } cases[] = {
        {0, ZBLOG_SERVICE, false}, {0, ZBLOG_DEBUG, false}, {1, ZBLOG_DEBUG, false},
        {0x11, ZBLOG_DEBUG, true}, {1, ZBLOG_SERVICE, true}, {0x40, ZBLOG_CONTACTS, true},
    };
    CZBLogConsumer consumer;
    for (const auto& c : cases) {
        settings.SetTraceFlags(c.flags);
        DebugServiceLog(L"f", 1, c.level, L"debug");
        EXPECT_EQ(AreLogMessagesQueued(), c.queued) << c.flags;
        FlushQueuedMsgsToLogFile();
        consumer.OnReceiveLog(L"hal", 2, c.level, L"device");
        EXPECT_EQ(AreLogMessagesQueued(), c.queued) << c.flags;
        FlushQueuedMsgsToLogFile();
    }
    // A line queued before the flags changed is dropped when written.
    settings.SetTraceFlags(0x11);
    DebugServiceLog(L"f", 1, ZBLOG_DEBUG, L"late");
    settings.SetTraceFlags(1);
    EXPECT_EQ(LogText(path).find("late"), std::string::npos);
}

TEST_F(ServiceLogTest, IdleWriterWritesEightLinesPerCallAndNotifiesWhenEmptied)
{
    const std::string path = OpenLog(settings);
    notifications = 0;
    for (int i = 0; i < 20; ++i)
        DebugServiceLog(L"f", 1, ZBLOG_SERVICE, L"message %d", i);
    const struct {
        size_t lines;
        int notified;
    } calls[] = {{8, 0}, {16, 0}, {20, 1}, {20, 1}};
    for (const auto& call : calls) {
        WriteQueuedMsgToLogFile();
        EXPECT_EQ(CountLines(ReadFile(path)), call.lines);
        EXPECT_EQ(notifications, call.notified);
    }
    EXPECT_NE(ReadFile(path).find("20: ("), std::string::npos);
}

TEST_F(ServiceLogTest, FullQueueDropsAndCountsLinesAndTellsOfThemInOneLine)
{
    const std::string path = OpenLog(settings);
    for (size_t i = 0; i < kLogQueueCap; ++i)
        DebugServiceLog(L"f", 1, ZBLOG_SERVICE, L"kept %u", static_cast<unsigned>(i));
    for (int i = 0; i < 5; ++i)
        DebugServiceLog(L"f", 1, ZBLOG_SERVICE, L"lost");
    EXPECT_EQ(GetDroppedLogLines(), 5u);
    for (int i = 0; i < 2; ++i)
        delete GetNextLogMessageFromQueue(nullptr);
    DebugServiceLog(L"f", 1, ZBLOG_SERVICE, L"after the drops");
    EXPECT_EQ(GetDroppedLogLines(), 0u);
    unsigned int remaining = 0;
    delete GetNextLogMessageFromQueue(&remaining);
    EXPECT_EQ(remaining, kLogQueueCap - 1) << "the queue holds no more than its cap";

    FlushQueuedMsgsToLogFile();
    const std::string text = ReadFile(path);
    EXPECT_EQ(text.find("lost"), std::string::npos);
    const size_t notice = text.find(") - The log queue was full: 5 lines were dropped\r\n");
    ASSERT_NE(notice, std::string::npos);
    EXPECT_LT(notice, text.find(") - after the drops\r\n"));
    EXPECT_EQ(CountLines(text), kLogQueueCap - 1);
}

TEST_F(ServiceLogTest, MessagesOutsideTheLogsLifeAreDropped)
{
    DebugServiceLog(L"f", 1, ZBLOG_SERVICE, L"too early");
    const std::string path = OpenLog(settings);
    EXPECT_FALSE(AreLogMessagesQueued());
    DebugServiceLog(L"f", 1, ZBLOG_SERVICE, L"kept");
    DeconstructServiceLog();
    DebugServiceLog(L"f", 1, ZBLOG_SERVICE, L"too late");
    FlushQueuedMsgsToLogFile();
    EXPECT_EQ(ReadFile(path), kBom);
}

TEST_F(ServiceLogTest, OpeningStartsANewFileWithTheMarkAndAppendsToAnOldOne)
{
    const std::string empty = m_root + "/empty.log";
    WriteFile(empty, "");
    const std::string old = m_root + "/old.log";
    WriteFile(old, kBom + "7: (1/1 0:00:00.000) - old\r\n");
    ConstructServiceLog();
    AttachServiceLogSettings(&settings);
    ASSERT_TRUE(OpenServiceLogFile(CAtlString(empty.c_str())));
    EXPECT_EQ(ReadFile(empty), kBom);
    ASSERT_TRUE(OpenServiceLogFile(CAtlString(old.c_str())));
    DebugServiceLog(L"f", 1, ZBLOG_SERVICE, L"new");
    const std::string text = LogText(old);
    const std::string before = kBom + "7: (1/1 0:00:00.000) - old\r\n";
    EXPECT_EQ(text.substr(0, before.size()), before);
    EXPECT_EQ(text.substr(before.size(), 4), "1: (");
    EXPECT_NE(text.find(") - new\r\n"), std::string::npos);
}

TEST_F(ServiceLogTest, LargeFileIsCutBackAtOpeningFromALineStart)
{
    const std::string path = m_root + "/big.log";
    const std::string original = Lines(250000);
    WriteFile(path, original);
    ConstructServiceLog();
    AttachServiceLogSettings(&settings);
    ASSERT_TRUE(OpenServiceLogFile(CAtlString(path.c_str())));
    const std::string text = ReadFile(path);
    ASSERT_EQ(text.substr(0, 3), kBom);
    EXPECT_LE(text.size(), 100000u + kBom.size());
    EXPECT_GT(text.size(), 99000u);
    EXPECT_EQ(text.substr(3, 5), "line ");
    // What is kept is exactly the tail of the original.
    EXPECT_EQ(original.substr(original.size() - (text.size() - 3)), text.substr(3));
    EXPECT_EQ(GetServiceLogLineNumber(), 1u);
    EXPECT_EQ(notifications, 1);
}

TEST_F(ServiceLogTest, FileIsCutBackWhenItPassesTheLimitWhileWritten)
{
    const std::string path = OpenLog(settings);
    {
        std::ofstream grow(path, std::ios::binary | std::ios::app);
        grow << Lines(kLogMaxBytes + 10).substr(kBom.size());
    }
    DebugServiceLog(L"f", 1, ZBLOG_SERVICE, L"after the cut");
    const std::string text = LogText(path);
    EXPECT_EQ(text.substr(0, 8), kBom + "line ");
    EXPECT_LT(text.size(), 100000u + 100u);
    EXPECT_NE(text.find(") - after the cut\r\n"), std::string::npos);
}

TEST_F(ServiceLogTest, SymbolicLinkIsNotFollowed)
{
    const std::string target = m_root + "/target";
    WriteFile(target, "precious");
    const std::string link = m_root + "/link.log";
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    ConstructServiceLog();
    EXPECT_FALSE(OpenServiceLogFile(CAtlString(link.c_str())));
    EXPECT_EQ(ReadFile(target), "precious");
}

TEST_F(ServiceLogTest, SecondInstanceNeverTruncatesOrDeletesTheRunningServicesLog)
{
    const std::string path = m_root + "/shared.log";
    const std::string original = Lines(150000);
    WriteFile(path, original);
    ServiceLogFile running;
    ASSERT_TRUE(running.Open(path));
    ASSERT_TRUE(running.IsHolder());

    ConstructServiceLog();
    AttachServiceLogSettings(&settings);
    ASSERT_TRUE(OpenServiceLogFile(CAtlString(path.c_str())));
    EXPECT_EQ(ReadFile(path), original);
    ClearLogFile();
    EXPECT_EQ(ReadFile(path), original);
    DebugServiceLog(L"f", 1, ZBLOG_SERVICE, L"guest");
    CloseServiceLogFile(true);
    const std::string text = ReadFile(path);
    EXPECT_EQ(text.substr(0, original.size()), original);
    EXPECT_NE(text.find(") - guest\r\n"), std::string::npos);

    // The holder may delete its own file.
    running.Close(true);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(ServiceLogTest, ClearingEmptiesTheFileAndRestartsTheNumbers)
{
    const std::string path = OpenLog(settings);
    for (int i = 0; i < 3; ++i)
        DebugServiceLog(L"f", 1, ZBLOG_SERVICE, L"before");
    FlushQueuedMsgsToLogFile();
    notifications = 0;
    ClearLogFile();
    EXPECT_EQ(ReadFile(path), kBom);
    EXPECT_EQ(notifications, 1);
    DebugServiceLog(L"f", 1, ZBLOG_SERVICE, L"after");
    EXPECT_EQ(LogText(path).substr(3, 4), "1: (");
}

}  // namespace
