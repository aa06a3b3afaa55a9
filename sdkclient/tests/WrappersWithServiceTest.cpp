// The wrappers against the real service program of the build: every wrapper method's request is
// taken by it; a setting written through one method comes back through its question; value
// getters give 0 while it does not answer; and what a board on the controller simulator reports
// reaches the handlers of the wrappers, version-3 handlers included.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "CZBSDK2.h"
#include "CZBSDK2Advanced.h"
#include "CZBSDK2BoardSettings.h"
#include "CZBSDK2Diag.h"
#include "CZBSDK2Test.h"
#include "ControllerSimulator.h"
#include "Eventually.h"
#include "NetNamespace.h"
#include "ServiceProcess.h"
#include "ServiceTestTimes.h"
#include "ShellTestSupport.h"
#include "WrapperMethodTable.h"

namespace {

constexpr int kServiceWaitMs = 30000;

// The controllers Board1 can be. The audio board is a protocol-2 controller whose device type the
// device table does not know, so its status reports keep the model a client gives it.
enum class Board { kLegacy, kProtocol2, kCameraBar, kAudio };

constexpr uint8_t kUnknownDeviceType = 0x30;
constexpr unsigned char kAudioModel = 170;

// Serial numbers longer than the 29 characters a client's buffer keeps: the longest a protocol-2
// controller's text (31) and a camera's serial area (30) can hold.
const std::string kLongControllerSerial = "SERIAL-0123456789-ABCDEFGHIJKLM";
const std::string kLongCameraSerial = "CAMERA-0123456789-ABCDEFGHIJKL";

class WrappersWithService : public zbtest::ServiceProgramTest {
protected:
    // Starts the service (once Prepare ran) with Board1 on `simulator`'s line, not projected, and
    // waits until the board is open.
    void StartWithBoard(zbtest::CControllerSimulator& simulator, bool protocol2)
    {
        shelltest::EnterSimulatorBoard(simulator.LinkPath(), protocol2);
        shelltest::WriteServiceInt("Board1", "IsProjected", 0);
        if (!protocol2)
            shelltest::WriteServiceInt("Board1", "IsDoChecksum", 1);
        m_service = Start();
        ASSERT_NO_FATAL_FAILURE(WaitUntilUp(*m_service));
        ASSERT_TRUE(LoggedWithin("STATUS CHANGE from BOARD_ANALYZING_DATA to BOARD_OPEN", kServiceWaitMs)) << Log();
        ASSERT_NE(zbtest::DiscoverServicePort(kConnectTimeMs), 0) << Log();
    }

    void TearDown() override { m_service.reset(); }

    void RunReportRows(Board board);

    std::unique_ptr<zbtest::ServiceProcess> m_service;
};

// ASCII text of a wide one (the texts here are ASCII).
std::string Narrow(const wchar_t* text)
{
    std::string out;
    for (const wchar_t* at = text; at && *at; ++at)
        out.push_back(static_cast<char>(*at));
    return out;
}

// The values of a row's results, space-separated.
template <class... Values>
std::string Said(const Values&... values)
{
    std::ostringstream out;
    ((out << values << ' '), ...);
    std::string text = out.str();
    if (!text.empty())
        text.pop_back();
    return text;
}

wchar_t* Duplicate(const wchar_t* text)
{
    wchar_t* copy = new wchar_t[std::wcslen(text) + 1];
    std::wcscpy(copy, text);
    return copy;
}

std::string Text(const CZBSDKStringT<char>& text)
{
    return text.m_pszString ? text.m_pszString : "(null)";
}

std::string Text(const CZBSDKStringT<wchar_t>& text)
{
    return text.m_pszString ? Narrow(text.m_pszString) : "(null)";
}

// Every handler of the wrappers that a board's reports reach, each call written down as text.
class RecordingHandlers : public CZBSDK2EventHandler,
                          public CZBSDK2AdvancedEventHandler,
                          public CZBSDK2BoardSettingsEventHandler,
                          public CZBSDK2DiagEventHandler {
public:
    void OnPen(int board) override { Add(Said("OnPen", board)); }
    void OnEraser(int board) override { Add(Said("OnEraser", board)); }
    void OnNoTool(int board) override { Add(Said("OnNoTool", board)); }
    void OnNext(int board) override { Add(Said("OnNext", board)); }
    void OnPrint(int board) override { Add(Said("OnPrint", board)); }
    void OnXYNonProjectedDown(int x, int y, int z, int pointer) override
    {
        Add(Said("OnXYNonProjectedDown", x, y, z, pointer));
    }
    void OnXYNonProjectedUp(int x, int y, int z, int pointer) override
    {
        Add(Said("OnXYNonProjectedUp", x, y, z, pointer));
    }
    void OnPenTrayButton(ZBSDK_BUTTON_ACTION action, int board) override
    {
        Add(Said("OnPenTrayButton", static_cast<int>(action), board));
    }
    void OnKavioFwVersions(int board, KAVIO_TARGET target, unsigned char code, int major, int minor) override
    {
        Add(Said("OnKavioFwVersions", board, static_cast<int>(target), static_cast<int>(code), major, minor));
    }
    void OnRow_Delay(int board, int camera, int value) override { Add(Said("OnRow_Delay", board, camera, value)); }
    void OnGetHardwareParameter(int board, _ZBSDK_HARDWARE_PARAMETER parameter, double value) override
    {
        Add(Said("OnGetHardwareParameter", board, static_cast<int>(parameter), value));
    }
    void OnKavioFwChecksums(int board, KAVIO_TARGET target, unsigned char code, unsigned long sum) override
    {
        Add(Said("OnKavioFwChecksums", board, static_cast<int>(target), static_cast<int>(code), sum));
    }
    void OnKavioCamSerialNumsW(int board, KAVIO_TARGET target, wchar_t* text, int length) override
    {
        Add(Said("OnKavioCamSerialNumsW", board, static_cast<int>(target), Narrow(text), length));
    }
    void OnKavioCamSerialNumsA(int board, KAVIO_TARGET target, char* text, int length) override
    {
        Add(Said("OnKavioCamSerialNumsA", board, static_cast<int>(target), text ? text : "(null)", length));
    }
    void OnBoardMute(int board, bool muted) override { Add(Said("OnBoardMute", board, muted)); }
    void OnKavioAllCamsAlive(bool alive) override { Add(Said("OnKavioAllCamsAlive", alive)); }
    void OnFrame_Delay(int board, int camera, int value) override { Add(Said("OnFrame_Delay", board, camera, value)); }
    void OnAtod_Gain(int board, unsigned char camera, unsigned char coarse, unsigned char fine) override
    {
        Add(Said("OnAtod_Gain", board, static_cast<int>(camera), static_cast<int>(coarse), static_cast<int>(fine)));
    }
    void OnKavioMultiPointerMode(int board, bool on) override { Add(Said("OnKavioMultiPointerMode", board, on)); }
    void OnBoardCapabilities(int board, ZBSDK_BOARD_CAPABILITIES capability, int value) override
    {
        Add(Said("OnBoardCapabilities", board, static_cast<int>(capability), value));
    }
    void OnVolume(int board, _ZBSDK_VOLUME_DEVICE device, float level) override
    {
        Add(Said("OnVolume", board, static_cast<int>(device), level));
    }
    void OnMute(int board, _ZBSDK_MUTE_DEVICE device, bool muted) override
    {
        Add(Said("OnMute", board, static_cast<int>(device), muted));
    }
    void OnKavioTrackerData(int board, unsigned char d1, unsigned char d2, unsigned char d3) override
    {
        Add(Said("OnKavioTrackerData", board, static_cast<int>(d1), static_cast<int>(d2), static_cast<int>(d3)));
    }
    void OnDeviceHardwareVersionA(KAVIO_TARGET target, char* text, int length) override
    {
        Add(Said("OnDeviceHardwareVersionA", static_cast<int>(target), text ? text : "(null)", length));
    }
    void OnDeviceHardwareVersionWithBoardA(int board, KAVIO_TARGET target, const char* text) override
    {
        Add(Said("OnDeviceHardwareVersionWithBoardA", board, static_cast<int>(target), text ? text : "(null)"));
    }
    void OnDeviceHardwareVersionWithBoardW(int board, KAVIO_TARGET target, const wchar_t* text) override
    {
        Add(Said("OnDeviceHardwareVersionWithBoardW", board, static_cast<int>(target), Narrow(text)));
    }
    void OnZBSDKCameraEnumerationState(int state) override { Add(Said("OnZBSDKCameraEnumerationState", state)); }
    void OnZBSDK3CameraSupportMode(int board, bool on) override { Add(Said("OnZBSDK3CameraSupportMode", board, on)); }
    void OnKavioCalibrateGotoNextPt(int board) override { Add(Said("OnKavioCalibrateGotoNextPt", board)); }

    // Where the calls from now on begin.
    size_t Mark()
    {
        std::lock_guard<std::mutex> hold(m_lock);
        return m_calls.size();
    }
    // Whether `call` came after `mark`, waiting for it up to `timeoutMs`.
    bool HeardSince(size_t mark, const std::string& call, int timeoutMs)
    {
        return zbtest::Eventually(
            [&] {
                std::lock_guard<std::mutex> hold(m_lock);
                for (size_t i = mark; i < m_calls.size(); ++i)
                    if (m_calls[i] == call)
                        return true;
                return false;
            },
            timeoutMs);
    }
    std::string CallsSince(size_t mark)
    {
        std::lock_guard<std::mutex> hold(m_lock);
        std::string all;
        for (size_t i = mark; i < m_calls.size(); ++i)
            all += m_calls[i] + "\n";
        return all;
    }
    void Add(const std::string& call)
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_calls.push_back(call);
    }

private:
    std::mutex m_lock;  // guards m_calls
    std::vector<std::string> m_calls;
};

