// Events from the SDK server to one client, to all, and to the clients of one SDK version.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "C1i1StringMessage.h"
#include "C1i1bMessage.h"
#include "C2IBufMessage.h"
#include "C2i1bStringMessage.h"
#include "C2IntMessage.h"
#include "C3IntMessage.h"
#include "C5DMessage.h"
#include "CBooleanMessage.h"
#include "CBuf2UCMessage.h"
#include "CCameraTargetListsMessage.h"
#include "CBoardSettingsMessage.h"
#include "CEmptyMessage.h"
#include "CIntMessage.h"
#include "CMulitPointContactMessage.h"
#include "CStringMessage.h"
#include "CToolMessage.h"
#include "CVariableDataAsyncMessage.h"
#include "CVariableIntMessage.h"
#include "CMessageConstants.h"
#include "MessageBytes.h"
#include "NetNamespace.h"
#include "SdkTestSupport.h"
#include "ZBSDKCatalogue.h"

namespace {

const int kServerEventId = CMessageConstants::USER_MESSAGE_BASE_ID + 74;

// Each case runs in a network namespace of its own: its server is published on the discovery
// group, where clients of other processes would find it and take client ids.
class SdkServerEventsTest : public ::testing::Test {
protected:
    void Prepare()
    {
        server = std::make_unique<RecordingSdkServer>();
        // Client ids 1, 2, 3 with SDK versions 2, 3, 2.
        for (int version : {2, 3, 2}) {
            clients.push_back(std::make_unique<SdkWireClient>(server->GetServerPort()));
            ASSERT_TRUE(clients.back()->Register(version));
            ASSERT_TRUE(server->WaitForEvents(clients.size()));
        }
    }

    // Which clients (by place in the list, from 1) receive the event `send` sends. A marker
    // broadcast after it ends each client's wait: one connection keeps the order of its messages.
    std::vector<int> Receivers(const std::function<void(MessageIntf*)>& send, int value)
    {
        CSmartPointer<CIntMessage> event(new CIntMessage(kServerEventId, value));
        return Receivers([&] { send(event); }, *event);
    }
    // The same for a writer whose message has to be `event`.
    std::vector<int> Receivers(const std::function<void()>& write, MessageIntf& event)
    {
        CSmartPointer<CIntMessage> marker(new CIntMessage(kServerEventId, -1));
        write();
        server->BroadCast(marker);
        std::vector<int> receivers;
        for (size_t i = 0; i < clients.size(); ++i) {
            std::optional<std::string> got = clients[i]->Receive();
            if (got == zbtest::MessageBytes(event)) {
                receivers.push_back(static_cast<int>(i + 1));
                got = clients[i]->Receive();
            }
            EXPECT_EQ(got, zbtest::MessageBytes(*marker)) << "client " << i + 1;
        }
        return receivers;
    }

    // One writer: what it sends, and to which clients.
    struct WriterCase {
        const char* name;
        std::function<void()> write;
        CSmartPointer<MessageIntf> expected;
        std::vector<int> receivers;
    };
    // Each case's message is one the service writes and reaches exactly its receivers.
    void CheckWriters(const std::vector<WriterCase>& cases)
    {
        for (const WriterCase& c : cases) {
            EXPECT_TRUE(ZBSDKCatalogue::ServiceWrites(c.expected->GetMessageID())) << c.name;
            EXPECT_EQ(Receivers(c.write, *c.expected), c.receivers) << c.name;
        }
    }
    static CSmartPointer<MessageIntf> List(int id, const CVariableData& data)
    {
        return CSmartPointer<MessageIntf>(new CVariableDataAsyncMessage(id, &data));
    }

