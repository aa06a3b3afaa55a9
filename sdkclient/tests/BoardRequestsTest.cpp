// Board questions, board messages and the board-capabilities event, against the stand-in
// server (the real service does not answer them yet).

#include <gtest/gtest.h>

#include "CEmptyResponseMessage.h"
#include "CStringResponseMessage.h"
#include "CVariableIntResponseMessage.h"
#include "ClientTestSupport.h"
#include "Eventually.h"
#include "NetNamespace.h"
#include "RecordingSdkServer.h"
#include "ZBSDKMessageIds.h"

using namespace sdkclienttest;

namespace {

constexpr int kBoardRequestWaitMs = 20000;

class BoardRequests : public ::testing::Test {
protected:
    void Prepare() { StartStandInAndConnect(server, core); }
    // A reply of `values` to request `id` (the reply's id is the request's plus one).
    void Answer(int id, std::vector<int> values)
    {
        server->SetReply(id, [id, values](CSmartPointer<MessageIntf>* out, unsigned long blockingId) {
            const int* v = values.data();
            switch (values.size()) {
            case 1: CVariableIntResponseMessage::Create(out, id + 1, blockingId, 1, v[0]); break;
            case 2: CVariableIntResponseMessage::Create(out, id + 1, blockingId, 2, v[0], v[1]); break;
            default: CVariableIntResponseMessage::Create(out, id + 1, blockingId, 4, v[0], v[1], v[2], v[3]); break;
            }
        });
    }

    std::unique_ptr<RecordingSdkServer> server;
    std::unique_ptr<CZBSDKInternal> core;
};

TEST_F(BoardRequests, QuestionsStoreTheRepliesConvertedAsEachOperationSays)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Prepare());
    Answer(ZBSDKMsg::GET_CURRENT_BOARD, {3});
    Answer(ZBSDKMsg::GET_ORIENT_DISPLAY_ROWS_COLUMNS, {2, 4});
    Answer(ZBSDKMsg::GET_BOARD_FIRMWARE_VERSION, {0x12345});
    Answer(ZBSDKMsg::GET_BOARD_IS_USB, {-7});
    Answer(ZBSDKMsg::GET_BOARD_TILE_RECT, {1, 2, 3, 4});
    Answer(ZBSDKMsg::GET_BOARD_INT_SETTING, {-1});

    int board = 0, rows = 0, columns = 0;
    EXPECT_EQ(core->GetCurrentBoard(board), 0);
    EXPECT_EQ(board, 3);
    EXPECT_EQ(core->GetOrientDisplayRowsColumns(rows, columns), 0);
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(columns, 4);
    unsigned short version = 0;
    EXPECT_EQ(core->GetBoardFirmwareVersion(1, version), 0);
    EXPECT_EQ(version, 0x2345);
    bool usb = false;
    EXPECT_EQ(core->GetBoardIsUSB(1, usb), 0);
    EXPECT_TRUE(usb);
    int top = 0, left = 0, bottom = 0, right = 0;
    EXPECT_EQ(core->GetBoardTiledModeTileRect(1, 0, top, left, bottom, right), 0);
    EXPECT_EQ(std::vector<int>({top, left, bottom, right}), std::vector<int>({1, 2, 3, 4}));
    unsigned int value = 0;
    EXPECT_EQ(core->GetBoardIntSetting(5, 1, value), 0);
    EXPECT_EQ(value, 0xFFFFFFFFu);
}

TEST_F(BoardRequests, ARemoteBoardThatCouldNotBeMadeLeavesTheOutputAlone)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Prepare());
    unsigned int id = 99;
    Answer(ZBSDKMsg::CREATE_REMOTE_BOARD, {-1});
    EXPECT_EQ(core->CreateRemoteBoard(id), -1);
    EXPECT_EQ(id, 99u);
    Answer(ZBSDKMsg::CREATE_REMOTE_BOARD, {5});
    EXPECT_EQ(core->CreateRemoteBoard(id), 0);
    EXPECT_EQ(id, 5u);
}

