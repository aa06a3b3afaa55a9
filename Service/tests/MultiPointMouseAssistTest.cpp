// Target assistance of multi-point contacts: the gesture chain stage replaying held points, and
// the contact-list filter, with the board's double-click assist on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "CMultipointMouseAssist.h"
#include "CZBSDKContactList.h"
#include "IDeviceClock.h"
#include "ManualClock.h"
#include "MultiPointTestSupport.h"
#include "QtTestApplication.h"

namespace {

using multipointtest::EventAt;
using multipointtest::RecordingStage;

class MouseAssistTest : public boardtest::BoardRecordsTest {
protected:
    void SetUp() override
    {
        clock.Set(100000);
        board = boardtest::AddBoard(L"/dev/multipoint-assist");
        boardtest::Settings().SetBoardIsDoubleClickAssistOn(board, true);
        boardtest::Settings().SetBoardMouseAssistDoubleClickEdge(board, 20);
        assist.Initialize(&next, board);
    }

    struct Contact {
        ZBSDK_CONTACT_STATE state;
        int id;
        float x, y;
    };
    // The list after the filter, as "state id x,y" texts.
    std::vector<std::string> Filter(std::initializer_list<Contact> contacts)
    {
        CZBSDKContactList list;
        for (const Contact& c : contacts)
            list.Add(CZBSDKContact(CZBSDKWnd(), c.state, 0, c.id, c.x, c.y, 0, 0, 0, 0, 0, 0, 0, 0));
        EXPECT_EQ(1, assist.DoMouseAssistOnList(list));
        std::vector<std::string> out;
        for (const multipointtest::SdkContact& c : multipointtest::EssentialsOf(list))
            out.push_back(std::to_string(c.state) + " " + std::to_string(c.id) + " " + std::to_string(int(c.x)) + "," +
                          std::to_string(int(c.y)));
        return out;
    }
    std::vector<std::string> Calls()
    {
        std::vector<std::string> out;
        for (const auto& c : next.calls)
            out.push_back(c.what + " " + std::to_string(int(c.x)) + "," + std::to_string(int(c.y)));
        next.calls.clear();
        return out;
    }

    QtTestApplication application;  // the desktop's double-click time
    CManualClock clock;
    DeviceClockSeam::CScopedOverride useClock{clock};
    int board = 0;
    RecordingStage next;
    CMultipointMouseAssist assist;
};

TEST_F(MouseAssistTest, APointerGestureHeldNearItsDownReplaysTheHeldPointsInOneMove)
{
    _GESTURE_EVENT e = EventAt(100, 100);
    assist.GestureBegin(e);
    for (auto p : {std::make_pair(102, 103), std::make_pair(105, 95)}) {
        e = EventAt(p.first, p.second);
        EXPECT_EQ(1, assist.GestureMove(e));
    }
    e = EventAt(130, 100);
    EXPECT_EQ(1, assist.GestureMove(e));
    e = EventAt(131, 100);
    EXPECT_EQ(1, assist.GestureEnd(e));
    EXPECT_EQ(std::vector<std::string>({"begin 100,100", "move 100,100", "move 100,100", "move 102,103",
                                        "move 105,95", "move 130,100", "end 131,100"}),
              Calls());
    EXPECT_EQ(1u, assist.SpareRecords());
}

TEST_F(MouseAssistTest, OtherGestureTypesPassUnassisted)
{
    next.result = 9;
    _GESTURE_EVENT e = EventAt(100, 100, 1, GEST_TWOFINGERTAP);
    EXPECT_EQ(9, assist.GestureBegin(e));
    e = EventAt(101, 101, 1, GEST_TWOFINGERSCALE);
    EXPECT_EQ(9, assist.GestureMove(e));
    EXPECT_EQ(9, assist.GestureEnd(e));
    EXPECT_EQ(std::vector<std::string>({"begin 100,100", "move 101,101", "end 101,101"}), Calls());
}

TEST_F(MouseAssistTest, AListMoveReplaysAtMostSevenPointsAndHoverContactsDisappear)
{
    EXPECT_EQ(std::vector<std::string>({"1 257 100,100"}),
              Filter({{ZBSDK_CONTACT_DOWN, 257, 100, 100}, {ZBSDK_CONTACT_HOVER, 513, 5, 5}}));
    for (int i = 1; i <= 9; ++i)
        EXPECT_EQ(std::vector<std::string>({"2 257 100,100"}), Filter({{ZBSDK_CONTACT_MOVE, 257, 100.0f + i, 100}}))
            << i;
    // Ten points buffered: this list gets the seventh, the next the eighth to tenth.
    EXPECT_EQ(std::vector<std::string>({"2 257 107,100"}), Filter({{ZBSDK_CONTACT_MOVE, 257, 150, 100}}));
    EXPECT_EQ(std::vector<std::string>({"2 257 150,100"}), Filter({{ZBSDK_CONTACT_MOVE, 257, 151, 100}}));
    EXPECT_EQ(std::vector<std::string>({"2 257 151,100"}), Filter({{ZBSDK_CONTACT_MOVE, 257, 151, 100}}));
}

TEST_F(MouseAssistTest, AnEndedPointersRecordIsReusedByTheNextDown)
{
    Filter({{ZBSDK_CONTACT_DOWN, 257, 10, 10}, {ZBSDK_CONTACT_DOWN, 513, 300, 300}});
    EXPECT_EQ(0u, assist.SpareRecords());
    EXPECT_EQ(std::vector<std::string>({"3 257 10,10", "2 513 300,300"}),
              Filter({{ZBSDK_CONTACT_UP, 257, 10, 10}, {ZBSDK_CONTACT_MOVE, 513, 301, 301}}));
    EXPECT_EQ(1u, assist.SpareRecords());
    Filter({{ZBSDK_CONTACT_DOWN, 769, 50, 50}});
    EXPECT_EQ(0u, assist.SpareRecords());
    Filter({{ZBSDK_CONTACT_UP, 769, 50, 50}, {ZBSDK_CONTACT_UP, 513, 300, 300}});
    EXPECT_EQ(2u, assist.SpareRecords());
}

TEST_F(MouseAssistTest, WithoutANextStageTheListKeepsItsPositions)
{
    CMultipointMouseAssist bare;
    bare.Initialize(nullptr, board);
    CZBSDKContactList list;
    list.Add(CZBSDKContact(CZBSDKWnd(), ZBSDK_CONTACT_DOWN, 0, 257, 100.5f, 100.25f, 0, 0, 0, 0, 0, 0, 0, 0));
    bare.DoMouseAssistOnList(list);
    list.Clear();
    list.Add(CZBSDKContact(CZBSDKWnd(), ZBSDK_CONTACT_MOVE, 0, 257, 102.5f, 101.25f, 0, 0, 0, 0, 0, 0, 0, 0));
    bare.DoMouseAssistOnList(list);
    CZBSDKContact contact;
    ASSERT_TRUE(list.GetAt(0, contact));
    const multipointtest::SdkContact c = multipointtest::EssentialsOf(contact);
    EXPECT_EQ(102.5f, c.x);
    EXPECT_EQ(101.25f, c.y);
}

}  // namespace