    const std::vector<int> all{1, 2, 3}, two{2};
    std::unique_ptr<RecordingSdkServer> server;
    std::vector<std::unique_ptr<SdkWireClient>> clients;
};

TEST_F(SdkServerEventsTest, EachFormReachesItsClients)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Prepare());
    struct Case {
        const char* name;
        std::function<void(MessageIntf*)> send;
        std::vector<int> receivers;
    } cases[] = {
        {"to id 2", [&](MessageIntf* m) { server->SendToID(m, 2); }, {2}},
        {"to an unknown id", [&](MessageIntf* m) { server->SendToID(m, 9); }, {}},
        {"to all", [&](MessageIntf* m) { server->BroadCast(m); }, {1, 2, 3}},
        {"to version 2", [&](MessageIntf* m) { server->BroadCast(m, 2); }, {1, 3}},
        {"to version 5", [&](MessageIntf* m) { server->BroadCast(m, 5); }, {}},
    };
    int value = 100;
    for (const Case& c : cases)
        EXPECT_EQ(Receivers(c.send, ++value), c.receivers) << c.name;
}

TEST_F(SdkServerEventsTest, AClientThatLeftGetsNothingAndTheOthersStillDo)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Prepare());
    clients[1].reset();
    ASSERT_TRUE(server->WaitForEvents(4));
    clients.erase(clients.begin() + 1);

    EXPECT_EQ(Receivers([&](MessageIntf* m) { server->SendToID(m, 2); }, 1), std::vector<int>{});
    // Clients 1 and 3 are now the first and second of the list.
    EXPECT_EQ(Receivers([&](MessageIntf* m) { server->BroadCast(m); }, 2), (std::vector<int>{1, 2}));
}

// The same id list, sent to again and again as a contact's events are, follows the clients: one
// that joins with a listed id gets the next message, one that left is passed over.
TEST_F(SdkServerEventsTest, AnIdListSentToAgainFollowsClientsThatJoinOrLeave)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Prepare());
    const std::vector<int> listed{3, 4, 1};
    const auto toListed = [&](MessageIntf* m) { server->SendToIDs(m, listed); };
    EXPECT_EQ(Receivers(toListed, 1), (std::vector<int>{1, 3}));
    EXPECT_EQ(Receivers(toListed, 2), (std::vector<int>{1, 3})) << "the same list again";

    clients.push_back(std::make_unique<SdkWireClient>(server->GetServerPort()));
    ASSERT_TRUE(clients.back()->Register(2));
    ASSERT_TRUE(server->WaitForEvents(4));
    EXPECT_EQ(Receivers(toListed, 3), (std::vector<int>{1, 3, 4})) << "client 4 joined";

    clients[2].reset();
    ASSERT_TRUE(server->WaitForEvents(5));
    clients.erase(clients.begin() + 2);
    // Clients 1, 2 and 4 are now the first, second and third of the list.
    EXPECT_EQ(Receivers(toListed, 4), (std::vector<int>{1, 3})) << "client 3 left";
}

