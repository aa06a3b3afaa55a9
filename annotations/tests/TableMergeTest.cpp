// Merging, splitting and removing cells of a table grid, and the block tests behind them.
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <initializer_list>
#include <vector>

#include "CComPtr.h"
#include "CTableData.h"
#include "IAnnotation4Base.h"
#include "TableEditTestSupport.h"
#include "TableTestSupport.h"

namespace table_merge_test {
using namespace table_edit_support;

// 3 x 3 cells of 100 x 50: x lines 0, 100, 200, 300 and y lines 0, 50, 100, 150, each one separator.
class TableMerge : public ::testing::Test {
protected:
    CTableData table{nullptr, 300, 150, 3, 3};
    CAtlArray<int> list;

    const CAtlArray<CVerticalSeperatorPtr>& Verticals() const { return table.GetVerticalSeperators(); }
    const CAtlArray<CHorizontalSeperatorPtr>& Horizontals() const { return table.GetHorizontalSeperators(); }
};

TEST_F(TableMerge, TopLeftBlockBecomesOneCellKeepingTheFirstContent)
{
    CComPtr<IAnnotation4Base> kept = table_test_support::MakeShape(0, 0, 50, 50);
    table.GetCell(0)->SetContent(kept);
    table.GetCell(4)->SetContent(table_test_support::MakeShape(0, 0, 50, 50));
    SelectList(table, list, {0, 1, 3, 4});
    ASSERT_TRUE(table.CanMergeCells(list));

    table.MergeCells(list);

    ASSERT_EQ(6, table.GetCellCount());
    EXPECT_TRUE(RectIs(table.GetCellRect(0), 0, 0, 200, 100));
    EXPECT_EQ(kept.p, table.GetCell(0)->GetContent());
    // The content is fitted into the merged cell: 100 x 100, centred.
    EXPECT_EQ((std::vector<float>{50, 0, 100, 100}), table_test_support::RawBox(kept));
    EXPECT_EQ(std::vector<int>{0}, SelectedIndexes(table));
    EXPECT_FLOAT_EQ(100, SeperatorAt(Verticals(), 100)->GetStart()->GetPosition());
    EXPECT_FLOAT_EQ(200, SeperatorAt(Horizontals(), 50)->GetStart()->GetPosition());
    const RectF others[] = {{200, 0, 100, 50}, {200, 50, 100, 50}, {0, 100, 100, 50}, {100, 100, 100, 50},
                            {200, 100, 100, 50}};
    for (int i = 1; i < 6; ++i)
        EXPECT_TRUE(RectIs(table.GetCellRect(i), others[i - 1].X, others[i - 1].Y, others[i - 1].Width,
                           others[i - 1].Height))
            << "cell " << i;
    EXPECT_TRUE(GridConsistent(table));
}

TEST_F(TableMerge, MiddleColumnCutsTheCrossingSeparators)
{
    SelectList(table, list, {1, 4, 7});
    ASSERT_TRUE(table.CanMergeCells(list));

    table.MergeCells(list);

    ASSERT_EQ(7, table.GetCellCount());
    EXPECT_TRUE(RectIs(table.GetCellRect(1), 100, 0, 100, 150));
    ASSERT_EQ(6u, Horizontals().GetCount());
    for (float y : {50.0f, 100.0f}) {
        // The old piece runs from x 0 to the separator at x 100, the new one from 200 to 300.
        const CHorizontalSeperatorPtr left = SeperatorAt(Horizontals(), y, 0);
        const CHorizontalSeperatorPtr right = SeperatorAt(Horizontals(), y, 1);
        ASSERT_TRUE(left && right) << y;
        const CHorizontalSeperatorPtr old = left->GetStart()->GetPosition() == 0 ? left : right;
        const CHorizontalSeperatorPtr cut = old == left ? right : left;
        EXPECT_FLOAT_EQ(0, old->GetStart()->GetPosition()) << y;
        EXPECT_EQ(SeperatorAt(Verticals(), 100), old->GetEnd()) << y;
        EXPECT_FLOAT_EQ(200, cut->GetStart()->GetPosition()) << y;
        EXPECT_FLOAT_EQ(300, cut->GetEnd()->GetPosition()) << y;
    }
    // Right column: (200, 0), (200, 50), (200, 100) bounded by the new pieces.
    const int rightColumn[] = {2, 4, 6};
    for (int i : rightColumn) {
        const CTableCellPtr cell = table.GetCell(i);
        EXPECT_FLOAT_EQ(200, cell->GetLeft()->GetPosition()) << i;
        if (cell->GetTop()->GetPosition() > 0)
            EXPECT_FLOAT_EQ(200, cell->GetTop()->GetStart()->GetPosition()) << i;
        if (cell->GetBottom()->GetPosition() < 150)
            EXPECT_FLOAT_EQ(200, cell->GetBottom()->GetStart()->GetPosition()) << i;
    }
    EXPECT_TRUE(GridConsistent(table));
}

// A separator beyond a cut block that ended on the cut line ends on the new piece beyond the
// block; one before the block keeps the old piece.
TEST(TableMergeCut, SeperatorsBeyondTheBlockEndOnTheNewPieces)
{
    struct Split {
        int cell, rows, columns;
    };
    struct Piece {
        float position;   // of a piece splitting a cell before or beyond the block
        float linksFrom;  // where the pieces it ends on start
    };
    const struct {
        const char* name;
        std::vector<Split> splits;         // in order, before the merge
        std::initializer_list<int> block;  // the middle column or row after the splits
        bool vertical;                     // the kind of the splitting pieces
        Piece before, beyond;
        float start, end;  // the positions of the pieces' end links
    } cases[] = {
        {"middle column", {{3, 1, 2}, {6, 1, 2}}, {1, 5, 9}, true, {50, 0}, {250, 200}, 50, 100},
        {"middle row", {{1, 2, 1}, {8, 2, 1}}, {4, 5, 6}, false, {25, 0}, {125, 100}, 100, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTableData table(nullptr, 300, 150, 3, 3);
        for (const Split& split : c.splits)
            table.SplitCell(split.cell, split.rows, split.columns);
        CAtlArray<int> list;
        SelectList(table, list, c.block);
        ASSERT_TRUE(table.CanMergeCells(list));

        table.MergeCells(list);

        for (const Piece& p : {c.before, c.beyond}) {
            SCOPED_TRACE(p.position);
            boost::shared_ptr<CSeperator> start, end;
            if (c.vertical) {
                const CVerticalSeperatorPtr piece = SeperatorAt(table.GetVerticalSeperators(), p.position);
                ASSERT_TRUE(piece);
                start = piece->GetStart();
                end = piece->GetEnd();
            } else {
                const CHorizontalSeperatorPtr piece = SeperatorAt(table.GetHorizontalSeperators(), p.position);
                ASSERT_TRUE(piece);
                start = piece->GetStart();
                end = piece->GetEnd();
            }
            ASSERT_TRUE(start && end);
            EXPECT_FLOAT_EQ(c.start, start->GetPosition());
            EXPECT_FLOAT_EQ(c.end, end->GetPosition());
            for (const boost::shared_ptr<CSeperator>& link : {start, end}) {
                ASSERT_TRUE(link->GetStartSeperator());
                EXPECT_FLOAT_EQ(p.linksFrom, link->GetStartSeperator()->GetPosition());
            }
        }
        EXPECT_TRUE(GridConsistent(table));
    }
}

TEST_F(TableMerge, BottomRightBlockShortensTheSeperatorsEndingInIt)
{
    SelectList(table, list, {4, 5, 7, 8});
    ASSERT_TRUE(table.CanMergeCells(list));
    table.MergeCells(list);

    ASSERT_EQ(6, table.GetCellCount());
    EXPECT_TRUE(RectIs(table.GetCellRect(4), 100, 50, 200, 100));
    EXPECT_FLOAT_EQ(50, SeperatorAt(Verticals(), 200)->GetEnd()->GetPosition());
    EXPECT_FLOAT_EQ(100, SeperatorAt(Horizontals(), 100)->GetEnd()->GetPosition());
    EXPECT_TRUE(GridConsistent(table));
}

TEST_F(TableMerge, SplitPiecesMergedAgainDropTheirSeperators)
{
    const std::vector<RectF> before = CellRects(table);
    table.SplitCell(4, 2, 2);
    ASSERT_EQ(12, table.GetCellCount());
    table.GetAllSelectCellsIndex(list);
    ASSERT_TRUE(table.CanMergeCells(list));

    table.MergeCells(list);

    EXPECT_TRUE(SameRects(before, CellRects(table)));
    EXPECT_EQ(4u, Verticals().GetCount());
    EXPECT_EQ(4u, Horizontals().GetCount());
    EXPECT_TRUE(GridConsistent(table));
}

TEST_F(TableMerge, BlocksThatAreNotRectangularAreRefusedAndLeftAlone)
{
    CTableData square(nullptr, 200, 100, 2, 2);
    SelectList(square, list, {0, 1, 2});
    const std::vector<RectF> before = CellRects(square);
    EXPECT_FALSE(square.IsRectangularArea(list));
    EXPECT_FALSE(square.CanMergeCells(list));
    square.MergeCells(list);
    EXPECT_TRUE(SameRects(before, CellRects(square)));
    EXPECT_EQ((std::vector<int>{0, 1, 2}), SelectedIndexes(square));

    // Nothing selected: no bounds, no merge.
    Fill(list, {0, 1});
    EXPECT_FALSE(table.CanMergeCells(list));
    table.MergeCells(list);
    EXPECT_EQ(9, table.GetCellCount());
    // A single cell is no area; a list that is not the selection is not merged.
    SelectList(table, list, {4});
    EXPECT_FALSE(table.IsRectangularArea(list));
    SelectList(table, list, {0, 1, 3, 4});
    Fill(list, {0, 1});
    EXPECT_FALSE(table.IsRectangularArea(list));
    EXPECT_FALSE(table.CanMergeCells(list));
    table.MergeCells(list);
    EXPECT_EQ(9, table.GetCellCount());
}

TEST_F(TableMerge, SideMadeOfTwoSeperatorsIsNoRectangularArea)
{
    // Cut the line at y 50 at x 100: the piece right of it bounds cells 1, 2, 4 and 5.
    const CHorizontalSeperatorPtr whole = SeperatorAt(Horizontals(), 50);
    const CHorizontalSeperatorPtr piece = boost::make_shared<CHorizontalSeperator>(50.0f);
    piece->SetStart(SeperatorAt(Verticals(), 100));
    piece->SetEnd(whole->GetEnd());
    whole->SetEnd(SeperatorAt(Verticals(), 100));
    table.InsertNewSeperator(piece);
    for (int i : {1, 2})
        table.GetCell(i)->SetBottom(piece);
    for (int i : {4, 5})
        table.GetCell(i)->SetTop(piece);
    ASSERT_TRUE(GridConsistent(table));

    SelectList(table, list, {3, 4, 6, 7});
    EXPECT_FALSE(table.IsRectangularArea(list));
    EXPECT_FALSE(table.CanMergeCells(list));
    // The block below the right piece alone is whole.
    SelectList(table, list, {4, 5, 7, 8});
    EXPECT_TRUE(table.CanMergeCells(list));
}

TEST_F(TableMerge, BoundsOfNoCellLeaveTheOutputsAlone)
{
    CVerticalSeperatorPtr left, right;
    CHorizontalSeperatorPtr top, bottom;
    EXPECT_EQ(0, table.FindSelectionBounds(left, top, right, bottom));
    EXPECT_FALSE(left || top || right || bottom);
    Fill(list, {});
    EXPECT_FALSE(table.FindCellBounds(list, left, top, right, bottom));
    Fill(list, {4, 12});
    EXPECT_FALSE(table.FindCellBounds(list, left, top, right, bottom));
    EXPECT_FALSE(left || top || right || bottom);

    Fill(list, {4, 8});
    ASSERT_TRUE(table.FindCellBounds(list, left, top, right, bottom));
    EXPECT_EQ(SeperatorAt(Verticals(), 100), left);
    EXPECT_EQ(SeperatorAt(Horizontals(), 50), top);
    EXPECT_EQ(SeperatorAt(Verticals(), 300), right);
    EXPECT_EQ(SeperatorAt(Horizontals(), 150), bottom);

    SelectList(table, list, {1, 3, 5});
    EXPECT_EQ(3, table.FindSelectionBounds(left, top, right, bottom));
    EXPECT_EQ(SeperatorAt(Verticals(), 0), left);
    EXPECT_EQ(SeperatorAt(Horizontals(), 0), top);
    EXPECT_EQ(SeperatorAt(Verticals(), 300), right);
    EXPECT_EQ(SeperatorAt(Horizontals(), 100), bottom);
}

TEST_F(TableMerge, SingleBlockFollowsSharedSeperators)
{
    struct Case {
        std::initializer_list<int> cells;
        bool block;
    };
    const Case cases[] = {
        {{4}, true},
        {{0, 1, 2}, true},
        {{0, 4, 8}, true},  // diagonal cells meet at a corner on a shared separator
        {{0, 2}, false},
        {{1, 3, 5, 7}, true},
        {{0, 8}, false},
        {{}, false},
        {{0, 9}, false},
    };
    for (const Case& c : cases) {
        Fill(list, c.cells);
        EXPECT_EQ(c.block, table.IsSingleBlock(list)) << ::testing::PrintToString(std::vector<int>(c.cells));
    }
    EXPECT_TRUE(table.IsCellUnited());
    CTableData empty(nullptr, 0, 0, 0, 0);
    EXPECT_FALSE(empty.IsCellUnited());
}

TEST(TableSplit, CellOf100By60IntoTwoRowsAndThreeColumns)
{
    CTableData table(nullptr, 100, 60, 1, 1);
    CComPtr<IAnnotation4Base> kept = table_test_support::MakeShape(0, 0, 50, 50);
    table.GetCell(0)->SetContent(kept);
    CBasicCellProperty look;
    look.SetSolidFillBackground(0x3366cc);
    table.GetCell(0)->PutProperty(&look);
    ASSERT_FALSE(table.CanSplit());
    CAtlArray<int> list;
    SelectList(table, list, {0});
    ASSERT_TRUE(table.CanSplit());

    table.SplitCell(0, 2, 3);

    const CAtlArray<CVerticalSeperatorPtr>& verticals = table.GetVerticalSeperators();
    ASSERT_EQ(4u, verticals.GetCount());
    EXPECT_EQ(0.0f, verticals[0]->GetPosition());
    EXPECT_EQ(33.333332f, verticals[1]->GetPosition());
    EXPECT_EQ(66.666664f, verticals[2]->GetPosition());
    EXPECT_EQ(100.0f, verticals[3]->GetPosition());
    const CAtlArray<CHorizontalSeperatorPtr>& horizontals = table.GetHorizontalSeperators();
    ASSERT_EQ(3u, horizontals.GetCount());
    EXPECT_EQ(30.0f, horizontals[1]->GetPosition());
    ASSERT_EQ(6, table.GetCellCount());
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5}), SelectedIndexes(table));
    EXPECT_TRUE(RectIs(table.GetCellRect(0), 0, 0, 33.333332f, 30));
    EXPECT_TRUE(RectIs(table.GetCellRect(5), 66.666664f, 30, 33.333336f, 30));
    EXPECT_EQ(kept.p, table.GetCell(0)->GetContent());
    for (int i = 1; i < 6; ++i) {
        EXPECT_EQ(nullptr, table.GetCell(i)->GetContent()) << i;
        EXPECT_EQ(look.GetBkBrush().Pseudo_GetColor(), table.GetCell(i)->GetFillBrush().Pseudo_GetColor()) << i;
    }
    EXPECT_TRUE(GridConsistent(table));
}

