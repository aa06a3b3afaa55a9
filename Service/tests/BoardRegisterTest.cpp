// The legacy controllers' register, voltage, A/D and event reports as the service log shows them,
// the baud and mode confirmations, and the pen-tray LEDs of the current tool on legacy and
// Pellion-family controllers.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <boost/make_shared.hpp>

#include "BoardDeviceReportsTestSupport.h"
#include "CMouseHandler.h"
#include "NetNamespace.h"
#include "Protocol2Frame.h"

namespace boardreports {
namespace {

using boardtest::Settings;

typedef std::array<unsigned char, 3> LedCommand;

// A board that records the legacy LED commands and the protocol-2 LED values it sends.
class LedBoard : public CZENTABoard {
public:
    using CZENTABoard::CZENTABoard;
    void FrameAndSendData(unsigned char c, unsigned char d1, unsigned char d2, unsigned char d3) override
    {
        if (c == 0x91)
            legacy.push_back({d1, d2, d3});
    }
    void OnDataOut(unsigned char* bytes, int count, bool, unsigned char) override
    {
        protocol2::FrameLayout layout;
        if (protocol2::ReadFrameLayout(bytes, count, layout) && layout.command == 0xD7 &&
            layout.payloadOffset + 4 <= count) {
            std::lock_guard<std::mutex> lock(m_lock);
            pellion.push_back(bytes[layout.payloadOffset + 3]);
        }
    }
    std::vector<int> TakePellion()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        std::vector<int> values(pellion.begin(), pellion.end());
        pellion.clear();
        return values;
    }
    std::vector<LedCommand> TakeLegacy()
    {
        std::vector<LedCommand> commands;
        commands.swap(legacy);
        return commands;
    }

    std::vector<LedCommand> legacy;
    std::vector<unsigned char> pellion;  // guarded by m_lock

private:
    std::mutex m_lock;
};

// Each case runs in a network namespace of its own: the SDK server it starts is published on
// the discovery group, where clients of other processes would find it.
class BoardRegisterTest : public ::testing::Test {
protected:
    void Prepare()
    {
        reports = std::make_unique<DeviceReports<LedBoard>>();
        ASSERT_TRUE(reports->sdk.Register());
    }

    LedBoard& Board() { return reports->Make(); }
    int Number() const { return reports->record.number; }