// The version-3 form of the tracker data, which differs from version 2's, written down among
// the calls of `calls` with a "v3" mark.
class RecordingVersion3Handlers : public CZBSDK3AdvancedEventHandler {
public:
    explicit RecordingVersion3Handlers(RecordingHandlers& calls) : m_calls(calls) {}
    using CZBSDK3AdvancedEventHandler::OnKavioTrackerData;
    void OnKavioTrackerData(int board, int camera0, int camera1, int camera2, int camera3, int value) override
    {
        m_calls.Add(Said("v3 OnKavioTrackerData", board, camera0, camera1, camera2, camera3, value));
    }

private:
    RecordingHandlers& m_calls;
};

// The wrappers of one program on the shared core, with every handler set and a version-3
// advanced handler listed.
struct HandledWrappers {
    explicit HandledWrappers(RecordingHandlers& handlers) : handlers(handlers)
    {
        main.SetEventHandler(&handlers);
        advanced.SetEventHandler(&handlers);
        settings.SetEventHandler(&handlers);
        diag.SetEventHandler(&handlers);
        main.GetZBSDKInternal()->AddZBSDK3AdvancedEventHandler(&version3);
    }
    ~HandledWrappers()
    {
        main.GetZBSDKInternal()->RemoveZBSDK3AdvancedEventHandler(&version3);
        main.SetEventHandler(nullptr);
        advanced.SetEventHandler(nullptr);
        settings.SetEventHandler(nullptr);
        diag.SetEventHandler(nullptr);
    }
    RecordingHandlers& handlers;
    RecordingVersion3Handlers version3{handlers};
    CZBSDK2 main{false};
    CZBSDK2Advanced advanced{&main};
    CZBSDK2BoardSettings settings{&main};
    CZBSDK2Diag diag{&main};
};

// Does `action` until `call` is heard after `mark` (each time waiting a while for it), for reports
// whose request the board may still be busy to take, or that may beat the mode they need.
bool RepeatUntilHeard(RecordingHandlers& handlers, size_t mark, const std::string& call,
                      const std::function<void()>& action)
{
    return zbtest::Eventually(
        [&] {
            action();
            return handlers.HeardSince(mark, call, 2000);
        },
        kServiceWaitMs);
}

// How many frames `command` from the host with `d1` and `d2` the legacy simulator has heard.
size_t HeardLegacy(const zbtest::CControllerSimulator& simulator, uint8_t command, uint8_t d1, uint8_t d2)
{
    return simulator.Log().Count([&](const zbtest::LoggedFrame& frame) {
        return frame.IsFrom(command) && frame.payload.size() == 3 && frame.payload[0] == d1 && frame.payload[1] == d2;
    });
}

// Answers device-information queries for the controller's serial number (item 2) with
// kLongControllerSerial, in replies of 8 characters as the controller sends its texts; leaves
// other items unanswered.
std::vector<zbtest::SimulatorReply> LongSerialAnswer(const zbtest::LoggedFrame& heard)
{
    std::vector<zbtest::SimulatorReply> replies;
    if (heard.payload.size() < 3 || heard.payload[2] != 2)
        return replies;
    const std::string& text = kLongControllerSerial;
    for (size_t at = 0; at < text.size(); at += 8) {
        std::vector<uint8_t> payload{heard.payload[0], heard.payload[1], 2, static_cast<uint8_t>(text.size())};
        payload.insert(payload.end(), text.begin() + at, text.begin() + std::min(text.size(), at + 8));
        replies.push_back({0x80, payload});
    }
    return replies;
}

// A report of Board1 (the simulator's, or its answer to a request) and the handler calls it brings
// about, as RecordingHandlers writes them down.
struct ReportRow {
    Board board;  // the board that makes it
    const char* report;
    std::function<void(zbtest::CControllerSimulator&, HandledWrappers&)> send;
    std::vector<std::string> calls;
};

