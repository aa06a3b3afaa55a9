// The request families of the client core against the stand-in service: the exact bytes of the
// requests with conversions, the named values as their numbers on the wire, narrow texts that do
// not convert, questions without an answer, the replay of kept requests after a restart, and which
// core a wrapper is bound to.

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

#include "CZBSDK2.h"
#include "CZBSDK2Advanced.h"
#include "CToolMessage.h"
#include "CZBSDK2Diag.h"
#include "CZBSDK2Test.h"
#include "CZBSDK2BoardSettings.h"
#include "ClientTestSupport.h"
#include "Eventually.h"
#include "NetNamespace.h"
#include "RecordingSdkServer.h"
#include "WireFrame.h"

using namespace sdkclienttest;

namespace {

constexpr int kFamilyWaitMs = 20000;
const char kNotUtf8[] = "\xff\xfe";

// A request made, and the one request's bytes that it must send.
struct RequestCase {
    const char* name;
    std::function<int()> call;
    std::string bytes;
};

class FamilyRequests : public ::testing::Test {
protected:
    // Inside the namespace: a core connected to the stand-in, which serves board 1.
    void Prepare()
    {
        tagZBSDK_BOARD_SETTINGS board;
        board.boardNumber = 1;
        ASSERT_NO_FATAL_FAILURE(StartStandInAndConnectDrained(server, core, drainer, {board}));
        server->ClearRequests();
    }
    // The bytes of the requests once `count` have arrived (the board-list question included).
    std::vector<std::string> Raw(size_t count)
    {
        zbtest::Eventually([&] { return server->RawRequests().size() >= count; }, kFamilyWaitMs);
        return server->RawRequests();
    }
    template <size_t N>
    void ExpectEachSendsAlone(const RequestCase (&cases)[N])
    {
        for (const RequestCase& c : cases) {
            SCOPED_TRACE(c.name);
            server->ClearRequests();
            EXPECT_EQ(c.call(), 0);
            const std::vector<std::string> raw = Raw(1);
            ASSERT_EQ(raw.size(), 1u);
            EXPECT_EQ(raw[0], c.bytes);
        }
    }
    std::vector<int> Ids(size_t count)
    {
        std::vector<int> ids;
        for (const std::string& bytes : Raw(count))
            ids.push_back(RequestIdOf(bytes));
        return ids;
    }

    DrainingHandler drainer;
    std::unique_ptr<RecordingSdkServer> server;
    std::unique_ptr<CZBSDKInternal> core;
};

}  // namespace