    std::unique_ptr<DeviceReports<LedBoard>> reports;
};

TEST_F(BoardRegisterTest, RegisterAndEventReportsAreLogged)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Prepare());
    LedBoard& board = Board();
    const struct {
        std::function<void()> report;
        std::string line;
    } cases[] = {
        {[&] { board.OnLEDOn(5); }, ":  LED 5 on. (Right Mouse)"},
        {[&] { board.OnLEDOn(9); }, ":  LED 9 on. (Black)"},
        {[&] { board.OnLEDOn(11); }, ":  LED 11 on. (Undefined)"},
        {[&] { board.OnLEDOff(11); }, ":  LED 11 off. (Right Mouse)"},
        {[&] { board.OnLEDOff(5); }, ":  LED 5 off. (Undefined)"},
        {[&] { board.OnLEDOff(6); }, ":  LED 6 off. (Green)"},
        {[&] { board.OnLEDBrightness(12); }, ": LED brightness value is set to 12"},
        {[&] { board.OnIRSensorFault(); }, ": Infrared Sensor Fault."},
        {[&] { board.OnHover(true); }, ": Hover is ON."},
        {[&] { board.OnHover(false); }, ": Hover is OFF."},
        {[&] { board.OnPNDNoiseThreshold(90); }, ": Plasma noise threshold set at 90."},
        {[&] { board.OnPNDNoiseThresholdAck(91, 0); }, ": Plasma noise threshold confirmation value at 91 (type QC4)."},
        {[&] { board.OnPNDNoiseThresholdAck(92, 1); }, ": Plasma noise threshold confirmation value at 92 (type QC7)."},
        {[&] { board.OnPNDNoiseThresholdAck(93, 7); },
         ": Plasma noise threshold confirmation value at 93 (type UNKNOWN)."},
        {[&] { board.OnElectrodeMeasurmentXM(101); }, ": Electrode Measurement XM (X Minus) = 101."},
        {[&] { board.OnElectrodeMeasurmentYM(102); }, ": Electrode Measurement YM (Y Minus) = 102."},
        {[&] { board.OnElectrodeMeasurmentYP(103); }, ": Electrode Measurement YP (Y Plus) = 103."},
        {[&] { board.OnElectrodeMeasurmentXP(104); }, ": Electrode Measurement XP (X Plus) = 104."},
        {[&] { board.OnVoltageVA(5.0f, false); }, ": Voltage VA is good at 5.00 V  (Range 4.75 - 5.25)."},
        {[&] { board.OnVoltageVD(4.5f, true); }, ": Voltage VD is OUT OF RANGE at 4.50 V  (Range 4.75 - 5.25)."},
        {[&] { board.OnVoltageVS(6.0f, false); }, ": Voltage VS is good at 6.00 V  (Range 5.70 - 6.30)."},
        {[&] { board.OnVoltageVP(19.0f, true); }, ": Voltage VP is OUT OF RANGE at 19.00 V  (Range 4.20 - 18.00)."},
        {[&] { board.OnOrvaneVoltage(L"VCC", 3.3f, false); }, ": Voltage VCC is good at 3.30 V  (Range 2.95 - 3.66)."},
        {[&] { board.OnOrvaneVoltage(L"VBUS", 4.0f, true); },
         ": Voltage VBUS is OUT OF RANGE at 4.00 V  (Range 2.95 - 3.66)."},
        {[&] { board.OnQCXModeChange(4); }, ": QCX Mode change confirmation to QC4 Mode."},
        {[&] { board.OnQCXModeChange(5); }, ": QCX Mode change confirmation to UNKNOWN."},
        {[&] { board.OnQCInternalError(1, 0x2A, 0xFF); }, ": Internal controller error (0x01, 0x2a, 0xff)."},
        {[&] { board.OnPointsPerSecondRate(3, true); }, ": Points per second rate value at 3 (Range 2 - 9, Default 2)."},
        {[&] { board.OnPointsPerSecondRate(5, false); },
         ": Points per second rate value at 5 (Range 2 - 9, Default 4)."},
    };
    for (const auto& c : cases) {
        const size_t lines = reports->log.Count(kReportsPort);
        c.report();
        EXPECT_EQ(1u, reports->log.Count(reports->Line(c.line))) << c.line;
        EXPECT_EQ(lines + 1, reports->log.Count(kReportsPort)) << c.line;
    }
    board.OnUnhandledData(1, 2, 3, 4);
    wchar_t text[] = L"a debug statement from the analyser";
    board.OnDebugStatement(text);
    EXPECT_EQ(1u, reports->log.Count(") - a debug statement from the analyser"));
    EXPECT_TRUE(reports->sdk.Events().empty());
}

TEST_F(BoardRegisterTest, AToDReportsNameTheirKindAndRange)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Prepare());
    LedBoard& board = Board();
    const struct {
        std::function<void()> report;
        std::string line;  // empty: nothing logged
    } cases[] = {
        {[&] { board.OnA2DStabilizationDelay(0, 7); }, ": Stabilization delay value at 7 (Range 5 - 25, Default 7)."},
        {[&] { board.OnA2DStabilizationDelay(1, 4); },
         ": Stabilization delay value set under range.  Current value at 4 (Range 5 - 25, Default 7)."},
        {[&] { board.OnA2DStabilizationDelay(3, 26); },
         ": Stabilization delay value set over range.  Current value at 26 (Range 5 - 25, Default 7)."},
        {[&] { board.OnA2DStabilizationDelay(2, 9); }, ""},
        {[&] { board.OnA2DSampleDelay(0, 4, false); }, ": Sample delay value at 4 (Range 1 - 25, Default 4)."},
        {[&] { board.OnA2DSampleDelay(0, 3, true); }, ": Sample delay value at 3 (Range 0 - 25, Default 0)."},
        {[&] { board.OnA2DSampleDelay(1, 0, false); },
         ": Sample delay value set under range.  Current value at 0 (Range 1 - 25, Default 4)."},
        {[&] { board.OnA2DSampleDelay(4, 0, false); }, ""},
        {[&] { board.OnA2DStepSize(3, 30); },
         ": Step size value set over range.  Current value at 30 (Range 2 - 25, Default 3)."},
        {[&] { board.OnA2DContactDelay(0, 1); }, ": Contact delay value at 1 (Range 0 - 2, Default 0)."},
        {[&] { board.OnA2DContactDelay(3, 3); },
         ": Contact delay value set over range.  Current value at 3 (Range 0 - 2, Default 0)."},
    };
    for (const auto& c : cases) {
        const size_t lines = reports->log.Count(kReportsPort);
        c.report();
        if (c.line.empty()) {
            EXPECT_EQ(lines, reports->log.Count(kReportsPort));
        } else {
            EXPECT_EQ(1u, reports->log.Count(reports->Line(c.line))) << c.line;
            EXPECT_EQ(lines + 1, reports->log.Count(kReportsPort)) << c.line;
        }
    }
}