// The writers of the server: each message with its class and fields, to exactly its receivers
// (client 2 for the writers that take a client id).
TEST_F(SdkServerEventsTest, EveryWriterSendsItsMessageToItsReceivers)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Prepare());
    using ZBSDKCatalogue::Id;
    using VD = CVariableData;
    CheckWriters({
        {"error log change to one", [&] { server->SendErrorLogChange(2); }, new CEmptyMessage(Id(74)), two},
        {"error log change to all", [&] { server->SendErrorLogChange(); }, new CEmptyMessage(Id(74)), all},
        {"board test", [&] { server->SendBoardTestMsg(7, -3); }, new C2IntMessage(Id(138), 7, -3), all},
        {"capabilities", [&] { server->SendOnBoardCapabilities(2, 4, ZBSDK_BOARD_CAPABILITIES(1), 1); },
         new CVariableIntMessage(Id(297), 3, 4, 1, 1), two},
        {"hardware parameter", [&] { server->SendHardwareParameter(3, ZBSDK_HARDWARE_PARAMETER(9), 2.5); },
         List(Id(259), VD(3, VD::DATA_TYPE_INT32, 3u, VD::DATA_TYPE_INT32, 9u, VD::DATA_TYPE_DOUBLE, 2.5)), all},
        {"int hardware parameter", [&] { server->SendIntHardwareParameter(3, ZBSDK_INT_HARDWARE_PARAMETER(2), 70000u); },
         List(Id(310), VD(3, VD::DATA_TYPE_INT32, 3u, VD::DATA_TYPE_INT32, 2u, VD::DATA_TYPE_INT32, 70000u)), all},
        {"volume", [&] { server->SendVolume(2, 1, ZBSDK_VOLUME_DEVICE(1), 0.25f); },
         List(Id(331), VD(3, VD::DATA_TYPE_INT32, 1u, VD::DATA_TYPE_INT32, 1u, VD::DATA_TYPE_FLOAT, 0.25)), two},
        {"mute", [&] { server->SendMute(2, 1, ZBSDK_MUTE_DEVICE(0), true); }, new CVariableIntMessage(Id(332), 3, 1, 0, 1),
         two},
        {"board mute", [&] { server->SendBoardMute(5, true); }, new CVariableIntMessage(Id(251), 2, 5, 1), all},
        {"battery", [&] { server->SendBatteryStateUpdate(5, 3); }, new C2IntMessage(Id(158), 5, 3), all},
        {"stylus tip", [&] { server->SendStylusTipStateUpdate(5, 4); }, new C2IntMessage(Id(162), 5, 4), all},
        {"pen tray", [&] { server->SendFulcraStateUpdate(5, 6); }, new C2IntMessage(Id(221), 5, 6), all},
        {"right click bubble", [&] { server->SendRightClickBubble(0, 2); }, new CVariableIntMessage(Id(178), 2, 0, 2),
         all},
        {"bubble", [&] { server->SendBubbleNotification(1, ZBSDK_BUBBLE_NOTIFICATION_TYPE(10), 640, 480); },
         new CVariableIntMessage(Id(264), 4, 1, 10, 640, 480), all},
        {"calibration point", [&] { server->SendFPCalibrationPoint(2, 9, 1, 0.5f, 0.75f); },
         List(Id(308), VD(5, VD::DATA_TYPE_INT32, 2u, VD::DATA_TYPE_INT32, 9u, VD::DATA_TYPE_INT32, 1u,
                          VD::DATA_TYPE_FLOAT, 0.5, VD::DATA_TYPE_FLOAT, 0.75)),
         all},
    });
}