TEST_F(FamilyRequests, RequestsCarryTheirConvertedArgumentsAsTheWireHasThem)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(60000);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    const _ZBSDK_FPOINT points[15] = {{1.5f, 2.5f}};
    const _ZBSDK_SENSOR_COLUMNS columns[1] = {{3.5f, 4.5f}};
    const auto floats = [](int id, std::initializer_list<float> values, int zeros) {
        Frame frame(id);
        frame.I32(static_cast<int>(values.size()) + zeros);
        for (float v : values)
            frame.F32(v);
        for (int i = 0; i < zeros; ++i)
            frame.F32(0);
        return frame.Bytes();
    };
    const RequestCase cases[] = {
        {"raw command bytes cut to 8 bits", [&] { return core->KavioSendRawCmd(1, 0x1FF, 2, 3, 4); },
         Frame(78).I32(1).I32(255).I32(2).I32(3).I32(4).Bytes()},
        {"floating tools only", [&] { return core->SendToolXMLExW(0, L"<pen />"); },
         Frame(25).I32(-1).Text("<pen />").Bytes()},
        {"the current board", [&] { return core->SendToolXMLW(0, L"<pen />"); },
         Frame(25).I32(0).Text("<pen />").Bytes()},
        {"a narrow tool", [&] { return core->SendToolXMLExA(2, "<pen />"); }, Frame(25).I32(2).Text("<pen />").Bytes()},
        {"calibration points 5 x 3", [&] { return core->SetBoardBellagonCalibrationPoints(1, 5, 3, points); },
         floats(290, {1, 5, 3, 1.5f, 2.5f}, 28)},
        {"calibration points of width 0", [&] { return core->SetBoardBellagonCalibrationPoints(1, 0, 3, points); },
         floats(290, {1, 0, 3}, 0)},
        {"registration vector of width 0",
         [&] { return core->SetBoardBellagonCameraRegistrationVector(1, 0, 0, 7, columns); },
         floats(289, {1, 0, 0, 7}, 0)},
        {"registration vector 1 x 1",
         [&] { return core->SetBoardBellagonCameraRegistrationVector(2, 1, 1, 1, columns); },
         floats(289, {2, 1, 1, 1, 3.5f, 4.5f}, 0)},
        {"strip button properties", [&] { return core->SetBoardStripButtonPropertiesA(1, "DisplayStrip", 2, "<p/>"); },
         Frame(253).List({U32Item(1), TextItem("DisplayStrip", kWide), U32Item(2), TextItem("<p/>", kWide)}).Bytes()},
        {"pen tray button action",
         [&] { return core->SetPenTrayButtonAction(1, 2, true, static_cast<ZBSDK_BUTTON_ACTION>(9)); },
         Frame(151).I32(1).I32(2).I32(1).I32(9).Bytes()},
        {"mute", [&] { return core->SetMute(3, static_cast<ZBSDK_MUTE_DEVICE>(1), true); },
         Frame(335).I32(3).I32(1).I32(1).Bytes()},
        {"volume", [&] { return core->SetVolume(3, static_cast<ZBSDK_VOLUME_DEVICE>(2), 0.25f); },
         Frame(334).List({U32Item(3), U32Item(2), F32Item(0.25f)}).Bytes()},
        {"hardware parameter",
         [&] { return core->SetHardwareParameter(1, static_cast<ZBSDK_WRITABLE_HARDWARE_PARAMETER>(0), 0.5); },
         Frame(281).List({U32Item(1), U32Item(0), F64Item(0.5)}).Bytes()},
        {"firmware flash",
         [&] {
             return core->KavioFWFlashA(1, static_cast<KAVIO_TARGET>(2), static_cast<KAVIO_FW_SECTOR>(3), true, "/f");
         },
         Frame(60).I32(1).I32(2).I32(3).U8(1).Text("/f").Bytes()},
        {"a tool of the program's own",
         [&] {
             tagZBSDK_TOOL tool;
             tool.boardNumber = 2;
             tool.toolType = 1;
             tool.colour = 0xFF;
             tool.opacity = 0.5f;
             tool.fillColour = 0x10;
             tool.fillOpacity = 0.25f;
             tool.width = 6;
             core->SendTool(&tool);
             core->SendTool(nullptr);  // nothing
             return 0;
         },
         Frame(11).I32(2).I32(1).U32(0xFF).F32(0.5f).U32(0x10).F32(0.25f).I32(6).Bytes()},
        {"room control program", [&] { return core->SetHalcyraRoomControlBtnAppA(4, "/bin/x"); },
         Frame(178).I32(4).Text("/bin/x").Bytes()},
    };
    ExpectEachSendsAlone(cases);
}

