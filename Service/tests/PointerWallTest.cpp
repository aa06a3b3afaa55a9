// Boards standing side by side as one wall (overlapped-board mode): the contact handlers feed
// their boards' pointer trackers, so a stroke crossing the seam keeps its pointer, and a down
// beyond a board's edge next to a free neighbour is left to that neighbour.

#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "CZENTABoard.h"
#include "PointerRoadFixture.h"
#include "PointerTestSupport.h"
#include "RecordingMouse.h"

namespace {

constexpr tagRECT kLeft = {0, 0, 1024, 768};
constexpr tagRECT kRight = {1024, 0, 2048, 768};

class PointerWallTest : public pointertest::PointerRoadFixture {
protected:
    // The two boards; with `corrected`, raw points are scaled by the default correction, which
    // clips them to the board but keeps the overshoot as the unclipped point.
    void MakeWall(bool corrected = false)
    {
        left = MakeWallBoard(L"/dev/wall-left", kLeft, corrected);
        right = MakeWallBoard(L"/dev/wall-right", kRight, corrected);
    }

    // A board on line for the router (its thread never starts); the router destroys it.
    CZENTABoard* MakeWallBoard(const wchar_t* path, tagRECT display, bool corrected)
    {
        CZENTABoard* board = MakeBoard(path, display, [corrected](CServiceSettings& s, int number) {
                                 s.SetOverlappedBoardMode(number, true);
                                 s.SaveOverlappedBoardMode(number);
                                 s.SetBoardOrientPointCorrectionEnabled(number, corrected);
                             }).release();
        boardtest::Settings().SetBoardCZENTABoardPtr(board->GetBoardNumber(), board);
        board->SendSetOverlappedBoardMode();
        return board;
    }
    static void Hold(CZENTABoard& board, long x, long y)
    {
        for (int i = 0; i < 3; ++i)
            board.OnXYMessage(0, x, y, 0);
    }

    CZENTABoard* left = nullptr;
    CZENTABoard* right = nullptr;
};

TEST_F(PointerWallTest, AContactEnteringBesideTheNeighboursContactContinuesItsPointer)
{
    MakeWall();
    ASSERT_NE(left->GetPointerTracker(), nullptr);
    ASSERT_NE(right->GetPointerTracker(), nullptr);
    ASSERT_TRUE(right->GetPointerTracker()->IsLeftNeighbor(static_cast<unsigned short>(left->GetBoardNumber())));

    left->OnContactDown();
    Hold(*left, 4000, 2000);  // in the left board's right zone
    EXPECT_TRUE(left->GetPointerTracker()->HasContact());
    EXPECT_EQ(left->GetPointerTracker()->GetPointerID(), left->GetBoardNumber());

    right->OnContactDown();
    Hold(*right, 40, 2020);  // in the right board's left zone, at about the same height
    EXPECT_EQ(right->GetPointerTracker()->GetPointerID(), left->GetBoardNumber())
        << "the crossing stroke keeps the left board's pointer id";
    right->OnContactUp();
    left->OnContactUp();
    mouse.Take();

    // Alone, a down in the same place starts a pointer of the right board.
    right->OnContactDown();
    Hold(*right, 40, 2020);
    right->OnContactUp();
    EXPECT_EQ(right->GetPointerTracker()->GetPointerID(), right->GetBoardNumber());
    EXPECT_EQ(mouse.Take(), pointertest::Events({Down("L", Pixel(40, 2020, kRight)) + " finger", "up L finger"}));
}

TEST_F(PointerWallTest, ADownBeyondTheEdgeNextToAFreeNeighbourIsLeftToIt)
{
    MakeWall(true);
    // Beyond the left board's right edge: clipped onto the board, unclipped over the right board.
    left->OnContactDown();
    Hold(*left, 4300, 2000);
    left->OnContactUp();
    EXPECT_TRUE(mouse.Take().empty());
    EXPECT_FALSE(left->GetPointerTracker()->HasContact());

    // A board without a tracker takes the same down as its own, at its edge.
    boardtest::Settings().SetOverlappedBoardMode(left->GetBoardNumber(), false);
    boardtest::Settings().SaveOverlappedBoardMode(left->GetBoardNumber());
    left->SendSetOverlappedBoardMode();
    ASSERT_EQ(left->GetPointerTracker(), nullptr);
    left->OnContactDown();
    Hold(*left, 4300, 2000);
    left->OnContactUp();
    EXPECT_EQ(mouse.Take(), pointertest::Events({Down("L", Pixel(4095, 1997, kLeft)) + " finger", "up L finger"}));
}

}  // namespace