// The writers of contacts, windows, buttons, the display tool bar, camera boards, firmware and
// calibration: each message with its class and fields, to exactly its receivers (client 2 for
// the writers that take a client id).
TEST_F(SdkServerEventsTest, EveryDeviceAndContactWriterSendsItsMessageToItsReceivers)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Prepare());
    using ZBSDKCatalogue::Id;
    using VD = CVariableData;
    CZBSDKWnd window(0x4a00007);
    unsigned char bytes[] = {0x10, 0x00, 0xff};
    const ZBSDK_CONTACT_STATE down = ZBSDK_CONTACT_STATE(1);
    CheckWriters({
        {"window state", [&] { server->SendWindowState(2, _ZBSDK_WINDOW_STATE(1), window, _ZBSDK_WND_FLAGS(1), 3); },
         new CVariableIntMessage(Id(327), 4, 1, 0x4a00007, 1, 3), two},
        {"contact", [&] { server->SendXY(2, 10, -20, 0, 3, down); }, new CVariableIntMessage(Id(5), 5, 10, -20, 0, 3, 1),
         two},
        {"non-projected contact", [&] { server->SendXYNonProjected(2, 11, 21, 0, 4, down); },
         new CVariableIntMessage(Id(8), 5, 11, 21, 0, 4, 1), two},
        {"raw contact", [&] { server->SendXYRaw(2, 12, 22, 0, 5, down); },
         new CVariableIntMessage(Id(88), 5, 12, 22, 0, 5, 1), two},
        {"raw contact to listed ids, one repeated, one of no client",
         [&] { server->SendXYRaw(std::vector<int>{3, 1, 3, 99}, 12, 22, 0, 5, down); },
         new CVariableIntMessage(Id(88), 5, 12, 22, 0, 5, 1), std::vector<int>{1, 3}},
        {"contact to listed ids of no client", [&] { server->SendXY(std::vector<int>{99, 0}, 10, -20, 0, 3, down); },
         new CVariableIntMessage(Id(5), 5, 10, -20, 0, 3, 1), std::vector<int>{}},
        {"contact with window", [&] { server->SendXYWithWindow(2, window, 13, 23, 7, 6, down); },
         new CVariableIntMessage(Id(113), 6, 13, 23, 7, 6, 1, 0x4a00007), two},
        {"proximity", [&] { server->SendProximityStateChange(2, 3, ZBSDK_PROXIMITY_STATE(1)); },
         new C2IntMessage(Id(319), 3, 1), two},
        {"gesture",
         [&] { server->SendGestureEvent(2, ZBSDK_GESTURE_CONTACT_STATE(2), 1, window, ZBSDK_GESTURE_TYPE(5), 30, 40, 1.5f, -0.5f); },
         List(Id(291), VD(8, VD::DATA_TYPE_INT32, 2u, VD::DATA_TYPE_INT32, 1u, VD::DATA_TYPE_INT32, 0x4a00007u,
                          VD::DATA_TYPE_INT32, 5u, VD::DATA_TYPE_INT32, 30u, VD::DATA_TYPE_INT32, 40u,
                          VD::DATA_TYPE_FLOAT, 1.5, VD::DATA_TYPE_FLOAT, -0.5)),
         two},
        {"gesture with points",
         [&] {
             server->SendGestureEventEx(2, ZBSDK_GESTURE_CONTACT_STATE(2), 1, window, ZBSDK_GESTURE_TYPE(5), 30, 40, 1.5f,
                                       -0.5f, 1, 2, 3, 4);
         },
         List(Id(320), VD(12, VD::DATA_TYPE_INT32, 2u, VD::DATA_TYPE_INT32, 1u, VD::DATA_TYPE_INT32, 0x4a00007u,
                          VD::DATA_TYPE_INT32, 5u, VD::DATA_TYPE_INT32, 30u, VD::DATA_TYPE_INT32, 40u,
                          VD::DATA_TYPE_FLOAT, 1.5, VD::DATA_TYPE_FLOAT, -0.5, VD::DATA_TYPE_INT32, 1u,
                          VD::DATA_TYPE_INT32, 2u, VD::DATA_TYPE_INT32, 3u, VD::DATA_TYPE_INT32, 4u)),
         two},
        {"mouse state", [&] { server->SendMouseStateChange(ZBSDK_MOUSE_STATE(2)); }, new CIntMessage(Id(155), 2), all},
        {"raw data to one", [&] { server->SendRawData(2, 1, 0x42, bytes, 3); },
         new C2IBufMessage(Id(157), 1, 0x42, bytes, 3), two},
        {"raw data to all", [&] { server->SendRawData(1, 0, bytes, 2); }, new C2IBufMessage(Id(157), 1, 0, bytes, 2),
         all},
        {"button to one", [&] { server->SendButton(2, 1, ZBSDK_BUTTON_ACTION(5)); }, new C2IntMessage(Id(7), 1, 5), two},
        {"button to all", [&] { server->SendButton(1, ZBSDK_BUTTON_ACTION(2)); }, new C2IntMessage(Id(7), 1, 2), all},
        {"pen tray exists", [&] { server->SendPenTrayExists(4, true); }, new C2IntMessage(Id(256), 4, 1), all},
        {"tool bar versions", [&] { server->SendQBarFwVersions(1, 3, 2, 7); },
         new CVariableIntMessage(Id(84), 4, 1, 3, 2, 7), all},
        {"tool bar checksums", [&] { server->SendQBarFwChecksums(1, 3, 0xfedcba98ul); },
         new C3IntMessage(Id(86), 1, 3, static_cast<int>(0xfedcba98u)), all},
        {"tool bar present", [&] { server->SendQBarPresent(1); }, new CIntMessage(Id(126), 1), all},
        {"tool bar upgrade check", [&] { server->SendQBarCheckUpgrade(-2); }, new CIntMessage(Id(127), -2), all},
        {"tool bar flash percentage", [&] { server->SendQBarFlashPercentage(40); }, new CIntMessage(Id(130), 40), all},
        {"tool bar flash step", [&] { server->SendQBarFlashStep(3); }, new CIntMessage(Id(131), 3), all},
        {"tool bar flash error", [&] { server->SendQBarFlashError(9); }, new CIntMessage(Id(132), 9), all},
        {"tool bar button", [&] { server->SendQBarButtonEvent(2, 6); }, new CIntMessage(Id(238), 6), two},
        {"tool bar query result", [&] { server->SendQBarQueryResult(1, _ZBSDK_QBAR_QUERY_RESULT_TYPE(4), 77); },
         new C3IntMessage(Id(267), 1, 4, 77), all},
        {"tracker data", [&] { server->SendKavioTrackingData(2, 1, 0, 128, 255); },
         new CVariableIntMessage(Id(52), 4, 1, 0, 128, 255), two},
        {"raw width and height", [&] { server->SendKavioRawWidthHeight(2, 30, 40, 3); },
         new C3IntMessage(Id(53), 30, 40, 3), two},
        {"aspect and angles", [&] { server->SendKavioAspectRatioAndDeltaAngles(1.25, 2, 3, 4, -5); },
         new C5DMessage(Id(54), 1.25, 2, 3, 4, -5), all},
        {"row delay", [&] { server->SendArbxRowDelay(1, 2, 65535); }, new C3IntMessage(Id(67), 1, 2, 65535), all},
        {"frame delay", [&] { server->SendArbxFrameDelay(1, 2, 5); }, new C3IntMessage(Id(68), 1, 2, 5), all},
        {"gain", [&] { server->SendArbxAtoDGain(1, 2, 200, 17); }, new CVariableIntMessage(Id(71), 4, 1, 2, 200, 17),
         all},
        {"integration", [&] { server->SendArbxIntegration(1, 2, 300); }, new C3IntMessage(Id(72), 1, 2, 300), all},
        {"three cameras", [&] { server->SendKAVIO3CameraSupportMode(1, true); }, new C2IntMessage(Id(107), 1, 1), all},
        {"all cameras alive", [&] { server->SendKavioAllCamsAlive(true); }, new CBooleanMessage(Id(118), true), all},
        {"multi-pointer mode to all", [&] { server->SendArbxMultPointerModeChange(1, false); },
         new C2IntMessage(Id(124), 1, 0), all},
        {"multi-pointer mode to one", [&] { server->SendArbxMultPointerModeChangeToApp(2, 1, true); },
         new C2IntMessage(Id(124), 1, 1), two},
        {"flash device percentage", [&] { server->SendKavioFWFlashCompletedPercentage(10); },
         new CIntMessage(Id(56), 10), all},
        {"flash total percentage", [&] { server->SendKavioFWFlashTotalPercentage(20); }, new CIntMessage(Id(57), 20),
         all},
        {"flash result", [&] { server->SendKavioFWFlashResult(true); }, new CBooleanMessage(Id(58), true), all},
        {"flash device in progress", [&] { server->SendKavioFWFlashInfoDeviceTargetSectorInProgress(4, 2, 1); },
         new C3IntMessage(Id(61), 4, 2, 1), all},
        {"flash wizard result", [&] { server->SendKavioFWFlashWizardResult(-3); }, new CIntMessage(Id(62), -3), all},
        {"firmware versions", [&] { server->SendKavioFwVersions(1, 8, 2, 3, 4); },
         new CVariableIntMessage(Id(78), 5, 1, 8, 2, 3, 4), all},
        {"firmware checksums", [&] { server->SendKavioFwChecksums(1, 2, 0, 0x80000001ul); },
         new CVariableIntMessage(Id(80), 4, 1, 2, 0, static_cast<int>(0x80000001u)), all},
        {"firmware upgrade info", [&] { server->SendKavioFwUpgradeInfo(2, 1, 5, 6); },
         new CVariableIntMessage(Id(82), 4, 2, 1, 5, 6), all},
        {"device upgrade check", [&] { server->SendDeviceCheckUpgrade(0x102, 0x103); },
         new C2IntMessage(Id(133), 0x102, 0x103), all},
        {"device flash percentage", [&] { server->SendDeviceFlashPercentage(50); }, new CIntMessage(Id(135), 50), all},
        {"device flash step", [&] { server->SendDeviceFlashStep(2); }, new CIntMessage(Id(136), 2), all},
        {"device flash error", [&] { server->SendDeviceFlashError(7); }, new CIntMessage(Id(137), 7), all},
        {"next calibration point", [&] { server->SendKAVIOCalibGotoNextPt(2, 1); }, new CIntMessage(Id(99), 1), two},
        {"camera enumeration", [&] { server->SendKAVIOCameraEnumerationState(2, 3); }, new CIntMessage(Id(102), 3),
         two},
        {"target colour", [&] { server->SendCalibrateTargetColorChange(2, 1, 0xff00); },
         new C2IntMessage(Id(309), 1, 0xff00), two},
        {"calibration error", [&] { server->SendKAVIOCalibError(2, 1, 1); }, new C2IntMessage(Id(312), 1, 1), two},
        {"pen battery to one", [&] { server->SendBellagonBatteryStatus(2, 1, 3, 80); },
         new CVariableIntMessage(Id(274), 3, 1, 3, 80), two},
        {"pen battery to all", [&] { server->SendBellagonBatteryStatus(1, 0, 20); },
         new CVariableIntMessage(Id(274), 3, 1, 0, 20), all},
        {"frame calibration started", [&] { server->SendFPCalibrationStarted(2); },
         new CVariableIntMessage(Id(304), 1, 2), all},
        {"frame calibration cancelled", [&] { server->SendFPCalibrationCanceled(2); },
         new CVariableIntMessage(Id(305), 1, 2), all},
        {"frame calibration finished", [&] { server->SendFPCalibrationFinished(2); },
         new CVariableIntMessage(Id(306), 1, 2), all},
        {"frame calibration status", [&] { server->SendFPCalibrationStatus(2, 1, 4); },
         new CVariableIntMessage(Id(307), 3, 2, 1, 4), all},
    });
}

