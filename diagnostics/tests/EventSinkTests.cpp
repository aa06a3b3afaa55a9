// The SDK event sink: which callbacks reach which signal with which arguments, the active-board
// and hardware-parameter filters, and the hand-over of every service message to the GUI thread.

#include <gtest/gtest.h>

#include <QMainWindow>
#include <QThread>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "BoardOneServiceTest.h"
#include "CZBDiagBoardProperty.h"
#include "CZBDiagWorkbench.h"
#include "CZBSDK2Advanced.h"
#include "CZBSDK2AllHandlerImp.h"
#include "CZBSDK2BoardSettings.h"
#include "ControllerProfiles.h"
#include "NetNamespace.h"
#include "QtEventually.h"
#include "QtTestApplication.h"

namespace eventsinktests {

constexpr int kWaitMs = 30000;

// Every signal of the sink written down as one line, "<signal> <arguments>", with the thread
// it was emitted in.
class SignalLog {
public:
    explicit SignalLog(CZBSDK2AllHandlerImp* sink)
    {
        using S = CZBSDK2AllHandlerImp;
        Listen(sink, &S::messageReceived, "messageReceived");
        Listen(sink, &S::boardStatusChanged, "boardStatusChanged");
        Listen(sink, &S::penStatusReceived, "penStatusReceived");
        Listen(sink, &S::XYNonProjectedDownReceived, "XYNonProjectedDownReceived");
        Listen(sink, &S::XYNonProjectedMoveReceived, "XYNonProjectedMoveReceived");
        Listen(sink, &S::XYNonProjectedUpReceived, "XYNonProjectedUpReceived");
        Listen(sink, &S::XYDownRawReceived, "XYDownRawReceived");
        Listen(sink, &S::XYMoveRawReceived, "XYMoveRawReceived");
        Listen(sink, &S::XYUpRawReceived, "XYUpRawReceived");
        Listen(sink, &S::ZBSDK3CameraSupportModeReceived, "ZBSDK3CameraSupportModeReceived");
        Listen(sink, &S::KavioFwVersionsReceived, "KavioFwVersionsReceived");
        Listen(sink, &S::KavioFwChecksumsReceived, "KavioFwChecksumsReceived");
        Listen(sink, &S::FirmwareChecksumsAReceived, "FirmwareChecksumsAReceived");
        Listen(sink, &S::KavioCamSerialNumsAReceived, "KavioCamSerialNumsAReceived");
        Listen(sink, &S::DeviceHardwareVersionAReceived, "DeviceHardwareVersionAReceived");
        Listen(sink, &S::QBarFwVersionsReceived, "QBarFwVersionsReceived");
        Listen(sink, &S::QBarFwChecksumsReceived, "QBarFwChecksumsReceived");
        Listen(sink, &S::RowDelayReceived, "RowDelayReceived");
        Listen(sink, &S::FrameDelayReceived, "FrameDelayReceived");
        Listen(sink, &S::StartColReceived, "StartColReceived");
        Listen(sink, &S::StartRowReceived, "StartRowReceived");
        Listen(sink, &S::AtodGainReceived, "AtodGainReceived");
        Listen(sink, &S::RowIntegrationReceived, "RowIntegrationReceived");
        Listen(sink, &S::RawDataFromControllerReceived, "RawDataFromControllerReceived");
        Listen(sink, &S::BoardTestMsgReceived, "BoardTestMsgReceived");
        Listen(sink, &S::GetHardwareParameterReceived, "GetHardwareParameterReceived");
        Listen(sink, &S::BoardCapabilitiesReceived, "BoardCapabilitiesReceived");
        Listen(sink, &S::BoardProximityStateReceived, "BoardProximityStateReceived");
    }

    struct Entry {
        std::string line;
        QThread* thread;
    };

