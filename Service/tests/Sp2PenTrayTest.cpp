// Protocol-2 targeted pen trays and buttons: the Pellion pen tray (buttons, pens, locked-ink
// mode), the first FP podiums, the wireless pens, the Kraitan display buttons and the
// mode-switch thresholds.

#include "Sp2TestSupport.h"
#include "Sp2ToolsTestSupport.h"

namespace sp2tools {
namespace {

typedef std::vector<std::string> TrayEvents;

constexpr unsigned char kPellionTray = 22;  // of model 153

Bytes TrayButtons(unsigned char bits)
{
    return Frame(0xD6, {kPellionTray, 0, bits});
}

Bytes TrayTools(unsigned char bits)
{
    return Frame(0xD5, {kPellionTray, 0, bits});
}

class Sp2PenTrayTest : public Sp2ToolsTest {
protected:
    void SetUp() override { analyzer.Identify(kType153); }
};

TEST_F(Sp2PenTrayTest, PellionPenButtonsChooseTheToolAndItsLed)
{
    const struct {
        const char* name;
        unsigned char bits;
        TrayEvents events;
        unsigned char led;
    } cases[] = {
        {"blue", 0x02, {"down 11", "pellion button tool 4"}, 0x01},
        {"green", 0x04, {"down 10", "pellion button tool 16"}, 0x02},
        {"red", 0x08, {"down 9", "pellion button tool 8"}, 0x04},
        {"black wins over the others", 0x1E, {"down 11", "down 10", "down 9", "down 8", "pellion button tool 2"}, 0x08},
    };
    for (const auto& c : cases) {
        EventAnalyzer tray(m_board);
        tray.Identify(kType153);
        tray.Feed(TrayButtons(c.bits));
        EXPECT_EQ(c.events, tray.TakeEvents()) << c.name;
        EXPECT_EQ((std::vector<Bytes>{{kPellionTray, 0, 0x0F, c.led}}), PayloadsOf(tray.TakeSent(), 0xD7)) << c.name;
    }
}

TEST_F(Sp2PenTrayTest, PellionKeyboardAndMouseButtons)
{
    const struct {
        const char* name;
        std::vector<unsigned char> reports;
        TrayEvents events;
    } cases[] = {
        {"button 1", {0x20, 0x00}, {"down 1", "up 1"}},
        {"button 2", {0x01, 0x00}, {"down 2", "up 2"}},
        // Held together: a press and hold, no second press and no releases.
        {"both held", {0x21, 0x21, 0x21, 0x00}, {"down 2", "down 1", "hold"}},
        {"both, then one held", {0x21, 0x20, 0x20, 0x00}, {"down 2", "down 1", "hold"}},
        {"both released at once", {0x21, 0x00}, {"down 2", "down 1", "hold"}},
        {"help on release", {0x40, 0x00}, {"help"}},
        {"press and hold button", {0x80, 0x00}, {"hold"}},
    };
    for (const auto& c : cases) {
        EventAnalyzer tray(m_board);
        tray.Identify(kType153);
        for (const unsigned char bits : c.reports)
            tray.Feed(TrayButtons(bits));
        EXPECT_EQ(c.events, tray.TakeEvents()) << c.name;
    }
}

TEST_F(Sp2PenTrayTest, PellionTrayPensGoToTheBoard)
{
    analyzer.Feed(TrayTools(0x05));
    EXPECT_EQ((TrayEvents{"pen event 110"}), analyzer.TakeEvents());
    unsigned char left = 0, eraser = 0, right = 0;
    analyzer.GetPellionPenTrayState(left, eraser, right);
    EXPECT_EQ(1, left);
    EXPECT_EQ(0, eraser);
    EXPECT_EQ(1, right);

    // Without the tool operating mode the tray chooses the tool itself.
    Settings().SetBoardToolOperatingModeEnable(Board(), false);
    analyzer.lastPellionPen = 8;
    analyzer.Feed(TrayTools(0x03));
    EXPECT_EQ((TrayEvents{"tool 1 side 0 contact 0 mode 0"}), analyzer.TakeEvents());
    EXPECT_EQ(1u, analyzer.GetCurrentVToolProtocol2());
    Later();
    analyzer.Feed(TrayTools(0x00));
    EXPECT_EQ((TrayEvents{"clear pellion map", "tool 0 side 0 contact 0 mode 0"}), analyzer.TakeEvents());
}

TEST_F(Sp2PenTrayTest, LockedInkModeBlinksThePenAndEndsOnTheNextPenButton)
{
    Settings().SetBoardLockedInkModeEnterTimeSec(Board(), 1);
    analyzer.Feed(TrayButtons(0x02));  // blue pen button held
    analyzer.TakeSent();
    // Two status reports later the mode is on and the tray is asked for its pens.
    analyzer.Feed(sp2test::StatusReport(kType153));
    analyzer.Feed(sp2test::StatusReport(kType153));
    EXPECT_EQ((std::vector<Bytes>{{kPellionTray, 0}}), PayloadsOf(analyzer.TakeSent(), 0xD5));
    // Each further report toggles the blue LED.
    std::vector<int> leds;
    for (int report = 0; report < 3; ++report) {
        analyzer.Feed(sp2test::StatusReport(kType153));
        for (const Bytes& payload : PayloadsOf(analyzer.TakeSent(), 0xD7))
            leds.push_back(payload[3]);
    }
    EXPECT_EQ((std::vector<int>{0x00, 0x01, 0x00}), leds);

    // The tray's pens: the locked pen counts as out; the same eraser state again is ignored.
    analyzer.TakeEvents();
    analyzer.Feed(TrayTools(0x00));
    EXPECT_EQ((TrayEvents{"tool 0 side 0 contact 0 mode 0"}), analyzer.TakeEvents());
    analyzer.Feed(TrayTools(0x01));
    EXPECT_TRUE(analyzer.TakeEvents().empty());
    // Tool operating mode reports are ignored while locked.
    analyzer.Feed(Frame(0x1B, {0x00, 0x04}));
    EXPECT_TRUE(analyzer.TakeEvents().empty());

    // Any pen button ends it: the tray is asked again and the locked pen's LED stays lit.
    analyzer.Feed(TrayButtons(0x00));
    analyzer.TakeSent();
    analyzer.Feed(TrayButtons(0x08));
    const std::vector<Bytes> sent = analyzer.TakeSent();
    EXPECT_EQ((std::vector<Bytes>{{kPellionTray, 0}}), PayloadsOf(sent, 0xD5));
    const std::vector<Bytes> ledFrames = PayloadsOf(sent, 0xD7);
    ASSERT_EQ(2u, ledFrames.size());
    EXPECT_EQ(0x01, ledFrames[0][3]);
    EXPECT_EQ(0x04, ledFrames[1][3]);  // then the red pen chosen
}

TEST_F(Sp2PenTrayTest, PellionContactModeFollowsTheTray)
{
    const struct {
        const char* name;
        bool requirePenLift;
        int mode;
        TrayEvents events;
    } cases[] = {
        {"finger", false, 0, {"pellion contact tool 0 side 3 mode 1"}},
        {"eraser", false, 1, {"pellion contact tool 1 side 3 mode 3"}},
        {"pen", false, 2, {"pellion contact tool 2 side 3 mode 2"}},
        {"pen without a pen lifted", true, 2, {"pellion contact tool 0 side 3 mode 1"}},
        {"unknown", false, 5, {}},
    };
    for (const auto& c : cases) {
        Settings().SetBoardToolOperatingModeRequirePenLift(Board(), c.requirePenLift);
        analyzer.DoToolModeChangePellion(2, c.mode, false);
        EXPECT_EQ(c.events, analyzer.TakeEvents()) << c.name;
    }
}

TEST_F(Sp2ToolsTest, PodiumPenButtonsChooseTheToolAndLightItsLed)
{
    analyzer.Identify(kType160);
    const struct {
        unsigned char bits;
        unsigned long tool;
        unsigned char led;
    } cases[] = {{0x20, 1, 0x20}, {0x10, 2, 0x10}, {0x08, 8, 0x08}, {0x04, 16, 0x04}, {0x02, 4, 0x02},
                 {0x01, 0, 0x01}, {0x30, 1, 0x20}};
    for (const auto& c : cases) {
        Later();
        analyzer.Feed(Frame(0xD5, {kType160, 0, c.bits}));
        EXPECT_EQ(c.tool, analyzer.GetCurrentVToolProtocol2()) << int(c.bits);
        EXPECT_EQ((std::vector<Bytes>{{kType160, 0, 0x3F, c.led}}), PayloadsOf(analyzer.TakeSent(), 0xD7))
            << int(c.bits);
    }
    analyzer.TakeEvents();
    analyzer.Feed(Frame(0xD5, {kType160, 0, 0x00}));
    EXPECT_TRUE(analyzer.TakeEvents().empty());
    // Other addresses are not the podium's.
    analyzer.Feed(Frame(0xD5, {0x33, 0, 0x10}));
    EXPECT_TRUE(analyzer.TakeEvents().empty());
}

TEST_F(Sp2ToolsTest, PodiumApplicationButtons)
{
    const struct {
        const char* name;
        std::vector<unsigned char> reports;
        TrayEvents events;
    } cases[] = {
        {"button 5", {0x20, 0x00}, {"down 5", "up 5"}},
        {"button 3", {0x10, 0x00}, {"down 3", "up 3"}},
        {"help", {0x02, 0x00}, {"help"}},
        {"press and hold button", {0x01, 0x00}, {"hold"}},
        {"mouse pair", {0x08, 0x00, 0x04, 0x00}, {"down 1", "up 1", "down 2", "up 2"}},
        {"mouse pair held", {0x0C, 0x0C, 0x00}, {"down 2", "down 1", "hold"}},
    };
    for (const auto& c : cases) {
        EventAnalyzer podium(m_board);
        podium.Identify(kType160);
        for (const unsigned char bits : c.reports)
            podium.Feed(Frame(0xD6, {kType160, 0, bits}));
        EXPECT_EQ(c.events, podium.TakeEvents()) << c.name;
    }
}

TEST_F(Sp2ToolsTest, WirelessPenUsesTheConfiguredColour)
{
    const struct {
        int action;
        unsigned char active;
        TrayEvents events;
    } cases[] = {
        {3, 1, {"tool 8 side 0 contact 0 mode 0"}},
        {4, 1, {"tool 16 side 0 contact 0 mode 0"}},
        {5, 1, {"tool 0 side 0 contact 0 mode 0"}},
        {1, 0, {"tool 0 side 0 contact 0 mode 0"}},
        {0, 1, {}},
        {6, 1, {}},
    };
    for (const auto& c : cases) {
        Settings().SetHalcyraPenAction(Board(), c.action);
        EventAnalyzer pen(m_board);
        pen.Identify(kType142);
        pen.Feed(Frame(0xAB, {0x02, 0x00, c.active}));
        EXPECT_EQ(c.events, pen.TakeEvents()) << c.action << " " << int(c.active);
    }
}

TEST_F(Sp2ToolsTest, BellagonWirelessPenStatusGoesToTheBoardAsRawData)
{
    analyzer.Identify(kType144);
    analyzer.rawData.clear();
    analyzer.Feed(Frame(0xAB, {kType144, 0, 0, 0x05, 0x80}));
    EXPECT_EQ((std::vector<Bytes>{{0xAB, kType144, 0, 0, 0x05, 0x80}}), analyzer.rawData);
    EXPECT_TRUE(analyzer.TakeEvents().empty());
}

TEST_F(Sp2ToolsTest, KraitanButtonsUntilTheDisplayControllerAnswers)
{
    analyzer.Identify(kType143);
    const struct {
        unsigned char flags;
        TrayEvents events;
    } cases[] = {
        {0x30, {"power", "menu", "volume change -2"}},
        {0x32, {"menu", "volume change -2"}},
        {0x11, {"volume change -2"}},
    };
    for (const auto& c : cases) {
        analyzer.Feed(Frame(0xA0, {kType143, 0, c.flags, 0xFF, 0xFE}));
        EXPECT_EQ(c.events, analyzer.TakeEvents()) << int(c.flags);
    }
    // Once the Kraitan display controller reports its version, only the power button is left.
    analyzer.Feed(Frame(0x80, {5, 0, 3, 1, 2, 3, 0}));
    analyzer.Feed(Frame(0xA0, {kType143, 0, 0x30, 0x00, 0x05}));
    EXPECT_EQ((TrayEvents{"power"}), analyzer.TakeEvents());
}

TEST_F(Sp2ToolsTest, ModeSwitchThresholdRepliesAndRequests)
{
    analyzer.Identify(kType143);
    analyzer.Feed(Frame(0x33, {0, 0x01, 0x02, 0x03, 0x04}));
    analyzer.Feed(Frame(0x33, {1, 0, 10, 0, 20}));
    analyzer.Feed(Frame(0x33, {2, 0, 30, 0, 40}));
    analyzer.Feed(Frame(0x33, {3, 0, 30, 0, 40}));
    EXPECT_EQ((TrayEvents{"threshold 258 772", "minmax 10 20", "default 30 40"}), analyzer.TakeEvents());
    analyzer.SendQueryModeSwitchThreshold(true);
    analyzer.SendSetModeSwitchThreshold(0x0102, 0x0304, true);
    analyzer.SendReportModeSwitchingToolSize(true, true);
    EXPECT_EQ((std::vector<Bytes>{Frame(0x33, {0}), Frame(0x33, {3, 1, 2, 3, 4}), Frame(0x34, {1})}),
              analyzer.TakeSent());

    EventAnalyzer resistive(m_board);
    resistive.Identify(kType154);
    resistive.Feed(Frame(0xA1, {kType154, 0, 1, 0, 0, 10, 0, 20}));
    resistive.Feed(Frame(0xA1, {kType154, 0, 0, 2, 0, 10, 0, 20}));
    EXPECT_EQ((TrayEvents{"threshold 10 20 flag", "default 10 20"}), resistive.TakeEvents());
    resistive.SendQueryMinMaxModeSwitchThreshold(true);
    resistive.SendQueryDefaultModeSwitchThreshold(false);
    resistive.SendSetModeSwitchThreshold(0x0102, 0x0304, false);
    resistive.SendReportModeSwitchingToolSize(false, true);
    EXPECT_EQ((std::vector<Bytes>{Frame(0xA1, {kType154, 0, 1, 1}), Frame(0xA1, {kType154, 0, 0, 2}),
                                  Frame(0xA1, {kType154, 0, 0, 3, 1, 2, 3, 4}), Frame(0xA2, {kType154, 0, 0})}),
              resistive.TakeSent());
}

}  // namespace
}  // namespace sp2tools
