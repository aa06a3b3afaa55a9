// Row and column tests and edits of a table grid.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "CTableData.h"
#include "TableEditTestSupport.h"

namespace table_row_column_test {
using namespace table_edit_support;

// 3 x 3 cells of 100 x 50: x lines 0, 100, 200, 300 and y lines 0, 50, 100, 150.
class TableRows : public ::testing::Test {
protected:
    CTableData table{nullptr, 300, 150, 3, 3};
    CAtlArray<int> list;

    const CAtlArray<CVerticalSeperatorPtr>& Verticals() const { return table.GetVerticalSeperators(); }
    const CAtlArray<CHorizontalSeperatorPtr>& Horizontals() const { return table.GetHorizontalSeperators(); }
};

TEST_F(TableRows, MiddleRowDeletedGivesItsHeightToTheRowAbove)
{
    SelectList(table, list, {3, 4, 5});
    ASSERT_TRUE(table.IsRow(list));
    ASSERT_TRUE(table.CanDeleteRow(list));

    table.DeleteRow(list);

    ASSERT_EQ(6, table.GetCellCount());
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(RectIs(table.GetCellRect(i), 100.0f * i, 0, 100, 100)) << i;
    for (int i = 3; i < 6; ++i)
        EXPECT_TRUE(RectIs(table.GetCellRect(i), 100.0f * (i - 3), 100, 100, 50)) << i;
    EXPECT_TRUE(RectIs(table.GetBoundingRect(), 0, 0, 300, 150));
    EXPECT_TRUE(GridConsistent(table));
}

TEST_F(TableRows, TopRowDeletedKeepsTheTableHeight)
{
    SelectList(table, list, {0, 1, 2});
    ASSERT_TRUE(table.CanDeleteRow(list));
    table.DeleteRow(list);

    ASSERT_EQ(6, table.GetCellCount());
    EXPECT_FLOAT_EQ(0, Horizontals()[0]->GetPosition());
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(RectIs(table.GetCellRect(i), 100.0f * i, 0, 100, 100)) << i;
    EXPECT_TRUE(RectIs(table.GetBoundingRect(), 0, 0, 300, 150));
    EXPECT_TRUE(GridConsistent(table));
}

TEST_F(TableRows, LeftColumnDeletedNarrowsTheTable)
{
    SelectList(table, list, {0, 3, 6});
    ASSERT_TRUE(table.IsColumn(list));
    ASSERT_TRUE(table.CanDeleteColumn(list));

    table.DeleteColumn(list);

    ASSERT_EQ(6, table.GetCellCount());
    EXPECT_TRUE(RectIs(table.GetBoundingRect(), 100, 0, 200, 150));
    const CVerticalSeperatorPtr first = SeperatorAt(Verticals(), 100);
    for (unsigned i = 0; i < Horizontals().GetCount(); ++i)
        EXPECT_EQ(first, Horizontals()[i]->GetStart()) << i;
    EXPECT_TRUE(GridConsistent(table));
}

TEST_F(TableRows, RightColumnDeletedWidensTheMiddleColumn)
{
    SelectList(table, list, {2, 5, 8});
    ASSERT_TRUE(table.CanDeleteColumn(list));
    table.DeleteColumn(list);

    ASSERT_EQ(6, table.GetCellCount());
    for (int row = 0; row < 3; ++row)
        EXPECT_TRUE(RectIs(table.GetCellRect(2 * row + 1), 100, 50.0f * row, 200, 50)) << row;
    EXPECT_TRUE(RectIs(table.GetBoundingRect(), 0, 0, 300, 150));
    EXPECT_TRUE(GridConsistent(table));
}

// A middle row or column with a cell split across it: the splitting piece, which runs only
// between the line's two sides, goes with the line, and the cells before it take its room.
TEST(TableLines, AMiddleLineTakesTheSeperatorSplittingItsCellAlong)
{
    const struct {
        const char* name;
        bool row;
        int rows, columns;                  // the split of the centre cell
        std::initializer_list<int> line;    // the line's cells after the split
        float piece;                        // where the splitting piece stood
        std::initializer_list<float> kept;  // the cells before the line: x, y, width, height
    } cases[] = {
        {"row", true, 1, 2, {3, 4, 5, 6}, 150, {0, 0, 100, 100, 100, 0, 100, 100, 200, 0, 100, 100}},
        {"column", false, 2, 1, {1, 4, 6, 8}, 75, {0, 0, 200, 50, 0, 50, 200, 50, 0, 100, 200, 50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTableData table(nullptr, 300, 150, 3, 3);
        table.SplitCell(4, c.rows, c.columns);
        ASSERT_EQ(10, table.GetCellCount());
        CAtlArray<int> list;
        SelectList(table, list, c.line);
        ASSERT_TRUE(c.row ? table.IsRow(list) : table.IsColumn(list));
        ASSERT_TRUE(c.row ? table.CanDeleteRow(list) : table.CanDeleteColumn(list));

        if (c.row)
            table.DeleteRow(list);
        else
            table.DeleteColumn(list);

        ASSERT_EQ(6, table.GetCellCount());
        if (c.row)
            EXPECT_FALSE(SeperatorAt(table.GetVerticalSeperators(), c.piece));
        else
            EXPECT_FALSE(SeperatorAt(table.GetHorizontalSeperators(), c.piece));
        EXPECT_EQ(3u, (c.row ? table.GetHorizontalSeperators().GetCount() : table.GetVerticalSeperators().GetCount()));
        const std::vector<float> kept(c.kept);
        for (int k = 0; k < 3; ++k) {
            // The first cell of each row (column) of the kept cells.
            const int index = c.row ? k : 2 * k;
            EXPECT_TRUE(RectIs(table.GetCellRect(index), kept[4 * k], kept[4 * k + 1], kept[4 * k + 2],
                               kept[4 * k + 3]))
                << index;
        }
        EXPECT_TRUE(RectIs(table.GetBoundingRect(), 0, 0, 300, 150));
        EXPECT_TRUE(SelectedIndexes(table).empty());
        EXPECT_TRUE(GridConsistent(table));
    }
}

TEST_F(TableRows, ListsThatAreNoWholeRowOrColumn)
{
    const struct {
        std::initializer_list<int> cells;
        bool row, column, insertRow, insertColumn;
    } cases[] = {
        {{3, 4, 5}, true, false, true, false},
        {{1, 4, 7}, false, true, false, true},
        {{3, 4}, false, false, true, false},  // a run that does not reach the table's sides
        {{4, 5}, false, false, true, false},
        {{4}, false, false, true, true},
        {{3, 5}, false, false, false, false},  // a gap
        {{5, 4, 3}, false, false, false, false},
        {{0, 3}, false, false, false, true},
        {{}, false, false, false, false},
        {{3, 4, 9}, false, false, false, false},
    };
    for (const auto& c : cases) {
        SelectList(table, list, c.cells);
        const std::string name = ::testing::PrintToString(std::vector<int>(c.cells));
        EXPECT_EQ(c.row, table.IsRow(list)) << name;
        EXPECT_EQ(c.column, table.IsColumn(list)) << name;
        EXPECT_EQ(c.insertRow, table.CanInsertRow(list)) << name;
        EXPECT_EQ(c.insertColumn, table.CanInsertColumn(list)) << name;
    }
}

TEST_F(TableRows, ListsUnlikeTheSelectionDeleteNothing)
{
    SelectList(table, list, {0, 1, 2});
    Fill(list, {3, 4, 5});
    EXPECT_FALSE(table.IsRow(list));
    EXPECT_FALSE(table.CanDeleteRow(list));
    table.DeleteRow(list);
    SelectList(table, list, {0, 3, 6});
    Fill(list, {1, 4, 7});
    EXPECT_TRUE(table.IsColumn(list));
    EXPECT_FALSE(table.CanDeleteColumn(list));
    table.DeleteColumn(list);
    EXPECT_EQ(9, table.GetCellCount());
    EXPECT_EQ((std::vector<int>{0, 3, 6}), SelectedIndexes(table));
}

TEST(TableLines, SingleRowOrColumnTablesAllowNoLineEdits)
{
    CTableData oneRow(nullptr, 300, 50, 1, 3);
    CTableData oneColumn(nullptr, 100, 150, 3, 1);
    CAtlArray<int> list;
    for (auto cells : {std::initializer_list<int>{0, 1, 2}, {0}, {1, 2}}) {
        SelectList(oneRow, list, cells);
        EXPECT_FALSE(oneRow.IsRow(list));
        EXPECT_FALSE(oneRow.CanDeleteRow(list));
        EXPECT_FALSE(oneRow.CanInsertRow(list));
        SelectList(oneColumn, list, cells);
        EXPECT_FALSE(oneColumn.IsColumn(list));
        EXPECT_FALSE(oneColumn.CanDeleteColumn(list));
        EXPECT_FALSE(oneColumn.CanInsertColumn(list));
    }
    // The other direction still works.
    SelectList(oneRow, list, {0});
    EXPECT_TRUE(oneRow.CanInsertColumn(list));
}

TEST_F(TableRows, InsertRowHalvesTheRowWithOneJoinedSeperator)
{
    SelectList(table, list, {3, 4, 5});
    ASSERT_TRUE(table.CanInsertRow(list));

    table.InsertRow(list);

    ASSERT_EQ(12, table.GetCellCount());
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(RectIs(table.GetCellRect(3 + i), 100.0f * i, 50, 100, 25)) << i;
        EXPECT_TRUE(RectIs(table.GetCellRect(6 + i), 100.0f * i, 75, 100, 25)) << i;
    }
    const CHorizontalSeperatorPtr middle = SeperatorAt(Horizontals(), 75);
    ASSERT_TRUE(middle);
    EXPECT_FALSE(SeperatorAt(Horizontals(), 75, 1));
    EXPECT_FLOAT_EQ(0, middle->GetStart()->GetPosition());
    EXPECT_FLOAT_EQ(300, middle->GetEnd()->GetPosition());
    EXPECT_TRUE(SelectedIndexes(table).empty());
    EXPECT_TRUE(GridConsistent(table));
}

TEST_F(TableRows, InsertColumnPutsEachNewCellAfterItsSplitCell)
{
    SelectList(table, list, {1, 4, 7});
    ASSERT_TRUE(table.CanInsertColumn(list));
    const CTableCellPtr split[] = {table.GetCell(1), table.GetCell(4), table.GetCell(7)};

    table.InsertColumn(list);

    ASSERT_EQ(12, table.GetCellCount());
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(split[row], table.GetCell(4 * row + 1)) << row;
        EXPECT_TRUE(RectIs(table.GetCellRect(4 * row + 1), 100, 50.0f * row, 50, 50)) << row;
        EXPECT_TRUE(RectIs(table.GetCellRect(4 * row + 2), 150, 50.0f * row, 50, 50)) << row;
    }
    const CVerticalSeperatorPtr middle = SeperatorAt(Verticals(), 150);
    ASSERT_TRUE(middle);
    EXPECT_FALSE(SeperatorAt(Verticals(), 150, 1));
    EXPECT_FLOAT_EQ(0, middle->GetStart()->GetPosition());
    EXPECT_FLOAT_EQ(150, middle->GetEnd()->GetPosition());
    EXPECT_TRUE(SelectedIndexes(table).empty());
    EXPECT_TRUE(GridConsistent(table));
}

TEST_F(TableRows, RowBesideABlankCannotBeDeleted)
{
    // Without the top-right cell nothing above the middle row spans its right end.
    Fill(list, {2});
    table.RemoveCells(list);
    SelectList(table, list, {2, 3, 4});
    ASSERT_TRUE(table.IsRow(list));
    EXPECT_FALSE(table.CanDeleteRow(list));
    // The bottom row keeps a single block above it.
    SelectList(table, list, {5, 6, 7});
    EXPECT_TRUE(table.CanDeleteRow(list));
    // Nothing right of the middle column spans its top end.
    SelectList(table, list, {1, 3, 6});
    ASSERT_TRUE(table.IsColumn(list));
    EXPECT_FALSE(table.CanDeleteColumn(list));
}

// A cell removed from the table's edge leaves that edge in two pieces; a row or column reaching
// the edge on either piece is whole and, with its neighbours covering it, deletable.
TEST(TableLines, ALineReachingAnEdgeInPiecesIsWhole)
{
    const struct {
        const char* name;
        int rows, columns, width, height;
        int removed;                      // a cell on the edge, not beside the line
        bool row;
        std::initializer_list<int> line;  // after the removal
        float left;                       // the table's left side after the deletion
    } cases[] = {
        {"bottom row below a blank on the left edge", 4, 3, 300, 200, 3, true, {8, 9, 10}, 0},
        {"top row above a blank on the left edge", 4, 3, 300, 200, 9, true, {0, 1, 2}, 0},
        {"right column beside a blank on the top edge", 3, 4, 400, 150, 1, false, {2, 6, 10}, 0},
        {"left column beside a blank on the top edge", 3, 4, 400, 150, 2, false, {0, 3, 7}, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTableData table(nullptr, c.width, c.height, c.rows, c.columns);
        CAtlArray<int> list;
        Fill(list, {c.removed});
        ASSERT_TRUE(table.CanRemoveCells(list));
        table.RemoveCells(list);
        const int cells = table.GetCellCount();
        SelectList(table, list, c.line);
        EXPECT_TRUE(c.row ? table.IsRow(list) : table.IsColumn(list));
        ASSERT_TRUE(c.row ? table.CanDeleteRow(list) : table.CanDeleteColumn(list));

        if (c.row)
            table.DeleteRow(list);
        else
            table.DeleteColumn(list);

        EXPECT_EQ(cells - int(c.line.size()), table.GetCellCount());
        EXPECT_TRUE(RectIs(table.GetBoundingRect(), c.left, 0, float(c.width) - c.left, float(c.height)));
        EXPECT_TRUE(GridConsistent(table));
        EXPECT_TRUE(table.IsCellUnited());
    }
}

TEST_F(TableRows, DeletingARowOrColumnOfTheWholeTableIsRefused)
{
    CTableData twoRows(nullptr, 300, 100, 2, 3);
    SelectList(twoRows, list, {0, 1, 2});
    EXPECT_TRUE(twoRows.CanDeleteRow(list));
    twoRows.DeleteRow(list);
    ASSERT_EQ(3, twoRows.GetCellCount());
    EXPECT_TRUE(RectIs(twoRows.GetBoundingRect(), 0, 0, 300, 100));
    SelectList(twoRows, list, {0, 1, 2});
    EXPECT_FALSE(twoRows.CanDeleteRow(list));
    EXPECT_TRUE(GridConsistent(twoRows));
}

}  // namespace table_row_column_test