    std::vector<Entry> Take()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        std::vector<Entry> taken;
        taken.swap(m_entries);
        return taken;
    }
    // The lines other than messageReceived, which comes with every message.
    std::vector<std::string> TakeEventLines()
    {
        std::vector<std::string> lines;
        for (const Entry& entry : Take())
            if (entry.line != "messageReceived")
                lines.push_back(entry.line);
        return lines;
    }

private:
    static std::string Text(int value) { return std::to_string(value); }
    static std::string Text(unsigned char value) { return "b" + std::to_string(value); }
    static std::string Text(unsigned long value) { return "ul" + std::to_string(value); }
    static std::string Text(bool value) { return value ? "true" : "false"; }
    static std::string Text(double value) { return "d" + std::to_string(value); }
    static std::string Text(const char* text) { return text ? "'" + std::string(text) + "'" : "null"; }
    static std::string Text(char* text) { return Text(static_cast<const char*>(text)); }
    static std::string Text(unsigned char* bytes) { return bytes ? "bytes" + std::to_string(bytes[0]) : "nobytes"; }
    template <typename Enum, typename = std::enable_if_t<std::is_enum<Enum>::value>>
    static std::string Text(Enum value)
    {
        return "e" + std::to_string(static_cast<int>(value));
    }

    template <typename... Args>
    void Listen(CZBSDK2AllHandlerImp* sink, void (CZBSDK2AllHandlerImp::*signal)(Args...), const char* name)
    {
        QObject::connect(
            sink, signal, sink,
            [this, name](Args... args) {
                std::string line = name;
                for (const std::string& text : {std::string(), Text(args)...})
                    if (!text.empty())
                        line += " " + text;
                std::lock_guard<std::mutex> lock(m_lock);
                m_entries.push_back({line, QThread::currentThread()});
            },
            Qt::DirectConnection);
    }

    std::mutex m_lock;  // guards m_entries: messageReceived comes from the SDK's thread
    std::vector<Entry> m_entries;
};

CZBSDK2AllHandlerImp* SinkOf(CZBDiagWorkbench& workbench)
{
    return qobject_cast<CZBSDK2AllHandlerImp*>(workbench.ZBSDK2HandlerImp());
}

// A workbench without a service; its sink and what its signals say.
class EventSinkTest : public ::testing::Test {
protected:
    void SetUp() override { m_application = std::make_unique<QtTestApplication>("minimal", "zbdiagnostics_tests"); }
    void TearDown() override
    {
        // The workbench first: until its SDK objects are gone their thread may still write to the log.
        m_workbench.reset();
        m_log.reset();
        m_window.reset();
        m_application.reset();
    }
    void Build()
    {
        m_window = std::make_unique<QMainWindow>();
        m_workbench = std::make_unique<CZBDiagWorkbench>(m_window.get());
        m_sink = SinkOf(*m_workbench);
        ASSERT_NE(nullptr, m_sink);
        m_log = std::make_unique<SignalLog>(m_sink);
    }

    std::unique_ptr<QtTestApplication> m_application;
    std::unique_ptr<QMainWindow> m_window;
    std::unique_ptr<CZBDiagWorkbench> m_workbench;
    CZBSDK2AllHandlerImp* m_sink = nullptr;
    std::unique_ptr<SignalLog> m_log;
};