TEST_F(BoardRegisterTest, KnownBaudCodesSwitchThePortUnknownOnesLeaveItAlone)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Prepare());
    LedBoard& board = Board();
    const struct {
        unsigned char code;
        const char* text;
        int baud;  // the port's speed afterwards
    } cases[] = {
        {5, "19200 8N1", 19200}, {0, "UNKNOWN", 19200}, {8, "UNKNOWN", 19200}, {1, "1200 8N1", 1200},
        {7, "57600 8N1", 57600}, {200, "UNKNOWN", 57600},
    };
    for (const auto& c : cases) {
        const size_t before = reports->log.Count(reports->Line(std::string(": Baud rate change confirmation to ") + c.text));
        board.OnBaudRateChange(c.code);
        EXPECT_EQ(before + 1, reports->log.Count(reports->Line(std::string(": Baud rate change confirmation to ") + c.text)))
            << int(c.code);
        int baud = 0;
        unsigned char size = 0, parity = 0, stop = 0;
        reports->record.connection->GetPortBaudRate(&baud, &size, &parity, &stop);
        EXPECT_EQ(c.baud, baud) << int(c.code);
    }
}

TEST_F(BoardRegisterTest, AQC6ModeConfirmationSetsTheFullScale)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Prepare());
    LedBoard& board = Board();
    board.SetFullScale(2000, 1500);
    board.OnQCXModeChange(4);
    EXPECT_EQ(2000, board.GetFullScaleX());
    board.OnQCXModeChange(6);
    EXPECT_EQ(1u, reports->log.Count(reports->Line(": QCX Mode change confirmation to QC6 Mode.")));
    EXPECT_EQ(4095, board.GetFullScaleX());
    EXPECT_EQ(4095, board.GetFullScaleY());
}

TEST_F(BoardRegisterTest, LegacyLedsFollowTheCurrentToolAndSendOnlyChanges)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Prepare());
    LedBoard& board = Board();
    const int n = Number();
    Settings().SetBoardToolColor(n, 6, 0x0000FF);
    const boost::shared_ptr<CMouseHandler> savedMouse = theApp_G.m_mouseHandler;
    theApp_G.m_mouseHandler = boost::make_shared<CMouseHandler>();
    const struct {
        const char* name;
        unsigned short tool;
        unsigned long colour10;  // of tool 10
        bool rightClickNext;
        std::vector<LedCommand> sent;
    } cases[] = {
        {"black", 2, 0, false, {{0, 0, 0x02}}},
        {"blue", 3, 0, false, {{0, 0, 0x04}}},
        {"red", 4, 0, false, {{0, 0, 0x08}}},
        {"green", 5, 0, false, {{0, 0, 0x10}}},
        {"eraser", 1, 0, false, {{0, 0, 0x01}}},
        {"eraser 15: no change", 15, 0, false, {}},
        {"no tool", 0, 0, false, {{0, 0, 0}}},
        {"no tool, right click next", 0, 0, true, {{0, 1, 0}}},
        {"tool 7: nothing", 7, 0, false, {}},
        {"tool 6 by its colour", 6, 0, false, {{0, 0, 0x08}}},
        {"green-like", 10, 0x4B9D00, false, {{0, 0, 0x10}}},
        {"blue-like", 10, 0x808000, false, {{0, 0, 0x04}}},
        {"red-like", 10, 0xFF00FF, false, {{0, 0, 0x08}}},
        {"any other colour", 10, 0x123456, false, {{0, 0, 0x02}}},
    };
    for (const auto& c : cases) {
        Settings().SetBoardToolColor(n, 10, c.colour10);
        theApp_G.m_mouseHandler->SetNextMouseClick(c.rightClickNext ? ZENTABoardPrivate::RIGHT_MOUSE_CLICK
                                                                    : ZENTABoardPrivate::NEXT_CLICK_NOT_SET);
        board.SetCurrentTool(c.tool);
        board.OnSetLEDs();
        EXPECT_EQ(c.sent, board.TakeLegacy()) << c.name;
    }
    theApp_G.m_mouseHandler = savedMouse;

    // The podium leaves its LEDs alone for tools 6 and 10.
    board.SetLegacyModelNumber(135);
    for (unsigned short tool : {6, 10}) {
        board.SetCurrentTool(tool);
        board.OnSetLEDs();
        EXPECT_TRUE(board.TakeLegacy().empty()) << tool;
    }
    board.SetCurrentTool(3);
    board.OnSetLEDs();
    EXPECT_EQ(std::vector<LedCommand>{(LedCommand{0, 0, 0x04})}, board.TakeLegacy());
}