TEST_F(FamilyRequests, NamedValuesGoOutAsTheNumbersTheServiceKnows)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(60000);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    CZBSDKWnd window(0x100);
    core->AttachHWND(window, false);
    Raw(2);  // the board-list question, then the window
    const RequestCase cases[] = {
        {"mouse state", [&] { return core->SetMouseState(ZBSDK_MOUSE_STATE_SHIFT); }, Frame(96).I32(5).Bytes()},
        {"mouse events", [&] { return core->SendMouseEvents(window, ZB_MEF_ALWAYS_2, -1); },
         Frame(21).I32(0x100).I32(3).I32(-1).Bytes()},
        {"gestures", [&] { return core->SendGestures(window, ZB_GEF_SEND_NONE, -1); },
         Frame(295).I32(0x100).I32(4).I32(-1).Bytes()},
        {"capture", [&] { return core->CaptureContacts(1, ZB_CF_CAPTURE_FINGER, 7); },
         Frame(297).I32(1).I32(2).U32(7).Bytes()},
        {"tool changes", [&] { return core->SendToolChanges(ZB_TCT_XML_AND_AFTER_FLOATING_TOOLS); },
         Frame(27).I32(2).Bytes()},
        {"button action", [&] { return core->SetPenTrayButtonAction(1, 0, false, ZBSDK_BA_SCREEN_CAPTURE); },
         Frame(151).I32(1).I32(0).I32(0).I32(11).Bytes()},
        {"mute", [&] { return core->SetMute(1, ZBSDK_MUTE_HEADSET_4, false); },
         Frame(335).I32(1).I32(4).I32(0).Bytes()},
        {"volume", [&] { return core->SetVolume(1, ZBSDK_VOLUME_HEADSET_3, 0.5f); },
         Frame(334).List({U32Item(1), U32Item(3), F32Item(0.5f)}).Bytes()},
        {"projector", [&] { return core->SetProjectorState(1, ZBSDK_PROJECTOR_FIRST_BLINKING); },
         Frame(280).I32(1).I32(3).Bytes()},
        {"application setting", [&] { return core->SetApplicationSetting(ZBSDK_APP_SETTING_WINDOW_EVENTS, 1); },
         Frame(329).I32(1).I32(1).Bytes()},
        {"usage monitor", [&] { return core->SendUsageMonitorCommand(ZBSDK_USAGE_MONITOR_CLEAR); },
         Frame(252).I32(1).Bytes()},
        {"int setting", [&] { return core->SetBoardIntSetting(ZBSDK_BIS_ENABLE_4_TOUCH_MODE, -1, 1); },
         Frame(229).I32(60).I32(-1).U32(1).Bytes()},
        {"double setting", [&] { return core->SetBoardDoubleSetting(ZBSDK_SBDS_BELLAGON_ASPECT_RATIO, 1, 1.25); },
         Frame(288).List({U32Item(0), U32Item(1), F64Item(1.25)}).Bytes()},
        {"tool bar setting", [&] { return core->QBarSetValue(ZBSDK_QBAR_SET_FAN_OFF_TIMER, 1, 30); },
         Frame(238).I32(6).I32(1).I32(30).Bytes()},
        {"tool bar query", [&] { return core->QBarQueryValue(ZBSDK_QBAR_QUERY_XPORT20_MODULE, 1); },
         Frame(237).I32(11).I32(1).Bytes()},
        {"capability", [&] { return core->GetBoardCapabilities(1, ZBSDK_BC_PROXIMITY); },
         Frame(301).I32(1).I32(3).Bytes()},
        {"firmware flash", [&] { return core->KavioFWFlashA(1, KAVIO_MASTER, KAVIO_FW_APPLICATION, false, "/f"); },
         Frame(60).I32(1).I32(8).I32(2).U8(0).Text("/f").Bytes()},
    };
    ExpectEachSendsAlone(cases);
}