TEST_F(EventSinkTest, EveryCallbackReachesItsSignalAsTheFiltersSay)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Build());
    constexpr int kActive = 2;
    constexpr int kOther = 3;
    m_workbench->setActiveBoardNumber(kActive);
    char serial[] = "SN-0042";
    char checksum[] = "ABCD";
    unsigned char raw[] = {0xA6, 0x35};
    using Fire = std::function<void(CZBSDK2AllHandlerImp&)>;
    const KAVIO_TARGET camera1 = KAVIO_CAMERA_1;
    const struct {
        const char* label;
        Fire fire;
        const char* expected;  // "" when nothing is emitted
    } rows[] = {
        // Tools and contacts: every board.
        {"no tool", [](auto& s) { s.OnNoTool(0x0103); }, "penStatusReceived 259 e0"},
        {"eraser", [](auto& s) { s.OnEraser(0x0203); }, "penStatusReceived 515 e1"},
        {"pen", [](auto& s) { s.OnPen(0x0303); }, "penStatusReceived 771 e2"},
        {"non-projected down", [](auto& s) { s.OnXYNonProjectedDown(10, 20, 0, 0x0103); },
         "XYNonProjectedDownReceived 10 20 0 259"},
        {"non-projected move", [](auto& s) { s.OnXYNonProjectedMove(11, 21, 1, 0x0105); },
         "XYNonProjectedMoveReceived 11 21 1 261"},
        {"non-projected up", [](auto& s) { s.OnXYNonProjectedUp(12, 22, 2, 0x0107); },
         "XYNonProjectedUpReceived 12 22 2 263"},
        {"raw down", [](auto& s) { s.OnXYDownRaw(1, 2, 3, 0x0203); }, "XYDownRawReceived 1 2 3 515"},
        {"raw move", [](auto& s) { s.OnXYMoveRaw(4, 5, 6, 0x0209); }, "XYMoveRawReceived 4 5 6 521"},
        {"raw up", [](auto& s) { s.OnXYUpRaw(7, 8, 9, 0x0201); }, "XYUpRawReceived 7 8 9 513"},
        {"board status", [](auto& s) { s.OnZBSDKBoardStatusChange(); }, "boardStatusChanged"},
        {"capabilities, other board", [](auto& s) { s.OnBoardCapabilities(kOther, ZBSDK_BC_PROXIMITY, 1); },
         "BoardCapabilitiesReceived 3 e3 1"},
        {"proximity, other board", [](auto& s) { s.OnProximityStateChange(kOther, ZBSDK_PROXIMITY_STATE(2)); },
         "BoardProximityStateReceived 3 e2"},
        {"test message", [](auto& s) { s.OnBoardTestMsg(38, 4); }, "BoardTestMsgReceived 38 4"},
        // The active board only, its number dropped.
        {"camera support", [](auto& s) { s.OnZBSDK3CameraSupportMode(kActive, true); },
         "ZBSDK3CameraSupportModeReceived true"},
        {"camera support, other", [](auto& s) { s.OnZBSDK3CameraSupportMode(kOther, true); }, ""},
        {"versions", [&](auto& s) { s.OnKavioFwVersions(kActive, camera1, 5, 3, 14); },
         "KavioFwVersionsReceived 1 b5 3 14"},
        {"versions, other", [&](auto& s) { s.OnKavioFwVersions(kOther, camera1, 5, 3, 14); }, ""},
        {"checksums", [&](auto& s) { s.OnKavioFwChecksums(kActive, camera1, 6, 0xDEADBEEFul); },
         "KavioFwChecksumsReceived 1 b6 ul3735928559"},
        {"checksums, other", [&](auto& s) { s.OnKavioFwChecksums(kOther, camera1, 6, 1ul); }, ""},
        {"checksum text", [&](auto& s) { s.OnFirmwareChecksumsA(kActive, camera1, 7, checksum); },
         "FirmwareChecksumsAReceived 1 b7 'ABCD'"},
        {"checksum text, other", [&](auto& s) { s.OnFirmwareChecksumsA(kOther, camera1, 7, checksum); }, ""},
        {"serial", [&](auto& s) { s.OnKavioCamSerialNumsA(kActive, camera1, serial, 7); },
         "KavioCamSerialNumsAReceived 1 'SN-0042' 7"},
        {"serial, other", [&](auto& s) { s.OnKavioCamSerialNumsA(kOther, camera1, serial, 7); }, ""},
        {"hardware version", [&](auto& s) { s.OnDeviceHardwareVersionWithBoardA(kActive, camera1, "HW 2.1"); },
         "DeviceHardwareVersionAReceived 1 'HW 2.1'"},
        {"hardware version, other", [&](auto& s) { s.OnDeviceHardwareVersionWithBoardA(kOther, camera1, "x"); },
         ""},
        {"tool bar versions", [](auto& s) { s.OnQBarFwVersions(kActive, 2, 1, 9); }, "QBarFwVersionsReceived b2 1 9"},
        {"tool bar versions, other", [](auto& s) { s.OnQBarFwVersions(kOther, 2, 1, 9); }, ""},
        {"tool bar checksums", [](auto& s) { s.OnQBarFwChecksums(kActive, 3, 77ul); },
         "QBarFwChecksumsReceived b3 ul77"},
        {"tool bar checksums, other", [](auto& s) { s.OnQBarFwChecksums(kOther, 3, 77ul); }, ""},
        {"row delay", [](auto& s) { s.OnRow_Delay(kActive, 1, 40); }, "RowDelayReceived 1 40"},
        {"row delay, other", [](auto& s) { s.OnRow_Delay(kOther, 1, 40); }, ""},
        {"frame delay", [](auto& s) { s.OnFrame_Delay(kActive, 0, 41); }, "FrameDelayReceived 0 41"},
        {"frame delay, other", [](auto& s) { s.OnFrame_Delay(kOther, 0, 41); }, ""},
        {"start column", [](auto& s) { s.OnStart_Col(kActive, 2, 42); }, "StartColReceived 2 42"},
        {"start column, other", [](auto& s) { s.OnStart_Col(kOther, 2, 42); }, ""},
        {"start row", [](auto& s) { s.OnStart_Row(kActive, 3, 43); }, "StartRowReceived 3 43"},
        {"start row, other", [](auto& s) { s.OnStart_Row(kOther, 3, 43); }, ""},
        {"gain", [](auto& s) { s.OnAtod_Gain(kActive, 200, 17, 250); }, "AtodGainReceived 200 b17 b250"},
        {"gain, other", [](auto& s) { s.OnAtod_Gain(kOther, 200, 17, 250); }, ""},
        {"integration", [](auto& s) { s.OnRow_Integration(kActive, 1, 44); }, "RowIntegrationReceived 1 44"},
        {"integration, other", [](auto& s) { s.OnRow_Integration(kOther, 1, 44); }, ""},
        {"raw data", [&](auto& s) { s.OnRawDataFromController(kActive, 0xA6, raw, 2); },
         "RawDataFromControllerReceived 166 bytes166 2"},
        {"raw data, other", [&](auto& s) { s.OnRawDataFromController(kOther, 0xA6, raw, 2); }, ""},
        {"raw data, none", [](auto& s) { s.OnRawDataFromController(kActive, 0x35, nullptr, 0); },
         "RawDataFromControllerReceived 53 nobytes 0"},
        // Hardware parameters: the active board and the three parameters only, the board kept.
        {"lower threshold", [](auto& s) { s.OnGetHardwareParameter(kActive, _ZBSDK_HARDWARE_PARAMETER(18), 1.5); },
         "GetHardwareParameterReceived 2 e18 d1.500000"},
        {"upper threshold", [](auto& s) { s.OnGetHardwareParameter(kActive, _ZBSDK_HARDWARE_PARAMETER(19), 2.5); },
         "GetHardwareParameterReceived 2 e19 d2.500000"},
        {"filter", [](auto& s) { s.OnGetHardwareParameter(kActive, _ZBSDK_HARDWARE_PARAMETER(32), 3.0); },
         "GetHardwareParameterReceived 2 e32 d3.000000"},
        {"parameter 20", [](auto& s) { s.OnGetHardwareParameter(kActive, _ZBSDK_HARDWARE_PARAMETER(20), 4.0); }, ""},
        {"parameter 17", [](auto& s) { s.OnGetHardwareParameter(kActive, _ZBSDK_HARDWARE_PARAMETER(17), 4.0); }, ""},
        {"parameter 18, other", [](auto& s) { s.OnGetHardwareParameter(kOther, _ZBSDK_HARDWARE_PARAMETER(18), 1.0); },
         ""},
        // Callbacks the sink does not take keep the library's empty default.
        {"hover", [](auto& s) { s.CZBSDK2EventHandler::OnXYHover(1, 2, 3, 4); }, ""},
        {"rectangle tool", [](auto& s) { s.OnRectangle(0x0101); }, ""},
        {"battery", [](auto& s) { s.OnUpdateBatteryStatus(kActive, 50); }, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        row.fire(*m_sink);
        const std::vector<std::string> expected =
            *row.expected ? std::vector<std::string>{row.expected} : std::vector<std::string>{};
        EXPECT_EQ(expected, m_log->TakeEventLines());
    }
}

