// Board modes kept in the settings and in the device: multi-pointer mode by board kind,
// overlapped-board mode and the pointer tracker it needs, and the double-click zone.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BoardTestSupport.h"
#include "CZENTABoard.h"
#include "Eventually.h"
#include "MouseGesture.h"
#include "PointerTracker.h"
#include "SettingsStore.h"

namespace boardtest {
namespace {

class BoardModeTest : public BoardRecordsTest {};

TEST_F(BoardModeTest, MultiPointerModeReachesTheDeviceInItsProtocol)
{
    struct Case {
        const char* name;
        bool protocol2;
        bool slate;
        unsigned short product;
        bool on;
        bool written;      // something goes to the device
        int reportMode;    // the touch frame's stored report mode (6 before)
        bool logged;
        bool muted = false;
    };
    const Case cases[] = {
        {"legacy on", false, false, 1, true, true, 6, true},
        {"legacy off", false, false, 1, false, true, 6, true},
        {"protocol 2", true, false, 1, true, true, 6, true},
        {"wireless slate: nothing, not even the log", false, true, 1, true, false, 6, false},
        {"touch frame on", false, false, 105, true, true, 128, true},
        {"touch frame off", false, false, 105, false, true, 4, true},
        {"muted touch frame: stored for the unmute only", false, false, 105, true, false, 128, true, true},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring path = L"/dev/multi-pointer-" + std::to_wstring(index++);
        auto* connection = new FakeConnection(ConnectionInfo(path.c_str(), ZB_PORT_NONE, c.product));
        int number = -1;
        {
            // One write of the store for the record and its settings: each write of a long store is slow.
            SettingsBatch batch;
            number = AddBoard(connection);
            const unsigned short board = static_cast<unsigned short>(number);
            Settings().SetBoardIsSerialProtocol2(number, c.protocol2);
            Settings().SetBoardIsWirelessSlate(number, c.slate);
            Settings().SetBoardCalvenneOutputReportMode(number, 6);
            Settings().SaveBoardCalvenneOutputReportMode(number);
            Settings().SetMultiPointerModeSetting(board, c.on);
            Settings().SaveMultiPointerModeSetting(board);
            Settings().SetMultiPointerModeSetting(board, !c.on);  // the stored value is the one taken
            Settings().SetBoardMute(number, c.muted);
        }
        LogCapture log(0xFF);
        CZENTABoard object(number);

        object.SendSetMultiPointerMode();

        EXPECT_EQ(object.GetMultiPointerMode(), c.on);
        EXPECT_EQ(!connection->Written().empty(), c.written);
        Settings().LoadBoardCalvenneOutputReportMode(number);
        EXPECT_EQ(Settings().GetBoardCalvenneOutputReportMode(number), c.reportMode);
        const std::string line = std::string("Set MultiPointerMode: ") + (c.on ? "1" : "0");
        EXPECT_EQ(log.Count(line), c.logged ? 1u : 0u);
        if (c.product == 105 && c.written) {
            // The frame is told its new report mode.
            auto* twinConnection = new FakeConnection(ConnectionInfo((path + L"-twin").c_str(), ZB_PORT_NONE, c.product));
            CZENTABoard twin(AddBoard(twinConnection));
            twin.SetFPReportMode(static_cast<unsigned char>(c.reportMode));
            ASSERT_FALSE(twinConnection->Written().empty());
            EXPECT_EQ(connection->Written().back(), twinConnection->Written().back());
        }
    }
}

TEST_F(BoardModeTest, APointerTrackerExistsOnlyWhileOverlappedAndProjected)
{
    struct Case {
        bool overlapped;
        bool projected;
        bool tracker;
    };
    const Case cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
    const int number = AddBoard(L"/dev/overlapped");
    const unsigned short board = static_cast<unsigned short>(number);
    Settings().SetBoardDisplayRectangle(number, {0, 0, 1024, 768}, 0);
    CZENTABoard object(number);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("overlapped ") + (c.overlapped ? "on" : "off") + ", projected " +
                     (c.projected ? "on" : "off"));
        Settings().SetBoardIsProjected(number, c.projected);
        Settings().SetOverlappedBoardMode(board, c.overlapped);
        Settings().SaveOverlappedBoardMode(board);
        object.SendSetOverlappedBoardMode();
        EXPECT_EQ(object.GetPointerTracker() != nullptr, c.tracker);
        if (object.GetPointerTracker()) {
            EXPECT_EQ(object.GetPointerTracker()->BoardID(), board);
        }
    }
}

