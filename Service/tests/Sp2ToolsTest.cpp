// Protocol-2 pen tray and buttons: tray bits become tools, the tool taken out last is current (per
// half of a dual-mode tray too), buttons become downs and ups, and two buttons held together are
// one press and hold; pens that report their operating mode change the tool.

#include "QtTestApplication.h"
#include "Sp2ToolsTestSupport.h"

namespace sp2tools {
namespace {

typedef std::vector<std::string> ToolEvents;

TEST_F(Sp2ToolsTest, TrayBitsMapToTools)
{
    const struct {
        unsigned char hardware;
        unsigned long tools;
    } cases[] = {{0x01, 4}, {0x02, 16}, {0x04, 1}, {0x08, 8}, {0x10, 2}, {0x1F, 0x1F}, {0xE0, 0}, {0x00, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(c.tools, CSerialProtocol2StreamAnalyzer::GetToolStateMaskFromHardwareStateMask(c.hardware))
            << int(c.hardware);
}

// Tray reports in order, each with the tool the board is given.
struct TrayStep {
    unsigned char hardware;
    unsigned long current;
};

void ExpectToolStack(EventAnalyzer& analyzer, const std::vector<TrayStep>& steps, const std::function<void()>& later)
{
    for (const TrayStep& step : steps) {
        later();
        analyzer.Feed(Frame(0x05, {step.hardware}));
        EXPECT_EQ(step.current, analyzer.GetCurrentVToolProtocol2()) << int(step.hardware);
        const ToolEvents events = analyzer.TakeEvents();
        ASSERT_FALSE(events.empty());
        EXPECT_EQ("tool " + std::to_string(step.current) + " side 0 contact 0 mode 0", events.front());
    }
}

TEST_F(Sp2ToolsTest, TheToolTakenOutLastIsCurrent)
{
    analyzer.Identify(kType142);
    const auto later = [this] { Later(); };
    // All five at once: the eraser wins the tie; a pen returning leaves it current.
    ExpectToolStack(analyzer, {{0x1F, 1}, {0x0F, 1}, {0x00, 0}}, later);
    // A later tool is current while the older one is still out; returning it makes the older
    // current again.
    ExpectToolStack(analyzer, {{0x01, 4}, {0x09, 8}, {0x01, 4}, {0x11, 2}, {0x10, 2}, {0x00, 0}}, later);
}

TEST_F(Sp2ToolsTest, SingleTrayPensReachTheBoardOnKraitanAndResistiveModels)
{
    analyzer.Identify(kType143);
    Later();
    analyzer.Feed(Frame(0x05, {0x08}));
    EXPECT_EQ((ToolEvents{"tool 8 side 0 contact 0 mode 0", "tray tool 8 side 0"}), analyzer.TakeEvents());
    Later();
    analyzer.Feed(Frame(0x05, {0x0C}));
    EXPECT_EQ((ToolEvents{"tool 1 side 0 contact 0 mode 0"}), analyzer.TakeEvents());

    EventAnalyzer resistive(m_board);
    resistive.Identify(kType154);
    Later();
    resistive.Feed(Frame(0x05, {0x01}));
    // Models 152 and 154 give the single tray's tool to contact 1.
    EXPECT_EQ((ToolEvents{"tool 4 side 0 contact 1 mode 0", "tray tool 4 side 1"}), resistive.TakeEvents());
}

TEST_F(Sp2ToolsTest, DualModeKeepsOneToolPerHalfOfTheTray)
{
    analyzer.Identify(kType154);
    analyzer.Feed(Frame(0x02, {0x01}));  // dual mode on
    analyzer.TakeEvents();
    const struct {
        unsigned char hardware;
        ToolEvents events;
        int led;
    } steps[] = {
        {0x10, {"tool 2 side 1 contact 1 mode 0", "tray tool 2 side 1"}, 0x30},
        {0x11, {"tool 4 side 1 contact 2 mode 0", "tray tool 4 side 2"}, 0x11},
        // Pens of both halves out: the eraser changes neither half.
        {0x15, {"tool 1 side 0 contact 0 mode 0"}, 0x11},
        // Black back: the eraser goes to the half without a pen.
        {0x05, {"tool 1 side 1 contact 1 mode 0"}, 0x05},
        // Red out later than the eraser took half A.
        {0x0D, {"tool 8 side 1 contact 1 mode 0", "tray tool 8 side 1"}, 0x09},
        {0x00, {"tool 0 side 1 contact 1 mode 0", "tool 0 side 1 contact 2 mode 0"}, 0x20},
    };
    for (const auto& step : steps) {
        Later();
        analyzer.Feed(Frame(0x05, {step.hardware}));
        EXPECT_EQ(step.events, analyzer.TakeEvents()) << int(step.hardware);
        const std::vector<int> leds = LedBytes(analyzer.TakeSent());
        ASSERT_FALSE(leds.empty());
        EXPECT_EQ(step.led, leds.back()) << int(step.hardware);
    }
    // Tray buttons are refused in dual mode, with a beep.
    QtTestApplication application;
    analyzer.Feed(Frame(0x06, {0x01}));
    EXPECT_TRUE(analyzer.TakeEvents().empty());
}

TEST_F(Sp2ToolsTest, ButtonBitsGiveDownsAndUps)
{
    const struct {
        unsigned char deviceType;
        unsigned char hardware;
        ToolEvents events;
    } cases[] = {
        {kType142, 0x01, {"down 1", "up 1"}},
        {kType142, 0x08, {"down 5", "up 5"}},
        {kType142, 0x10, {"down 3", "up 3"}},
        {kType142, 0x20, {"down 4", "up 4"}},
        {kType144, 0x04, {"down 3", "up 3"}},
        // The help button of the Kraitan and resistive models.
        {kType143, 0x04, {"help"}},
        {kType152, 0x04, {"help"}},
    };
    for (const auto& c : cases) {
        EventAnalyzer buttons(m_board);
        buttons.Identify(c.deviceType);
        buttons.Feed(Frame(0x06, {c.hardware}));
        buttons.Feed(Frame(0x06, {0x00}));
        EXPECT_EQ(c.events, buttons.TakeEvents()) << int(c.deviceType) << " " << int(c.hardware);
    }
    // During an orientation the help button is button 1.
    analyzer.Identify(kType143);
    analyzer.OnOrientAppRegistered();
    analyzer.Feed(Frame(0x06, {0x04}));
    EXPECT_EQ((ToolEvents{"down 1"}), analyzer.TakeEvents());
    // A report flagged in its second byte is dropped.
    analyzer.Feed(Frame(0x06, {0x08, 0x01}));
    EXPECT_TRUE(analyzer.TakeEvents().empty());
}

TEST_F(Sp2ToolsTest, TwoButtonsHeldTogetherAreOnePressAndHold)
{
    const struct {
        const char* name;
        bool projected;
        std::vector<unsigned char> reports;
        ToolEvents events;
    } cases[] = {
        {"held for a second report", true, {0x03, 0x03, 0x00}, {"hold"}},
        {"released at once", true, {0x03, 0x00}, {"hold"}},
        {"not projected", false, {0x03, 0x03, 0x00}, {}},
        // The latch keeps the pair out until all are released, also when one is pressed again.
        {"one again while latched", true, {0x03, 0x03, 0x01, 0x00, 0x01, 0x00}, {"hold", "down 1", "up 1"}},
        {"one, then both", true, {0x01, 0x03, 0x00}, {"down 1", "hold"}},
    };
    for (const auto& c : cases) {
        Settings().SetBoardIsProjected(Board(), c.projected);
        EventAnalyzer buttons(m_board);
        buttons.Identify(kType142);
        for (const unsigned char report : c.reports)
            buttons.Feed(Frame(0x06, {report}));
        EXPECT_EQ(c.events, buttons.TakeEvents()) << c.name;
    }
}

TEST_F(Sp2ToolsTest, RoomControlButtonOfModel142LightsTheLedsOfModel143)
{
    analyzer.Identify(kType142);
    analyzer.Feed(Frame(0x06, {0x40}));
    EXPECT_EQ((ToolEvents{"room control 142", "down 7"}), analyzer.TakeEvents());
    // No tool: the LEDs of model 143, without the 0x80 of model 142.
    EXPECT_EQ((std::vector<int>{0x00, 0x20}), LedBytes(analyzer.TakeSent()));
    EXPECT_EQ(142, analyzer.GetProtocol2ModelNumber());

    EventAnalyzer other(m_board);
    other.Identify(kType143);
    other.Feed(Frame(0x06, {0x40}));
    EXPECT_EQ((std::vector<int>{0x80}), LedBytes(other.TakeSent()));
}

TEST_F(Sp2ToolsTest, Button2SetForItsLedLightsItOnModel142)
{
    Settings().SetBoardButtonAction(Board(), 1, static_cast<ZENTABoardPrivate::BUTTONACTION>(5), true);
    analyzer.Identify(kType142);
    analyzer.Feed(Frame(0x06, {0x02}));
    EXPECT_EQ((ToolEvents{"down 2"}), analyzer.TakeEvents());
    EXPECT_EQ((std::vector<int>{0xC0}), LedBytes(analyzer.TakeSent()));

    EventAnalyzer other(m_board);
    other.Identify(kType144);
    other.Feed(Frame(0x06, {0x02}));
    EXPECT_TRUE(LedBytes(other.TakeSent()).empty());
}

TEST_F(Sp2ToolsTest, ToolOperatingModeChangesTheTool)
{
    const struct {
        const char* name;
        unsigned char deviceType;
        unsigned char tray;  // hardware tray bits reported first
        unsigned char toolByte;
        unsigned char modeByte;
        ToolEvents events;
    } cases[] = {
        {"pen 0 is black", kType142, 0x00, 0x00, 0x01, {"tool 2 side 1 contact 0 mode 2"}},
        {"pen 3 is blue", kType142, 0x00, 0x03, 0x01, {"tool 4 side 1 contact 0 mode 2"}},
        {"pen mode without a tool is finger", kType142, 0x00, 0x05, 0x01, {"tool 0 side 1 contact 0 mode 1"}},
        {"finger mode with the eraser is eraser", kType142, 0x04, 0x7F, 0x02, {"tool 1 side 1 contact 0 mode 3"}},
        {"eraser mode", kType142, 0x00, 0x00, 0x04, {"tool 1 side 1 contact 0 mode 3"}},
        {"mode 0 does nothing", kType142, 0x00, 0x00, 0x00, {}},
        {"mode 3 sends nothing", kType142, 0x00, 0x00, 0x03, {}},
        {"Pellion uses the tray's tool", kType153, 0x00, 0x00, 0x01, {"tool 2 side 1 contact 0 mode 2"}},
        {"Bellagon pen 2, low battery", kType144, 0x00, 0x02, 0x81, {"tool 16 side 1 contact 0 mode 2", "battery 2"}},
        {"Bellagon pen 7 has no battery", kType144, 0x00, 0x07, 0x81, {"tool 0 side 1 contact 0 mode 1"}},
    };
    for (const auto& c : cases) {
        EventAnalyzer modes(m_board);
        modes.Identify(c.deviceType);
        if (c.tray) {
            modes.Feed(Frame(0x05, {c.tray}));
            Later();
        }
        modes.TakeEvents();
        modes.Feed(Frame(0x1B, {c.toolByte, c.modeByte}));
        EXPECT_EQ(c.events, modes.TakeEvents()) << c.name;
    }
}

TEST_F(Sp2ToolsTest, BellagonBatteryFollowsTheModeByte)
{
    analyzer.Identify(kType144);
    EXPECT_EQ(-1, analyzer.GetBellagonBatteryStatus(2));
    analyzer.Feed(Frame(0x1B, {0x02, 0x81}));
    EXPECT_EQ(0, analyzer.GetBellagonBatteryStatus(2));
    analyzer.Feed(Frame(0x1B, {0x02, 0x01}));
    EXPECT_EQ(1, analyzer.GetBellagonBatteryStatus(2));
    EXPECT_EQ(-1, analyzer.GetBellagonBatteryStatus(1));
    EXPECT_EQ(-1, analyzer.GetBellagonBatteryStatus(4));
    EXPECT_EQ(-1, analyzer.GetBellagonBatteryStatus(-1));
}

TEST_F(Sp2ToolsTest, ToolOperatingModeIsIgnoredWhenDisabled)
{
    Settings().SetBoardToolOperatingModeEnable(Board(), false);
    analyzer.Identify(kType142);
    analyzer.Feed(Frame(0x1B, {0x00, 0x01}));
    EXPECT_TRUE(analyzer.TakeEvents().empty());
}

TEST_F(Sp2ToolsTest, BellagonModeChangeEndsTheContactInMultiPointerMode)
{
    Settings().SetMultiPointerModeSetting(static_cast<unsigned short>(Board()), true);
    analyzer.Identify(kType144);
    analyzer.Feed(Frame(0x1B, {0x00, 0x04}));
    EXPECT_EQ((ToolEvents{"end contact 0", "tool 1 side 1 contact 0 mode 3 mid", "battery 0"}), analyzer.TakeEvents());
    Settings().SetBoardAllowMidStreamToolChanges(Board(), true);
    analyzer.Feed(Frame(0x1B, {0x00, 0x04}));
    EXPECT_EQ((ToolEvents{"tool 1 side 1 contact 0 mode 3", "battery 0"}), analyzer.TakeEvents());
}

TEST_F(Sp2ToolsTest, ToolOperatingModeQueryAsksTheCapabilityFirst)
{
    analyzer.Identify(kType142);
    const int sleeps = m_clock.Sleeps();
    analyzer.SendQueryToolOperatingMode();
    EXPECT_EQ((std::vector<unsigned char>{0x88, 0x1B}), sp2test::Commands(analyzer.TakeSent()));
    EXPECT_EQ(sleeps + 1, m_clock.Sleeps());
    // The mode reply answers the pending query once.
    analyzer.Feed(Frame(0x1B, {0x00, 0x00}));
    analyzer.Feed(Frame(0x1B, {0x00, 0x00}));
    EXPECT_EQ(1, analyzer.toolModeSupported);

    EventAnalyzer resistive(m_board);
    resistive.Identify(kType154);
    resistive.SendQueryToolOperatingMode();
    const std::vector<Bytes> sent = resistive.TakeSent();
    ASSERT_EQ(2u, sent.size());
    EXPECT_EQ(Frame(0x02, {0x80}), sent[1]);
}

}  // namespace
}  // namespace sp2tools
