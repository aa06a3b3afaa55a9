// Events from the SDK server to one client, to all, and to the clients of one SDK version.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "C2IntMessage.h"
#include "CBoardSettingsMessage.h"
#include "CEmptyMessage.h"
#include "CIntMessage.h"
#include "CVariableDataAsyncMessage.h"
#include "CVariableIntMessage.h"
#include "CMessageConstants.h"
#include "MessageBytes.h"
#include "SdkTestSupport.h"
#include "ZBSDKCatalogue.h"

namespace {

const int kEventId = CMessageConstants::USER_MESSAGE_BASE_ID + 74;

class SdkServerEventsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Client ids 1, 2, 3 with SDK versions 2, 3, 2.
        for (int version : {2, 3, 2}) {
            clients.push_back(std::make_unique<SdkWireClient>(server.GetServerPort()));
            ASSERT_TRUE(clients.back()->Register(version));
            ASSERT_TRUE(server.WaitForEvents(clients.size()));
        }
    }

    // Which clients (by place in the list, from 1) receive the event `send` sends. A marker
    // broadcast after it ends each client's wait: one connection keeps the order of its messages.
    std::vector<int> Receivers(const std::function<void(MessageIntf*)>& send, int value)
    {
        CSmartPointer<CIntMessage> event(new CIntMessage(kEventId, value));
        return Receivers([&] { send(event); }, *event);
    }
    // The same for a writer whose message has to be `event`.
    std::vector<int> Receivers(const std::function<void()>& write, MessageIntf& event)
    {
        CSmartPointer<CIntMessage> marker(new CIntMessage(kEventId, -1));
        write();
        server.BroadCast(marker);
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

    RecordingSdkServer server;
    std::vector<std::unique_ptr<SdkWireClient>> clients;
};

TEST_F(SdkServerEventsTest, EachFormReachesItsClients)
{
    struct Case {
        const char* name;
        std::function<void(MessageIntf*)> send;
        std::vector<int> receivers;
    } cases[] = {
        {"to id 2", [&](MessageIntf* m) { server.SendToID(m, 2); }, {2}},
        {"to an unknown id", [&](MessageIntf* m) { server.SendToID(m, 9); }, {}},
        {"to all", [&](MessageIntf* m) { server.BroadCast(m); }, {1, 2, 3}},
        {"to version 2", [&](MessageIntf* m) { server.BroadCast(m, 2); }, {1, 3}},
        {"to version 5", [&](MessageIntf* m) { server.BroadCast(m, 5); }, {}},
    };
    int value = 100;
    for (const Case& c : cases)
        EXPECT_EQ(Receivers(c.send, ++value), c.receivers) << c.name;
}

TEST_F(SdkServerEventsTest, AClientThatLeftGetsNothingAndTheOthersStillDo)
{
    clients[1].reset();
    ASSERT_TRUE(server.WaitForEvents(4));
    clients.erase(clients.begin() + 1);

    EXPECT_EQ(Receivers([&](MessageIntf* m) { server.SendToID(m, 2); }, 1), std::vector<int>{});
    // Clients 1 and 3 are now the first and second of the list.
    EXPECT_EQ(Receivers([&](MessageIntf* m) { server.BroadCast(m); }, 2), (std::vector<int>{1, 2}));
}