TEST_F(FamilyRequests, NarrowTextsThatDoNotConvertAnswerMinus1AndSendNothing)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(60000);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    CZBSDKStringT<char> text;
    int v = 0;
    const std::vector<std::function<int()>> calls = {
        [&] { return core->SendToolXMLA(1, kNotUtf8); },
        [&] { return core->SendToolXMLExA(1, kNotUtf8); },
        [&] { return core->SetPenTrayToolXMLA(1, static_cast<ZBSDK_PEN_TRAY_TOOL>(1), kNotUtf8); },
        [&] { return core->SetBoardStripDimensionsA(1, kNotUtf8, 1, 2, 3, 4, 5); },
        [&] { return core->SetBoardStripButtonTypeA(1, "PenTrayStrip", 1, kNotUtf8); },
        [&] { return core->SetBoardStripButtonPropertiesA(1, kNotUtf8, 1, "<p/>"); },
        [&] { return core->GetBoardStripDimensionsA(1, kNotUtf8, v, v, v, v, v); },
        [&] { return core->GetBoardStripButtonTypeA(1, kNotUtf8, 1, text); },
        [&] { return core->GetBoardStripButtonPropertiesA(1, kNotUtf8, 1, text); },
        [&] {
            return core->KavioFWFlashA(1, static_cast<KAVIO_TARGET>(0), static_cast<KAVIO_FW_SECTOR>(0), false,
                                       kNotUtf8);
        },
        [&] { return core->SetPlexaBoardNameA(kNotUtf8); },
        [&] { return core->SetHalcyraRoomControlBtnAppA(1, kNotUtf8); },
        [&] { return core->PrepareReportFileA(kNotUtf8); },
        [&] { return core->SetUsageMonitorFileNameA(kNotUtf8); },
    };
    for (size_t i = 0; i < calls.size(); ++i)
        EXPECT_EQ(calls[i](), CZBSDKInternal::RESULT_BAD_ARGUMENT) << "call " << i;
    EXPECT_EQ(core->SendXMLAnnoA(1, kNotUtf8), 0);
    EXPECT_EQ(core->SetPenTrayToolXMLA(1, static_cast<ZBSDK_PEN_TRAY_TOOL>(1), nullptr), -6);
    EXPECT_EQ(core->SetPenTrayToolXMLW(1, static_cast<ZBSDK_PEN_TRAY_TOOL>(1), nullptr), -6);
    // A request sent after them is the first to arrive.
    core->ClearLogFile();
    EXPECT_EQ(Ids(1), std::vector<int>{241});
}

TEST_F(FamilyRequests, QuestionsWithoutAnAnswerKeepTheirPresetsAndValueMethodsAnswer0)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(60000);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    CZBSDK2 main(false);  // the shared core: a connection of its own to the stand-in
    CZBSDK2Diag diag(&main);
    // Asked at once, each on its own thread: every one waits out the full time-out.
    auto qbar = std::async(std::launch::async, [&] {
        int value = 42;
        const int result = core->QBarGetValue(static_cast<_ZBSDK_QBAR_GET_TYPE>(1), 1, value);
        return std::make_pair(result, value);
    });
    auto trace = std::async(std::launch::async, [&] {
        unsigned int flags = 9;
        const int result = core->GetTraceFlags(flags);
        return std::make_pair(result, static_cast<int>(flags));
    });
    auto plexa = std::async(std::launch::async, [&] {
        bool enabled = true, takeOver = false;
        const int result = core->GetPlexaSettings(&enabled, &takeOver);
        return std::make_pair(result, (enabled ? 1 : 0) + (takeOver ? 2 : 0));
    });
    auto action = std::async(std::launch::async, [&] {
        ZBSDK_BUTTON_ACTION value = static_cast<ZBSDK_BUTTON_ACTION>(5);
        const int result = core->GetPenTrayButtonAction(1, 1, false, value);
        return std::make_pair(result, static_cast<int>(value));
    });
    auto wrapped =
        std::async(std::launch::async, [&] { return diag.ZBSDKQBarGetValue(static_cast<_ZBSDK_QBAR_GET_TYPE>(1), 1); });
    auto annotation = std::async(std::launch::async, [&] { return core->SendXMLAnnoW(1, L"<a/>"); });
    auto strip = std::async(std::launch::async, [&] {
        int v[5] = {1, 2, 3, 4, 5};
        const int result = core->GetBoardStripDimensionsW(1, L"PenTrayStrip", v[0], v[1], v[2], v[3], v[4]);
        return std::make_pair(result, v[0] + v[1] + v[2] + v[3] + v[4]);
    });
    EXPECT_EQ(qbar.get(), std::make_pair(CZBSDKInternal::RESULT_NO_REPLY, 42));
    EXPECT_EQ(trace.get(), std::make_pair(CZBSDKInternal::RESULT_NO_REPLY, 1));
    EXPECT_EQ(plexa.get(), std::make_pair(CZBSDKInternal::RESULT_NO_REPLY, 2)) << "enabled false, take-over true";
    EXPECT_EQ(action.get(), std::make_pair(CZBSDKInternal::RESULT_NO_REPLY, 0));
    EXPECT_EQ(wrapped.get(), 0);
    EXPECT_EQ(annotation.get(), 0);
    EXPECT_EQ(strip.get(), std::make_pair(CZBSDKInternal::RESULT_NO_REPLY, 15)) << "the five values untouched";
}