TEST_F(EventSinkTest, TheActiveBoardIsAskedWhenTheCallbackRuns)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Build());
    // No board chosen yet: board 0 is the active one.
    m_sink->OnRow_Delay(1, 0, 5);
    EXPECT_TRUE(m_log->TakeEventLines().empty());
    m_workbench->setActiveBoardNumber(1);
    m_sink->OnRow_Delay(1, 0, 5);
    EXPECT_EQ(std::vector<std::string>{"RowDelayReceived 0 5"}, m_log->TakeEventLines());
    // A reply that arrives after the user chose another board is dropped.
    m_workbench->setActiveBoardNumber(4);
    m_sink->OnRow_Delay(1, 0, 5);
    EXPECT_TRUE(m_log->TakeEventLines().empty());
}

TEST_F(EventSinkTest, ReceivedMessagesStayQueuedAndReachTheWorkbenchLater)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Build());
    EXPECT_TRUE(m_sink->OnMessageReceived());
    const std::vector<SignalLog::Entry> entries = m_log->Take();
    ASSERT_EQ(1u, entries.size());
    EXPECT_EQ("messageReceived", entries[0].line);
    // The status change reaches the workbench only once the GUI thread's events run.
    QObject::connect(m_workbench.get(), &CZBDiagWorkbench::boardListChanged, [] {});
    bool listed = false;
    QObject::connect(m_workbench.get(), &CZBDiagWorkbench::boardListChanged, [&] { listed = true; });
    m_sink->OnZBSDKBoardStatusChange();
    EXPECT_FALSE(listed) << "delivered at once";
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return listed; }, kWaitMs))
        << "the workbench's update empties the list of a workbench without service";
}

