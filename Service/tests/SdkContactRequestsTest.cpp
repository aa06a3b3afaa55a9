// Contact, mouse and raw-input requests of SDK clients: the mouse state both ways over the wire,
// and raw input gathered into blocks per client.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "NetNamespace.h"
#include "CBoardZBSDKServer.h"
#include "CGlobals.h"
#include "CIntMessage.h"
#include "CMouseHandler.h"
#include "CVariableIntMessage.h"
#include "CZBSDKServerObject.h"
#include "MessageBytes.h"
#include "SdkTestSupport.h"
#include "ZBSDKCatalogue.h"

namespace {

using Object = CZBSDKServerObject;
using ZENTABoardPrivate::NEXTMOUSECLICK;

TEST(SdkMouseStateTableTest, ServiceAndSdkStatesConvertBothWays)
{
    // Service next click -> SDK state.
    const int toSdk[][2] = {{0, 7}, {1, 0}, {2, 2}, {3, 1}, {4, 6}, {5, 5}, {6, 3},
                            {7, 4}, {8, 8}, {9, 9}, {10, 10}, {11, 7}, {-1, 7}};
    for (const auto& c : toSdk)
        EXPECT_EQ(static_cast<int>(CBoardZBSDKServer::ServiceMouseStateToZBSDKMouseState(c[0])), c[1]) << c[0];
    // SDK state -> service next click; eraser, pen and finger cannot be set.
    const int toService[][2] = {{0, 1}, {1, 3}, {2, 2}, {3, 6}, {4, 7}, {5, 5},
                                {6, 4}, {7, 0}, {8, 0}, {9, 0}, {10, 0}, {-1, 0}};
    for (const auto& c : toService)
        EXPECT_EQ(CBoardZBSDKServer::ZBSDKMouseStateToServiceMouseState(ZBSDK_MOUSE_STATE(c[0])), c[1]) << c[0];
}

class SdkMouseStateTest : public ::testing::Test {
protected:
    SdkMouseStateTest() { theApp_G.m_mouseHandler.reset(new CMouseHandler()); }
    ~SdkMouseStateTest() override { theApp_G.m_mouseHandler.reset(); }

