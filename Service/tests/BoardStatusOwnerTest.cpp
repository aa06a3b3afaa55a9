// Who owns a board's status: a client's disabled status holds against the board's own thread,
// which keeps writing statuses of its own, and a remote board has its status before its thread
// runs.
#include <gtest/gtest.h>

#include <atomic>
#include <list>

#include "CBoardSettingsResponseMessage.h"
#include "CGlobals.h"
#include "Eventually.h"
#include "NetNamespace.h"
#include "SdkSettingsTestSupport.h"

namespace {

using boardtest::Router;
using boardtest::Settings;
using sdksettingstest::kPatientMs;
using sdksettingstest::SdkSettingsFixture;
using sdksettingstest::StoredInt;
using SettingsRecord = tagZBSDK_BOARD_SETTINGS;

constexpr int kStatusWaitMs = 10000;

// A board whose data thread writes a status of its own, alternating two, as fast as it can until
// it is stopped; it counts its writes, and the times it saw its status leave "disabled".
class StatusWritingBoard : public CZENTABoard {
public:
    using CZENTABoard::CZENTABoard;
    ~StatusWritingBoard() override
    {
        Stop();
        Join();
    }
    int Run() override
    {
        bool sawDisabled = false;
        for (unsigned n = 0; !GetStopEvent().IsSet(); ++n) {
            ChangeBoardStatus(n % 2 ? BOARD_STATUS_DEVICE_NOT_FOUND : BOARD_STATUS_ERROR);
            ++s_writes;
            const bool disabled = GetBoardStatus() == BOARD_STATUS_DISABLED;
            if (sawDisabled && !disabled)
                ++s_leftDisabled;
            sawDisabled = sawDisabled || disabled;
        }
        return 0;
    }

    static std::atomic<int> s_writes;
    static std::atomic<int> s_leftDisabled;
};

std::atomic<int> StatusWritingBoard::s_writes{0};
std::atomic<int> StatusWritingBoard::s_leftDisabled{0};

class ClientStatusTest : public SdkSettingsFixture {
protected:
    ClientStatusTest()
    {
        Router().SetBoardFactory([](int board) { return new StatusWritingBoard(board); });
    }
    // No client registers: each status the thread writes would be announced to it.
    void SetUp() override {}
    // The status record a client sends, through the service's handler of message 15.
    void ClientSets(int board, BOARD_STATUS status)
    {
        SettingsRecord record;
        record.boardNumber = board;
        record.changeMask = 0x1;
        record.status = static_cast<ZB_BOARD_STATUS>(status);
        std::list<SettingsRecord> records{record};
        server.OnBoardSettingsChange(&records);
    }
    // Whether the board's thread has written at least `count` more statuses.
    static bool ThreadWrites(int count)
    {
        const int from = StatusWritingBoard::s_writes.load();
        return zbtest::Eventually([&] { return StatusWritingBoard::s_writes.load() >= from + count; }, kStatusWaitMs);
    }
};

RUN_CASES_INSIDE_NET_NAMESPACE(ClientStatusTest, RemoteBoardStatusTest);

TEST_F(ClientStatusTest, ADisabledBoardStaysDisabledWhileItsThreadWritesItsOwnStatus)
{
    const int board = boardtest::AddBoard(L"/dev/status-owner");
    Settings().SetBoardIsEnabled(board, false);  // only the client brings it on line here
    StatusWritingBoard::s_leftDisabled = 0;
    // The thread writes thousands of statuses a second: a change that reads the status back,
    // or a thread that overwrites it, shows within these rounds.
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        ClientSets(board, BOARD_STATUS_CLOSED);
        ASSERT_TRUE(boardtest::Online(board));
        ASSERT_TRUE(ThreadWrites(20));

        ClientSets(board, BOARD_STATUS_DISABLED);
        ASSERT_FALSE(boardtest::Online(board)) << "the board's own status replaced the client's";
        EXPECT_EQ(Settings().GetBoardStatus(board), BOARD_STATUS_DISABLED);
        ASSERT_EQ(StoredInt(board, L"BoardStatus"), BOARD_STATUS_DISABLED);
    }
    EXPECT_EQ(StatusWritingBoard::s_leftDisabled.load(), 0) << "a running thread took the board out of disabled";
}

