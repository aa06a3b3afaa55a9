// Protocol-2 LEDs and device services: the LED byte of each model and tool, the targeted LED
// state of the Pellion pen tray, volumes (all four headsets the first time), temperature and fan
// reports, remote wake-up and the Kraitan power-button LED.

#include "Sp2ToolsTestSupport.h"

namespace sp2tools {
namespace {

typedef std::vector<std::string> LedEvents;

constexpr unsigned char kDisplayType = 0x7B;

TEST_F(Sp2ToolsTest, LedByteFollowsTheModelAndTheTool)
{
    const struct {
        const char* name;
        unsigned char deviceType;
        unsigned char tray;
        unsigned char command;  // 7 board LEDs, 0xD7 targeted
        std::vector<Bytes> payloads;
    } cases[] = {
        {"142 no tool", kType142, 0x00, 0x07, {{0xFF, 0x00}, {0xFF, 0xA0}}},
        {"142 black", kType142, 0x10, 0x07, {{0xFF, 0x90}}},
        {"143 blue", kType143, 0x01, 0x07, {{0xFF, 0x01}}},
        {"143 green", kType143, 0x02, 0x07, {{0xFF, 0x02}}},
        {"143 eraser", kType143, 0x04, 0x07, {{0xFF, 0x04}}},
        {"143 red", kType143, 0x08, 0x07, {{0xFF, 0x08}}},
        {"143 no tool", kType143, 0x00, 0x07, {{0xFF, 0x00}, {0xFF, 0x20}}},
        {"Pellion blue", kType153, 0x01, 0xD7, {{22, 0, 0x0F, 0x01}}},
        {"Pellion black", kType157, 0x10, 0xD7, {{24, 0, 0x0F, 0x08}}},
        {"Pellion eraser lights nothing", kType153, 0x04, 0xD7, {}},
        {"podium red", kType160, 0x08, 0xD7, {{kType160, 0, 0xFF, 0x08}}},
    };
    for (const auto& c : cases) {
        EventAnalyzer leds;
        leds.Identify(c.deviceType);
        leds.Feed(Frame(0x05, {c.tray}));
        EXPECT_EQ(c.payloads, PayloadsOf(leds.TakeSent(), c.command)) << c.name;
    }
}

TEST_F(Sp2ToolsTest, LedOnAndOffCommands)
{
    analyzer.Identify(kType143);
    analyzer.SendSetLEDCmdOnOff(0x04, true);
    analyzer.SendSetLEDCmdOnOff(0x04, false);
    EXPECT_EQ((std::vector<Bytes>{Frame(0x07, {0x04, 0x04}), Frame(0x07, {0x04, 0x00})}), analyzer.TakeSent());

    EventAnalyzer podium;
    podium.Identify(kType160);
    podium.SendSetLEDCmdOnOff(0x04, true);
    podium.SendSetLEDCmdOnOff(0x04, false);
    podium.UpdateLEDs(0x10);
    EXPECT_EQ((std::vector<Bytes>{Frame(0xD7, {kType160, 0, 0x04, 0x04}), Frame(0xD7, {kType160, 0, 0x04, 0x00}),
                                  Frame(0xD7, {kType160, 0, 0xFF, 0x10})}),
              podium.TakeSent());
    EXPECT_EQ(0x10u, podium.GetLastLEDByte());
}

TEST_F(Sp2ToolsTest, PellionTrayAcknowledgesItsFirstLedPattern)
{
    analyzer.SetModelNumber(kType153);
    // Identification lights the black pen's LED on the pen tray.
    EXPECT_EQ((std::vector<Bytes>{{22, 0, 0x0F, 0x08}}), PayloadsOf(analyzer.TakeSent(), 0xD7));
    analyzer.Feed(Frame(0xD7, {22, 0, 0x0F, 0x08}));
    // An acknowledged pattern is not sent again when the wireless adapter answers.
    analyzer.Feed(Frame(0x80, {0x5A, 0, 3, 1, 2, 3, 4}));
    EXPECT_TRUE(PayloadsOf(analyzer.TakeSent(), 0xD7).empty());
}

TEST_F(Sp2ToolsTest, HeadsetVolumesReachTheBoardAllAtFirstThenWhenChanged)
{
    analyzer.SetProtocol2ModelNumber(170);
    analyzer.Feed(Frame(0xA2, {kDisplayType, 10, 20, 30, 40}));
    EXPECT_EQ((LedEvents{"volume 1 10", "volume 2 20", "volume 3 30", "volume 4 40"}), analyzer.TakeEvents());
    analyzer.Feed(Frame(0xA2, {kDisplayType, 10, 20, 30, 40}));
    EXPECT_TRUE(analyzer.TakeEvents().empty());
    analyzer.Feed(Frame(0xA2, {kDisplayType, 10, 0x80 | 25, 30, 0x80 | 0}));
    EXPECT_EQ((LedEvents{"volume 2 25", "volume 4 0"}), analyzer.TakeEvents());

    analyzer.Feed(Frame(0xA1, {kDisplayType, 55}));
    EXPECT_EQ((LedEvents{"volume 0 55"}), analyzer.TakeEvents());
}

TEST_F(Sp2ToolsTest, VolumeRequestsKeepSevenBits)
{
    analyzer.Identify(kType143);
    analyzer.SendSetHeadsetVolumeControl(200, 0, 127, 128);
    analyzer.SendSetSpeakerVolumeControl(0xC1);
    EXPECT_EQ((std::vector<Bytes>{Frame(0xA2, {kType143, 72, 0, 127, 0}), Frame(0xA1, {kType143, 0x41})}),
              analyzer.TakeSent());
}

TEST_F(Sp2ToolsTest, TemperatureAndFanReportsAreLogged)
{
    legacytest::LogLines log;
    analyzer.Feed(Frame(0xA3, {kDisplayType, 45, 200}));
    analyzer.Feed(Frame(0xA4, {kDisplayType, 3, 0x04, 0xB0, 0xFF, 0xFF, 0x05, 0xDC}));
    EXPECT_EQ(1, LinesEndingWith(log, ": temperatures: master board = 45 celsius, power supply = 200 celsius."));
    EXPECT_EQ(1, LinesEndingWith(log, ": fan speed setting is 3"));
    EXPECT_EQ(1, LinesEndingWith(log, ": fan 1's speed is 1200 rpm"));
    EXPECT_EQ(1, LinesEndingWith(log, ": fan 2 not installed"));
    EXPECT_EQ(1, LinesEndingWith(log, ": fan 3's speed is 1500 rpm"));
    // A short report is refused whole.
    analyzer.Feed(Frame(0xA4, {kDisplayType, 4, 0x04}));
    EXPECT_EQ(0, LinesEndingWith(log, ": fan speed setting is 4"));
}

TEST_F(Sp2ToolsTest, PowerButtonModuleWakeUpIsKeptOn)
{
    analyzer.poweredHub = true;
    analyzer.Identify(kType143);
    analyzer.Feed(Frame(0x01, {kType143, 1, 0x10, 1, 0x12, 1}));
    EXPECT_TRUE(analyzer.GetPowerButtonModuleExists());
    // The module is asked for its wake-up item and the controller to stay alive.
    const std::vector<Bytes> sent = analyzer.TakeSent();
    EXPECT_EQ((std::vector<Bytes>{{18, 0, 2}}), PayloadsOf(sent, 0xA2));
    EXPECT_EQ((std::vector<Bytes>{{0x20, 0x20}}), PayloadsOf(sent, 0x02));

    analyzer.Feed(Frame(0xA2, {18, 0, 2, 1}));
    EXPECT_TRUE(analyzer.TakeSent().empty());
    analyzer.Feed(Frame(0xA2, {18, 0, 2, 0}));
    EXPECT_EQ((std::vector<Bytes>{Frame(0xA2, {18, 0, 2, 1})}), analyzer.TakeSent());
}

TEST_F(Sp2ToolsTest, KraitanPowerButtonLedOnlyWhereItsButtonsAreServed)
{
    analyzer.Identify(kType143);
    analyzer.SendSetKraitanPowerButtonLED(4095, 0x123, 0, 50, 100);
    EXPECT_EQ((std::vector<Bytes>{Frame(0xA1, {18, 0, 15, 0x0F, 0xFF, 0x01, 0x23, 0x00, 0x00, 50, 100})}),
              analyzer.TakeSent());
    // Suppressed once the display controller answers.
    analyzer.Feed(Frame(0x80, {5, 0, 3, 1, 2, 3, 0}));
    analyzer.TakeSent();
    analyzer.SendSetKraitanPowerButtonLED(4095, 4095, 4095, 0, 0);
    EXPECT_TRUE(analyzer.TakeSent().empty());

    EventAnalyzer other;
    other.Identify(kType142);
    other.SendSetKraitanPowerButtonLED(4095, 4095, 4095, 0, 0);
    EXPECT_TRUE(other.TakeSent().empty());
}

TEST_F(Sp2ToolsTest, WirelessPenRequests)
{
    analyzer.Identify(kType144);
    analyzer.SendQueryIrPenStatus(7);
    analyzer.SendSetIrPenStatus(0, 1, 2);
    analyzer.SendSetIrPenStatus(2, 9, 9);
    analyzer.SendSetIrPenStatus(3, 9, 9);
    EXPECT_EQ((std::vector<Bytes>{Frame(0xAB, {kType144, 0, 7}), Frame(0xAB, {kType144, 0, 0, 1, 2}),
                                  Frame(0xAB, {kType144, 0, 2, 9})}),
              analyzer.TakeSent());
    EventAnalyzer other;
    other.Identify(kType142);
    other.SendQueryIrPenStatus(7);
    other.SendSetIrPenStatus(0, 1, 2);
    EXPECT_EQ((std::vector<Bytes>{Frame(0xAB, {2, 0})}), other.TakeSent());
}

}  // namespace
}  // namespace sp2tools
