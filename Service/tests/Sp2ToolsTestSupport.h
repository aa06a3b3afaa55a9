#pragma once
// Fixtures of the protocol-2 tool, LED and device-information tests: an analyser that records the
// board callbacks of those concerns as one ordered list of events, on a board record of its own
// in the service's settings, and readers of the frames it sends.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "LegacyTestSupport.h"
#include "Sp2TestSupport.h"

namespace sp2tools {

using sp2test::Bytes;
using sp2test::Frame;
using sp2test::LongFrame;

// Device types of the models the tests use.
constexpr unsigned char kType142 = 0x02;
constexpr unsigned char kType143 = 0x01;
constexpr unsigned char kType152 = 0x0B;
constexpr unsigned char kType154 = 0x61;
constexpr unsigned char kType144 = 0x03;  // Bellagon family
constexpr unsigned char kType153 = 0x60;  // Pellion family, pen tray at 22
constexpr unsigned char kType157 = 0x63;  // Pellion family, pen tray at 24
constexpr unsigned char kType160 = 0x6E;  // first FP podium
constexpr unsigned char kType171 = 0x7D;  // ZBR family

class EventAnalyzer : public sp2test::RecordingAnalyzer {
public:
    // `board`: the settings record the analyser reads (none: every setting has its default).
    explicit EventAnalyzer(int board = -1) : board(board) {}

    int GetBoardNumber() override { return board; }
    void OnNewTool(unsigned long tool, int side, bool midStream, int contact, bool, _TOOL_MODE mode, bool) override
    {
        Add("tool " + std::to_string(tool) + " side " + std::to_string(side) + " contact " + std::to_string(contact) +
            " mode " + std::to_string(mode) + (midStream ? " mid" : ""));
    }
    void OnNewToolSDKTool(unsigned long tool, unsigned long sdkTool, int, bool, int, bool, _TOOL_MODE, bool) override
    {
        Add("sdk tool " + std::to_string(tool) + " " + std::to_string(sdkTool));
    }
    void OnButtonDown(int button) override { Add("down " + std::to_string(button)); }
    void OnButtonUp(int button) override { Add("up " + std::to_string(button)); }
    void OnTwoButtonPressAndHold() override { Add("hold"); }
    void OnOrvaneHelpBtn() override { Add("help"); }
    void OnHalcyraRoomControlBtn() override { Add("room control " + std::to_string(GetProtocol2ModelNumber())); }
    void OnPenTrayToolFromZB6(unsigned long tool, int side) override
    {
        Add("tray tool " + std::to_string(tool) + " side " + std::to_string(side));
    }
    void OnPenTrayToolButtonFromPellion(unsigned long tool) override { Add("pellion button tool " + std::to_string(tool)); }
    void OnUpdateToolMapForPellion(unsigned long tool, _TOOL_MODE, const wchar_t*) override
    {
        Add("pellion map " + std::to_string(tool));
    }
    void OnToolUpdateFromPellion(unsigned long tool, unsigned long, int side, _TOOL_MODE mode) override
    {
        Add("pellion contact tool " + std::to_string(tool) + " side " + std::to_string(side) + " mode " +
            std::to_string(mode));
    }
    void OnPenEvent(unsigned char right, unsigned char left, unsigned char eraser) override
    {
        Add("pen event " + std::to_string(right) + std::to_string(left) + std::to_string(eraser));
    }
    void OnClearPellionToolMap(bool) override { Add("clear pellion map"); }
    unsigned long GetLastValidPellionPenTool() override { return lastPellionPen; }
    void OnUpdateBellagonBatteryStatus(int pen) override { Add("battery " + std::to_string(pen)); }
    void OnPowerButton() override { Add("power"); }
    void OnMenuButton() override { Add("menu"); }
    void OnVolumeChange(short step) override { Add("volume change " + std::to_string(step)); }
    void OnVolumeControl(_ZBSDK_VOLUME_DEVICE device, unsigned char volume) override
    {
        Add("volume " + std::to_string(static_cast<int>(device)) + " " + std::to_string(volume));
    }
    void OnModeSwitchThreshold(int a, int b, bool flag) override { Threshold("threshold", a, b, flag); }
    void OnModeSwitchThresholdMinMax(int a, int b, bool flag) override { Threshold("minmax", a, b, flag); }
    void OnModeSwitchThresholdDefault(int a, int b, bool flag) override { Threshold("default", a, b, flag); }
    void OnArbxGetSerialNumberA(unsigned char unit, const char* hardware, const char* serial) override
    {
        Add("text " + std::to_string(unit) + " " + (hardware ? std::string("hw ") + hardware : "") +
            (serial ? std::string("sn ") + serial : ""));
    }
    void OnArbxFirmwareVersion(unsigned char unit, unsigned char kind, int first, int second) override
    {
        Add("firmware " + std::to_string(unit) + " " + std::to_string(kind) + " " + std::to_string(first) + " " +
            std::to_string(second));
    }
    void OnArbxBuildVersion(unsigned char unit, unsigned char kind, int first, int second) override
    {
        Add("build " + std::to_string(unit) + " " + std::to_string(kind) + " " + std::to_string(first) + " " +
            std::to_string(second));
    }
    void OnArbxChecksum(unsigned char unit, unsigned char kind, unsigned long checksum) override
    {
        Add("checksum " + std::to_string(unit) + " " + std::to_string(kind) + " " + std::to_string(checksum));
    }
    void OnFirmwareChecksum(unsigned char unit, unsigned char kind, const char* text) override
    {
        Add("checksum text " + std::to_string(unit) + " " + std::to_string(kind) + " " + text);
    }
    void CheckDeviceUpgrade(unsigned char address, unsigned char sub, unsigned char item) override
    {
        Add("upgrade check " + std::to_string(address) + " " + std::to_string(sub) + " " + std::to_string(item));
    }
    void OnPenTrayExists(bool exists) override { Add(std::string("pen tray ") + (exists ? "yes" : "no")); }
    bool IsConnectedToPoweredHub() override { return poweredHub; }
    void OnArbxTracker(unsigned char code, unsigned char high, unsigned char low) override
    {
        Add("tracker " + std::to_string(code) + " " + std::to_string(high) + " " + std::to_string(low));
    }
    void OnBoardTestMsg(int id, int value) override
    {
        Add("test msg " + std::to_string(id) + " " + std::to_string(value));
    }
    bool EndMultiPointContact(int contact, unsigned long) override
    {
        Add("end contact " + std::to_string(contact));
        return true;
    }

