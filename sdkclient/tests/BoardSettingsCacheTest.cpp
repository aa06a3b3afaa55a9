// The client's copy of the board-settings list: the default record, reads from the cached list,
// cached writes with their masks and a fresh list from the service. The stand-in server plays the
// service (the real one does not answer the board-list request yet).

#include <gtest/gtest.h>

#include "CBoardSettingsMessage.h"
#include "ClientTestSupport.h"
#include "Eventually.h"
#include "NetNamespace.h"
#include "RecordingSdkServer.h"
#include "ZBSDKMessageIds.h"

using namespace sdkclienttest;

namespace {

constexpr int kCacheWaitMs = 20000;

tagZBSDK_BOARD_SETTINGS Record(int board, ZB_BOARD_STATUS status)
{
    tagZBSDK_BOARD_SETTINGS record;
    record.boardNumber = board;
    record.status = status;
    record.modelNumber = 40 + board;
    record.displayRect[0] = board;
    record.displayRect[3] = 1920;
    record.isSwapAxis = true;
    ZBSDKCopyDisplayName(record.displayName, L"Left wall");
    return record;
}

struct StatusWatcher : CZBSDK2EventHandler {
    bool OnMessageReceived() override { return true; }
    void OnZBSDKBoardStatusChange() override { ++changes; }
    int changes = 0;
};

class BoardSettingsCache : public ::testing::Test {
protected:
    // The core on the stand-in with the watcher set; with `read`, its first read has fetched the list.
    void Prepare(const std::list<tagZBSDK_BOARD_SETTINGS>& boards, bool read = true)
    {
        server = std::make_unique<RecordingSdkServer>();
        server->SetBoardList(boards);
        server->Start();
        core = std::make_unique<CZBSDKInternal>(2);
        ASSERT_TRUE(core->IsConnected());
        core->SetZBSDK2EventHandler(&watcher);
        core->ProcessData(-1);
        if (read)
            core->GetBoardCount();
    }
    std::vector<std::string> Requests(size_t count) { return server->WaitForRequests(count, kCacheWaitMs); }

    StatusWatcher watcher;
    std::unique_ptr<RecordingSdkServer> server;
    std::unique_ptr<CZBSDKInternal> core;
};

TEST_F(BoardSettingsCache, WhileNotConnectedReadsGiveTheDefaultRecordAtOnce)
{
    RUN_INSIDE_NET_NAMESPACE();
    auto unconnected = UnconnectedCore();
    EXPECT_EQ(unconnected->GetBoardStatus(7), ZB_BOARD_DEVICE_NOT_PRESENT);
    EXPECT_EQ(unconnected->GetBoardModelNumber(7), 133);
    EXPECT_TRUE(unconnected->IsBoardProjected(7));
    EXPECT_FALSE(unconnected->IsBoardOrvane(7));
    EXPECT_EQ(unconnected->GetBoardCount(), 0);
    int top = 1, left = 2, bottom = 3, right = 4, buttons = 5;
    unconnected->GetBoardPenTrayStripRectangle(7, top, left, bottom, right, buttons);
    EXPECT_EQ(top | left | bottom | right | buttons, 0);
    bool swapped = true;
    EXPECT_EQ(unconnected->GetBoardIsSwapAxis(1, swapped), CZBSDKInternal::RESULT_NOT_CONNECTED);
    EXPECT_TRUE(swapped);
    EXPECT_EQ(unconnected->SetBoardIsSwapAxis(1, false), CZBSDKInternal::RESULT_NOT_CONNECTED);
    CZBSDKStringW name(new wchar_t[2]{L'x', 0});
    EXPECT_EQ(unconnected->GetBoardDisplayNameW(1, name), CZBSDKInternal::RESULT_NOT_CONNECTED);
    EXPECT_EQ(std::wstring(name.m_pszString), L"x");
}

TEST_F(BoardSettingsCache, AClientThatFoundTheServiceAtItsStartFetchesTheListAtItsFirstReadAndTellsItsHandler)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Prepare({Record(1, ZB_BOARD_OPEN), Record(2, ZB_BOARD_OPEN)}, false));
    EXPECT_EQ(watcher.changes, 0);
    EXPECT_EQ(core->GetBoardCount(), 2);
    EXPECT_EQ(watcher.changes, 1);
    EXPECT_EQ(core->GetBoardCount(), 2);
    EXPECT_EQ(watcher.changes, 1);
}

