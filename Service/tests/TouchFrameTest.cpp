// The touch-frame analyser: the paced set-up and commands (nothing blocks, the frame sees the
// same gaps), command answers, calibration events and points, multi-touch reports, and reports
// cut short or filled with noise.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "CContactPoint.h"
#include "CFarpaneStreamProtocolAnalyzer.h"
#include "CGlobals.h"
#include "ManualClock.h"

namespace boardtest {
namespace {

using TouchBytes = std::vector<unsigned char>;
using TouchCalls = std::vector<std::string>;

std::string TouchHex(const unsigned char* bytes, int count)
{
    std::string out;
    char part[4];
    for (int i = 0; i < count; ++i) {
        std::snprintf(part, sizeof part, i ? " %02x" : "%02x", bytes[i]);
        out += part;
    }
    return out;
}

class RecordingFrame : public CFarpaneStreamProtocolAnalyzer {
public:
    RecordingFrame(int board, CManualClock& clock) : m_board(board), m_clock(clock) {}

    struct Sent {
        uint64_t atMs;
        unsigned char reportId;
        std::string head;  // the first four bytes
    };
    std::vector<Sent> sent;
    TouchCalls calls;
    std::vector<std::vector<CContactPoint>> lists;
    std::vector<std::vector<std::pair<float, float>>> points;

    TouchCalls Take()
    {
        TouchCalls out;
        out.swap(calls);
        return out;
    }
    void Feed(const TouchBytes& report) { DataIn(report.data(), static_cast<unsigned int>(report.size())); }
    // Lets the clock run to each queued command in turn.
    void RunQueue()
    {
        for (long due = NextCommandDelayMs(); due >= 0; due = NextCommandDelayMs()) {
            m_clock.Advance(static_cast<uint64_t>(due));
            SendDueCommands();
        }
    }

    int GetBoardNumber() override { return m_board; }
    void OnDataOut(unsigned char* bytes, int count, bool useReportId, unsigned char reportId) override
    {
        EXPECT_EQ(64, count);
        EXPECT_TRUE(useReportId);
        for (int i = 4; i < count; ++i)
            EXPECT_EQ(0, bytes[i]);
        sent.push_back({m_clock.NowMs(), reportId, TouchHex(bytes, 4)});
    }
    void OnModelNumber(CAtlString, unsigned char, unsigned char model, bool changed) override
    {
        EXPECT_TRUE(changed);
        calls.push_back("model " + std::to_string(model));
    }
    void OnFPSerialNumber(unsigned int model, unsigned long serial) override
    {
        calls.push_back("serial " + std::to_string(model) + " " + std::to_string(serial));
    }
    void OnFPFirmwareVersion(unsigned char major, unsigned char minor, unsigned char revision) override
    {
        calls.push_back("firmware " + std::to_string(major) + "." + std::to_string(minor) + " rev " +
                        std::to_string(revision));
    }
    void OnFPDriverVersion(unsigned char a, unsigned char b, unsigned char c, unsigned char d) override
    {
        calls.push_back("driver " + std::to_string(a) + "." + std::to_string(b) + "." + std::to_string(c) + "." +
                        std::to_string(d));
    }
    void OnFPCalibrationStarted() override { calls.push_back("started"); }
    void OnFPCalibrationCanceled() override { calls.push_back("canceled"); }
    void OnFPCalibrationFinished() override { calls.push_back("finished"); }
    void OnFPCalibrationStatus(unsigned char state, unsigned char point) override
    {
        calls.push_back("status " + std::to_string(state) + " " + std::to_string(point));
    }
    void OnFPCalibrationPoints(int count, float (*xy)[2]) override
    {
        std::vector<std::pair<float, float>> list;
        for (int i = 0; i < count; ++i)
            list.emplace_back(xy[i][0], xy[i][1]);
        points.push_back(list);
    }
    void OnFPReportMode(unsigned char mode) override { calls.push_back("mode " + std::to_string(mode)); }
    void OnFPBuzzerTime(unsigned char time) override { calls.push_back("buzzer " + std::to_string(time)); }
    void OnUserActivateAlignment() override { calls.push_back("orient"); }
    void OnToollessBoardContactDown(int id) override { calls.push_back("contact " + std::to_string(id)); }
    void OnXYMessageList(std::vector<CContactPoint>& contacts,
                         std::vector<std::vector<std::pair<double, double>>>* cameras) override
    {
        EXPECT_EQ(nullptr, cameras);
        lists.push_back(contacts);
    }

private:
    const int m_board;
    CManualClock& m_clock;
};

TouchBytes Answer(unsigned char command, TouchBytes data, unsigned char reportId = 6)
{
    TouchBytes report = {reportId, 'C', static_cast<unsigned char>(data.size() + 1), command};
    report.insert(report.end(), data.begin(), data.end());
    report.resize(std::max<size_t>(report.size(), 64), 0);
    return report;
}

TouchBytes EventReport(unsigned char id)
{
    TouchBytes report(64, 0);
    report[0] = 6;
    report[1] = 'E';
    report[3] = id;
    return report;
}

struct TouchContact {
    unsigned char state;
    unsigned char idLess1;
    unsigned x, y, w, h;
};

TouchBytes MultiTouch(std::vector<TouchContact> contacts, int count)
{
    TouchBytes report(64, 0);
    report[0] = 6;
    report[1] = 'Y';
    for (size_t i = 0; i < contacts.size() && i < 2; ++i) {
        unsigned char* r = report.data() + 3 + 10 * i;
        const TouchContact& c = contacts[i];
        const unsigned values[4] = {c.x, c.y, c.w, c.h};
        r[0] = c.state;
        r[1] = c.idLess1;
        for (int v = 0; v < 4; ++v) {
            r[2 + 2 * v] = static_cast<unsigned char>(values[v]);
            r[3 + 2 * v] = static_cast<unsigned char>(values[v] >> 8);
        }
    }
    report[23] = static_cast<unsigned char>(count);
    return report;
}

// Frames of board 0 read the settings of an unknown board; the tests that set settings use a
// record made once for the suite (making a record is slow).
class TouchFrameTest : public ::testing::Test {
protected:
    static void TearDownTestSuite()
    {
        if (s_board != 0)
            ResetBoards();
        s_board = 0;
    }
    static int Record()
    {
        if (s_board == 0)
            s_board = AddBoard(L"001:050:0");
        return s_board;
    }