// The real service with one simulated board: its events reach the sink through the SDK's queue.
class EventSinkServiceTest : public zbtest::BoardOneServiceTest {
protected:
    void TearDown() override
    {
        // The workbench first: until its SDK objects are gone their thread may still write to the log.
        m_workbench.reset();
        m_log.reset();
        m_window.reset();
        m_application.reset();
        StopBoardOne();
    }

    std::unique_ptr<QtTestApplication> m_application;
    std::unique_ptr<QMainWindow> m_window;
    std::unique_ptr<CZBDiagWorkbench> m_workbench;
    std::unique_ptr<SignalLog> m_log;
};

TEST_F(EventSinkServiceTest, OnlyTheArrivalRunsOutsideTheGuiThread)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(120000);
    ASSERT_NO_FATAL_FAILURE(StartBoardOne(zbtest::QuickStandardProtocol2Profile()));
    m_application = std::make_unique<QtTestApplication>("minimal", "zbdiagnostics_tests");
    m_window = std::make_unique<QMainWindow>();
    m_workbench = std::make_unique<CZBDiagWorkbench>(m_window.get());
    CZBSDK2AllHandlerImp* sink = SinkOf(*m_workbench);
    ASSERT_NE(nullptr, sink);
    m_log = std::make_unique<SignalLog>(sink);
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return m_workbench->presentBoardCount() == 1; }, kWaitMs))
        << Log();

    std::vector<SignalLog::Entry> seen;
    const auto seenLine = [&](const std::string& prefix) {
        for (const auto& entry : m_log->Take())
            seen.push_back(entry);
        for (const auto& entry : seen)
            if (entry.line.rfind(prefix, 0) == 0)
                return true;
        return false;
    };
    // The service answers a capability question with an event, and a status change with its list.
    ASSERT_EQ(0, m_workbench->ZBSDK2Advanced()->ZBSDKGetBoardCapabilities(1, ZBSDK_BC_DUAL_TOUCH));
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return seenLine("BoardCapabilitiesReceived 1 e0"); }, kWaitMs))
        << Log();
    ASSERT_EQ(0, m_workbench->ZBSDK2BoardSettings()->ZBSDKSetBoardStatus(1, ZB_BOARD_STATUS(8)));
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return m_workbench->presentBoardCount() == 0; }, kWaitMs))
        << Log();
    seenLine("");

    QThread* gui = QThread::currentThread();
    int arrivals = 0;
    int statusChanges = 0;
    for (const auto& entry : seen) {
        if (entry.line == "messageReceived") {
            ++arrivals;
            EXPECT_NE(gui, entry.thread) << "a message arrives in the SDK's receiving thread";
        } else {
            statusChanges += entry.line == "boardStatusChanged";
            EXPECT_EQ(gui, entry.thread) << entry.line;
        }
    }
    EXPECT_GE(arrivals, 2);
    EXPECT_GE(statusChanges, 1);
}

}  // namespace eventsinktests