TEST_F(ClientStatusTest, OnlyAClientTakesABoardOutOfDisabled)
{
    const int board = boardtest::AddBoard(L"/dev/status-owner-2");
    ClientSets(board, BOARD_STATUS_DISABLED);
    ASSERT_FALSE(boardtest::Online(board));
    // A board's late status write leaves it disabled.
    EXPECT_FALSE(Router().StoreOwnBoardStatus(board, BOARD_STATUS_OPEN));
    EXPECT_EQ(StoredInt(board, L"BoardStatus"), BOARD_STATUS_DISABLED);

    ClientSets(board, BOARD_STATUS_CLOSED);
    EXPECT_TRUE(boardtest::Online(board));
    EXPECT_TRUE(
        zbtest::Eventually([&] { return StoredInt(board, L"BoardStatus") != BOARD_STATUS_CLOSED; }, kStatusWaitMs))
        << "the thread writes its own statuses again";
}

// Remote boards, with their real threads.
class RemoteBoardStatusTest : public SdkSettingsFixture {
protected:
    // The status of the first record of the list a client asks for.
    int FirstListedStatus()
    {
        const uint32_t blocking = 4321;
        const std::string request = EmptyRequestBytes(CZBSDKServerObject::BOARD_SETTINGS_REQUEST_ID, blocking);
        const std::string reply = client.AskWith(request, blocking, kPatientMs).value_or("");
        CSmartPointer<CBoardSettingsResponseMessage> list(
            new CBoardSettingsResponseMessage(CZBSDKServerObject::BOARD_SETTINGS_RESPONSE_ID));
        if (!list->Deserialize(zbtest::BufferOfBytes(reply)) || list->GetData().empty())
            return -1;
        return static_cast<int>(list->GetData().front().status);
    }
};

TEST_F(RemoteBoardStatusTest, ARemoteBoardShowsItsStatusFromTheStart)
{
    const struct {
        const char* madeBy;
        void (*make)();
    } cases[] = {
        {"a remote contact", [] { theApp_G.m_oldWndSDK.OnRemoteContactDown(0, tagPOINT{5, 5}); }},
        {"a request for a remote board", [] { EXPECT_EQ(theApp_G.m_oldWndSDK.OnCreateRemoteBoard(), 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.madeBy);
        c.make();
        const int board = Settings().FindBoardNumberFromDevicePath(L"REMOTE0");
        ASSERT_GT(board, 0);
        ASSERT_TRUE(boardtest::Online(board));
        EXPECT_EQ(Settings().GetBoardStatus(board), BOARD_STATUS_OPEN_PRIVATE);
        EXPECT_EQ(FirstListedStatus(), BOARD_STATUS_OPEN_PRIVATE);
        boardtest::ResetBoards();
    }
}

TEST_F(RemoteBoardStatusTest, ARemoteBoardBackOnLineTakesItsStatusAgain)
{
    theApp_G.m_oldWndSDK.OnRemoteContactDown(0, tagPOINT{5, 5});
    const int board = Settings().FindBoardNumberFromDevicePath(L"REMOTE0");
    ASSERT_GT(board, 0);
    Router().TakeAllBoardsOffline();
    EXPECT_EQ(Settings().GetBoardStatus(board), BOARD_STATUS_CLOSED);
    Router().BringAllBoardsOnline();
    ASSERT_TRUE(boardtest::Online(board));
    EXPECT_EQ(Settings().GetBoardStatus(board), BOARD_STATUS_OPEN_PRIVATE);
}

}  // namespace
