// The wireless slate analyser: reports cut by their id, pen samples as contacts and hover on the
// board's surface (averaging, tip threshold, strips, the pause after a lift), reports of several
// samples, barrel and tablet buttons, the battery, the mouse puck through the mouse injector, and
// a slate board end to end: dispatch, tablet mode at set-up, the connection watch.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "CGlobals.h"
#include "CWirelessSlateStreamAnalyzer.h"
#include "CZENTABoard.h"
#include "ManualClock.h"
#include "RecordingMouse.h"
#include "ZBHeedraApp.h"

namespace boardtest {
namespace {

using SlateBytes = std::vector<unsigned char>;
using SlateCalls = std::vector<std::string>;

constexpr unsigned char kSingle = CWirelessSlateStreamAnalyzer::kSingleReportModel;
constexpr unsigned char kMulti = 70;

class RecordingSlate : public CWirelessSlateStreamAnalyzer {
public:
    RecordingSlate(int board, unsigned char model) : m_board(board), m_model(model) {}
    SlateCalls calls;
    std::vector<unsigned int> rawLengths;
    unsigned short tool = 0;

    SlateCalls Take()
    {
        SlateCalls out;
        out.swap(calls);
        return out;
    }
    void Feed(const SlateBytes& bytes)
    {
        DataIn(bytes.data(), static_cast<unsigned int>(bytes.size()));
        ProcessDataWS();
    }