std::vector<ReportRow> ReportRows()
{
    using Sim = zbtest::CControllerSimulator;
    return {
        {Board::kLegacy, "the eraser lifted from the tray", [](Sim& s, HandledWrappers&) { s.SetTray(0x01); }, {"OnEraser 1"}},
        {Board::kLegacy, "a pen lifted from the tray", [](Sim& s, HandledWrappers&) { s.SetTray(0x02); }, {"OnPen 1"}},
        {Board::kLegacy, "the second button", [](Sim& s, HandledWrappers&) { s.SetButtons(0x02); s.SetButtons(0x00); },
         {"OnNext 1", "OnPenTrayButton 2 1"}},
        // Its action changed to print (taken once the service has answered the question after it).
        {Board::kLegacy, "the second button doing print",
         [](Sim& s, HandledWrappers& w) {
             ASSERT_EQ(w.settings.ZBSDKSetPenTrayButtonAction(1, 1, false, static_cast<ZBSDK_BUTTON_ACTION>(1)), 0);
             ASSERT_EQ(static_cast<int>(w.settings.ZBSDKGetPenTrayButtonAction(1, 1, false)), 1);
             s.SetButtons(0x02);
             s.SetButtons(0x00);
         },
         {"OnPrint 1", "OnPenTrayButton 1 1"}},
        // A board that is not projected reports its own positions.
        {Board::kLegacy, "a touch", [](Sim& s, HandledWrappers&) { s.Touch(0, 1000, 2000); },
         {"OnXYNonProjectedDown 1000 2000 0 1", "OnXYNonProjectedUp 1000 2000 0 1"}},
        {Board::kLegacy, "the master's boot loader version", [](Sim& s, HandledWrappers&) { s.SendFrame(0xB0, {0x18, 0x0F, 0x09}); },
         {"OnKavioFwVersions 1 8 0 1 9"}},
        {Board::kLegacy, "a camera's row delay", [](Sim& s, HandledWrappers&) { s.SendFrame(0xC4, {0x01, 0x01, 0x07}); },
         {"OnRow_Delay 1 1 263"}},
        {Board::kProtocol2, "a pen lifted from the tray", [](Sim& s, HandledWrappers&) { s.SetTray(0x02); }, {"OnPen 1"}},
        {Board::kProtocol2, "the eraser lifted from the tray", [](Sim& s, HandledWrappers&) { s.SetTray(0x04); }, {"OnEraser 1"}},
        {Board::kProtocol2, "the second button", [](Sim& s, HandledWrappers&) { s.SetButtons(0x02); s.SetButtons(0x00); },
         {"OnNext 1", "OnPenTrayButton 2 1"}},
        {Board::kProtocol2, "a touch", [](Sim& s, HandledWrappers&) { s.Touch(0, 1000, 2000); },
         {"OnXYNonProjectedDown 1000 2000 0 1", "OnXYNonProjectedUp 1000 2000 0 1"}},
        {Board::kProtocol2, "the board muted through its setting",
         [](Sim&, HandledWrappers& w) { w.settings.ZBSDKSetBoardIntSetting(static_cast<_ZBSDK_BOARD_INT_SETTING>(47), 1, 1); },
         {"OnBoardMute 1 1"}},
        {Board::kProtocol2, "the board unmuted",
         [](Sim&, HandledWrappers& w) { w.settings.ZBSDKSetBoardIntSetting(static_cast<_ZBSDK_BOARD_INT_SETTING>(47), 1, 0); },
         {"OnBoardMute 1 0"}},
        {Board::kProtocol2, "the firmware versions asked for",
         [](Sim&, HandledWrappers& w) { w.diag.ZBKavioGetFwVersions(1, static_cast<KAVIO_TARGET>(8)); },
         // The application's minor and build share a word at bit 16, the boot loader's at bit 8.
         {"OnKavioFwVersions 1 8 2 5 131089", "OnKavioFwVersions 1 8 0 1 1026"}},
        {Board::kProtocol2, "the firmware checksums asked for",
         [](Sim&, HandledWrappers& w) { w.diag.ZBKavioGetFwChecksums(1, static_cast<KAVIO_TARGET>(8)); },
         {"OnKavioFwChecksums 1 8 2 14940", "OnKavioFwChecksums 1 8 0 4386", "OnKavioFwChecksums 1 8 3 13124"}},
        {Board::kProtocol2, "the serial numbers asked for",
         [](Sim&, HandledWrappers& w) { w.diag.ZBKavioGetCamSerialNum(1, static_cast<KAVIO_TARGET>(8)); },
         {"OnKavioCamSerialNumsW 1 8 ZB0042-SIM-000017 120", "OnKavioCamSerialNumsA 1 8 ZB0042-SIM-000017 30"}},
        {Board::kProtocol2, "the board size asked for",
         [](Sim&, HandledWrappers& w) { w.diag.ZBSDKGetHardwareParameter(1, static_cast<_ZBSDK_HARDWARE_PARAMETER>(9)); },
         {"OnGetHardwareParameter 1 9 77"}},
        // The same parameter by its name.
        {Board::kProtocol2, "the board size asked for by name",
         [](Sim&, HandledWrappers& w) { w.diag.ZBSDKGetHardwareParameter(1, ZBSDK_HWP_BOARD_SIZE_INCHES); },
         {"OnGetHardwareParameter 1 9 77"}},
        {Board::kProtocol2, "the sheet resistances asked for by name",
         [](Sim&, HandledWrappers& w) { w.diag.ZBSDKGetHardwareParameter(1, ZBSDK_HWP_RESISTANCE_X); },
         {"OnGetHardwareParameter 1 7 400", "OnGetHardwareParameter 1 8 150"}},
        // One query of a kind of reading answers every reading of that kind, as doubles.
        {Board::kProtocol2, "the supply voltages asked for",
         [](Sim&, HandledWrappers& w) { w.diag.ZBSDKGetHardwareParameter(1, static_cast<_ZBSDK_HARDWARE_PARAMETER>(0)); },
         {"OnGetHardwareParameter 1 0 2", "OnGetHardwareParameter 1 1 2", "OnGetHardwareParameter 1 2 3"}},
        {Board::kProtocol2, "the electrode voltages asked for",
         [](Sim&, HandledWrappers& w) { w.diag.ZBSDKGetHardwareParameter(1, static_cast<_ZBSDK_HARDWARE_PARAMETER>(3)); },
         {"OnGetHardwareParameter 1 3 1", "OnGetHardwareParameter 1 4 2", "OnGetHardwareParameter 1 5 1",
          "OnGetHardwareParameter 1 6 2"}},
        {Board::kProtocol2, "the resistances asked for",
         [](Sim&, HandledWrappers& w) { w.diag.ZBSDKGetHardwareParameter(1, static_cast<_ZBSDK_HARDWARE_PARAMETER>(7)); },
         {"OnGetHardwareParameter 1 7 400", "OnGetHardwareParameter 1 8 150"}},
        {Board::kProtocol2, "the aspect ratio asked for",
         [](Sim&, HandledWrappers& w) { w.diag.ZBSDKGetHardwareParameter(1, static_cast<_ZBSDK_HARDWARE_PARAMETER>(10)); },
         {"OnGetHardwareParameter 1 10 1"}},
        {Board::kProtocol2, "the multi-pointer mode asked for", [](Sim&, HandledWrappers& w) { w.advanced.ZBSDKGetMultiPointerMode(1); },
         {"OnKavioMultiPointerMode 1 0"}},
        {Board::kProtocol2, "a capability asked for",
         [](Sim&, HandledWrappers& w) { w.advanced.ZBSDKGetBoardCapabilities(1, static_cast<ZBSDK_BOARD_CAPABILITIES>(0)); },
         // This model is never asked its capabilities at start-up.
         {"OnBoardCapabilities 1 0 0"}},
        // The controller's text answers stay so for the rows after this one.
        {Board::kProtocol2, "a serial number longer than the client keeps",
         [](Sim& s, HandledWrappers& w) {
             s.SetHandler(0x80, LongSerialAnswer);
             w.diag.ZBKavioGetCamSerialNum(1, static_cast<KAVIO_TARGET>(8));
         },
         {"OnKavioCamSerialNumsW 1 8 " + kLongControllerSerial.substr(0, 29) + " 120",
          "OnKavioCamSerialNumsA 1 8 " + kLongControllerSerial.substr(0, 29) + " 30"}},
        {Board::kCameraBar, "the master's firmware versions asked for",
         [](Sim&, HandledWrappers& w) { w.diag.ZBKavioGetFwVersions(1, static_cast<KAVIO_TARGET>(8)); },
         // Versions, then builds (the code type with 0x10) of the boot loader, application and manufacturing code.
         {"OnKavioFwVersions 1 8 0 2 5", "OnKavioFwVersions 1 8 2 2 5", "OnKavioFwVersions 1 8 3 2 5",
          "OnKavioFwVersions 1 8 18 2 5"}},
        {Board::kCameraBar, "the camera settings asked for", [](Sim&, HandledWrappers& w) { w.diag.ZBGetCameraSettings(1); },
         {"OnRow_Delay 1 0 32", "OnFrame_Delay 1 0 256", "OnAtod_Gain 1 0 2 3", "OnRow_Delay 1 3 32",
          "OnFrame_Delay 1 3 256", "OnAtod_Gain 1 3 2 3"}},
        {Board::kCameraBar, "the cameras alive asked for",
         [](Sim&, HandledWrappers& w) { w.diag.ZBKavioRequestNumberAliveCameras(1); }, {"OnKavioAllCamsAlive 1"}},
        // The second text of the serial area is the hardware version.
        {Board::kCameraBar, "the master's serial number asked for",
         [](Sim&, HandledWrappers& w) { w.diag.ZBKavioGetCamSerialNum(1, static_cast<KAVIO_TARGET>(8)); },
         {"OnKavioCamSerialNumsW 1 8 KB-1 120", "OnKavioCamSerialNumsA 1 8 KB-1 30", "OnDeviceHardwareVersionA 8 BAR 3",
          "OnDeviceHardwareVersionWithBoardA 1 8 BAR", "OnDeviceHardwareVersionWithBoardW 1 8 BAR"}},
        // Asked again while the bar may still be ending the last area's read, which a new read waits for.
        {Board::kCameraBar, "a camera's serial number longer than the client keeps",
         [](Sim&, HandledWrappers& w) {
             const size_t mark = w.handlers.Mark();
             RepeatUntilHeard(w.handlers, mark, "OnKavioCamSerialNumsA 1 0 " + kLongCameraSerial.substr(0, 29) + " 30",
                              [&] { w.diag.ZBKavioGetCamSerialNum(1, static_cast<KAVIO_TARGET>(0)); });
         },
         {"OnKavioCamSerialNumsW 1 0 " + kLongCameraSerial.substr(0, 29) + " 120",
          "OnKavioCamSerialNumsA 1 0 " + kLongCameraSerial.substr(0, 29) + " 30"}},
        {Board::kCameraBar, "the three-camera support mode",
         [](Sim& s, HandledWrappers&) { s.SendFrame(0xB0, {0x08, 0x16, 0x01}); }, {"OnZBSDK3CameraSupportMode 1 1"}},
        // The orientation program enumerates the cameras: the bar's controller answers the start,
        // then cameras 0 and 2 their first step.
        {Board::kCameraBar, "the cameras enumerated",
         [](Sim& s, HandledWrappers& w) {
             CZBSDKWnd orient(0x900);
             const size_t starts = HeardLegacy(s, 0xB0, 0x08, 0x1A);
             ASSERT_EQ(w.settings.ZBSDKAttachOrient(orient), 0);
             ASSERT_EQ(w.settings.ZBSDKBeginCameraEnumeration(1, 3), 0);
             ASSERT_TRUE(s.Log().WaitForCount(
                 [](const zbtest::LoggedFrame& f) {
                     return f.IsFrom(0xB0) && f.payload.size() == 3 && f.payload[0] == 0x08 && f.payload[1] == 0x1A;
                 },
                 starts + 1, kServiceWaitMs))
                 << s.Log().Text();
             const size_t steps = HeardLegacy(s, 0xB0, 0x04, 0x08);
             s.SendFrame(0xB0, {0x08, 0x1A, 0x00});
             ASSERT_TRUE(s.Log().WaitForCount(
                 [](const zbtest::LoggedFrame& f) {
                     return f.IsFrom(0xB0) && f.payload.size() == 3 && f.payload[0] == 0x04 && f.payload[1] == 0x08;
                 },
                 steps + 1, kServiceWaitMs))
                 << s.Log().Text();
             s.SendFrame(0xB0, {0x00, 0x08, 0x00});
             s.SendFrame(0xB0, {0x02, 0x08, 0x00});
         },
         {"OnZBSDKCameraEnumerationState 1", "OnKavioCalibrateGotoNextPt 1"}},
        // Tracker data before the service has switched tracker mode on is not passed on: it goes
        // again until it is. Version 3 handlers get it unpacked.
        {Board::kCameraBar, "tracker data in tracker mode",
         [](Sim& s, HandledWrappers& w) {
             const size_t mark = w.handlers.Mark();
             ASSERT_EQ(w.advanced.ZBSDKKavioStartTrackerMode(1), 0);
             RepeatUntilHeard(w.handlers, mark, "OnKavioTrackerData 1 27 1 2",
                              [&] { s.SendFrame(0xB2, {0x1B, 0x01, 0x02}); });
         },
         {"OnKavioTrackerData 1 27 1 2", "v3 OnKavioTrackerData 1 3 2 1 0 258"}},
        // Levels are out of 63; every device starts at 31.
        {Board::kAudio, "the speaker's volume", [](Sim& s, HandledWrappers&) { s.SendFrame(0xA1, {kUnknownDeviceType, 40}); },
         {"OnVolume 1 0 0.634921"}},
        // The first headset report gives all four; later ones only those with the changed bit.
        {Board::kAudio, "the headsets' volumes",
         [](Sim& s, HandledWrappers&) { s.SendFrame(0xA2, {kUnknownDeviceType, 0x80 | 50, 20, 63, 0}); },
         {"OnVolume 1 1 0.793651", "OnVolume 1 2 0.31746", "OnVolume 1 3 1", "OnVolume 1 4 0"}},
        {Board::kAudio, "one headset's volume changed",
         [](Sim& s, HandledWrappers&) { s.SendFrame(0xA2, {kUnknownDeviceType, 50, 0x80 | 10, 63, 0}); },
         {"OnVolume 1 2 0.15873"}},
        // A muted device that reports a level is muted no more.
        {Board::kAudio, "the muted speaker's volume",
         [](Sim& s, HandledWrappers& w) {
             const size_t mark = w.handlers.Mark();
             ASSERT_EQ(w.settings.ZBSDKSetMute(1, static_cast<_ZBSDK_MUTE_DEVICE>(0), true), 0);
             ASSERT_TRUE(w.handlers.HeardSince(mark, "OnMute 1 0 1", kServiceWaitMs));
             s.SendFrame(0xA1, {kUnknownDeviceType, 40});
         },
         {"OnMute 1 0 1", "OnMute 1 0 0", "OnVolume 1 0 0.634921"}},
    };
}

