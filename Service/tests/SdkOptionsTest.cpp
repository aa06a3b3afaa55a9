// Option requests over the wire: defaults before anything was stored, values read back after
// they were set, and the options of a client's own connection.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "NetNamespace.h"
#include "BoardTestSupport.h"
#include "C2IntMessage.h"
#include "CBoardZBSDKServer.h"
#include "CGlobals.h"
#include "CIntMessage.h"
#include "CVariableIntMessage.h"
#include "CZBSDKServerObject.h"
#include "CZENTABoard.h"
#include "Eventually.h"
#include "NewTCPHeedraApp.h"
#include "SdkTestSupport.h"
#include "SdkWireBytes.h"

namespace {

using Object = CZBSDKServerObject;

class SdkOptionsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(client.Register(2)); }
    std::vector<int32_t> Ask(int id)
    {
        std::optional<SdkReply> reply = client.Ask(id, ++blockingId);
        return reply ? reply->values : std::vector<int32_t>{-1};
    }

    CBoardZBSDKServer server;
    SdkWireClient client{server.GetServerPort()};
    uint32_t blockingId = 0;
};

TEST_F(SdkOptionsTest, ServiceWideOptionsHaveTheirDefaultsAndKeepWhatIsSet)
{
    EXPECT_EQ(Ask(Object::GET_PLEXA_SETTINGS_ID), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(Ask(Object::GET_CALLIGRAPHIC_INK_ID), std::vector<int32_t>{0});
    EXPECT_EQ(Ask(Object::GET_PDA_SETTING_ID), std::vector<int32_t>{0});

    client.Send(SdkWireBytes(new C2IntMessage(Object::SET_PLEXA_SETTINGS_ID, 0, 0)));
    client.Send(SdkWireBytes(new CIntMessage(Object::SET_CALLIGRAPHIC_INK_ID, 5)));
    EXPECT_EQ(Ask(Object::GET_PLEXA_SETTINGS_ID), (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(Ask(Object::GET_CALLIGRAPHIC_INK_ID), std::vector<int32_t>{1});
    client.Send(SdkWireBytes(new CIntMessage(Object::SET_CALLIGRAPHIC_INK_ID, 0)));
    EXPECT_EQ(Ask(Object::GET_CALLIGRAPHIC_INK_ID), std::vector<int32_t>{0});
}

// 329: override, window events, monitor (which takes both kinds of contact even when cleared).
TEST_F(SdkOptionsTest, ConnectionOptionsSetTheClientsApplication)
{
    ServiceServerScope service(server);
    ASSERT_TRUE(zbtest::Eventually(
        [] {
            ZBrdSDKLockAppData lock;
            return theApp_G.m_oldWndSDK.HeedraAppList().HeedraAppFromID(1) != nullptr;
        },
        10000));
    const auto state = [] {
        ZBrdSDKLockAppData lock;
        auto* app = dynamic_cast<NewTCPHeedraApp*>(theApp_G.m_oldWndSDK.HeedraAppList().HeedraAppFromID(1));
        return std::vector<bool>{app->GetWindowRegAllowOverride(), app->GetSendWindowEvents(), app->IsMonitor(),
                                 app->ProjectedHeedra() && app->NonProjHeedra()};
    };
    const struct {
        int setting;
        int value;
        std::vector<bool> expected;
    } cases[] = {
        {0, 1, {true, false, false, true}}, {1, 7, {true, true, false, true}}, {2, 1, {true, true, true, true}},
        {0, 0, {false, true, true, true}},  {3, 1, {false, true, true, true}},
    };
    for (const auto& c : cases) {
        client.Send(SdkWireBytes(new CVariableIntMessage(Object::SET_APP_SETTING_ID, 2, c.setting, c.value)));
        ASSERT_TRUE(client.Ask(Object::FLUSH_REQUEST_ID, ++blockingId));
        EXPECT_EQ(state(), c.expected) << c.setting << " " << c.value;
    }
    {
        ZBrdSDKLockAppData lock;
        theApp_G.m_oldWndSDK.HeedraAppList().HeedraAppFromID(1)->SetProjHeedra(false);
    }
    client.Send(SdkWireBytes(new CVariableIntMessage(Object::SET_APP_SETTING_ID, 2, 2, 0)));
    ASSERT_TRUE(client.Ask(Object::FLUSH_REQUEST_ID, ++blockingId));
    EXPECT_EQ(state(), (std::vector<bool>{false, true, false, true}));
    client.Close();
    EXPECT_TRUE(zbtest::Eventually(
        [] {
            ZBrdSDKLockAppData lock;
            return theApp_G.m_oldWndSDK.HeedraAppList().First() == nullptr;
        },
        10000));
}

// The board mode requests reach a board object: stored, saved and sent to its controller in its
// protocol; a board number beyond the records changes nothing.
TEST_F(SdkOptionsTest, BoardModeRequestsAreStoredAndSentToTheController)
{
    CServiceSettings& s = boardtest::Settings();
    const struct {
        const char* name;
        bool protocol2;
        std::function<void(CBoardZBSDKServer&, int board)> request;
        std::function<bool(int board)> stored;
        bool sent;
    } cases[] = {
        {"multi-pointer on", false, [](CBoardZBSDKServer& sv, int b) { sv.OnSetMultiPointerMode(b, true); },
         [&](int b) {
             s.LoadMultiPointerModeSetting(static_cast<unsigned short>(b));
             return s.GetMultiPointerModeSetting(static_cast<unsigned short>(b));
         },
         true},
        {"pen/finger mode on protocol 2", true, [](CBoardZBSDKServer& sv, int b) { sv.OnPenFingerMode(b, 2); },
         [&](int b) {
             s.LoadBoardPenFingerMode(b);
             return s.GetBoardPenFingerMode(b) == 2;
         },
         true},
        {"pen/finger mode of a legacy board: nothing", false,
         [](CBoardZBSDKServer& sv, int b) { sv.OnPenFingerMode(b, 2); },
         [&](int b) { return s.GetBoardPenFingerMode(b) == 0; }, false},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring path = L"/dev/sdk-mode-" + std::to_wstring(index++);
        auto* connection = new boardtest::FakeConnection(boardtest::ConnectionInfo(path.c_str()));
        const int board = boardtest::AddBoard(connection);
        s.SetBoardIsSerialProtocol2(board, c.protocol2);
        // The router takes the object's life.
        s.SetBoardCZENTABoardPtr(board, new CZENTABoard(board));
        c.request(server, board);
        EXPECT_TRUE(c.stored(board));
        EXPECT_EQ(!connection->Written().empty(), c.sent);
        c.request(server, s.GetBoardCount() + 1);
    }
    boardtest::ResetBoards();
}

}  // namespace

RUN_CASES_INSIDE_NET_NAMESPACE(SdkOptionsTest);
