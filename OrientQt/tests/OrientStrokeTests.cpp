// Steady strokes: a contact counts when it never moved or settled for four moves in a row.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OrientStroke.h"

namespace orient_stroke_test {

struct Move {
    int board;
    int x;
    int y;
    bool steady;
};

struct StrokeCase {
    const char* name;
    int range;  // 0: the stroke's own
    std::vector<Move> moves;
    int upBoard;
    bool counts;
};

// Every stroke goes down on board 1 at (1000, 1000).
const StrokeCase kStrokes[] = {
    {"NeverMoved", 0, {}, 1, true},
    {"ReleasedOnAnotherBoard", 0, {}, 2, false},
    {"SteadyMoves", 0, {{1, 1024, 976, true}, {1, 976, 1024, true}}, 1, true},
    {"AnotherBoardsMovesAreIgnored", 0, {{2, 3000, 3000, false}, {2, 3001, 3000, false}}, 1, true},
    {"JumpedOnItsLastMove", 0, {{1, 1025, 1000, false}}, 1, false},
    {"JumpedInYOnly", 0, {{1, 1000, 975, false}}, 1, false},
    {"ThreeSteadyAfterAJump", 0,
     {{1, 1100, 1000, false}, {1, 1110, 1000, true}, {1, 1120, 1000, true}, {1, 1090, 1000, true}}, 1, false},
    {"FourSteadyAfterAJump", 0,
     {{1, 1100, 1000, false},
      {1, 1110, 1000, true},
      {1, 1120, 1000, true},
      {1, 1090, 1000, true},
      {1, 1124, 1024, true}},
     1, true},
    // Steadiness is measured from where the stroke settled, not from the last move.
    {"DriftAwayFromWhereItSettled", 0,
     {{1, 1100, 1000, false}, {1, 1120, 1000, true}, {1, 1140, 1000, false}, {1, 1150, 1000, true}}, 1, false},
    {"NarrowRange", 10, {{1, 1010, 1000, false}, {1, 1019, 1000, true}}, 1, false},
    {"WideRange", 100, {{1, 1099, 1099, true}}, 1, true},
};

class StrokeCaseTest : public ::testing::TestWithParam<StrokeCase> {};

TEST_P(StrokeCaseTest, CountsOnlyASteadyEnd)
{
    const StrokeCase& c = GetParam();
    COrientStroke stroke;
    if (c.range)
        stroke.SetStablePointRange(c.range);
    stroke.MouseDown(1, 1000, 1000);
    for (std::size_t i = 0; i < c.moves.size(); ++i) {
        const Move& move = c.moves[i];
        EXPECT_EQ(stroke.MouseMove(move.board, move.x, move.y), move.steady) << "move " << i;
    }
    EXPECT_EQ(stroke.MouseUp(c.upBoard, 1000, 1000), c.counts);
}

INSTANTIATE_TEST_SUITE_P(Strokes, StrokeCaseTest, ::testing::ValuesIn(kStrokes),
                         [](const ::testing::TestParamInfo<StrokeCase>& info) { return std::string(info.param.name); });

TEST(StrokeRestart, EveryDownStartsAfresh)
{
    COrientStroke stroke;
    stroke.MouseDown(1, 0, 0);
    stroke.MouseMove(1, 500, 500);
    ASSERT_FALSE(stroke.MouseUp(1, 500, 500));
    stroke.MouseDown(2, 500, 500);
    EXPECT_TRUE(stroke.MouseUp(2, 500, 500));
    EXPECT_FALSE(stroke.MouseUp(1, 500, 500));
}

TEST(StrokeRestart, NothingCountsBeforeTheFirstDown)
{
    COrientStroke stroke;
    EXPECT_FALSE(stroke.MouseUp(0, 0, 0));
    EXPECT_TRUE(stroke.MouseMove(0, 24, 24));
}

}  // namespace orient_stroke_test