// Board1 on the simulator as `board` says; its rows, in order, each checked for the calls it
// brings about.
void WrappersWithService::RunReportRows(Board board)
{
    ASSERT_NO_FATAL_FAILURE(Prepare());
    zbtest::LegacyProfile legacy;
    legacy.frameMode = 3;
    legacy.baud = 0;
    legacy.statusIntervalMs = 100;
    if (board == Board::kCameraBar) {
        legacy.statusCommand = 0xA4;
        legacy.diagnostics[0x02] = 0x8B03;  // the camera controller, model 139
        legacy.displayBar = zbtest::LegacyDisplayBar();
        legacy.cameraBar = zbtest::LegacyCameraBar();
        legacy.cameraBar->serials[8] = std::string("KB-1\0BAR", 8);
        legacy.cameraBar->serials[0] = kLongCameraSerial;
    }
    const bool protocol2 = board == Board::kProtocol2 || board == Board::kAudio;
    const uint8_t deviceType = board == Board::kAudio ? kUnknownDeviceType : 0x01;
    std::unique_ptr<zbtest::CControllerSimulator> simulator =
        protocol2 ? std::make_unique<zbtest::CControllerSimulator>(zbtest::QuickStandardProtocol2Profile(deviceType),
                                                                   std::getenv("TMPDIR"))
                  : std::make_unique<zbtest::CControllerSimulator>(legacy, std::getenv("TMPDIR"));
    ASSERT_NO_FATAL_FAILURE(StartWithBoard(*simulator, protocol2));
    RecordingHandlers handlers;
    HandledWrappers wrappers(handlers);
    ASSERT_TRUE(wrappers.advanced.ZBSDKIsConnected());
    ASSERT_EQ(wrappers.main.ZBSDKSendToolChanges(static_cast<ZBSDK_TOOL_CHANGE_TYPE>(0)), 0);
    // The board's second button does "next".
    ASSERT_EQ(wrappers.settings.ZBSDKSetPenTrayButtonAction(1, 1, false, static_cast<ZBSDK_BUTTON_ACTION>(2)), 0);
    if (board == Board::kAudio) {
        // The start-up's firmware reports set the model from their device types; the pen tray's
        // checksum is the last of them, and the model set after it stays.
        ASSERT_TRUE(LoggedWithin("Device Type 0x10 - Firmware App Checksum", kServiceWaitMs)) << Log();
        ASSERT_EQ(wrappers.diag.ZBSDKSetBoardModelNumber(1, kAudioModel), 0);
        ASSERT_EQ(wrappers.settings.ZBSDKSendVolumeMuteEvents(true), 0);
    }
    // Answered once the service has taken the requests above.
    ASSERT_GE(wrappers.advanced.ZBSDKGetMyAppId(), 1);

    for (const ReportRow& row : ReportRows()) {
        if (row.board != board)
            continue;
        SCOPED_TRACE(row.report);
        const size_t mark = handlers.Mark();
        row.send(*simulator, wrappers);
        if (HasFatalFailure())
            return;
        for (const std::string& call : row.calls)
            EXPECT_TRUE(handlers.HeardSince(mark, call, kServiceWaitMs)) << call << " not among\n" << handlers.CallsSince(mark);
    }
}

}  // namespace