    TouchFrameTest() { m_frame = std::make_unique<RecordingFrame>(0, m_clock); }

    static int s_board;
    CManualClock m_clock;
    DeviceClockSeam::CScopedOverride m_useClock{m_clock};
    std::unique_ptr<RecordingFrame> m_frame;
};

int TouchFrameTest::s_board = 0;

TEST_F(TouchFrameTest, TheSetUpIsPacedWithoutBlockingItsCaller)
{
    const struct {
        const char* name;
        unsigned char reportId;
        int mode;
        bool muted;
        std::vector<uint64_t> times;
        std::string modeCommand;
    } cases[] = {
        {"report id 6 waits 4 s, then 200 ms a command", 6, 128, false, {4000, 4200, 4400, 4600, 4800},
         "43 02 32 80"},
        {"report id 0 starts at once, 100 ms a command", 0, 4, false, {0, 100, 200, 300, 400}, "43 02 32 04"},
        {"a muted board gets report mode 0", 6, 128, true, {4000, 4200, 4400, 4600, 4800}, "43 02 32 00"},
    };
    const int board = Record();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_clock.Set(0);
        Settings().SetBoardCalvenneOutputReportMode(board, c.mode);
        Settings().SetBoardMute(board, c.muted);
        RecordingFrame frame(board, m_clock);
        EXPECT_EQ(1, frame.Initialize(c.reportId));
        EXPECT_EQ(0, m_clock.Sleeps());
        EXPECT_EQ(0u, m_clock.NowMs());
        frame.RunQueue();

        ASSERT_EQ(5u, frame.sent.size());
        const std::vector<std::string> heads = {c.modeCommand, "43 01 10 00", "43 01 12 00", "43 01 11 00",
                                                "43 01 80 00"};
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(c.times[i], frame.sent[i].atMs) << i;
            EXPECT_EQ(heads[i], frame.sent[i].head) << i;
            EXPECT_EQ(c.reportId, frame.sent[i].reportId) << i;
        }
    }
    Settings().SetBoardMute(board, false);
}

