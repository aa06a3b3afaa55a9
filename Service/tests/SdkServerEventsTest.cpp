// Events from the SDK server to one client, to all, and to the clients of one SDK version.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "CIntMessage.h"
#include "CMessageConstants.h"
#include "MessageBytes.h"
#include "SdkTestSupport.h"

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
        CSmartPointer<CIntMessage> marker(new CIntMessage(kEventId, -1));
        send(event);
        server.BroadCast(marker);
        std::vector<int> receivers;
        for (size_t i = 0; i < clients.size(); ++i) {
            std::optional<std::string> got = clients[i]->Receive();
            if (got == zbtest::MessageBytes(*event)) {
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

}  // namespace