TEST_F(BoardModeTest, ATrackerAskedForFromAnotherThreadIsBuiltOnTheDataThread)
{
    auto* connection = new FakeConnection(ConnectionInfo(L"/dev/overlapped-running"));
    const int number = AddBoard(connection);
    const unsigned short board = static_cast<unsigned short>(number);
    Settings().SetBoardIsProjected(number, true);
    Settings().SetBoardDisplayRectangle(number, {0, 0, 1024, 768}, 0);
    const int right = AddBoard(L"/dev/overlapped-right");
    Settings().SetBoardDisplayRectangle(right, {1024, 0, 2048, 768}, 0);
    PointerTracker rightTracker(static_cast<unsigned short>(right));

    CZENTABoard object(number);
    object.Start();
    Settings().SetOverlappedBoardMode(board, true);
    Settings().SaveOverlappedBoardMode(board);
    object.SendSetOverlappedBoardMode();

    // The new tracker links itself to its neighbour once the data thread built it.
    EXPECT_TRUE(zbtest::Eventually([&] { return rightTracker.IsLeftNeighbor(board); }, 10000));
    object.Stop();
    object.Join();
}

// Closing the connection clears what the next connection starts from: the pointer tracker goes,
// the overlapped mode and the double-click zone are taken from the settings again, the legacy
// controller's range is 4095 and the Pellion tray's pen the black pen.
TEST_F(BoardModeTest, ClosingTheConnectionClearsTheBoardsModesRangeAndTrayPen)
{
    auto* connection = new FakeConnection(ConnectionInfo(L"/dev/cleared"));
    const int number = AddBoard(connection);
    const unsigned short board = static_cast<unsigned short>(number);
    Settings().SetBoardIsProjected(number, true);
    Settings().SetBoardDisplayRectangle(number, {0, 0, 1024, 768}, 0);
    Settings().SetOverlappedBoardMode(board, true);
    Settings().SetBoardDoubleClickZoneSize(number, 40);
    CZENTABoard object(number);
    ASSERT_TRUE(object.Open());
    ASSERT_NE(object.GetPointerTracker(), nullptr);
    EXPECT_EQ(object.GetLastValidPellionPenTool(), 2u) << "the black pen from the start";
    object.SetFullScale(1792, 16);
    object.SetToolForContact(0, 3, 3, TM_PEN);  // a software blue pen
    EXPECT_EQ(object.GetLastValidPellionPenTool(), 4u);
    Settings().SetOverlappedBoardMode(board, false);
    Settings().SetBoardDoubleClickZoneSize(number, 12);

    object.Close();

    EXPECT_EQ(object.GetPointerTracker(), nullptr);
    EXPECT_EQ(object.GetFullScaleX(), 4095);
    EXPECT_EQ(object.GetFullScaleY(), 4095);
    EXPECT_EQ(object.GetLastValidPellionPenTool(), 2u);
    EXPECT_EQ(object.GetDblClickZone(), 12);
    object.AddToPointerMap();
    EXPECT_EQ(object.GetPointerTracker(), nullptr) << "overlapped mode off, as the setting now says";
    Settings().SetOverlappedBoardMode(board, true);
    object.Close();
    object.AddToPointerMap();
    EXPECT_NE(object.GetPointerTracker(), nullptr);
}

// A new board switches the contact handlers' touch and hold on when the service's setting is on,
// and leaves it as it is when the setting is off.
TEST_F(BoardModeTest, ANewBoardSwitchesTouchAndHoldOnByTheServiceSetting)
{
    const int number = AddBoard(L"/dev/touch-hold");
    const int stored = Settings().GetTouchHold();
    const struct {
        int setting;
        bool enabled;
    } cases[] = {{0, false}, {1, true}};
    for (const auto& c : cases) {
        MouseGesture::EnableTouchHold(false);
        Settings().SetTouchHold(c.setting);
        CZENTABoard object(number);
        EXPECT_EQ(MouseGesture::IsTouchHoldEnabled(), c.enabled) << c.setting;
    }
    Settings().SetTouchHold(stored);
    MouseGesture::EnableTouchHold(true);
}

TEST_F(BoardModeTest, TheDoubleClickZoneFollowsItsSetting)
{
    const int number = AddBoard(L"/dev/double-click");
    Settings().SetBoardDoubleClickZoneSize(number, 40);
    CZENTABoard object(number);
    EXPECT_EQ(object.GetDblClickZone(), 40);
    Settings().SetBoardDoubleClickZoneSize(number, 12);
    object.UpdateDblClickZone();
    EXPECT_EQ(object.GetDblClickZone(), 12);
}

}  // namespace
}  // namespace boardtest