TEST(TableSplit, OneByOneOnlySelectsAndBadArgumentsChangeNothing)
{
    CTableData table(nullptr, 300, 150, 3, 3);
    CAtlArray<int> list;
    SelectList(table, list, {2, 5});
    const std::vector<RectF> before = CellRects(table);
    const struct {
        int index, rows, columns;
    } refused[] = {{-1, 2, 2}, {9, 2, 2}, {4, 0, 2}, {4, 2, 0}, {4, -1, 1}};
    for (const auto& c : refused) {
        table.SplitCell(c.index, c.rows, c.columns);
        EXPECT_TRUE(SameRects(before, CellRects(table))) << c.index << " " << c.rows << " " << c.columns;
        EXPECT_EQ((std::vector<int>{2, 5}), SelectedIndexes(table));
    }
    table.SplitCell(4, 1, 1);
    EXPECT_TRUE(SameRects(before, CellRects(table)));
    EXPECT_EQ(std::vector<int>{4}, SelectedIndexes(table));
    EXPECT_EQ(4u, table.GetVerticalSeperators().GetCount());
}

TEST_F(TableMerge, RemovingTheMiddleCellLeavesABlankSurroundedByEight)
{
    Fill(list, {4});
    ASSERT_TRUE(table.CanRemoveCells(list));
    const CTableCellPtr corner = table.GetCell(8);
    corner->SetSelected(true);

    table.RemoveCells(list);

    ASSERT_EQ(8, table.GetCellCount());
    EXPECT_EQ(-1, table.FindCell(PointF(150, 75)));
    EXPECT_EQ(corner, table.GetCell(7));
    EXPECT_TRUE(corner->IsSelected());
    EXPECT_TRUE(RectIs(table.GetCellRect(4), 200, 50, 100, 50));
    // The edges around the blank line up into one separator per line.
    EXPECT_EQ(4u, Verticals().GetCount());
    EXPECT_EQ(4u, Horizontals().GetCount());
    for (unsigned i = 0; i < Verticals().GetCount(); ++i) {
        EXPECT_FLOAT_EQ(0, Verticals()[i]->GetStart()->GetPosition());
        EXPECT_FLOAT_EQ(150, Verticals()[i]->GetEnd()->GetPosition());
    }
    EXPECT_TRUE(GridConsistent(table));
    EXPECT_TRUE(table.IsCellUnited());
}