TEST_F(BoardRegisterTest, PellionTrayLedsFollowTheCurrentTool)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Prepare());
    const int n = Number();
    Settings().SetBoardIsSerialProtocol2(n, true);
    LedBoard& board = Board();
    const std::vector<int> off{0, 32};
    Settings().SetBoardToolColor(n, 3, 0xFF0000);
    Settings().SetBoardToolColor(n, 4, 0x0000FF);
    Settings().SetBoardToolColor(n, 5, 0x00FF00);
    Settings().SetBoardToolColor(n, 2, 0x000000);
    const CAtlString plainPen = Settings().GetToolXML(n, 10);

    // Not a Pellion model: nothing. (Setting the tool shows it on the LEDs already: that part is
    // taken away before each refresh.)
    board.SetProtocol2ModelNumber(142);
    board.SetCurrentTool(3);
    board.TakePellion();
    board.OnSetLEDsSP2();
    EXPECT_TRUE(board.TakePellion().empty());

    board.SetProtocol2ModelNumber(153);
    const struct {
        const char* name;
        unsigned short tool;
        unsigned long colour10;
        const wchar_t* xml10;  // null: a plain pen
        std::vector<int> values;
    } cases[] = {
        {"no tool, no virtual tool", 0, 0, nullptr, {8}},
        {"eraser: no change", 1, 0, nullptr, {}},
        {"eraser 15: no change", 15, 0, nullptr, {}},
        {"black", 2, 0, nullptr, {8}},
        {"blue", 3, 0, nullptr, {1}},
        {"red", 4, 0, nullptr, {4}},
        {"green", 5, 0, nullptr, {2}},
        {"tool 6", 6, 0, nullptr, off},
        {"tool 16", 16, 0, nullptr, off},
        {"pen 10 like blue", 10, 0xF00000, nullptr, {1}},
        {"pen 10 like red", 10, 0x0000F0, nullptr, {4}},
        {"pen 10 like green", 10, 0x00F000, nullptr, {2}},
        {"pen 10 like black", 10, 0x101010, nullptr, {8}},
        {"pen 10 like none", 10, 0x808080, nullptr, off},
        {"flourish pen 10", 10, 0xF00000, L"<g stroke=\"#0000f0\"></g>", off},
        {"glint pen 10", 10, 0xF00000, L"<polyline glintpen=\"1\" />", off},
        {"shape pen 10", 10, 0xF00000, L"<polyline shaperecognition=\"1\" />", off},
    };
    for (const auto& c : cases) {
        // The tool's XML carries a colour too: the one of the case comes after it.
        Settings().SetToolXML(n, 10, c.xml10 ? CAtlString(c.xml10) : plainPen);
        Settings().SetBoardToolColor(n, 10, c.colour10);
        board.SetCurrentTool(c.tool);
        board.TakePellion();
        board.OnSetLEDsSP2();
        EXPECT_EQ(c.values, board.TakePellion()) << c.name;
    }
}