// The writers of the server: each message with its class and fields, to exactly its receivers
// (client 2 for the writers that take a client id).
TEST_F(SdkServerEventsTest, EveryWriterSendsItsMessageToItsReceivers)
{
    using ZBSDKCatalogue::Id;
    using VD = CVariableData;
    const std::vector<int> all{1, 2, 3}, two{2};
    const auto list = [](int id, const CVariableData& data) {
        return CSmartPointer<MessageIntf>(new CVariableDataAsyncMessage(id, &data));
    };
    struct Case {
        const char* name;
        std::function<void()> write;
        CSmartPointer<MessageIntf> expected;
        std::vector<int> receivers;
    } cases[] = {
        {"error log change to one", [&] { server.SendErrorLogChange(2); }, new CEmptyMessage(Id(74)), two},
        {"error log change to all", [&] { server.SendErrorLogChange(); }, new CEmptyMessage(Id(74)), all},
        {"board test", [&] { server.SendBoardTestMsg(7, -3); }, new C2IntMessage(Id(138), 7, -3), all},
        {"capabilities", [&] { server.SendOnBoardCapabilities(2, 4, ZBSDK_BOARD_CAPABILITIES(1), 1); },
         new CVariableIntMessage(Id(297), 3, 4, 1, 1), two},
        {"hardware parameter", [&] { server.SendHardwareParameter(3, ZBSDK_HARDWARE_PARAMETER(9), 2.5); },
         list(Id(259), VD(3, VD::DATA_TYPE_INT32, 3u, VD::DATA_TYPE_INT32, 9u, VD::DATA_TYPE_DOUBLE, 2.5)), all},
        {"int hardware parameter", [&] { server.SendIntHardwareParameter(3, ZBSDK_INT_HARDWARE_PARAMETER(2), 70000u); },
         list(Id(310), VD(3, VD::DATA_TYPE_INT32, 3u, VD::DATA_TYPE_INT32, 2u, VD::DATA_TYPE_INT32, 70000u)), all},
        {"volume", [&] { server.SendVolume(2, 1, ZBSDK_VOLUME_DEVICE(1), 0.25f); },
         list(Id(331), VD(3, VD::DATA_TYPE_INT32, 1u, VD::DATA_TYPE_INT32, 1u, VD::DATA_TYPE_FLOAT, 0.25)), two},
        {"mute", [&] { server.SendMute(2, 1, ZBSDK_MUTE_DEVICE(0), true); }, new CVariableIntMessage(Id(332), 3, 1, 0, 1),
         two},
        {"board mute", [&] { server.SendBoardMute(5, true); }, new CVariableIntMessage(Id(251), 2, 5, 1), all},
        {"battery", [&] { server.SendBatteryStateUpdate(5, 3); }, new C2IntMessage(Id(158), 5, 3), all},
        {"stylus tip", [&] { server.SendStylusTipStateUpdate(5, 4); }, new C2IntMessage(Id(162), 5, 4), all},
        {"pen tray", [&] { server.SendFulcraStateUpdate(5, 6); }, new C2IntMessage(Id(221), 5, 6), all},
        {"right click bubble", [&] { server.SendRightClickBubble(0, 2); }, new CVariableIntMessage(Id(178), 2, 0, 2),
         all},
        {"bubble", [&] { server.SendBubbleNotification(1, ZBSDK_BUBBLE_NOTIFICATION_TYPE(10), 640, 480); },
         new CVariableIntMessage(Id(264), 4, 1, 10, 640, 480), all},
        {"calibration point", [&] { server.SendFPCalibrationPoint(2, 9, 1, 0.5f, 0.75f); },
         list(Id(308), VD(5, VD::DATA_TYPE_INT32, 2u, VD::DATA_TYPE_INT32, 9u, VD::DATA_TYPE_INT32, 1u,
                          VD::DATA_TYPE_FLOAT, 0.5, VD::DATA_TYPE_FLOAT, 0.75)),
         all},
    };
    for (Case& c : cases) {
        EXPECT_TRUE(ZBSDKCatalogue::ServiceWrites(c.expected->GetMessageID())) << c.name;
        EXPECT_EQ(Receivers(c.write, *c.expected), c.receivers) << c.name;
    }
}

TEST_F(SdkServerEventsTest, TheBoardListGoesToOneClientOrToAll)
{
    std::list<tagZBSDK_BOARD_SETTINGS> boards(2);
    boards.back().boardNumber = 2;
    CSmartPointer<MessageIntf> expected(new CBoardSettingsMessage(ZBSDKCatalogue::Id(10), &boards));
    EXPECT_EQ(Receivers([&] { server.SendBoardSettingsChange(2, boards); }, *expected), std::vector<int>{2});
    EXPECT_EQ(Receivers([&] { server.SendBoardSettingsChange(boards); }, *expected), (std::vector<int>{1, 2, 3}));
}

}  // namespace