TEST_F(BoardSettingsCache, ReadsComeFromTheFetchedListAndUnknownBoardsFromTheDefaultRecord)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Prepare({Record(1, ZB_BOARD_OPEN), Record(2, ZB_BOARD_CLOSED),
                                     Record(3, ZB_BOARD_CALIBRATION_NEEDED), Record(4, ZB_BOARD_LIMITED_FUNCTIONALITY)}));
    EXPECT_EQ(core->GetBoardCount(), 4);
    EXPECT_EQ(core->GetConnectedBoardCount(), 3);
    EXPECT_EQ(core->GetBoardStatus(2), ZB_BOARD_CLOSED);
    EXPECT_EQ(core->GetBoardModelNumber(3), 43);
    EXPECT_EQ(core->GetBoardStatus(7), ZB_BOARD_DEVICE_NOT_PRESENT);
    EXPECT_EQ(core->GetBoardModelNumber(7), 133);
    EXPECT_TRUE(core->IsBoardProjected(7));
    int top = 0, left = 0, bottom = 0, right = 0;
    EXPECT_EQ(core->GetBoardDisplayRectangle(2, &top, &left, &bottom, &right), 0);
    EXPECT_EQ(top, 2);
    EXPECT_EQ(right, 1920);
    EXPECT_EQ(core->GetBoardDisplayRectangle(2, &top, nullptr, &bottom, &right), -6);
    bool swapped = false;
    EXPECT_EQ(core->GetBoardIsSwapAxis(1, swapped), 0);
    EXPECT_TRUE(swapped);

    CZBSDKStringW name(new wchar_t[2]{L'x', 0});
    EXPECT_EQ(core->GetBoardDisplayNameW(9, name), 0);
    EXPECT_EQ(std::wstring(name.m_pszString), L"x");  // kept for a board not cached
    EXPECT_EQ(core->GetBoardDisplayNameW(1, name), 0);
    EXPECT_EQ(std::wstring(name.m_pszString), L"Left wall");
    // One fetch only: reads after it send nothing.
    EXPECT_TRUE(server->Requests().empty());
}

TEST_F(BoardSettingsCache, AWriteSendsTheWholeListWithOnlyTheChangedBoardMarked)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Prepare({Record(1, ZB_BOARD_OPEN), Record(2, ZB_BOARD_OPEN)}));
    EXPECT_EQ(core->SetBoardIsSwapAxis(1, false), 0);
    EXPECT_EQ(core->SetBoardIsSwapAxis(2, false), 0);
    EXPECT_EQ(core->SetBoardDisplayNameW(3, L"New"), 0);
    std::vector<tagZBSDK_ORIENT_PTS> points(81);
    EXPECT_EQ(core->SetBoardOrientationPoints(1, 9, 9, points.data()), -6);
    EXPECT_EQ(core->SetBoardOrientationPoints(1, 8, 10, points.data()), 0);
    const std::vector<std::string> sent{"15 1:65536 2:0", "15 1:0 2:65536", "15 1:0 2:0 3:16", "15 1:4 2:0 3:0"};
    EXPECT_EQ(Requests(sent.size()), sent);
    // The cache shows the new values at once.
    bool swapped = true;
    core->GetBoardIsSwapAxis(2, swapped);
    EXPECT_FALSE(swapped);
    CZBSDKStringW name;
    core->GetBoardDisplayNameW(3, name);
    EXPECT_EQ(std::wstring(name.m_pszString), L"New");
}

TEST_F(BoardSettingsCache, AListPushedByTheServiceReplacesTheCacheAndTellsTheHandlers)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Prepare({Record(1, ZB_BOARD_OPEN)}));
    core->SetBoardIsMouseAssistOn(1, true);
    const std::list<tagZBSDK_BOARD_SETTINGS> fresh{Record(1, ZB_BOARD_DISABLED), Record(2, ZB_BOARD_OPEN)};
    CSmartPointer<MessageIntf> pushed;
    CBoardSettingsMessage::Create(&pushed, ZBSDKMsg::BOARD_SETTINGS_CHANGE, &fresh);
    server->SendToClients(pushed);
    ASSERT_TRUE(zbtest::Eventually([&] { return core->QueuedCount() == 1; }, kCacheWaitMs));
    EXPECT_EQ(core->GetBoardCount(), 1);  // not before the program drains
    core->ProcessData(-1);
    EXPECT_EQ(watcher.changes, 2);  // the first read's fetch, then the pushed list
    EXPECT_EQ(core->GetBoardCount(), 2);
    EXPECT_EQ(core->GetBoardStatus(1), ZB_BOARD_DISABLED);
    bool on = true;
    core->GetBoardIsMouseAssistOn(1, on);
    EXPECT_FALSE(on);
}

}  // namespace