// Without a tool the LED is the one of the pen chosen on the tray since the board's tool was
// cleared, as its button press arrives from the controller.
TEST_F(BoardRegisterTest, PellionTrayLedWithoutAToolShowsThePenChosenOnTheTray)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Prepare());
    Settings().SetBoardIsSerialProtocol2(Number(), true);
    LedBoard& board = Board();
    board.SetProtocol2ModelNumber(153);
    const auto press = [&board](unsigned char bits) {
        for (const unsigned char report : {bits, static_cast<unsigned char>(0)}) {
            std::vector<unsigned char> frame =
                protocol2::BuildFrame(0xD6, std::vector<unsigned char>{22, 0, report}.data(), 3,
                                      protocol2::FRAME_BY_LENGTH);
            board.CSerialProtocol2StreamAnalyzer::DataIn(frame.data(), static_cast<unsigned int>(frame.size()));
            board.ProcessDataSP2();
        }
    };
    const struct {
        const char* name;
        unsigned char button;  // pen-tray button bits
        unsigned long virtualTool;
        int led;
    } cases[] = {
        {"red pen: tool 4", 0x08, 8, 4},
        {"blue pen: tool 3", 0x02, 4, 1},
        {"green pen: tool 5", 0x04, 16, 2},
        {"black pen: tool 2", 0x10, 2, 8},
    };
    for (const auto& c : cases) {
        board.SetCurrentTool(0);
        press(c.button);
        ASSERT_EQ(c.virtualTool, board.GetCurrentVToolProtocol2()) << c.name;
        board.TakePellion();
        board.OnSetLEDsSP2();
        EXPECT_EQ(std::vector<int>{c.led}, board.TakePellion()) << c.name;
    }
    // Clearing the board's tool afterwards clears the tray's pen too: the no-tool LED.
    board.SetCurrentTool(0);
    EXPECT_EQ(0u, board.GetCurrentVToolProtocol2());
    board.TakePellion();
    board.OnSetLEDsSP2();
    EXPECT_EQ(std::vector<int>{8}, board.TakePellion());
}

// Setting the board's tool clears its source and mode and hands the virtual tool to the analyser
// of the board's protocol only; a protocol-2 controller shows it on its LEDs at once.
TEST_F(BoardRegisterTest, SetCurrentToolClearsSourceAndModeAndGivesTheAnalyserItsTool)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Prepare());
    const int n = Number();
    const unsigned long untouched = 16;  // the other analyser's tool, the green pen
    const struct {
        const char* name;
        bool protocol2;
        unsigned short tool;
        unsigned long virtualTool;
        std::vector<int> leds;  // of the Pellion pen tray
    } cases[] = {
        {"legacy blue", false, 3, 4, {}},
        {"legacy no tool", false, 0, 0, {}},
        {"legacy tool 9: no virtual tool", false, 9, 0, {}},
        {"Pellion blue", true, 3, 4, {1}},
        {"Pellion red", true, 4, 8, {4}},
        {"Pellion eraser: no LED", true, 1, 1, {}},
        {"Pellion no tool", true, 0, 0, {16}},
    };
    for (const auto& c : cases) {
        Settings().SetBoardIsSerialProtocol2(n, c.protocol2);
        LedBoard& board = Board();
        board.SetProtocol2ModelNumber(153);
        board.SetToolForContact(0, 5, 3, TM_PEN);
        ASSERT_EQ(3, board.GetCurrentToolSource()) << c.name;
        board.CZENTABoardStreamAnalyzer::SetCurrentVTool(untouched);
        board.CSerialProtocol2StreamAnalyzer::SetCurrentVTool(untouched);
        board.TakePellion();
        board.TakeLegacy();

        board.SetCurrentTool(c.tool);
        EXPECT_EQ(c.tool, board.GetCurrentTool()) << c.name;
        EXPECT_EQ(0, board.GetCurrentToolSource()) << c.name;
        EXPECT_EQ(TM_UNKNOWN, board.GetCurrentToolMode()) << c.name;
        EXPECT_EQ(c.protocol2 ? c.virtualTool : untouched, board.GetCurrentVToolProtocol2()) << c.name;
        EXPECT_EQ(c.protocol2 ? untouched : c.virtualTool, board.GetCurrentVTool()) << c.name;
        EXPECT_EQ(c.leds, board.TakePellion()) << c.name;
        EXPECT_TRUE(board.TakeLegacy().empty()) << c.name;
    }
}

TEST_F(BoardRegisterTest, PellionTrayLedsFollowAClearedToolMap)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Prepare());
    Settings().SetBoardIsSerialProtocol2(Number(), true);
    LedBoard& board = Board();
    board.SetProtocol2ModelNumber(153);
    // No tray pen was lifted yet: the black pen is the tool again, and its light comes on.
    board.OnClearPellionToolMap(false);
    EXPECT_EQ(2, board.GetTool());
    EXPECT_EQ(std::vector<int>{8}, board.TakePellion());
}

}  // namespace
}  // namespace boardreports