// The writers of tools, texts, byte buffers and lists: each message with its class and fields,
// to exactly its receivers. A fourth client of SDK version 1 joins for the tool record that goes
// to that version only. Narrow texts travel as the same wide text.
TEST_F(SdkServerEventsTest, EveryTextBufferAndListWriterSendsItsMessageToItsReceivers)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Prepare());
    using ZBSDKCatalogue::Id;
    using VD = CVariableData;
    clients.push_back(std::make_unique<SdkWireClient>(server->GetServerPort()));
    ASSERT_TRUE(clients.back()->Register(1));
    ASSERT_TRUE(server->WaitForEvents(4));
    const std::vector<int> four{1, 2, 3, 4}, versionOne{4};

    tagZBSDK_TOOL tool;
    tool.boardNumber = 3;
    tool.toolType = 1;
    tool.width = 5;
    tool.colour = 0x0000ff;
    tool.fillColour = 0x00ff00;
    tool.opacity = 0.5f;
    tool.fillOpacity = 1.0f;
    // The record's fields go in wire order: board, type, colour, opacity, fill colour, fill opacity, width.
    const auto toolMessage = [] { return new CToolMessage(Id(6), 3, 1, 0x0000ff, 0.5f, 0x00ff00, 1.0f, 5); };

    CZBSDKContactList contacts;
    contacts.Add(CZBSDKContact(CZBSDKWnd(0x600001), ZBSDK_CONTACT_STATE(1), 1234, 0x201, 10.5f, 20.25f, 1, 2, 3, 4,
                               5, 6, 7, 8));
    contacts.Add(CZBSDKContact(CZBSDKWnd(0), ZBSDK_CONTACT_STATE(2), 1235, 0x301, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0));

    CZBSDKCameraTarget target;
    target.m_index = 1;
    target.m_firstPosition = 0.25f;
    target.m_secondPosition = 0.75f;
    target.m_value = 200;
    std::vector<CZBSDKCameraTargetList> lists(3);
    lists[0].Add(target);
    lists[1].Add(target);
    lists[1].Add(target);
    lists[2].Add(target);
    const std::vector<CZBSDKCameraTargetList> firstTwo(lists.begin(), lists.begin() + 2);

    const unsigned char pixels[] = {0, 1, 2, 254, 255};
    CheckWriters({
        {"tool to one", [&] { server->SendTool(2, 9, tool); }, toolMessage(), two},
        {"tool to version 1", [&] { server->SendTool(tool); }, toolMessage(), versionOne},
        {"tool XML to one", [&] { server->SendToolXMLW(2, 1, L"<pen w=\"3\"/>"); },
         new C1i1StringMessage(Id(20), 1, L"<pen w=\"3\"/>"), two},
        {"narrow tool XML to one", [&] { server->SendToolXMLA(2, -1, "<eraser/>"); },
         new C1i1StringMessage(Id(20), -1, L"<eraser/>"), two},
        {"tool XML to all", [&] { server->SendToolXMLW(0, L"<pen/>"); }, new C1i1StringMessage(Id(20), 0, L"<pen/>"),
         four},
        {"narrow tool XML to all", [&] { server->SendToolXMLA(2, "<line/>"); },
         new C1i1StringMessage(Id(20), 2, L"<line/>"), four},
        {"annotation to one", [&] { server->SendXMLAnnotationW(2, L"<stroke/> <board-number number=\"1\" />"); },
         new CStringMessage(Id(15), L"<stroke/> <board-number number=\"1\" />"), two},
        {"narrow annotation to one", [&] { server->SendXMLAnnotationA(2, "<erase/>"); },
         new CStringMessage(Id(15), L"<erase/>"), two},
        {"annotation to all", [&] { server->SendXMLAnnotationW(L"<a/>"); }, new CStringMessage(Id(15), L"<a/>"), four},
        {"narrow annotation to all", [&] { server->SendXMLAnnotationA("<b/>"); }, new CStringMessage(Id(15), L"<b/>"),
         four},
        {"ink layer on a tile", [&] { server->SendBringUpAcetateOnBoardOrTile(2, true, 3, 2); },
         new C1i1bMessage(Id(112), 0x0203, true), two},
        {"ink layer on a tile above 255", [&] { server->SendBringUpAcetateOnBoardOrTile(2, false, 1, 0x1FF); },
         new C1i1bMessage(Id(112), 0xFF01, false), two},
        {"ink layer on the whole board", [&] { server->SendBringUpAcetate(2, false, 3); },
         new C1i1bMessage(Id(112), 0xFF03, false), two},
        {"contact to all", [&] { server->SendXY(10, 20, 0, 0x101, ZBSDK_CONTACT_STATE(1)); },
         new CVariableIntMessage(Id(5), 5, 10, 20, 0, 0x101, 1), four},
        {"non-projected contact to all", [&] { server->SendXYNonProjected(11, 21, 0, 0x101, ZBSDK_CONTACT_STATE(2)); },
         new CVariableIntMessage(Id(8), 5, 11, 21, 0, 0x101, 2), four},
        {"contact list", [&] { server->SendMultiPointContact(2, contacts); },
         new CMulitPointContactMessage(Id(280), contacts), two},
        {"camera view", [&] { server->SendKavioCameraView(pixels, 5, 2, 1); },
         new CBuf2UCMessage(Id(64), pixels, 5, 2, 1), four},
        {"calibration data", [&] { server->SendKavioCalibrationData(pixels, 3); },
         new CBuf2UCMessage(Id(121), pixels, 3, 0, 0), four},
        {"camera positions", [&] { server->SendKavioCameraPositions(2, 1, 0.5f, -1.5f, 2, 3.25f); },
         List(Id(293), VD(5, VD::DATA_TYPE_INT32, 1u, VD::DATA_TYPE_FLOAT, 0.5, VD::DATA_TYPE_FLOAT, -1.5,
                          VD::DATA_TYPE_FLOAT, 2.0, VD::DATA_TYPE_FLOAT, 3.25)),
         two},
        {"target lists, the first two", [&] { server->SendKavioTrackingDataEx(2, 1, 2, lists.data()); },
         new CCameraTargetListsMessage(Id(313), 1, firstTwo), two},
        {"target lists, none", [&] { server->SendKavioTrackingDataEx(2, 1, 0, lists.data()); },
         new CCameraTargetListsMessage(Id(313), 1, {}), two},
        {"missing firmware file", [&] { server->SendKavioFWFlashWizardFileNameW(L"/opt/fw/cam.hex"); },
         new CStringMessage(Id(108), L"/opt/fw/cam.hex"), four},
        {"narrow missing firmware file", [&] { server->SendKavioFWFlashWizardFileNameA("/opt/fw/m.hex"); },
         new CStringMessage(Id(108), L"/opt/fw/m.hex"), four},
        {"serial number", [&] { server->SendKavioCamSerialNumW(1, 16, L"ZB-0042", 7); },
         new C2i1bStringMessage(Id(76), 16, 1, 0, false, L"ZB-0042"), four},
        {"narrow serial number", [&] { server->SendKavioCamSerialNumA(2, 4, "CAM-7", 30); },
         new C2i1bStringMessage(Id(76), 4, 2, 0, false, L"CAM-7"), four},
        {"hardware version with board", [&] { server->SendDeviceHardwareVersionWithBoardW(2, 8, L"rev C"); },
         new C2i1bStringMessage(Id(142), 8, 2, 0, false, L"rev C"), four},
        {"hardware version without board", [&] { server->SendDeviceHardwareVersionA(8, "rev D", 5); },
         new C2i1bStringMessage(Id(142), 8, 0, 0, false, L"rev D"), four},
        {"checksum text", [&] { server->SendFirmwareChecksumsA(1, 4, 2, "0xBEEF"); },
         List(Id(298), VD(4, VD::DATA_TYPE_INT32, 1u, VD::DATA_TYPE_INT32, 4u, VD::DATA_TYPE_INT32, 2u,
                          VD::DATA_TYPE_STRING_A, "0xBEEF")),
         four},
        {"wide checksum text", [&] { server->SendFirmwareChecksumsW(1, 4, 2, L"0xCAFE"); },
         List(Id(298), VD(4, VD::DATA_TYPE_INT32, 1u, VD::DATA_TYPE_INT32, 4u, VD::DATA_TYPE_INT32, 2u,
                          VD::DATA_TYPE_STRING_W, L"0xCAFE")),
         four},
    });
}