TEST_F(WrappersWithService, SettingsWrittenThroughTheWrappersComeBackThroughTheirQuestions)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    auto service = Start();
    ASSERT_NE(zbtest::DiscoverServicePort(kConnectTimeMs), 0) << Log();
    CZBSDK2 main(false);
    CZBSDK2BoardSettings settings(&main);
    CZBSDK2Advanced advanced(&main);
    ASSERT_TRUE(advanced.ZBSDKIsConnected());
    EXPECT_GE(advanced.ZBSDKGetMyAppId(), 1);

    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        EXPECT_EQ(settings.ZBSDKSetCalligraphicInkDefault(on), 0);
        bool ink = !on;
        EXPECT_EQ(settings.ZBSDKGetCalligraphicInkDefault(ink), 0);
        EXPECT_EQ(ink, on);
        EXPECT_EQ(settings.ZBSDKSetHardwarePopupsOn(1, on), 0);
        EXPECT_EQ(settings.ZBSDKGetHardwarePopupsOn(1), on);
    }
    EXPECT_EQ(settings.ZBSDKSetHalcyraPenAction(9, static_cast<ZBSDK_HALCYRA_PEN_ACTION>(2)), 0);
    EXPECT_EQ(static_cast<int>(settings.ZBSDKGetHalcyraPenAction(9)), 0) << "a board the service does not have";

    EXPECT_EQ(settings.ZBSDKSetPlexaBoardNameA("Room \xc3\xa9 12"), 0);
    CZBSDKStringT<wchar_t> wide;
    EXPECT_EQ(settings.ZBSDKGetPlexaBoardNameW(wide), 0);
    EXPECT_EQ(std::wstring(wide.m_pszString ? wide.m_pszString : L""), L"Room \u00e9 12");
    CZBSDKStringT<char> narrow;
    EXPECT_EQ(settings.ZBSDKGetPlexaBoardNameA(narrow), 0);
    EXPECT_STREQ(narrow, "Room \xc3\xa9 12");

    bool enabled = true, takeOver = true;
    EXPECT_EQ(settings.ZBSDKGetPlexaSettings(&enabled, &takeOver), 0);
    EXPECT_FALSE(enabled) << "nothing enabled it";
}

TEST_F(WrappersWithService, StripsToolBarAndDiagnosticsAnswerInTheShapesTheWrappersRead)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    auto service = Start();
    ASSERT_NE(zbtest::DiscoverServicePort(kConnectTimeMs), 0) << Log();
    CZBSDK2 main(false);
    CZBSDK2BoardSettings settings(&main);
    CZBSDK2Diag diag(&main);
    CZBSDK2Advanced advanced(&main);
    ASSERT_TRUE(advanced.ZBSDKIsConnected());

    // Button texts of a strip the board does not know are kept all the same (board 0 is within
    // the count of a service without boards).
    using Set = std::function<int(const char*)>;
    using Get = std::function<int(std::string&)>;
    auto wide = [](const char* text) { return std::wstring(text, text + std::char_traits<char>::length(text)); };
    auto narrowOf = [](const CZBSDKStringT<wchar_t>& text) {
        std::string out;
        for (const wchar_t* at = text.m_pszString; at && *at; ++at)
            out.push_back(static_cast<char>(*at));
        return out;
    };
    const struct {
        const char* name;
        Set set;
        Get get;
    } texts[] = {
        {"type, wide", [&](const char* t) { return settings.ZBSDKSetBoardStripButtonTypeW(0, L"MyStrip", 3, wide(t).c_str()); },
         [&](std::string& out) {
             CZBSDKStringT<wchar_t> text;
             const int result = settings.ZBSDKGetBoardStripButtonTypeW(0, L"MyStrip", 3, text);
             out = narrowOf(text);
             return result;
         }},
        {"type, narrow", [&](const char* t) { return settings.ZBSDKSetBoardStripButtonTypeA(0, "MyStrip", 4, t); },
         [&](std::string& out) {
             CZBSDKStringT<char> text;
             const int result = settings.ZBSDKGetBoardStripButtonTypeA(0, "MyStrip", 4, text);
             out = text.m_pszString ? text.m_pszString : "";
             return result;
         }},
        {"properties, wide",
         [&](const char* t) { return settings.ZBSDKSetBoardStripButtonPropertiesW(0, L"MyStrip", 3, wide(t).c_str()); },
         [&](std::string& out) {
             CZBSDKStringT<wchar_t> text;
             const int result = settings.ZBSDKGetBoardStripButtonPropertiesW(0, L"MyStrip", 3, text);
             out = narrowOf(text);
             return result;
         }},
        {"properties, narrow",
         [&](const char* t) { return settings.ZBSDKSetBoardStripButtonPropertiesA(0, "MyStrip", 4, t); },
         [&](std::string& out) {
             CZBSDKStringT<char> text;
             const int result = settings.ZBSDKGetBoardStripButtonPropertiesA(0, "MyStrip", 4, text);
             out = text.m_pszString ? text.m_pszString : "";
             return result;
         }},
    };
    for (const auto& entry : texts) {
        SCOPED_TRACE(entry.name);
        std::string before = "untouched";
        EXPECT_EQ(entry.get(before), 0);
        EXPECT_EQ(before, "") << "a button never set answers an empty text";
        EXPECT_EQ(entry.set("<button id=\"7\"/>"), 0);
        std::string after;
        EXPECT_EQ(entry.get(after), 0);
        EXPECT_EQ(after, "<button id=\"7\"/>");
    }

    // Dimensions the service cannot give answer five zeros, which the wrapper writes out.
    for (const auto& [board, strip] : {std::pair<int, const wchar_t*>{0, L"MyStrip"}, {9, L"PenTrayStrip"}}) {
        SCOPED_TRACE(board);
        int v[5] = {7, 7, 7, 7, 7};
        EXPECT_EQ(settings.ZBSDKGetBoardStripDimensionsW(board, strip, v[0], v[1], v[2], v[3], v[4]), 0);
        EXPECT_EQ(v[0] + v[1] + v[2] + v[3] + v[4], 0);
    }

    // The display tool bar of a board the service does not have reads 0.
    EXPECT_EQ(diag.ZBSDKQBarGetValue(static_cast<_ZBSDK_QBAR_GET_TYPE>(1), 9), 0);
    EXPECT_EQ(diag.ZBSDKQBarQueryPresence(9), 0);

    for (unsigned int flags : {0x21u, 0x4u}) {
        SCOPED_TRACE(flags);
        EXPECT_EQ(diag.ZBSDKSetTraceFlags(flags), 0);
        EXPECT_EQ(diag.ZBSDKGetTraceFlags(), flags);
    }
}