    unsigned char GetModelNumber() override { return m_model; }
    int GetBoardNumber() override { return m_board; }
    void OnRawPacket(unsigned char*, unsigned int length, bool incoming, bool) override
    {
        EXPECT_TRUE(incoming);
        rawLengths.push_back(length);
    }
    void OnContactDown() override { calls.push_back("down"); }
    void OnContactUp() override { calls.push_back("up"); }
    void OnXYMessage(unsigned int id, long x, long y, long z) override
    {
        calls.push_back("xy " + std::to_string(id) + " " + std::to_string(x) + "," + std::to_string(y) + " " +
                        std::to_string(z));
    }
    void OnXYHover(long x, long y, short, bool) override
    {
        calls.push_back("hover " + std::to_string(x) + "," + std::to_string(y));
    }
    void OnButtonDown(int n) override { calls.push_back("button down " + std::to_string(n)); }
    void OnButtonUp(int n) override { calls.push_back("button up " + std::to_string(n)); }
    void OnNewTool(unsigned long t, int, bool, int, bool, _TOOL_MODE, bool) override
    {
        calls.push_back("tool " + std::to_string(t));
    }
    void ChangeBoardStatus(BOARD_STATUS status) override
    {
        calls.push_back("status " + std::to_string(status));
        Settings().SetBoardStatus(m_board, status);
    }
    void OnUpdateBatteryStatus(int, int level) override { calls.push_back("battery " + std::to_string(level)); }
    void SendSetFeature(unsigned char report, unsigned char value) override
    {
        calls.push_back("feature " + std::to_string(report) + "," + std::to_string(value));
    }
    unsigned short GetCurrentTool() override { return tool; }
    void SetCurrentTool(unsigned short t) override
    {
        tool = t;
        calls.push_back("set tool " + std::to_string(t));
    }

private:
    const int m_board;
    const unsigned char m_model;
};

SlateBytes JoinReports(std::initializer_list<SlateBytes> parts)
{
    SlateBytes out;
    for (const SlateBytes& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

// Bytes 1 to 7 of a sample.
struct Sample {
    unsigned char bytes[7];
};

struct Pen {
    int x, y;
    bool tip;
    int pressure;
    bool b1 = false, b2 = false, b3 = false;
    int battery = 0;
    bool t1 = false, t2 = false, t3 = false;
};

Sample PenSample(unsigned char model, const Pen& p)
{
    const bool single = model == kSingle;
    unsigned char status = 0x80 | (p.tip ? 1 : 0) | (p.b1 << 1) | (p.b2 << 2) | (p.b3 << 5);
    unsigned char last = 0;
    if (single) {
        status |= ((p.pressure >> 8) & 1) << 3;
        last = static_cast<unsigned char>((p.battery << 2) | (p.t1 << 1) | p.t2);
    } else {
        last = static_cast<unsigned char>((p.battery << 5) | (p.t2 << 4) | (p.t3 << 3) | (p.t1 << 2) |
                                          ((p.pressure >> 8) & 1));
    }
    return {{status, static_cast<unsigned char>(p.x), static_cast<unsigned char>(p.x >> 8),
             static_cast<unsigned char>(p.y), static_cast<unsigned char>(p.y >> 8),
             static_cast<unsigned char>(p.pressure), last}};
}

struct Puck {
    int x, y;
    bool left = false, right = false, middle = false, up = false, down = false;
    int height = 63;
};

Sample PuckSample(const Puck& m)
{
    const unsigned char status = 0xC0 | 0x10 | m.left | (m.right << 1) | (m.middle << 2);
    return {{status, static_cast<unsigned char>(m.x), static_cast<unsigned char>(m.x >> 8),
             static_cast<unsigned char>(m.y), static_cast<unsigned char>(m.y >> 8),
             static_cast<unsigned char>((m.height << 2) | (m.up << 1) | m.down), 0}};
}

// A report 3 of the model's length.
SlateBytes Report(unsigned char model, const Sample& s)
{
    SlateBytes out = {3};
    out.insert(out.end(), s.bytes, s.bytes + 7);
    if (model != kSingle)
        out.push_back(0);
    return out;
}

// A report 4 (two samples) or 5 (three) with its sample count.
SlateBytes MultiReport(const std::vector<Sample>& samples, int count)
{
    const bool five = samples.size() > 2;
    SlateBytes out = {static_cast<unsigned char>(five ? 5 : 4)};
    for (size_t i = 0; i < (five ? 3u : 2u); ++i) {
        const Sample s = i < samples.size() ? samples[i] : Sample{};
        out.insert(out.end(), s.bytes, s.bytes + 7);
    }
    out.push_back(static_cast<unsigned char>(count));
    return out;
}

// One board record serves the suite (making a record is slow); each test sets what it reads.
class SlateTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_board = AddBoard(L"001:060:0"); }
    static void TearDownTestSuite() { ResetBoards(); }

    SlateTest() : m_board(s_board)
    {
        Settings().SetBoardStatus(m_board, BOARD_STATUS_OPEN);
        Settings().SetBoardIsDoHover(m_board, 1);
        Settings().SetBoardTipPressure(m_board, 10);
        for (int index = 0; index < 6; ++index)
            SetAction(index, 0);
    }
    ~SlateTest() override
    {
        const tagRECT none = {0, 0, 0, 0};
        Settings().SetBoardPenTrayStripRectangle(m_board, none);
        Settings().SetBoardDisplayStripRectangle(m_board, none);
        Settings().SetBoardCustomStripRectangle(m_board, none);
    }
    void SetAction(int index, int action)
    {
        for (bool projected : {false, true})
            Settings().SetBoardButtonAction(m_board, index, static_cast<ZENTABoardPrivate::BUTTONACTION>(action),
                                            projected);
    }

    static int s_board;
    CManualClock m_clock;
    DeviceClockSeam::CScopedOverride m_useClock{m_clock};
    const int m_board;
};

int SlateTest::s_board = 0;

TEST_F(SlateTest, ReportsAreCutByTheLengthTheirIdAnnounces)
{
    const struct {
        unsigned char model;
        SlateBytes stream;
        std::vector<unsigned int> lengths;
    } cases[] = {
        {kSingle, JoinReports({SlateBytes(8, 3), SlateBytes(16, 4), SlateBytes(23, 5), SlateBytes(5, 9), SlateBytes(7, 3)}), {8, 16, 23, 5}},
        {kMulti, JoinReports({SlateBytes(9, 3), SlateBytes(16, 4), SlateBytes(23, 5), SlateBytes(4, 1), SlateBytes(8, 3)}), {9, 16, 23, 4}},
    };
    for (const auto& c : cases) {
        RecordingSlate slate(m_board, c.model);
        slate.Feed(c.stream);
        EXPECT_EQ(c.lengths, slate.rawLengths) << int(c.model);
        // The last report is one byte short: it waits for the rest.
        slate.Feed({0});
        EXPECT_EQ(c.lengths.size() + 1, slate.rawLengths.size());
    }
}

TEST_F(SlateTest, PenSamplesBecomeContactsAndHoverOnTheBoardsSurface)
{
    const struct {
        const char* name;
        unsigned char model;
        int tipPressure;
        std::vector<Pen> samples;
        SlateCalls calls;
    } cases[] = {
        {"single-report slate full scale", kSingle, 10, {{16704, 12064, true, 511}},
         {"down", "xy 0 4095,4095 1023"}},
        {"multi-sample slate full scale", kMulti, 10, {{17320, 10820, true, 511}}, {"down", "xy 0 4095,4095 1023"}},
        {"positions are averaged until the lift", kSingle, 10, {{0, 0, true, 300}, {1000, 1000, true, 300}},
         {"down", "xy 0 0,0 600", "xy 0 122,169 600"}},
        {"a setting below 100 makes any tip a contact", kSingle, 10, {{8352, 6032, true, 0}},
         {"down", "xy 0 2047,2047 0"}},
        {"a setting of 100 needs 511: 510 hovers", kMulti, 100, {{8660, 5410, true, 510}}, {"hover 2047,2047"}},
        {"a setting of 100 needs 511: 511 writes", kMulti, 100, {{8660, 5410, true, 511}},
         {"down", "xy 0 2047,2047 1023"}},
        {"lift: up, and hover at once without a tool", kSingle, 10, {{8352, 6032, true, 5}, {0, 6032, false, 0}},
         {"down", "xy 0 2047,2047 10", "up", "hover 1023,2047"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Settings().SetBoardTipPressure(m_board, c.tipPressure);
        RecordingSlate slate(m_board, c.model);
        for (const Pen& pen : c.samples)
            slate.Feed(Report(c.model, PenSample(c.model, pen)));
        SlateCalls calls = slate.Take();
        calls.erase(std::remove_if(calls.begin(), calls.end(),
                                   [](const std::string& call) {
                                       return call.rfind("status", 0) == 0 || call.rfind("feature", 0) == 0;
                                   }),
                    calls.end());
        EXPECT_EQ(c.calls, calls);
    }
}

// Only the calls that begin with one of the prefixes.
SlateCalls Only(const SlateCalls& calls, std::initializer_list<const char*> prefixes)
{
    SlateCalls out;
    for (const std::string& call : calls)
        for (const char* prefix : prefixes)
            if (call.rfind(prefix, 0) == 0)
                out.push_back(call);
    return out;
}

TEST_F(SlateTest, WithAToolChosenHoverWaits400MsAfterALift)
{
    RecordingSlate slate(m_board, kSingle);
    slate.tool = 4;
    const Pen down = {8352, 6032, true, 5};
    const Pen hover = {8352, 6032, false, 0};
    slate.Feed(Report(kSingle, PenSample(kSingle, down)));
    slate.Feed(Report(kSingle, PenSample(kSingle, hover)));
    m_clock.Advance(400);
    slate.Feed(Report(kSingle, PenSample(kSingle, hover)));
    EXPECT_EQ((SlateCalls{"down", "xy 0 2047,2047 10", "up"}), Only(slate.Take(), {"down", "up", "xy", "hover"}));
    m_clock.Advance(1);
    slate.Feed(Report(kSingle, PenSample(kSingle, hover)));
    EXPECT_EQ((SlateCalls{"hover 2047,2047"}), Only(slate.Take(), {"hover"}));
}

// Registers an orientation program for the scope.
class SlateOrientProgram {
public:
    SlateOrientProgram() { theApp_G.m_oldWndSDK.SetOrientApp(&m_app); }
    ~SlateOrientProgram() { theApp_G.m_oldWndSDK.SetOrientApp(nullptr); }

private:
    ZBHeedraApp m_app{CZBSDKWnd()};
};

TEST_F(SlateTest, StripsAtTheEdgesTakeTheirPartOfTheSurface)
{
    const tagRECT none = {0, 0, 0, 0};
    const struct {
        const char* name;
        tagRECT penTray, display, custom;
        bool orient;
        int x, y;  // slate units of the single-report slate
        std::string hover;
    } cases[] = {
        {"no strip", none, none, none, false, 2693, 6032, "hover 660,2047"},
        {"pen tray on the left: its margin maps to 0", {0, 0, 600, 4000}, none, none, false, 2693, 6032,
         "hover 0,2047"},
        {"pen tray on the left: the far edge", {0, 0, 600, 4000}, none, none, false, 16704, 6032, "hover 4094,2047"},
        {"pen tray on the left: left of it clamps", {0, 0, 600, 4000}, none, none, false, 1000, 6032, "hover 0,2047"},
        {"display strip on the right", none, {3500, 0, 4096, 4000}, none, false, 8352, 6032, "hover 2437,2047"},
        {"custom strip at the bottom", none, none, {0, 3800, 4096, 4096}, false, 8352, 6032, "hover 2047,2241"},
        {"strips leave the orientation program alone", {0, 0, 600, 4000}, none, none, true, 2693, 6032,
         "hover 660,2047"},
        {"strips that leave no surface are not applied", {0, 0, 4100, 4000}, none, none, false, 2693, 6032,
         "hover 660,2047"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Settings().SetBoardPenTrayStripRectangle(m_board, c.penTray);
        Settings().SetBoardDisplayStripRectangle(m_board, c.display);
        Settings().SetBoardCustomStripRectangle(m_board, c.custom);
        std::unique_ptr<SlateOrientProgram> orient(c.orient ? new SlateOrientProgram : nullptr);
        RecordingSlate slate(m_board, kSingle);
        slate.Feed(Report(kSingle, PenSample(kSingle, {c.x, c.y, false, 0})));
        EXPECT_EQ(SlateCalls{c.hover}, Only(slate.Take(), {"hover"}));
    }
}

TEST_F(SlateTest, ReportsOfSeveralSamplesGiveOneEventEach)
{
    const Sample a = PenSample(kMulti, {1000, 1000, true, 400});
    const Sample b = PenSample(kMulti, {2000, 2000, true, 400});
    const Sample c = PenSample(kMulti, {3000, 3000, true, 400});
    const struct {
        const char* name;
        SlateBytes report;
        size_t positions;
    } cases[] = {
        {"report 5, three samples", MultiReport({a, b, c}, 3), 3},
        {"report 5, one sample", MultiReport({a, b, c}, 1), 1},
        {"report 5, two samples", MultiReport({a, b, c}, 2), 2},
        {"report 4, two samples", MultiReport({a, b}, 2), 2},
        {"report 4, count 3 still two", MultiReport({a, b}, 3), 2},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        RecordingSlate slate(m_board, kMulti);
        slate.Feed(test.report);
        EXPECT_EQ(test.positions, Only(slate.Take(), {"xy"}).size());
    }
    // The third sample is the average of all three positions.
    RecordingSlate slate(m_board, kMulti);
    slate.Feed(MultiReport({a, b, c}, 3));
    EXPECT_EQ("xy 0 472,756 800", Only(slate.Take(), {"xy"}).back());
}

TEST_F(SlateTest, BarrelButtonsChooseToolsOrPressButtons)
{
    SetAction(4, 16);  // barrel button 2: blue pen
    SetAction(3, 19);  // barrel button 1: ends the handling
    SetAction(2, 1);   // barrel button 3: a button
    RecordingSlate slate(m_board, kSingle);
    slate.tool = 8;
    Pen pen = {8352, 6032, true, 5};
    pen.b2 = true;
    // The single-report slate holds the sample back until after the tool change.
    slate.Feed(Report(kSingle, PenSample(kSingle, pen)));
    EXPECT_EQ((SlateCalls{"tool 4"}), Only(slate.Take(), {"tool", "xy", "down"}));
    slate.Feed({});
    EXPECT_EQ((SlateCalls{"down", "xy 0 2047,2047 10"}), Only(slate.Take(), {"tool", "xy", "down"}));
    pen.b2 = false;
    slate.Feed(Report(kSingle, PenSample(kSingle, pen)));
    // Releasing it restores the tool the board had.
    EXPECT_EQ((SlateCalls{"set tool 8"}), Only(slate.Take(), {"tool", "set tool"}));
    EXPECT_EQ(8, slate.tool);

    const struct {
        bool b1, b3;
        SlateCalls buttons;
    } steps[] = {
        {false, true, {"button down 3"}},
        {true, false, {}},  // button 1 ends the handling before button 3 is looked at
        {false, false, {"button up 3"}},
    };
    for (const auto& step : steps) {
        pen.b1 = step.b1;
        pen.b3 = step.b3;
        slate.Feed(Report(kSingle, PenSample(kSingle, pen)));
        EXPECT_EQ(step.buttons, Only(slate.Take(), {"button"})) << step.b1 << step.b3;
    }
}

TEST_F(SlateTest, TabletButtonsAreButtons1_2And6)
{
    const struct {
        const char* name;
        std::vector<Pen> samples;
        int endActionIndex;
        SlateCalls calls;
    } cases[] = {
        {"button 1", {{100, 100, false, 0, false, false, false, 0, true}, {100, 100, false, 0}}, -1,
         {"button down 1", "button up 1"}},
        {"button 2", {{100, 100, false, 0, false, false, false, 0, false, true}, {100, 100, false, 0}}, -1,
         {"button down 2", "button up 2"}},
        {"button 3 is board button 6",
         {{100, 100, false, 0, false, false, false, 0, false, false, true}, {100, 100, false, 0}},
         -1,
         {"button down 6", "button up 6"}},
        {"a second button releases the first",
         {{100, 100, false, 0, false, false, false, 0, true}, {100, 100, false, 0, false, false, false, 0, true, true}},
         -1,
         {"button down 1", "button up 1", "button down 2"}},
        {"a pressed button with the end action ignores the report",
         {{100, 100, false, 0, false, false, false, 0, true, true}},
         1,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int index : {0, 1, 5})
            SetAction(index, index == c.endActionIndex ? 19 : 0);
        RecordingSlate slate(m_board, kMulti);
        for (const Pen& pen : c.samples)
            slate.Feed(Report(kMulti, PenSample(kMulti, pen)));
        EXPECT_EQ(c.calls, Only(slate.Take(), {"button"}));
    }
}

TEST_F(SlateTest, BatteryLevelsAreReportedAfterTheStartUpAndThenEveryTenMinutes)
{
    LogCapture log(ZBLOG_SERVICE);
    RecordingSlate slate(m_board, kMulti);
    Pen pen = {100, 100, false, 0};
    pen.battery = 3;
    std::vector<std::string> reports;
    for (int i = 0; i < 3; ++i) {
        slate.Feed(Report(kMulti, PenSample(kMulti, pen)));
        const SlateCalls calls = slate.Take();
        const SlateCalls battery = Only(calls, {"battery"});
        reports.push_back(battery.empty() ? "-" : battery[0]);
        if (i < 2)
            EXPECT_FALSE(Only(calls, {"feature 8,0"}).empty()) << i;
    }
    EXPECT_EQ((std::vector<std::string>{"-", "-", "battery 3"}), reports);
    EXPECT_EQ(1u, log.Count("About 18 - 12 hours of battery left."));
    EXPECT_EQ(3, slate.GetReportedBatteryLevel());

    // The same level again within ten minutes says nothing; after them it is reported again.
    slate.Feed(Report(kMulti, PenSample(kMulti, pen)));
    EXPECT_TRUE(Only(slate.Take(), {"battery"}).empty());
    m_clock.Advance(600001);
    pen.battery = 7;
    slate.Feed(Report(kMulti, PenSample(kMulti, pen)));
    EXPECT_EQ((SlateCalls{"battery 7"}), Only(slate.Take(), {"battery"}));
    EXPECT_EQ(1u, log.Count("Charger is plugged in."));
    // A client's request is answered at once.
    EXPECT_TRUE(slate.ShouldUpdateBatteryStatus(true));
    EXPECT_EQ((SlateCalls{"battery 7"}), Only(slate.Take(), {"battery"}));
}

TEST_F(SlateTest, TheSingleReportSlatesIdleReportIsNoSignOfLife)
{
    Settings().SetBoardStatus(m_board, BOARD_STATUS_DEVICE_NOT_PRESENT);
    RecordingSlate slate(m_board, kSingle);
    slate.Feed({3, 0, 0, 0, 0, 0, 0, 0x20});
    EXPECT_EQ((SlateCalls{"feature 3,0"}), slate.Take());
    slate.Feed(Report(kSingle, PenSample(kSingle, {100, 100, false, 0})));
    EXPECT_EQ((SlateCalls{"status 0"}), Only(slate.Take(), {"status", "feature 3"}));
    // Reports of other ids ask for the tablet mode again.
    RecordingSlate multi(m_board, kMulti);
    multi.Feed({1, 0, 0, 0});
    EXPECT_EQ((SlateCalls{"feature 3,3", "feature 5,0"}), multi.Take());
}

TEST_F(SlateTest, TheConnectionWatchReportsALostSlateOnce)
{
    LogCapture log(ZBLOG_SERVICE | ZBLOG_VERBOSE);
    RecordingSlate slate(m_board, kMulti);
    slate.VerifyBluetoothConnection(true);
    EXPECT_TRUE(slate.Take().empty());
    m_clock.Advance(8001);
    slate.VerifyBluetoothConnection(false);
    EXPECT_EQ((SlateCalls{"feature 3,3", "feature 5,0", "feature 8,0"}), slate.Take());
    EXPECT_TRUE(slate.VerifyCounterCheck());
    m_clock.Advance(16001);
    EXPECT_FALSE(slate.VerifyCounterCheck());
    EXPECT_TRUE(slate.VerifyCounterCheck());
    EXPECT_EQ(1u, log.Count("Connection lost!"));
}

class SlateMouseTest : public SlateTest {
protected:
    static void SetUpTestSuite()
    {
        SlateTest::SetUpTestSuite();
        s_display = AddBoard(L"001:061:0");
        Settings().SetBoardDisplayRectangle(s_display, {0, 0, 1670, 1206}, 0);
    }

    SlateMouseTest()
    {
        // The current board's display scales the puck's moves.
        Settings().SetBoardCZENTABoardPtr(s_display, new CZENTABoard(s_display));
        m_previousHandler = theApp_G.m_mouseHandler;
        theApp_G.m_mouseHandler.reset(new CMouseHandler());
        theApp_G.m_mouseHandler->SetIMouse(&mouse);
    }
    ~SlateMouseTest() override
    {
        Router().TakeBoardOffline(s_display, BOARD_STATUS_CLOSED);
        ForgetToolBoard();
        theApp_G.m_mouseHandler = m_previousHandler;
    }

    // The suite's board as a Bluetooth slate whose connection is watched; its new connection.
    FakeConnection* MakeBluetoothSlate()
    {
        Settings().SetBoardIsWirelessSlate(m_board, true);
        Settings().SetBoardIsSerialProtocol2(m_board, false);
        Settings().SetBoardIsVerifyBluetoothConnection(m_board, 1);
        tagZBCONNECTIONINFO info = ConnectionInfo(L"001:060:0", ZB_PORT_NONE, 129);
        info.m_eProductFamily = ZB_FAMILY_SLATE;
        auto* connection = new FakeConnection(info);
        ReplaceConnection(m_board, connection);
        return connection;
    }

    static int s_display;

    pointertest::RecordingMouse mouse;

private:
    boost::shared_ptr<CMouseHandler> m_previousHandler;
};

int SlateMouseTest::s_display = 0;

TEST_F(SlateMouseTest, PuckSamplesMoveAndClickTheMouse)
{
    const struct {
        Puck puck;
        SlateCalls events;
    } steps[] = {
        {{1000, 1000}, {"rmove 199,199"}},
        {{1100, 1000}, {"rmove 19,0"}},
        {{1100, 1000, false, true}, {"rdown R"}},  // no move: the next move only starts again
        {{1200, 1000}, {"rup R"}},
        {{1300, 1000}, {"rmove 19,0"}},
        {{1300, 1000, true}, {"rdown L"}},
        {{1300, 1000, false, false, true, true}, {"rup L", "rdown M", "wheel 1"}},
        {{1300, 1000, false, false, false, false, true}, {"rup M", "wheel -1"}},
    };
    RecordingSlate slate(m_board, kMulti);
    for (const auto& step : steps) {
        slate.Feed(Report(kMulti, PuckSample(step.puck)));
        EXPECT_EQ(step.events, mouse.Take()) << step.puck.x << "," << step.puck.y;
    }
}

TEST_F(SlateMouseTest, ASlateBoardTakesItsReportsAndWatchesItsConnection)
{
    FakeConnection* connection = MakeBluetoothSlate();
    CZENTABoard board(m_board);
    ASSERT_TRUE(board.Open());
    board.InitializeConnection();
    // The single-report slate's tablet mode.
    const std::vector<SlateBytes> written = connection->Written();
    EXPECT_NE(written.end(), std::find(written.begin(), written.end(), SlateBytes{3, 0}));

    for (const Puck& puck : {Puck{1000, 1000}, Puck{1100, 1000}}) {
        SlateBytes report = {3};
        const Sample s = PuckSample(puck);
        report.insert(report.end(), s.bytes, s.bytes + 7);
        CZBIOPacket packet;
        packet.FillData(report.data(), static_cast<int>(report.size()), true, false);
        board.OnReadEvent(&packet);
    }
    EXPECT_EQ((SlateCalls{"rmove 199,199", "rmove 19,0"}), mouse.Take());
    EXPECT_EQ(BOARD_STATUS_OPEN, Settings().GetBoardStatus(m_board));

    m_clock.Advance(16001);
    board.OnIdle();
    EXPECT_EQ(BOARD_STATUS_DEVICE_NOT_PRESENT, Settings().GetBoardStatus(m_board));
    board.Close();
}

// The idle call's watch of a Bluetooth slate: an open slate that fell silent is disconnected, and
// a slate that is not open becomes "not present" and is looked for (tablet mode, battery query).
TEST_F(SlateMouseTest, TheIdleCallLooksForASlateThatIsNotOpen)
{
    FakeConnection* connection = MakeBluetoothSlate();
    const struct {
        const char* name;
        BOARD_STATUS before;
        uint64_t silentMs;
        bool disconnecting;  // the log line of a slate that fell silent
        bool lookedFor;      // the battery query of the search
    } cases[] = {
        {"open and heard of", BOARD_STATUS_OPEN, 1000, false, false},
        {"open and silent", BOARD_STATUS_OPEN, 16001, true, false},
        {"without data", BOARD_STATUS_NO_DATA, 8001, false, true},
        {"not present", BOARD_STATUS_DEVICE_NOT_PRESENT, 8001, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CZENTABoard board(m_board);
        ASSERT_TRUE(board.Open());
        Settings().SetBoardStatus(m_board, c.before);
        LogCapture log(ZBLOG_SERVICE | ZBLOG_VERBOSE);
        const size_t written = connection->Written().size();
        m_clock.Advance(c.silentMs);

        board.OnIdle();

        const bool open = c.before == BOARD_STATUS_OPEN && !c.disconnecting;
        EXPECT_EQ(open ? BOARD_STATUS_OPEN : BOARD_STATUS_DEVICE_NOT_PRESENT, Settings().GetBoardStatus(m_board));
        EXPECT_EQ(c.disconnecting ? 1u : 0u, log.Count(": Status: Disconnecting."));
        EXPECT_EQ(c.before == BOARD_STATUS_DEVICE_NOT_PRESENT ? 0u : (open ? 0u : 1u), log.Count("STATUS CHANGE"));
        const std::vector<SlateBytes> all = connection->Written();
        const std::vector<SlateBytes> sent(all.begin() + static_cast<std::ptrdiff_t>(written), all.end());
        EXPECT_EQ(c.lookedFor, std::find(sent.begin(), sent.end(), SlateBytes{8, 0}) != sent.end());
        board.Close();
    }
}

TEST_F(SlateMouseTest, RandomReportsAreReadWithinTheirBytes)
{
    std::mt19937 random(113);
    for (unsigned char model : {kSingle, kMulti}) {
        RecordingSlate slate(m_board, model);
        for (int i = 0; i < 3000; ++i) {
            SlateBytes bytes(random() % 30);
            for (unsigned char& b : bytes)
                b = static_cast<unsigned char>(random());
            if (!bytes.empty())
                bytes[0] = static_cast<unsigned char>(3 + random() % 4);
            slate.Feed(bytes);
            if (i % 100 == 0)
                m_clock.Advance(1000);
        }
        // Every contact that went down came up before the next went down.
        int depth = 0;
        for (const std::string& call : slate.Take()) {
            depth += call == "down" ? 1 : call == "up" ? -1 : 0;
            ASSERT_TRUE(depth == 0 || depth == 1) << call;
        }
    }
}

}  // namespace
}  // namespace boardtest