// The start column and start row of a camera are two messages, the column first.
TEST_F(SdkServerEventsTest, StartColumnAndRowAreTwoMessagesInOrder)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Prepare());
    using ZBSDKCatalogue::Id;
    CSmartPointer<MessageIntf> column(new C3IntMessage(Id(69), 1, 2, 640));
    CSmartPointer<MessageIntf> row(new C3IntMessage(Id(70), 1, 2, 65535));
    server->SendArbxStartColRow(1, 2, 640, 65535);
    for (const auto& client : clients) {
        EXPECT_EQ(client->Receive(), zbtest::MessageBytes(*column));
        EXPECT_EQ(client->Receive(), zbtest::MessageBytes(*row));
    }
}

TEST_F(SdkServerEventsTest, TheBoardListGoesToOneClientOrToAll)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Prepare());
    std::list<tagZBSDK_BOARD_SETTINGS> boards(2);
    boards.back().boardNumber = 2;
    CSmartPointer<MessageIntf> expected(new CBoardSettingsMessage(ZBSDKCatalogue::Id(10), &boards));
    EXPECT_EQ(Receivers([&] { server->SendBoardSettingsChange(2, boards); }, *expected), std::vector<int>{2});
    EXPECT_EQ(Receivers([&] { server->SendBoardSettingsChange(boards); }, *expected), (std::vector<int>{1, 2, 3}));
}

}  // namespace