TEST_F(TouchFrameTest, CommandsLeave100MsApartInTheOrderTheyWereGiven)
{
    m_frame->Initialize(0);
    m_frame->RunQueue();
    m_frame->sent.clear();
    m_clock.Advance(1000);
    const uint64_t start = m_clock.NowMs();
    m_frame->StartFPCalibration();
    m_frame->SetFPBuzzerTime(9);
    m_frame->QueryFPCalibrationPoints();
    m_frame->QueryFPRevisionNumber();
    m_frame->CancelFPCalibration();
    m_frame->RunQueue();
    const std::vector<std::string> heads = {"43 02 21 01", "43 02 34 09", "43 01 43 00", "43 01 16 00",
                                            "43 02 21 00"};
    ASSERT_EQ(heads.size(), m_frame->sent.size());
    for (size_t i = 0; i < heads.size(); ++i) {
        EXPECT_EQ(heads[i], m_frame->sent[i].head);
        EXPECT_EQ(start + 100 * i, m_frame->sent[i].atMs);
    }
    // The revision query always goes with report id 0.
    EXPECT_EQ(0, m_frame->sent[3].reportId);
    EXPECT_TRUE(m_frame->GetCalibrationRequested());
    EXPECT_EQ(0, m_clock.Sleeps());
}