TEST_F(TableMerge, RemovalsThatWouldSplitOrEmptyTheTableAreRefused)
{
    const struct {
        std::initializer_list<int> cells;
        bool allowed;
    } cases[] = {
        {{1, 4, 7}, false},                    // two blocks would remain
        {{0, 1, 2, 3, 4, 5, 6, 7, 8}, false},  // nothing would remain
        {{}, false},
        {{4, 4}, false},  // repeated
        {{5, 4}, false},  // out of order
        {{9}, false},
        {{0, 1, 2}, true},
        {{3, 5}, true},
    };
    for (const auto& c : cases) {
        Fill(list, c.cells);
        EXPECT_EQ(c.allowed, table.CanRemoveCells(list)) << ::testing::PrintToString(std::vector<int>(c.cells));
    }
    const std::vector<RectF> before = CellRects(table);
    for (auto bad : {std::initializer_list<int>{4, 4}, {5, 4}, {-1}, {9}}) {
        Fill(list, bad);
        table.RemoveCells(list);
        EXPECT_TRUE(SameRects(before, CellRects(table)));
    }
}

TEST(TableRemove, DiagonalCellsOfTwoByTwoRemainOneBlock)
{
    CTableData table(nullptr, 200, 100, 2, 2);
    CAtlArray<int> list;
    Fill(list, {1, 2});
    ASSERT_TRUE(table.CanRemoveCells(list));

    table.RemoveCells(list);

    ASSERT_EQ(2, table.GetCellCount());
    EXPECT_TRUE(RectIs(table.GetCellRect(0), 0, 0, 100, 50));
    EXPECT_TRUE(RectIs(table.GetCellRect(1), 100, 50, 100, 50));
    EXPECT_TRUE(table.IsCellUnited());
    EXPECT_EQ(3u, table.GetVerticalSeperators().GetCount());
    EXPECT_EQ(3u, table.GetHorizontalSeperators().GetCount());
    // Both cells share the middle separators, which now run the full height and width.
    EXPECT_EQ(table.GetCell(0)->GetRight(), table.GetCell(1)->GetLeft());
    EXPECT_EQ(table.GetCell(0)->GetBottom(), table.GetCell(1)->GetTop());
    EXPECT_TRUE(GridConsistent(table));
}

}  // namespace table_merge_test