TEST_F(WrappersWithService, EveryFamilyAnswersWhatTheServiceHoldsForABoardOnTheLine)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    zbtest::CControllerSimulator simulator(zbtest::QuickStandardProtocol2Profile(), std::getenv("TMPDIR"));
    ASSERT_NO_FATAL_FAILURE(StartWithBoard(simulator, true));
    CZBSDK2 main(false);
    CZBSDK2Advanced advanced(&main);
    CZBSDK2BoardSettings settings(&main);
    CZBSDK2Diag diag(&main);
    ASSERT_TRUE(advanced.ZBSDKIsConnected());

    // A file name in a folder of this user, and a program the service may start.
    const std::string folder = std::getenv("TMPDIR");
    const std::string usage = folder + "/usage-\xc3\xa9.csv";
    const std::wstring usageW = std::wstring(folder.begin(), folder.end()) + L"/usage-\u00e9.csv";
    const std::string program = folder + "/room-control";
    std::ofstream(program) << "#!/bin/sh\n";
    ASSERT_EQ(chmod(program.c_str(), 0755), 0);

    auto button = [](int action) { return static_cast<ZBSDK_BUTTON_ACTION>(action); };
    auto slot = [](int tool) { return static_cast<ZBSDK_PEN_TRAY_TOOL>(tool); };
    auto intSetting = [](int setting) { return static_cast<_ZBSDK_BOARD_INT_SETTING>(setting); };
    // In order: a row that writes comes before the rows that read it back.
    const struct {
        const char* family;
        const char* call;
        std::function<std::string()> run;
        std::string answer;
    } rows[] = {
        {"tools", "SendToolChanges", [&] { return Said(main.ZBSDKSendToolChanges(static_cast<ZBSDK_TOOL_CHANGE_TYPE>(0))); }, "0"},
        {"tools", "SetBoardToolXMLW", [&] { return Said(advanced.ZBSDKSetBoardToolXMLW(1, L"<pen color=\"#FF0000\" width=\"4\"/>")); }, "0"},
        {"tools", "GetPenTrayToolType, nothing lifted",
         [&] { return Said(static_cast<int>(advanced.ZBSDKGetPenTrayToolType(1))); }, "0"},
        {"pen tray", "SetPenTrayToolXMLW", [&] { return Said(settings.ZBSDKSetPenTrayToolXMLW(1, slot(3), L"<pen width=\"7\"/>")); }, "0"},
        {"pen tray", "GetPenTrayToolXMLA",
         [&] {
             CZBSDKStringT<char> xml;
             const int result = settings.ZBSDKGetPenTrayToolXMLA(1, slot(3), xml);
             return Said(result, Text(xml));
         },
         "0 <pen width=\"7\"/>"},
        {"pen tray", "GetPenTrayToolXMLW",
         [&] {
             CZBSDKStringT<wchar_t> xml;
             const int result = settings.ZBSDKGetPenTrayToolXMLW(1, slot(3), xml);
             return Said(result, Text(xml));
         },
         "0 <pen width=\"7\"/>"},
        {"pen tray", "SetPenTrayToolXMLA, UTF-8", [&] { return Said(settings.ZBSDKSetPenTrayToolXMLA(1, slot(4), "<pen name=\"r\xc3\xb6" "d\"/>")); }, "0"},
        {"pen tray", "GetPenTrayToolXMLW, the same text wide",
         [&] {
             CZBSDKStringT<wchar_t> xml;
             const int result = settings.ZBSDKGetPenTrayToolXMLW(1, slot(4), xml);
             return Said(result, xml.m_pszString && std::wstring(xml.m_pszString) == L"<pen name=\"r\u00f6d\"/>");
         },
         "0 1"},
        {"pen tray", "SetPenTrayButtonAction", [&] { return Said(settings.ZBSDKSetPenTrayButtonAction(1, 3, false, button(2))); }, "0"},
        {"pen tray", "GetPenTrayButtonAction", [&] { return Said(static_cast<int>(settings.ZBSDKGetPenTrayButtonAction(1, 3, false))); }, "2"},
        {"pen tray", "GetPenTrayButtonAction, a board the service does not have",
         [&] { return Said(static_cast<int>(settings.ZBSDKGetPenTrayButtonAction(9, 3, false))); }, "0"},
        {"pen tray", "GetPenTrayButtonAction, no such button",
         [&] { return Said(static_cast<int>(settings.ZBSDKGetPenTrayButtonAction(1, 11, false))); }, "0"},
        {"annotations", "CreateRemoteBoard",
         [&] {
             unsigned int id = 77;
             const int result = settings.ZBSDKCreateRemoteBoard(id);
             return Said(result, id);
         },
         "0 0"},
        {"annotations", "CreateRemoteBoard, the next id",
         [&] {
             unsigned int id = 77;
             const int result = settings.ZBSDKCreateRemoteBoard(id);
             return Said(result, id);
         },
         "0 1"},
        {"annotations", "SendXMLAnnoA, nowhere to go: the service's failure comes back",
         [&] { return Said(advanced.ZBSDKSendXMLAnnoA(0, "<ink points=\"1,1,2,2\"/>")); }, "-1"},
        {"camera", "GetKavioSystemType", [&] { return Said(settings.ZBSDKGetKavioSystemType(9)); }, "4"},
        {"camera", "SetKavioSystemType", [&] { return Said(settings.ZBSDKSetKavioSystemType(1, 3)); }, "0"},
        {"camera", "GetKavioSystemType, unchanged: the camera bar's request is refused on a protocol-2 board",
         [&] { return Said(settings.ZBSDKGetKavioSystemType(1)); }, "4"},
        {"camera", "SetKavio3CameraSupportMode", [&] { return Said(settings.ZBSDKSetKavio3CameraSupportMode(1, true)); }, "0"},
        {"firmware", "GetBoardFirmwareVersion", [&] { return Said(settings.ZBSDKGetBoardFirmwareVersion(9)); }, "0"},
        {"firmware", "ZBKavioGetFwVersions", [&] { return Said(diag.ZBKavioGetFwVersions(1, static_cast<KAVIO_TARGET>(8))); }, "0"},
        {"firmware", "ZBSDKDeviceCheckUpgrade", [&] { return Said(diag.ZBSDKDeviceCheckUpgrade(1, 0)); }, "0"},
        {"calibration", "SetBoardCalibrationRectangle",
         [&] { return Said(settings.ZBSDKSetBoardCalibrationRectangle(1, 10, 20, 300, 400)); }, "0"},
        {"calibration", "GetBoardCalibrationRectangle",
         [&] {
             int r[4] = {-1, -1, -1, -1};
             const int result = settings.ZBSDKGetBoardCalibrationRectangle(1, r[0], r[1], r[2], r[3]);
             return Said(result, r[0], r[1], r[2], r[3]);
         },
         "0 10 20 300 400"},
        {"calibration", "SetOrientDisplayRowsColumns", [&] { return Said(settings.ZBSDKSetOrientDisplayRowsColumns(2, 3)); }, "0"},
        {"calibration", "GetOrientDisplayRowsColumns",
         [&] {
             int rows = 0, columns = 0;
             const int result = settings.ZBSDKGetOrientDisplayRowsColumns(rows, columns);
             return Said(result, rows, columns);
         },
         "0 2 3"},
        {"calibration", "SetBoardOrientAllow80Point", [&] { return Said(settings.ZBSDKSetBoardOrientAllow80Point(1, true)); }, "0"},
        {"calibration", "GetBoardOrientAllow80Point", [&] { return Said(settings.ZBSDKGetBoardOrientAllow80Point(1)); }, "1"},
        {"calibration", "StartFPCalibration", [&] { return Said(settings.ZBSDKStartFPCalibration(1)); }, "0"},
        {"hardware", "GetBoardIsUSB", [&] { return Said(settings.ZBSDKGetBoardIsUSB(1)); }, "0"},
        {"hardware", "GetBoardUSBProductID", [&] { return Said(settings.ZBSDKGetBoardUSBProductID(1)); }, "0"},
        {"hardware", "GetBoardSerialNumberW, none: the string is emptied",
         [&] {
             CZBSDKStringT<wchar_t> serial(Duplicate(L"old"));
             const int result = settings.ZBSDKGetBoardSerialNumberW(1, serial);
             return Said(result, Text(serial));
         },
         "0 (null)"},
        {"hardware", "GetBoardFriendlyPortNameW",
         [&] {
             CZBSDKStringT<wchar_t> name;
             const int result = settings.ZBSDKGetBoardFriendlyPortNameW(1, name);
             return Said(result, Text(name));
         },
         "0 SIMULATOR"},
        {"hardware", "GetBoardDevicePathA",
         [&] {
             CZBSDKStringT<char> path;
             const int result = settings.ZBSDKGetBoardDevicePathA(1, path);
             return Said(result, Text(path));
         },
         "0 " + simulator.LinkPath()},
        {"hardware", "GetHardwareParameter", [&] { return Said(diag.ZBSDKGetHardwareParameter(1, static_cast<_ZBSDK_HARDWARE_PARAMETER>(9))); }, "0"},
        {"hardware", "GetIntHardwareParameter",
         [&] { return Said(diag.ZBSDKGetIntHardwareParameter(1, static_cast<_ZBSDK_INT_HARDWARE_PARAMETER>(1))); }, "0"},
        {"audio", "SendVolumeMuteEvents", [&] { return Said(settings.ZBSDKSendVolumeMuteEvents(true)); }, "0"},
        {"audio", "SetVolume", [&] { return Said(settings.ZBSDKSetVolume(1, static_cast<_ZBSDK_VOLUME_DEVICE>(0), 0.5f)); }, "0"},
        {"audio", "SetMute", [&] { return Said(settings.ZBSDKSetMute(1, static_cast<_ZBSDK_MUTE_DEVICE>(0), true)); }, "0"},
        {"options", "SetTouchHoldOn", [&] { return Said(settings.ZBSDKSetTouchHoldOn(1, true)); }, "0"},
        {"options", "GetTouchHoldOn", [&] { return Said(settings.ZBSDKGetTouchHoldOn(1)); }, "1"},
        {"options", "SetPDASetting while the mobile client is off", [&] { return Said(settings.ZBSDKSetPDASetting(true)); }, "0"},
        {"options", "GetPDASetting, not written", [&] { return Said(settings.ZBSDKGetPDASetting()); }, "0"},
        {"options", "SetPlexaSettings", [&] { return Said(settings.ZBSDKSetPlexaSettings(true, false)); }, "0"},
        {"options", "SetPDASetting", [&] { return Said(settings.ZBSDKSetPDASetting(true)); }, "0"},
        {"options", "GetPDASetting", [&] { return Said(settings.ZBSDKGetPDASetting()); }, "1"},
        {"options", "SetPDASetting, off", [&] { return Said(settings.ZBSDKSetPDASetting(false)); }, "0"},
        {"options", "GetPDASetting, removed", [&] { return Said(settings.ZBSDKGetPDASetting()); }, "0"},
        {"options", "SetBoardIntSetting, stabilisation delay",
         [&] { return Said(settings.ZBSDKSetBoardIntSetting(intSetting(17), 1, 9)); }, "0"},
        {"options", "GetBoardIntSetting, stabilisation delay",
         [&] { return Said(settings.ZBSDKGetBoardIntSetting(intSetting(17), 1)); }, "9"},
        {"options", "SetBoardIntSetting, a colour above the int range",
         [&] { return Said(settings.ZBSDKSetBoardIntSetting(intSetting(37), 1, 0xFFEEDDCCu)); }, "0"},
        {"options", "GetBoardIntSetting, the colour unsigned",
         [&] { return Said(settings.ZBSDKGetBoardIntSetting(intSetting(37), 1)); }, "4293844428"},
        {"options", "GetBoardIntSetting, pen tray present",
         [&] { return Said(settings.ZBSDKGetBoardIntSetting(intSetting(41), 1)); }, "1"},
        {"options", "SetHalcyraPenAction", [&] { return Said(settings.ZBSDKSetHalcyraPenAction(1, static_cast<ZBSDK_HALCYRA_PEN_ACTION>(3))); }, "0"},
        {"options", "GetHalcyraPenAction", [&] { return Said(static_cast<int>(settings.ZBSDKGetHalcyraPenAction(1))); }, "3"},
        {"options", "GetBoardDoubleSetting, a board the service does not have answers 0",
         [&] {
             double value = 2.25;
             const int result = settings.ZBSDKGetBoardDoubleSetting(static_cast<_ZBSDK_GET_BOARD_DOUBLE_SETTING>(0), 9, value);
             return Said(result, value);
         },
         "0 0"},
        {"options", "SetBoardDoubleSetting",
         [&] { return Said(settings.ZBSDKSetBoardDoubleSetting(static_cast<_ZBSDK_SET_BOARD_DOUBLE_SETTING>(0), 1, 1.5)); }, "0"},
        {"options", "GetBoardDoubleSetting",
         [&] {
             double value = 0;
             const int result = settings.ZBSDKGetBoardDoubleSetting(static_cast<_ZBSDK_GET_BOARD_DOUBLE_SETTING>(0), 1, value);
             return Said(result, value);
         },
         "0 1.5"},
        {"options", "PenFingerMode", [&] { return Said(settings.ZBSDKPenFingerMode(1, 2)); }, "0"},
        {"options", "GetPenFingerMode", [&] { return Said(settings.ZBSDKGetPenFingerMode(1)); }, "2"},
        {"options", "SetEnableUsageMonitor", [&] { return Said(diag.ZBSDKSetEnableUsageMonitor(1)); }, "0"},
        {"options", "GetEnableUsageMonitor", [&] { return Said(diag.ZBSDKGetEnableUsageMonitor()); }, "1"},
        {"options", "SetMultiPointerMode", [&] { return Said(advanced.ZBSDKSetMultiPointerMode(1, true)); }, "0"},
        {"options", "SetUsageMonitorFileNameW", [&] { return Said(diag.ZBSDKSetUsageMonitorFileNameW(usageW.c_str())); }, "0"},
        {"options", "SetUsageMonitorFileNameA, a relative name is refused",
         [&] { return Said(diag.ZBSDKSetUsageMonitorFileNameA("usage.csv")); }, "0"},
        {"options", "GetUsageMonitorFileNameA",
         [&] {
             CZBSDKStringT<char> name;
             const int result = diag.ZBSDKGetUsageMonitorFileNameA(name);
             return Said(result, Text(name));
         },
         "0 " + usage},
        {"options", "GetUsageMonitorFileNameW",
         [&] {
             CZBSDKStringT<wchar_t> name;
             const int result = diag.ZBSDKGetUsageMonitorFileNameW(name);
             return Said(result, name.m_pszString && std::wstring(name.m_pszString) == usageW);
         },
         "0 1"},
        {"options", "GetUsageMetric", [&] {
             double value = -1;
             const int result = diag.ZBSDKGetUsageMetric(static_cast<_ZBSDK_USAGE_METRIC>(0), value);
             return Said(result, value);
         }, "0 0"},
        {"options", "SetHalcyraRoomControlBtnAppA", [&] { return Said(settings.ZBSDKSetHalcyraRoomControlBtnAppA(1, program.c_str())); }, "0"},
        {"options", "GetHalcyraRoomControlBtnAppW",
         [&] {
             CZBSDKStringT<wchar_t> path;
             const int result = settings.ZBSDKGetHalcyraRoomControlBtnAppW(1, path);
             return Said(result, Text(path));
         },
         "0 " + program},
        {"options", "SetHalcyraRoomControlBtnAppW, a command line is refused",
         [&] { return Said(settings.ZBSDKSetHalcyraRoomControlBtnAppW(1, L"control --all")); }, "0"},
        {"options", "GetHalcyraRoomControlBtnAppA, unchanged",
         [&] {
             CZBSDKStringT<char> path;
             const int result = settings.ZBSDKGetHalcyraRoomControlBtnAppA(1, path);
             return Said(result, Text(path));
         },
         "0 " + program},
        {"options", "SetMouseState", [&] { return Said(advanced.ZBSDKSetMouseState(static_cast<ZBSDK_MOUSE_STATE>(1))); }, "0"},
        {"options", "GetMouseState", [&] { return Said(static_cast<int>(advanced.ZBSDKGetMouseState())); }, "1"},
        {"options", "SetBoardIsTiledModeOn", [&] { return Said(settings.ZBSDKSetBoardIsTiledModeOn(1, true)); }, "0"},
        {"options", "GetBoardIsTiledModeOn", [&] { return Said(settings.ZBSDKGetBoardIsTiledModeOn(1)); }, "1"},
        {"options", "NewTiledModeRecord", [&] { return Said(settings.ZBSDKNewTiledModeRecord(1, 2)); }, "0"},
        {"options", "GetBoardTiledModeTileCount",
         [&] {
             int count = -1;
             const int result = settings.ZBSDKGetBoardTiledModeTileCount(1, count);
             return Said(result, count);
         },
         "0 2"},
        {"options", "GetBoardTiledModeTileRect, no such tile: unchanged",
         [&] {
             int r[4] = {-1, -1, -1, -1};
             const int result = settings.ZBSDKGetBoardTiledModeTileRect(1, 7, r[0], r[1], r[2], r[3]);
             return Said(result, r[0], r[1], r[2], r[3]);
         },
         "0 0 0 0 0"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.family) + ": " + row.call);
        EXPECT_EQ(row.run(), row.answer);
    }

    // Requests that the service turns into commands of the controller: the frame it hears.
    CZBSDK2Test test(&main);
    unsigned char raw[] = {0x0D, 0x02};
    const struct {
        const char* call;
        std::function<int()> run;
        int command;
        std::vector<uint8_t> payload;
    } commands[] = {
        {"PenFingerMode", [&] { return settings.ZBSDKPenFingerMode(1, 1); }, 0xA0, {0x01, 0x00, 0x03, 0x01}},
        {"SetToolModeSwitchThreshold", [&] { return diag.ZBSDKSetToolModeSwitchThreshold(1, 0x0123, 0x0456); }, 0x33,
         {0x03, 0x01, 0x23, 0x04, 0x56}},
        {"SendRawDataToController", [&] { return test.ZBSDKSendRawDataToController(1, 0, raw, 2); }, 0x0D, {0x02}},
    };
    for (const auto& entry : commands) {
        SCOPED_TRACE(entry.call);
        EXPECT_EQ(entry.run(), 0);
        EXPECT_TRUE(simulator.Log().WaitFor(
            [&](const std::vector<zbtest::LoggedFrame>& frames) {
                for (const zbtest::LoggedFrame& frame : frames)
                    if (frame.IsFrom(entry.command) && frame.payload == entry.payload)
                        return true;
                return false;
            },
            kServiceWaitMs))
            << simulator.Log().Text();
    }
}


