#include "CBoardList.h"
#include "CSettings.h"
#include "CZentaBoard.h"

#include <gtest/gtest.h>

namespace {

CZentaBoardPtr Board(int number, unsigned imageID = 0)
{
    CZentaBoardPtr board(new CZentaBoard(number));
    board->setBoardImageID(imageID);
    return board;
}

}  // namespace

TEST(Boards, NewBoardHasItsOwnNewRecord)
{
    CZentaBoard board;
    EXPECT_EQ(-1, board.getBoardNumber());
    EXPECT_EQ(0, board.getType());
    EXPECT_EQ(0u, board.getBoardImageID());
    EXPECT_TRUE(board.getBoardImage().IsEmpty());
    EXPECT_EQ(-1, board.getPreviousPenValue());
    EXPECT_EQ(-1, board.getPreviousEraserValue());
    ASSERT_TRUE(board.getSettings());
    EXPECT_EQ(32, board.getSettings()->getHardwareSettings().ModelNumber);
    EXPECT_NE(board.getSettings(), CZentaBoard().getSettings());

    boost::shared_ptr<CSettings> shared(new CSettings);
    CZentaBoard sharing(shared, ZB_BOARD_TYPE_PELLION);
    EXPECT_EQ(shared, sharing.getSettings());
    EXPECT_EQ(ZB_BOARD_TYPE_PELLION, sharing.getType());
    EXPECT_EQ(ZB_BOARD_TYPE_CORVEX, CZentaBoard(ZB_BOARD_TYPE_CORVEX).getType());
}

TEST(Boards, LookupsByNumberAndPosition)
{
    CBoardList empty;
    EXPECT_EQ(NULL_CZentaBoardPtr, empty.objectWithIdentifier(3));

    CBoardList list;
    const CZentaBoardPtr first = Board(1, 152), second = Board(2, 413), again = Board(2), unset = Board(-1);
    for (const CZentaBoardPtr& board : {first, second, again, unset})
        list.addObject(board);
    list.addObject(NULL_CZentaBoardPtr);
    ASSERT_EQ(4, list.count());

    const struct {
        int number;
        CZentaBoardPtr found;
        unsigned imageID;
    } byNumber[] = {{1, first, 152}, {2, second, 413}, {3, NULL_CZentaBoardPtr, 0}, {-1, NULL_CZentaBoardPtr, 0}};
    for (const auto& c : byNumber) {
        EXPECT_EQ(c.found, list.objectWithIdentifier(c.number)) << c.number;
        EXPECT_EQ(c.imageID, list.imageIDWithIdentifier(c.number)) << c.number;
    }
    EXPECT_TRUE(list.imageWithIdentifier(9).IsEmpty());
    EXPECT_EQ(NULL_CZentaBoardPtr, list.objectAtIndex(list.count()));
    EXPECT_EQ(NULL_CZentaBoardPtr, list.objectAtIndex(-1));
    EXPECT_EQ(again, list.objectAtIndex(2));
    EXPECT_EQ(-1, list.indexOfObject(Board(1)));
    EXPECT_EQ(-1, list.indexOfObject(NULL_CZentaBoardPtr));
    EXPECT_EQ(2, list.indexOfObject(again));
}

TEST(Boards, ChangesOfTheList)
{
    CBoardList list;
    list.removeLastObject();
    list.removeObjectAtIndex(0);
    EXPECT_EQ(0, list.count());

    const CZentaBoardPtr one = Board(1), two = Board(2), three = Board(3);
    list.addObject(one);
    list.addObject(two);
    list.removeObjectAtIndex(2);
    EXPECT_EQ(2, list.count());
    list.replaceObjectAtIndex(0, NULL_CZentaBoardPtr);
    EXPECT_EQ(one, list.objectAtIndex(0));
    list.replaceObjectAtIndex(0, three);
    EXPECT_EQ(three, list.objectAtIndex(0));
    EXPECT_EQ(two, list.objectAtIndex(1));

    list.insertObject(one, 4);
    ASSERT_EQ(5, list.count());
    EXPECT_EQ(NULL_CZentaBoardPtr, list.objectAtIndex(2));
    EXPECT_EQ(one, list.objectWithIdentifier(1));
    list.insertObject(NULL_CZentaBoardPtr, 0);
    EXPECT_EQ(5, list.count());

    list.removeObject(two);
    EXPECT_EQ(-1, list.indexOfObject(two));
    EXPECT_EQ(4, list.count());
    list.getList()->RemoveAt(0);
    EXPECT_EQ(3, list.count());
    list.removeAll();
    EXPECT_EQ(0, list.count());
}
