#include <gtest/gtest.h>

#include <vector>

#include "CTableData.h"
#include "TableTestSupport.h"

namespace table_selection_test {
using namespace table_test_support;

typedef std::vector<int> Ints;

// A plain 3 x 3 grid of 100 x 40 cells.
struct Grid3 {
    Grid3() : table(nullptr, 300, 120, 3, 3) {}
    CTableData table;
};

TEST(TableSelection, CountsAndItemsFollowTheCellOrder)
{
    Grid3 g;
    EXPECT_EQ(0, g.table.GetSelCount());
    EXPECT_FALSE(g.table.GetSelItem(0));
    EXPECT_EQ(-1, g.table.GetSelItemIndex(0));
    Select(g.table, {5, 2, 7});
    EXPECT_EQ(3, g.table.GetSelCount());
    EXPECT_EQ(2, g.table.GetSelItemIndex(0));
    EXPECT_EQ(7, g.table.GetSelItemIndex(2));
    EXPECT_EQ(-1, g.table.GetSelItemIndex(3));
    EXPECT_EQ(-1, g.table.GetSelItemIndex(-1));
    EXPECT_EQ(g.table.GetCell(5), g.table.GetSelItem(1));
    EXPECT_TRUE(g.table.IsSelectedCell(5));
    EXPECT_FALSE(g.table.IsSelectedCell(4));
    EXPECT_THROW(g.table.IsSelectedCell(9), std::exception);
    EXPECT_FALSE(g.table.IsAllCellSelected());

    CAtlArray<int> list;
    Fill(list, {42});
    g.table.GetAllSelectCellsIndex(list);
    EXPECT_EQ((Ints{42, 2, 5, 7}), ToVector(list));

    Select(g.table, {1});  // clears first
    EXPECT_EQ((Ints{1}), SelectedIndexes(g.table));
    CAtlArray<int> bad;
    Fill(bad, {0, 12, -1});
    EXPECT_FALSE(g.table.SelectCells(bad));
    EXPECT_EQ((Ints{0}), SelectedIndexes(g.table));
    Select(g.table, {0, 1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_TRUE(g.table.IsAllCellSelected());
    g.table.UnselectAll();
    EXPECT_EQ(0, g.table.GetSelCount());

    CTableData empty(nullptr, 0, 0, 0, 0);
    EXPECT_TRUE(empty.IsAllCellSelected());
}

TEST(TableSelection, RectangleHitsCellsItOverlaps)
{
    Grid3 g;
    struct Case {
        float x, y, width, height;
        Ints hit;
    } cases[] = {
        {100, 40, 0, 0, {4}},           // counts as 1 x 1; touching edges do not overlap
        {99.5f, 39.5f, 1, 1, {0, 1, 3, 4}},
        {150, 60, 100, 40, {4, 5, 7, 8}},
        {0, 0, 300, 120, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {300, 0, 5, 5, {}},
        {-10, -10, 10, 10, {}},
    };
    for (const Case& c : cases) {
        CAtlArray<int> hit;
        Fill(hit, {-7});
        const bool differs = g.table.GetCells(c.x, c.y, c.width, c.height, hit);
        Ints expected{-7};
        expected.insert(expected.end(), c.hit.begin(), c.hit.end());
        EXPECT_EQ(expected, ToVector(hit)) << c.x << "," << c.y;
        EXPECT_EQ(!c.hit.empty(), differs);
    }
    Select(g.table, {4});
    CAtlArray<int> hit;
    EXPECT_FALSE(g.table.GetCells(100, 40, 0, 0, hit));
    EXPECT_EQ((Ints{4}), SelectedIndexes(g.table));
    Select(g.table, {4, 5});
    EXPECT_TRUE(g.table.GetCells(100, 40, 0, 0, hit));
}

TEST(TableSelection, NextAndPreviousWrapAround)
{
    struct Case {
        Ints selected;
        bool next;
        Ints after;
    } cases[] = {
        {{8}, true, {0}},          {{0}, false, {8}},        {{4}, true, {5}},     {{4}, false, {3}},
        {{2, 3, 5}, true, {6}},    {{2, 3, 5}, false, {1}},  {{0, 8}, true, {0}},  {{0, 8}, false, {8}},
    };
    for (const Case& c : cases) {
        Grid3 g;
        for (int i : c.selected)
            g.table.GetCell(i)->SetSelected(true);
        EXPECT_TRUE(c.next ? g.table.MoveNext() : g.table.MovePrev());
        EXPECT_EQ(c.after, SelectedIndexes(g.table)) << c.selected.front() << (c.next ? " next" : " prev");
    }
    Grid3 g;
    EXPECT_FALSE(g.table.MoveNext());
    EXPECT_FALSE(g.table.MovePrev());
    EXPECT_EQ(0, g.table.GetSelCount());
}

TEST(TableSelection, UpAndDownInAPlainGrid)
{
    struct Case {
        Ints selected;
        bool down;
        bool moved;
        Ints after;
    } cases[] = {
        {{4}, true, true, {7}},      {{4}, false, true, {1}},   {{7}, true, false, {7}},
        {{0}, false, false, {0}},    {{2}, false, false, {2}},  {{1, 3}, true, true, {6}},
        {{3, 5}, false, true, {0}},  {{}, true, false, {}},     {{}, false, false, {}},
        {{0, 5}, false, false, {0, 5}},
    };
    for (const Case& c : cases) {
        Grid3 g;
        for (int i : c.selected)
            g.table.GetCell(i)->SetSelected(true);
        EXPECT_EQ(c.moved, c.down ? g.table.MoveDown() : g.table.MoveUp());
        EXPECT_EQ(c.after, SelectedIndexes(g.table));
    }
    Grid3 g;
    EXPECT_EQ(-1, g.table.GetMoveDownCell(9));
    EXPECT_EQ(-1, g.table.GetMoveUpCell(-1));
    EXPECT_EQ(-1, g.table.GetMoveDownCell(8));
    EXPECT_EQ(-1, g.table.GetMoveUpCell(1));
}

TEST(TableSelection, DownFromAWideCellTakesTheLeftOfTwoEquallyNearCells)
{
    CTableData table(nullptr, 0, 0, 0, 0);
    BuildTable(table, {{0, 0, 200, 40}, {0, 40, 100, 40}, {100, 40, 100, 40}});
    EXPECT_EQ(1, table.GetMoveDownCell(0));
    Select(table, {0});
    EXPECT_TRUE(table.MoveDown());
    EXPECT_EQ((Ints{1}), SelectedIndexes(table));
    EXPECT_EQ(0, table.GetMoveUpCell(2));
}

TEST(TableSelection, WithoutCellsBelowTheMoveGoesToAReachingLeftThenRightNeighbour)
{
    struct Case {
        std::vector<std::vector<float>> cells;  // the moving cell is the one at (100, 0) or (100, 80)
        bool down;
        std::vector<float> target;
    } cases[] = {
        // The right neighbour is nearer, but a qualifying left one wins.
        {{{100, 0, 100, 40}, {0, 20, 100, 60}, {200, 10, 40, 60}}, true, {0, 20}},
        // The left one does not reach further down: the right one is taken.
        {{{100, 0, 100, 40}, {0, 0, 100, 40}, {200, 10, 40, 60}}, true, {200, 10}},
        // Neither reaches further down.
        {{{100, 0, 100, 40}, {0, 0, 100, 40}, {200, 0, 40, 40}}, true, {}},
        // Upwards, the mirror.
        {{{100, 80, 100, 40}, {0, 40, 100, 60}, {200, 50, 40, 60}}, false, {0, 40}},
        {{{100, 80, 100, 40}, {0, 80, 100, 40}, {200, 50, 40, 60}}, false, {200, 50}},
    };
    for (const Case& c : cases) {
        CTableData table(nullptr, 0, 0, 0, 0);
        BuildTable(table, c.cells);
        const int from = table.FindCell(PointF(c.cells[0][0] + 1, c.cells[0][1] + 1));
        ASSERT_GE(from, 0);
        const int target = c.down ? table.GetMoveDownCell(from) : table.GetMoveUpCell(from);
        if (c.target.empty()) {
            EXPECT_EQ(-1, target);
            continue;
        }
        ASSERT_GE(target, 0);
        const RectF r = table.GetCellRect(target);
        EXPECT_EQ(c.target, (std::vector<float>{r.X, r.Y}));
    }
}

}  // namespace table_selection_test