    // The events so far; and then forgets them.
    std::vector<std::string> TakeEvents()
    {
        std::vector<std::string> taken;
        taken.swap(events);
        return taken;
    }
    // Identifies the device as a status report would, then forgets what that sent and raised.
    void Identify(unsigned char deviceType)
    {
        SetModelNumber(deviceType);
        TakeSent();
        TakeEvents();
    }

    int board;
    std::vector<std::string> events;
    unsigned long lastPellionPen = 0;
    bool poweredHub = false;

private:
    void Add(std::string event) { events.push_back(std::move(event)); }
    void Threshold(const char* kind, int a, int b, bool flag)
    {
        Add(std::string(kind) + " " + std::to_string(a) + " " + std::to_string(b) + (flag ? " flag" : ""));
    }
};

// The payloads of the frames of `command` among those sent.
inline std::vector<Bytes> PayloadsOf(const std::vector<Bytes>& frames, unsigned char command)
{
    std::vector<Bytes> payloads;
    for (const Bytes& frame : frames) {
        protocol2::FrameLayout layout;
        if (!protocol2::ReadFrameLayout(frame.data(), static_cast<int>(frame.size()), layout) ||
            layout.command != command)
            continue;
        payloads.emplace_back(frame.begin() + layout.payloadOffset,
                              frame.begin() + layout.payloadOffset + layout.payloadLength);
    }
    return payloads;
}

// The LED bytes of the board LED frames (command 7, mask 0xFF) among those sent.
inline std::vector<int> LedBytes(const std::vector<Bytes>& frames)
{
    std::vector<int> bytes;
    for (const Bytes& payload : PayloadsOf(frames, 0x07))
        if (payload.size() == 2)
            bytes.push_back(payload[1]);
    return bytes;
}

// How many log lines so far end with `tail` (the analyser's lines begin with the port name).
inline int LinesEndingWith(legacytest::LogLines& log, const std::string& tail)
{
    const std::vector<std::string>& lines = log.Lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.size() >= tail.size() && line.compare(line.size() - tail.size(), tail.size(), tail) == 0;
    }));
}

// A test with a manual clock; `analyzer` reads the settings of no board until the test asks for
// a board record of its own (Board()), which is slow to make.
class Sp2ToolsTest : public sp2test::Sp2ClockTest {
protected:
    ~Sp2ToolsTest() override
    {
        if (m_board >= 0)
            boardtest::ResetBoards();
    }

    // The test's board record, made at the first call with the tool operating mode on, as the
    // defaults of no board have it; `analyzer` reads it from then on.
    int Board()
    {
        if (m_board < 0) {
            m_board = boardtest::AddBoard(L"/dev/sp2-tools");
            Settings().SetBoardToolOperatingModeEnable(m_board, true);
            analyzer.board = m_board;
        }
        return m_board;
    }
    CServiceSettings& Settings() { return boardtest::Settings(); }
    // Moves the clock on, so that the next report is later than the last.
    void Later(uint64_t ms = 10) { m_clock.Advance(ms); }

    int m_board = -1;
    EventAnalyzer analyzer;
};

}  // namespace sp2tools