    CBoardZBSDKServer server;
    ServiceServerScope service{server};
};

// 96 sets the next click as the table says, 94 reads it back, and every client hears each change.
TEST_F(SdkMouseStateTest, ClientsSetAndReadTheNextClick)
{
    SdkWireClient client(server.GetServerPort());
    ASSERT_TRUE(client.Register(2));
    SdkWireClient listener(server.GetServerPort());
    ASSERT_TRUE(listener.Register(2));
    ASSERT_TRUE(listener.Ask(Object::FLUSH_REQUEST_ID, 1));

    const auto ask = [&](uint32_t blockingId) {
        std::optional<SdkReply> reply = client.Ask(Object::GET_MOUSE_STATE_ID, blockingId);
        return reply && reply->values.size() == 1 ? reply->values[0] : -1;
    };
    const auto stateEvent = [](int state) {
        CSmartPointer<MessageIntf> event(new CIntMessage(ZBSDKCatalogue::Id(155), state));
        return zbtest::MessageBytes(*event);
    };
    EXPECT_EQ(ask(2), 7);
    CSmartPointer<MessageIntf> set(new CIntMessage(Object::SET_MOUSE_STATE_ID, 2));
    client.Send(zbtest::MessageBytes(*set));
    EXPECT_EQ(ask(3), 2);
    EXPECT_EQ(theApp_G.m_mouseHandler->GetNextMouseClick(), ZENTABoardPrivate::RIGHT_MOUSE_CLICK);
    EXPECT_EQ(listener.Receive(), stateEvent(2));
    // A right next click is announced with its bubble (board 0, kind 0), after the state.
    CSmartPointer<MessageIntf> bubble(new CVariableIntMessage(ZBSDKCatalogue::Id(178), 2, 0, 0));
    EXPECT_EQ(listener.Receive(), zbtest::MessageBytes(*bubble));

    // Pen cannot be set: it clears the next click, which reads as "none of these".
    set = new CIntMessage(Object::SET_MOUSE_STATE_ID, 9);
    client.Send(zbtest::MessageBytes(*set));
    EXPECT_EQ(ask(4), 7);
    EXPECT_EQ(theApp_G.m_mouseHandler->GetNextMouseClick(), ZENTABoardPrivate::NEXT_CLICK_NOT_SET);
    EXPECT_EQ(listener.Receive(), stateEvent(7));
}

// Raw input of protocol-2 boards: 4-byte chunks with code 6, a last chunk of code - 2 bytes that
// delivers the block, code 1 that drops what was gathered; per client, capped.
TEST(SdkRawInputTest, BlocksAreGatheredPerClient)
{
    CBoardZBSDKServer server;
    const std::array<unsigned char, 4> a = {1, 2, 3, 4}, b = {5, 6, 7, 8}, c = {9, 10, 11, 12};
    std::vector<unsigned char> block;
    EXPECT_FALSE(server.GatherRawInput(1, a, 6, &block));
    EXPECT_FALSE(server.GatherRawInput(2, c, 6, &block));  // another client between
    EXPECT_FALSE(server.GatherRawInput(1, b, 6, &block));
    ASSERT_TRUE(server.GatherRawInput(1, c, 5, &block));
    EXPECT_EQ(block, (std::vector<unsigned char>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));

    block.clear();
    ASSERT_TRUE(server.GatherRawInput(2, a, 3, &block));
    EXPECT_EQ(block, (std::vector<unsigned char>{9, 10, 11, 12, 1}));
    ASSERT_TRUE(server.GatherRawInput(2, a, 2, &block));
    EXPECT_TRUE(block.empty()) << "code 2 alone delivers what was gathered: nothing";

    EXPECT_FALSE(server.GatherRawInput(3, a, 6, &block));
    EXPECT_FALSE(server.GatherRawInput(3, a, 1, &block));  // dropped
    EXPECT_FALSE(server.GatherRawInput(3, a, 0, &block));
    EXPECT_FALSE(server.GatherRawInput(3, a, 7, &block));
    ASSERT_TRUE(server.GatherRawInput(3, b, 4, &block));
    EXPECT_EQ(block, (std::vector<unsigned char>{5, 6}));

    // Above the cap the client's gathering is dropped; the next block starts afresh.
    for (size_t i = 0; i < CBoardZBSDKServer::kRawInputCap / 4; ++i)
        ASSERT_FALSE(server.GatherRawInput(4, a, 6, &block));
    EXPECT_FALSE(server.GatherRawInput(4, a, 6, &block));
    ASSERT_TRUE(server.GatherRawInput(4, b, 3, &block));
    EXPECT_EQ(block, std::vector<unsigned char>{5});
}

// A client that goes loses what it had gathered; the others keep theirs.
TEST(SdkRawInputTest, AClientsGatheringEndsWithItsConnection)
{
    CBoardZBSDKServer server;
    const std::array<unsigned char, 4> a = {1, 2, 3, 4}, b = {5, 6, 7, 8};
    std::vector<unsigned char> block;
    EXPECT_FALSE(server.GatherRawInput(5, a, 6, &block));
    EXPECT_FALSE(server.GatherRawInput(6, a, 6, &block));
    server.OnClientDisconnected(5);
    const struct {
        int client;
        std::vector<unsigned char> delivered;
    } cases[] = {
        {5, {5}},
        {6, {1, 2, 3, 4, 5}},
    };
    for (const auto& c : cases) {
        block.clear();
        ASSERT_TRUE(server.GatherRawInput(c.client, b, 3, &block)) << c.client;
        EXPECT_EQ(block, c.delivered) << c.client;
    }
}

}  // namespace

RUN_CASES_INSIDE_NET_NAMESPACE(SdkMouseStateTableTest, SdkMouseStateTest, SdkRawInputTest);