namespace {

// Each kind of board with its rows of ReportRows.
class WrappersWithServiceReports : public WrappersWithService, public ::testing::WithParamInterface<Board> {};

std::string BoardName(const ::testing::TestParamInfo<Board>& info)
{
    switch (info.param) {
    case Board::kLegacy: return "Legacy";
    case Board::kProtocol2: return "Protocol2";
    case Board::kCameraBar: return "CameraBar";
    case Board::kAudio: return "Audio";
    }
    return "Unknown";
}

}  // namespace

TEST_P(WrappersWithServiceReports, ReachTheHandlersOfTheWrappers)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    RunReportRows(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Boards, WrappersWithServiceReports,
                         ::testing::Values(Board::kLegacy, Board::kProtocol2, Board::kCameraBar, Board::kAudio),
                         BoardName);

TEST_F(WrappersWithService, EveryWrapperMethodIsTakenByTheServiceWhichAnswersOnAfterIt)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    // Files the rows name relatively (a report, a firmware image) are the service's to make here.
    ASSERT_EQ(chdir(std::getenv("TMPDIR")), 0);
    zbtest::CControllerSimulator simulator(zbtest::QuickStandardProtocol2Profile(), std::getenv("TMPDIR"));
    ASSERT_NO_FATAL_FAILURE(StartWithBoard(simulator, true));
    CZBSDK2EventHandler drainer;  // the core drains its queue as events arrive
    wrappermethods::Wrappers w(true);
    w.main.SetEventHandler(&drainer);
    ASSERT_TRUE(w.advanced.ZBSDKIsConnected());
    CZBSDKInternal& core = *w.main.GetZBSDKInternal();

    wrappermethods::Scratch s;
    for (const wrappermethods::Row& row : wrappermethods::Rows()) {
        if (row.kind == wrappermethods::Local)
            continue;
        SCOPED_TRACE(row.method);
        const long long result = row.call(w, s);
        switch (row.kind) {
        case wrappermethods::Request:
        case wrappermethods::Question:  // a reply came in time
        case wrappermethods::Cached:
        case wrappermethods::Zero:
        case wrappermethods::Flush:
        case wrappermethods::Presence: EXPECT_EQ(result, 0); break;
        default: break;  // what the service holds; the family tests check the values
        }
        // The service takes a connection's messages in turn: its answer to the next question
        // shows that it took this row's request and serves on. Some requests keep it busy a while
        // (a PnP enumeration detects the board's line again before the service reads on).
        EXPECT_TRUE(zbtest::Eventually(
            [&] {
                int id = 0;
                return core.GetMyAppId(id) == 0;
            },
            2 * kServiceWaitMs));
    }
    EXPECT_TRUE(m_service->Running()) << Log();
}