TEST_F(FamilyRequests, AfterARestartTheKeptRequestsAreSentAgainInTheirPlaces)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(60000);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    CZBSDKWnd window(0x100);
    core->SetApplicationSetting(static_cast<ZBSDK_APP_SETTING>(2), 1);
    core->SetApplicationSetting(static_cast<ZBSDK_APP_SETTING>(0), 5);
    core->SetApplicationSetting(static_cast<ZBSDK_APP_SETTING>(7), 9);  // not kept
    core->SendToolChanges(static_cast<ZBSDK_TOOL_CHANGE_TYPE>(1));
    core->SendVolumeMuteEvents(true);
    core->SendMultiPointContacts(true);
    core->SetMarkerApp(true);
    core->AttachHWND(window, true);
    core->SendGestures(window, 3, -1);
    core->SendMouseEvents(window, 1, 2);
    core->AttachProcess(4242, false);
    core->SendRegisterDataMonitor();
    ASSERT_TRUE(zbtest::Eventually(
        [&] {
            const std::vector<std::string> raw = server->RawRequests();
            return !raw.empty() && RequestIdOf(raw.back()) == 92;
        },
        kFamilyWaitMs));

    server->Stop();
    ASSERT_TRUE(zbtest::Eventually([&] { return !core->IsConnected(); }, kFamilyWaitMs));
    // The loss itself, told as an empty board list.
    ASSERT_TRUE(zbtest::Eventually([&] { return core->QueuedCount() == 1; }, kFamilyWaitMs));
    core->ProcessData(-1);
    // Made while the service is away: kept all the same.
    EXPECT_EQ(core->SetApplicationSetting(static_cast<ZBSDK_APP_SETTING>(1), 4), CZBSDKInternal::RESULT_NOT_CONNECTED);
    server->ClearRequests();
    server->Start();
    ASSERT_TRUE(zbtest::Eventually([&] { return core->QueuedCount() == 1; }, kFamilyWaitMs));
    core->ProcessData(-1);
    const std::vector<int> replay{16, 27, 284, 329, 329, 329, 144, 14, 295, 21, 283, 92, 333};
    const std::vector<std::string> raw = Raw(replay.size());
    std::vector<int> ids;
    for (const std::string& bytes : raw)
        ids.push_back(RequestIdOf(bytes));
    EXPECT_EQ(ids, replay);
    ASSERT_EQ(raw.size(), replay.size());
    EXPECT_EQ(raw[1], Frame(27).I32(1).Bytes());
    EXPECT_EQ(raw[3], Frame(329).I32(0).I32(5).Bytes());
    EXPECT_EQ(raw[4], Frame(329).I32(1).I32(4).Bytes());
    EXPECT_EQ(raw[5], Frame(329).I32(2).I32(1).Bytes());
    EXPECT_EQ(raw[12], Frame(333).I32(1).Bytes());
}