TEST_F(TouchFrameTest, AnswersReachTheBoardAndShortOrForeignReportsAreIgnored)
{
    const struct {
        const char* name;
        TouchBytes report;
        TouchCalls calls;
    } cases[] = {
        {"model 3901", Answer(16, {0x0F, 0x3D}), {"model 159"}},
        {"model 4100", Answer(16, {0x10, 0x04}), {"model 162"}},
        {"model 4101", Answer(16, {0x10, 0x05}), {"model 162"}},
        {"another model", Answer(16, {0x01, 0x00}), {"model 0"}},
        {"firmware", Answer(17, {2, 5}), {"firmware 2.5 rev 0"}},
        {"serial number", Answer(18, {0x01, 0x02, 0x03, 0x04}), {"serial 0 16909060"}},
        {"revision: no callback", Answer(22, {9}), {}},
        {"calibration status", Answer(33, {3}), {"status 0 3"}},
        {"report mode", Answer(50, {128}), {"mode 128"}},
        {"buzzer time", Answer(52, {7}), {"buzzer 7"}},
        {"driver version", Answer(128, {0, 1, 0, 2, 0, 3, 0, 4}), {"driver 1.2.3.4"}},
        {"unknown command", Answer(99, {1}), {}},
        {"report id 5", Answer(50, {128}, 5), {}},
        {"report id 0", Answer(50, {4}, 0), {"mode 4"}},
        {"answer cut short", {6, 'C', 3, 128, 0, 1, 0, 2}, {}},
        {"serial cut short", {6, 'C', 3, 18, 1, 2}, {}},
        {"signal only", {6, 'C'}, {}},
        {"report id only", {6}, {}},
        {"unknown signal", {6, 'Z', 0, 0}, {}},
        {"notice", {6, 'T', 0, 'L'}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingFrame frame(0, m_clock);
        frame.Feed(c.report);
        EXPECT_EQ(c.calls, frame.Take());
        EXPECT_TRUE(frame.sent.empty());
    }
}

TEST_F(TouchFrameTest, StoredVersionsAnswerUnforcedQueries)
{
    m_frame->Feed(Answer(16, {0x0F, 0x3D}));
    m_frame->Feed(Answer(22, {4}));
    m_frame->Feed(Answer(17, {2, 0}));
    m_frame->Take();
    // Minor 0 counts as nothing stored.
    m_frame->QueryFPFirmwareVersion(false);
    EXPECT_TRUE(m_frame->Take().empty());
    ASSERT_EQ(1u, m_frame->sent.size());
    EXPECT_EQ("43 01 11 00", m_frame->sent[0].head);

    m_frame->Feed(Answer(17, {2, 5}));
    m_frame->Feed(Answer(18, {0, 0, 1, 0}));
    m_frame->Feed(Answer(128, {0, 1, 0, 2, 0, 3, 0, 4}));
    m_frame->Take();
    m_frame->QueryFPFirmwareVersion(false);
    m_frame->QueryFPSerialNumber(false);
    m_frame->QueryFPDriverVersion(false);
    EXPECT_EQ((TouchCalls{"firmware 2.5 rev 4", "serial 3901 256", "driver 1.2.3.4"}), m_frame->Take());
    EXPECT_EQ(1u, m_frame->sent.size());
    EXPECT_EQ(L"1.2.3.4", std::wstring(m_frame->GetFPDriverVersionText().GetString()));

    // Forced, they ask the frame.
    m_frame->QueryFPSerialNumber(true);
    m_frame->RunQueue();
    EXPECT_EQ(2u, m_frame->sent.size());
}

TEST_F(TouchFrameTest, CalibrationPointsAreCappedAtFourAndReadWithinTheReport)
{
    auto pointsAnswer = [](int lengthByte, size_t reportBytes) {
        TouchBytes report(reportBytes, 0);
        report[0] = 6;
        report[1] = 'C';
        report[2] = static_cast<unsigned char>(lengthByte);
        report[3] = 67;
        for (size_t at = 4; at + 4 <= reportBytes; at += 4) {
            const float value = static_cast<float>(at);
            uint32_t bits;
            std::memcpy(&bits, &value, sizeof bits);
            for (int b = 0; b < 4; ++b)
                report[at + b] = static_cast<unsigned char>(bits >> (24 - 8 * b));
        }
        return report;
    };
    const struct {
        int lengthByte;
        size_t reportBytes;
        size_t count;
    } cases[] = {
        {0, 64, 0}, {1, 64, 0}, {8, 64, 0}, {9, 64, 1}, {17, 64, 2}, {33, 64, 4}, {57, 64, 4}, {200, 64, 4},
        {255, 64, 4}, {200, 20, 2}, {17, 11, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("length " + std::to_string(c.lengthByte) + ", " + std::to_string(c.reportBytes) + " bytes");
        RecordingFrame frame(0, m_clock);
        frame.Feed(pointsAnswer(c.lengthByte, c.reportBytes));
        ASSERT_EQ(1u, frame.points.size());
        ASSERT_EQ(c.count, frame.points[0].size());
        for (size_t i = 0; i < c.count; ++i) {
            // Each value is its own offset in the report, most significant byte first.
            EXPECT_EQ(static_cast<float>(4 + 8 * i), frame.points[0][i].first);
            EXPECT_EQ(static_cast<float>(8 + 8 * i), frame.points[0][i].second);
        }
    }
}

TEST_F(TouchFrameTest, CalibrationEventsFollowWhoStartedIt)
{
    const struct {
        const char* name;
        unsigned short product;
        bool requested;
        TouchCalls calls;
    } cases[] = {
        {"started on a frame of product 102", 102, false, {"orient", "started"}},
        {"started on a frame of product 103", 103, false, {"orient", "started"}},
        {"started by the service", 102, true, {"started"}},
        {"started on another frame", 100, false, {"started"}},
    };
    const int board = Record();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Settings().SetBoardUSBProductID(board, c.product);
        RecordingFrame frame(board, m_clock);
        if (c.requested)
            frame.StartFPCalibration();
        frame.Feed(EventReport(20));
        EXPECT_EQ(c.calls, frame.Take());
        EXPECT_EQ(1, frame.GetCalibrationState());
    }
    const struct {
        unsigned char event;
        const char* call;
        unsigned char state;
    } ends[] = {{21, "canceled", 0}, {33, "finished", 2}, {34, "finished", 2}};
    for (const auto& e : ends) {
        m_frame->StartFPCalibration();
        m_frame->Feed(EventReport(20));
        m_frame->Take();
        m_frame->Feed(EventReport(e.event));
        EXPECT_EQ(TouchCalls{e.call}, m_frame->Take());
        EXPECT_EQ(e.state, m_frame->GetCalibrationState());
        EXPECT_FALSE(m_frame->GetCalibrationRequested());
    }
    // Notices only log.
    for (unsigned char id : {22, 23, 24, 29, 36, 70, 71, 72, 99})
        m_frame->Feed(EventReport(id));
    EXPECT_TRUE(m_frame->Take().empty());
}

TEST_F(TouchFrameTest, MultiTouchReportsBecomeContactLists)
{
    const struct {
        const char* name;
        TouchBytes report;
        TouchCalls calls;
        std::vector<std::vector<float>> contacts;  // id, x, y, width, height
    } cases[] = {
        {"one down", MultiTouch({{1, 0, 32767, 16384, 30, 40}}, 1), {"contact 1"}, {{1, 4095, 2047, 30, 40}}},
        {"one moving, one up", MultiTouch({{2, 4, 100, 200, 1, 2}, {3, 5, 0, 0, 0, 0}}, 2), {},
         {{5, 12, 24, 1, 2}, {6, 0, 0, 0, 0}}},
        {"all up: an empty list", MultiTouch({{3, 0, 5, 5, 0, 0}}, 1), {}, {}},
        {"count 3 counts as none", MultiTouch({{1, 0, 5, 5, 0, 0}}, 3), {}, {}},
        {"count 0", MultiTouch({{1, 0, 5, 5, 0, 0}}, 0), {}, {}},
        {"a wrong state is skipped", MultiTouch({{0, 0, 5, 5, 0, 0}, {2, 1, 32767, 32767, 0, 0}}, 2), {},
         {{2, 4095, 4095, 0, 0}}},
        {"state 4 is wrong", MultiTouch({{4, 0, 5, 5, 0, 0}}, 1), {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingFrame frame(0, m_clock);
        frame.Feed(c.report);
        EXPECT_EQ(c.calls, frame.Take());
        ASSERT_EQ(1u, frame.lists.size());
        ASSERT_EQ(c.contacts.size(), frame.lists[0].size());
        for (size_t i = 0; i < c.contacts.size(); ++i) {
            const CContactPoint& p = frame.lists[0][i];
            EXPECT_EQ(c.contacts[i], (std::vector<float>{static_cast<float>(p.Id()), p.X(), p.Y(), p.Measure(5),
                                                         p.Measure(6)}));
        }
    }
    // A report that ends before its record count is not read.
    TouchBytes cut = MultiTouch({{1, 0, 5, 5, 0, 0}}, 1);
    cut.resize(23);
    m_frame->Feed(cut);
    EXPECT_TRUE(m_frame->lists.empty());
    EXPECT_TRUE(m_frame->Take().empty());
}

TEST_F(TouchFrameTest, DuringAScreenCaptureOnlyTheEndOfContactsGetsThrough)
{
    theApp_G.m_oldWndSDK.SetScreenCapture(true);
    m_frame->Feed(MultiTouch({{1, 0, 100, 100, 0, 0}}, 1));
    m_frame->Feed(MultiTouch({{3, 0, 100, 100, 0, 0}}, 1));
    theApp_G.m_oldWndSDK.SetScreenCapture(false);
    ASSERT_EQ(1u, m_frame->lists.size());
    EXPECT_TRUE(m_frame->lists[0].empty());
}

TEST_F(TouchFrameTest, RandomReportsAreReadWithinTheirBytes)
{
    std::mt19937 random(111);
    const unsigned char kinds[] = {'C', 'E', 'T', 'Y', 'Q'};
    for (int i = 0; i < 5000; ++i) {
        TouchBytes report(random() % 66);
        for (unsigned char& b : report)
            b = static_cast<unsigned char>(random());
        if (report.size() > 1) {
            report[0] = random() % 4 ? 6 : 0;
            report[1] = kinds[random() % 5];
        }
        if (report.size() > 3 && report[1] == 'C' && random() % 2)
            report[3] = random() % 2 ? 67 : 128;
        m_frame->Feed(report);
    }
    for (const auto& list : m_frame->points)
        EXPECT_LE(list.size(), 4u);
    for (const auto& list : m_frame->lists)
        EXPECT_LE(list.size(), 2u);
    EXPECT_TRUE(m_frame->sent.empty());
}

}  // namespace
}  // namespace boardtest