TEST_F(BoardRequests, StringRepliesReplaceTheStringAnEmptyOneEmptiesItABadOneKeepsIt)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Prepare());
    const struct {
        const wchar_t* reply;
        int result;
        const wchar_t* after;  // null: emptied
    } cases[] = {
        {L"COM7 (USB)", 0, L"COM7 (USB)"},
        {L"", 0, nullptr},
    };
    for (const auto& c : cases) {
        server->SetReply(ZBSDKMsg::GET_BOARD_SERIAL_NUMBER, [&c](CSmartPointer<MessageIntf>* out, unsigned long blockingId) {
            CStringResponseMessage::CreateW(out, ZBSDKMsg::GET_BOARD_SERIAL_NUMBER + 1, blockingId, c.reply);
        });
        CZBSDKStringW serial(new wchar_t[4]{L'o', L'l', L'd', 0});
        EXPECT_EQ(core->GetBoardSerialNumberW(1, serial), c.result);
        if (c.after)
            EXPECT_EQ(std::wstring(serial.m_pszString), c.after);
        else
            EXPECT_TRUE(!serial.m_pszString || !*serial.m_pszString);
    }
    // A reply without a string does not decode: -1, the string kept.
    server->SetReply(ZBSDKMsg::GET_BOARD_DEVICE_PATH, [](CSmartPointer<MessageIntf>* out, unsigned long blockingId) {
        CEmptyResponseMessage::Create(out, ZBSDKMsg::GET_BOARD_DEVICE_PATH + 1, blockingId);
    });
    CZBSDKStringW path(new wchar_t[4]{L'o', L'l', L'd', 0});
    EXPECT_EQ(core->GetBoardDevicePathW(1, path), -1);
    EXPECT_EQ(std::wstring(path.m_pszString), L"old");
}

TEST_F(BoardRequests, MessagesAreSentAsLaidOutAndCapabilitiesComeBackAsAnEvent)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Prepare());
    struct Capabilities : CZBSDK2AdvancedEventHandler {
        void OnBoardCapabilities(int board, ZBSDK_BOARD_CAPABILITIES capability, int value) override
        {
            seen.push_back({board, static_cast<int>(capability), value});
        }
        std::vector<std::vector<int>> seen;
    } capabilities;
    core->SetZBSDK2AdvancedEventHandler(&capabilities);
    EXPECT_EQ(core->SetBoardIntSetting(4, 2, 77), 0);
    EXPECT_EQ(core->GetBoardCapabilities(2, 9), 0);
    const std::vector<std::string> sent{"229", "301"};
    ASSERT_TRUE(zbtest::Eventually([&] { return server->Requests() == sent; }, kBoardRequestWaitMs));

    CSmartPointer<MessageIntf> event;
    CVariableIntMessage::Create(&event, ZBSDKMsg::BOARD_CAPABILITIES, 3, 2, 9, 1);
    server->SendToClients(event);
    ASSERT_TRUE(zbtest::Eventually([&] { return !capabilities.seen.empty(); }, kBoardRequestWaitMs));
    EXPECT_EQ(capabilities.seen, (std::vector<std::vector<int>>{{2, 9, 1}}));
}

TEST_F(BoardRequests, WhileNotConnectedNothingIsAskedOrSent)
{
    RUN_INSIDE_NET_NAMESPACE();
    auto unconnected = UnconnectedCore();
    int board = 7;
    EXPECT_EQ(unconnected->GetCurrentBoard(board), CZBSDKInternal::RESULT_NOT_CONNECTED);
    EXPECT_EQ(board, 7);
    EXPECT_EQ(unconnected->SetBoardIsTiledModeOn(1, true), CZBSDKInternal::RESULT_NOT_CONNECTED);
    EXPECT_EQ(unconnected->GetBoardCapabilities(1, 1), CZBSDKInternal::RESULT_NOT_CONNECTED);
}

}  // namespace