TEST(WrapperCores, SharedWrappersShareOneConnectionAndABorrowingWrapperReleasesNothing)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(60000);
    RecordingSdkServer server;
    server.SetBoardList({});
    server.Start();
    auto first = std::make_unique<CZBSDK2>(false);
    auto second = std::make_unique<CZBSDK2>(false);
    EXPECT_EQ(first->GetZBSDKInternal(), second->GetZBSDKInternal());
    ASSERT_TRUE(first->GetZBSDKInternal()->IsConnected());
    {
        CZBSDK2 own(true);
        EXPECT_NE(own.GetZBSDKInternal(), first->GetZBSDKInternal());
        CZBSDK2Advanced ownAdvanced(&own);
        EXPECT_TRUE(ownAdvanced.ZBSDKIsConnected());
        EXPECT_TRUE(zbtest::Eventually([&] { return server.Registrations() == 2; }, kFamilyWaitMs));
    }
    {
        CZBSDK2Advanced borrowing(first.get());
        EXPECT_EQ(borrowing.ZBSDKSetMouseState(static_cast<ZBSDK_MOUSE_STATE>(1)), 0);
    }
    EXPECT_TRUE(first->GetZBSDKInternal()->IsConnected()) << "the borrowing wrapper released nothing";

    CZBSDK2Advanced alone(nullptr);  // a reference of its own on the shared core
    first.reset();
    second.reset();
    server.ClearRequests();
    EXPECT_TRUE(alone.ZBSDKIsConnected());
    EXPECT_EQ(alone.ZBSDKSetMouseState(static_cast<ZBSDK_MOUSE_STATE>(2)), 0);
    EXPECT_TRUE(zbtest::Eventually([&] { return !server.RawRequests().empty(); }, kFamilyWaitMs));
    EXPECT_EQ(RequestIdOf(server.RawRequests().front()), 96);
    EXPECT_EQ(server.Registrations(), 2) << "one shared connection and the private one";
}

TEST(WrapperCores, LocalMethodsAnswerFromTheCachesTheServiceFilled)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(60000);
    RecordingSdkServer server;
    tagZBSDK_BOARD_SETTINGS projected, kavio;
    projected.boardNumber = 2;
    projected.isProjected = true;
    kavio.boardNumber = 3;
    kavio.modelNumber = 139;
    server.SetBoardList({projected, kavio});
    server.Start();
    CZBSDK2 main(true);
    DrainingHandler drainer;
    main.SetEventHandler(&drainer);
    CZBSDK2Advanced advanced(&main);
    ASSERT_TRUE(zbtest::Eventually([&] { return server.Registrations() == 1; }, kFamilyWaitMs));
    main.ZBSDKProcessData();

    EXPECT_EQ(main.ZBSDKGetBoardNumberFromPointerID(0x0102), 2);
    EXPECT_TRUE(main.ZBSDKIsBoardProjected(0x0102)) << "the pointer's board";
    EXPECT_FALSE(main.ZBSDKIsBoardProjected(3));
    EXPECT_EQ(main.ZBSDKGetBoardCount(), 2);
    EXPECT_TRUE(advanced.ZBSDKIsBoardKavio(3));
    EXPECT_FALSE(advanced.ZBSDKIsBoardKavio(7)) << "the default record's model";
    EXPECT_FALSE(advanced.ZBSDKIsBoardHalcyra(3));

    EXPECT_EQ(main.ZBSDKGetToolWidth(2), 1);
    EXPECT_FLOAT_EQ(main.ZBSDKGetToolOpacity(2), 1.0f);
    CSmartPointer<MessageIntf> tool;
    CToolMessage::Create(&tool, 11, 2, 1, 0xFF, 0.5f, 0x10, 0.25f, 6);
    server.SendToClients(tool);
    ASSERT_TRUE(zbtest::Eventually([&] { return main.GetZBSDKInternal()->QueuedCount() == 1; }, kFamilyWaitMs));
    EXPECT_EQ(main.ZBSDKProcessData(), 0);
    EXPECT_EQ(main.ZBSDKGetToolType(0x0302), 1);
    EXPECT_EQ(main.ZBSDKGetToolWidth(2), 6);
    EXPECT_EQ(main.ZBSDKGetToolColor(2), 0xFFu);
    EXPECT_EQ(main.ZBSDKGetToolFillColor(2), 0x10u);
    EXPECT_FLOAT_EQ(main.ZBSDKGetToolOpacity(2), 0.5f);
    EXPECT_FLOAT_EQ(main.ZBSDKGetToolFillOpacity(2), 0.25f);
    EXPECT_STREQ(main.ZBSDKGetXMLToolA(0x0201), "<no_tool />");
    EXPECT_EQ(std::wstring(main.ZBSDKGetXMLToolW(1)), L"<no_tool />");
}