TEST_F(WrappersWithService, ValueGettersGive0WhileTheServiceDoesNotAnswer)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    zbtest::CControllerSimulator simulator(zbtest::QuickStandardProtocol2Profile(), std::getenv("TMPDIR"));
    ASSERT_NO_FATAL_FAILURE(StartWithBoard(simulator, true));
    CZBSDK2 main(false);
    CZBSDK2BoardSettings settings(&main);
    CZBSDK2Diag diag(&main);
    ASSERT_EQ(settings.ZBSDKSetTouchHoldOn(1, true), 0);
    ASSERT_EQ(settings.ZBSDKPenFingerMode(1, 2), 0);
    ASSERT_EQ(diag.ZBSDKSetTraceFlags(0x21), 0);
    ASSERT_TRUE(settings.ZBSDKGetTouchHoldOn(1));
    ASSERT_EQ(settings.ZBSDKGetPenFingerMode(1), 2);
    ASSERT_EQ(diag.ZBSDKGetTraceFlags(), 0x21u);

    ASSERT_TRUE(m_service->Pause(5000));
    // Asked at once, each on a thread of its own: every one waits out the full time-out.
    auto hold = std::async(std::launch::async, [&] { return settings.ZBSDKGetTouchHoldOn(1); });
    auto mode = std::async(std::launch::async, [&] { return settings.ZBSDKGetPenFingerMode(1); });
    auto flags = std::async(std::launch::async, [&] { return diag.ZBSDKGetTraceFlags(); });
    EXPECT_FALSE(hold.get());
    EXPECT_EQ(mode.get(), 0);
    EXPECT_EQ(flags.get(), 0u);
    m_service->Signal(SIGCONT);
}

TEST_F(WrappersWithService, SharedWrappersAreOneClientOfTheServiceAPrivateOneAnother)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    m_service = Start();
    ASSERT_NO_FATAL_FAILURE(WaitUntilUp(*m_service));
    ASSERT_NE(zbtest::DiscoverServicePort(kConnectTimeMs), 0) << Log();

    // The service gives each connection its own client id.
    std::unique_ptr<CZBSDK2Advanced> alone;
    int shared = 0;
    {
        CZBSDK2 first(false), second(false);
        CZBSDK2Advanced viaFirst(&first), viaSecond(&second);
        shared = viaFirst.ZBSDKGetMyAppId();
        ASSERT_GE(shared, 1);
        EXPECT_EQ(viaSecond.ZBSDKGetMyAppId(), shared) << "one connection";
        CZBSDK2 own(true);
        CZBSDK2Advanced viaOwn(&own);
        const int ownId = viaOwn.ZBSDKGetMyAppId();
        EXPECT_GE(ownId, 1);
        EXPECT_NE(ownId, shared) << "a connection of its own";
        alone = std::make_unique<CZBSDK2Advanced>(nullptr);
    }
    // Every CZBSDK2 is gone: the wrapper that took its own reference keeps the connection.
    EXPECT_TRUE(alone->ZBSDKIsConnected());
    EXPECT_EQ(alone->ZBSDKGetMyAppId(), shared);
}
