#include <gtest/gtest.h>

#include <boost/weak_ptr.hpp>
#include <vector>

#include "CTableData.h"
#include "TableTestSupport.h"

namespace table_grid_model_test {
using namespace table_test_support;

typedef std::vector<float> Floats;

TEST(TableGridModel, RegularGridUsesIntegerSteps)
{
    CTableData table(nullptr, 560, 80, 2, 3);
    EXPECT_EQ((Floats{0, 186, 372, 558}), VerticalPositions(table));
    EXPECT_EQ((Floats{0, 40, 80}), HorizontalPositions(table));
    ASSERT_EQ(6, table.GetCellCount());
    const Floats boxes[] = {{0, 0, 186, 40},   {186, 0, 186, 40},  {372, 0, 186, 40},
                            {0, 40, 186, 40},  {186, 40, 186, 40}, {372, 40, 186, 40}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(boxes[i], CellBox(table, i)) << i;
        EXPECT_FALSE(table.GetCell(i)->IsSelected());
        EXPECT_TRUE(table.GetCell(i)->GetShow());
        EXPECT_FALSE(table.GetCell(i)->GetContent());
    }
    EXPECT_EQ(3, table.GetRawColumns());
    EXPECT_EQ(2, table.GetRawRows());
    const RectF bounds = table.GetBoundingRect();
    EXPECT_EQ((Floats{0, 0, 558, 80}), (Floats{bounds.X, bounds.Y, bounds.Width, bounds.Height}));
    // Every vertical runs from the top to the bottom line, every horizontal across the table.
    for (unsigned i = 0; i < table.GetVerticalSeperators().GetCount(); ++i) {
        EXPECT_EQ(table.GetHorizontalSeperators()[0], table.GetVerticalSeperators()[i]->GetStart());
        EXPECT_EQ(table.GetHorizontalSeperators()[2], table.GetVerticalSeperators()[i]->GetEnd());
        EXPECT_EQ(3.0f, table.GetVerticalSeperators()[i]->GetWidth());
    }
    for (unsigned i = 0; i < table.GetHorizontalSeperators().GetCount(); ++i) {
        EXPECT_EQ(table.GetVerticalSeperators()[0], table.GetHorizontalSeperators()[i]->GetStart());
        EXPECT_EQ(table.GetVerticalSeperators()[3], table.GetHorizontalSeperators()[i]->GetEnd());
    }
}

TEST(TableGridModel, TableWithoutRowsOrColumnsIsEmpty)
{
    const int sizes[][2] = {{0, 3}, {2, 0}, {0, 0}};
    for (const auto& size : sizes) {
        CTableData table(nullptr, 560, 80, size[0], size[1]);
        EXPECT_EQ(0, table.GetCellCount());
        EXPECT_EQ(0u, table.GetVerticalSeperators().GetCount());
        EXPECT_EQ(0u, table.GetHorizontalSeperators().GetCount());
        const RectF r = table.GetBoundingRect();
        EXPECT_EQ((Floats{0, 0, 0, 0}), (Floats{r.X, r.Y, r.Width, r.Height}));
        EXPECT_EQ(-1, table.GetRawRows());
        EXPECT_EQ(-1, table.GetRawColumns());
        float x = 7, y = 7, w = 7, h = 7;
        EXPECT_FALSE(table.GetGridBoundingBox(0, 0, x, y, w, h));
        EXPECT_EQ((Floats{7, 7, 7, 7}), (Floats{x, y, w, h}));
        table.SetBoundingRect(10, 10, 100, 100);
        EXPECT_EQ(0u, table.GetVerticalSeperators().GetCount());
        EXPECT_EQ(-1, table.FindCell(PointF(0, 0)));
        EXPECT_FALSE(table.HitTest(PointF(0, 0)));
        EXPECT_FALSE(table.GetCell(0));
    }
}

TEST(TableGridModel, FindCellIsHalfOpenOnRightAndBottom)
{
    CTableData table(nullptr, 560, 80, 2, 3);
    struct Case {
        float x, y;
        int cell;
    } cases[] = {
        {0, 0, 0},      {185.9f, 39.9f, 0}, {186, 20, 1}, {372, 20, 2},  {100, 40, 3},
        {557.9f, 79.9f, 5}, {558, 20, -1},  {100, 80, -1}, {-0.1f, 5, -1}, {5, -0.1f, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.cell, table.FindCell(PointF(c.x, c.y))) << c.x << "," << c.y;
}

TEST(TableGridModel, GetCellFromPointRefusesTheOneSelectedCell)
{
    CTableData table(nullptr, 560, 80, 2, 3);
    int index = -5;
    EXPECT_TRUE(table.GetCellFromPoint(PointF(200, 10), &index));
    EXPECT_EQ(1, index);
    Select(table, {1});
    EXPECT_FALSE(table.GetCellFromPoint(PointF(200, 10), &index));
    EXPECT_EQ(1, index);
    EXPECT_TRUE(table.GetCellFromPoint(PointF(10, 10), &index));
    EXPECT_EQ(0, index);
    Select(table, {1, 2});
    EXPECT_TRUE(table.GetCellFromPoint(PointF(200, 10), &index));
}

TEST(TableGridModel, HitTestFindsSeparatorsWithinThreeUnitsHalfOpen)
{
    CTableData table(nullptr, 560, 80, 2, 3);
    const auto& v = table.GetVerticalSeperators();
    const auto& h = table.GetHorizontalSeperators();
    struct Case {
        float x, y;
        const CSeperator* hit;
    } cases[] = {
        {183, 20, v[1].get()},  // 3 left: inside
        {189, 20, nullptr},     // 3 right: outside
        {188.9f, 20, v[1].get()},
        {186, 40, v[1].get()},  // crossing: the vertical wins
        {100, 37, h[1].get()},
        {100, 43, nullptr},
        {100, 42.9f, h[1].get()},
        {186, -3, v[1].get()},  // past the end by the tolerance
        {186, -3.1f, nullptr},
        {100, 20, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.hit, table.HitTest(PointF(c.x, c.y)).get()) << c.x << "," << c.y;
}

TEST(TableGridModel, NeighboursShareTheSeparatorAndTouchingRangesCount)
{
    CTableData table(nullptr, 372, 80, 2, 2);
    struct Case {
        int cell;
        bool (CTableData::*query)(int, CAtlArray<int>&) const;
        std::vector<int> found;
    } cases[] = {
        {0, &CTableData::QueryRightNeighbors, {1, 3}},
        {0, &CTableData::QueryLowerNeighbors, {2, 3}},
        {0, &CTableData::QueryLeftNeighbors, {}},
        {0, &CTableData::QueryUpperNeighbors, {}},
        {3, &CTableData::QueryLeftNeighbors, {0, 2}},
        {3, &CTableData::QueryUpperNeighbors, {0, 1}},
    };
    for (const Case& c : cases) {
        CAtlArray<int> found;
        found.Add(99);
        EXPECT_EQ(!c.found.empty(), (table.*c.query)(c.cell, found));
        std::vector<int> expected{99};
        expected.insert(expected.end(), c.found.begin(), c.found.end());
        EXPECT_EQ(expected, ToVector(found)) << c.cell;
    }
    for (int bad : {-1, 4}) {
        CAtlArray<int> found;
        EXPECT_FALSE(table.QueryRightNeighbors(bad, found));
        EXPECT_EQ(0u, found.GetCount());
    }
}

// Two stacked cells in a column of width 100 and one tall cell right of them.
struct TallCellTable {
    TallCellTable() : table(nullptr, 100, 80, 2, 1)
    {
        const auto& h = table.GetHorizontalSeperators();
        CVerticalSeperatorPtr right(new CVerticalSeperator(200));
        right->SetStart(h[0]);
        right->SetEnd(h[2]);
        table.InsertNewSeperator(right);
        h[0]->SetEnd(right);
        h[2]->SetEnd(right);
        tall.reset(new CTableCell(table.GetVerticalSeperators()[1], h[0], right, h[2]));
        table.InsertNewCell(tall);
    }
    CTableData table;
    CTableCellPtr tall;
};

TEST(TableGridModel, TallCellHasBothStackedCellsAsLeftNeighbours)
{
    TallCellTable t;
    ASSERT_EQ(3, t.table.GetCellCount());
    EXPECT_EQ(t.tall, t.table.GetCell(1));  // top 0, left 100: after the top-left cell
    CAtlArray<int> left;
    EXPECT_TRUE(t.table.QueryLeftNeighbors(1, left));
    EXPECT_EQ((std::vector<int>{0, 2}), ToVector(left));
    CAtlArray<int> right;
    EXPECT_TRUE(t.table.QueryRightNeighbors(2, right));
    EXPECT_EQ((std::vector<int>{1}), ToVector(right));
    EXPECT_EQ(2, t.table.GetRawColumns());
}

TEST(TableGridModel, GridBoxesComeFromDistinctPositions)
{
    CTableData table(nullptr, 560, 80, 2, 3);
    struct Case {
        int row, column;
        bool ok;
        Floats box;
    } cases[] = {
        {0, 0, true, {0, 0, 186, 40}},  {1, 2, true, {372, 40, 186, 40}}, {2, 0, false, {-1, -1, -1, -1}},
        {0, 3, false, {-1, -1, -1, -1}}, {-1, 0, false, {-1, -1, -1, -1}}, {0, -1, false, {-1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        float x = -1, y = -1, w = -1, h = -1;
        EXPECT_EQ(c.ok, table.GetGridBoundingBox(c.row, c.column, x, y, w, h));
        EXPECT_EQ(c.box, (Floats{x, y, w, h})) << c.row << "," << c.column;
    }
}

TEST(TableGridModel, CellLookupsReportBadIndexes)
{
    CTableData table(nullptr, 560, 80, 2, 3);
    float x = 1, y = 2, w = 3, h = 4;
    EXPECT_FALSE(table.GetCellBoundingBox(6, x, y, w, h));
    EXPECT_FALSE(table.GetCellBoundingBox(-1, x, y, w, h));
    EXPECT_EQ((Floats{1, 2, 3, 4}), (Floats{x, y, w, h}));
    EXPECT_TRUE(table.GetCellBoundingBox(5, x, y, w, h));
    EXPECT_EQ((Floats{372, 40, 186, 40}), (Floats{x, y, w, h}));
    EXPECT_THROW(table.GetCellRect(6), std::exception);
    EXPECT_FALSE(table.GetCell(6));
}

TEST(TableGridModel, CellContentIsHandedOutWithoutAReference)
{
    CTableData table(nullptr, 560, 80, 2, 3);
    IAnnotation4Base* sentinel = reinterpret_cast<IAnnotation4Base*>(0x1);
    IAnnotation4Base* out = sentinel;
    EXPECT_FALSE(table.GetCellContent(0, &out));
    EXPECT_EQ(sentinel, out);
    EXPECT_FALSE(table.GetCellContent(9, &out));
    CComPtr<IAnnotation4Base> shape = MakeShape(0, 0, 10, 10);
    ASSERT_TRUE(shape);
    table.GetCell(0)->SetContent(shape);
    const unsigned long before = shape->AddRef();
    shape->Release();
    EXPECT_TRUE(table.GetCellContent(0, &out));
    EXPECT_EQ(static_cast<IAnnotation4Base*>(shape), out);
    EXPECT_EQ(before, shape->AddRef());
    shape->Release();
}

TEST(TableGridModel, SeparatorIndexesMapTheIndexGridOntoCells)
{
    TallCellTable t;  // verticals 0, 100, 200; horizontals 0, 40, 80
    unsigned column = 9, row = 9;
    EXPECT_TRUE(t.table.GetCellLeftTopSeparatorIndex(1, column, row));
    EXPECT_EQ(1u, column);
    EXPECT_EQ(0u, row);
    EXPECT_TRUE(t.table.GetCellRightBottomSeparatorIndex(1, column, row));
    EXPECT_EQ(2u, column);
    EXPECT_EQ(2u, row);
    EXPECT_FALSE(t.table.GetCellLeftTopSeparatorIndex(3, column, row));
    struct Case {
        unsigned column, row;
        int byIndex, covering;
    } cases[] = {{0, 0, 0, 0}, {1, 0, 1, 1}, {1, 1, -1, 1}, {0, 1, 2, 2}, {2, 0, -1, -1}, {0, 2, -1, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.byIndex, t.table.FindCellBySeparatorIndex(c.column, c.row)) << c.column << "," << c.row;
        EXPECT_EQ(c.covering, t.table.CheckLeftTopPointInCell(c.column, c.row)) << c.column << "," << c.row;
    }
}

TEST(TableGridModel, ScalingIntoARectangleMovesSeparatorsAndContents)
{
    CTableData table(nullptr, 560, 80, 2, 3);
    CComPtr<IAnnotation4Base> shape = MakeShape(0, 0, 50, 40);
    ASSERT_TRUE(shape);
    table.GetCell(4)->SetContent(shape);
    table.SetBoundingRect(10, 20, 10 + 558 * 2, 20 + 160);
    EXPECT_EQ((Floats{10, 382, 754, 1126}), VerticalPositions(table));
    EXPECT_EQ((Floats{20, 100, 180}), HorizontalPositions(table));
    // The 50 x 40 shape fills the 372 x 80 cell's height: 100 x 80, centred.
    EXPECT_EQ((Floats{518, 100, 100, 80}), RawBox(shape));
}

TEST(TableGridModel, ScalingATableWithoutWidthChangesNothing)
{
    CTableData table(nullptr, 0, 80, 2, 1);
    ASSERT_EQ((Floats{0, 0}), VerticalPositions(table));
    table.SetBoundingRect(10, 10, 100, 100);
    EXPECT_EQ((Floats{0, 0}), VerticalPositions(table));
    EXPECT_EQ((Floats{0, 40, 80}), HorizontalPositions(table));
}

TEST(TableGridModel, OffsetAndShiftDownMoveSeparators)
{
    CTableData table(nullptr, 560, 80, 2, 3);
    CComPtr<IAnnotation4Base> shape = MakeShape(5, 5, 10, 10);
    table.GetCell(0)->SetContent(shape);
    table.OffsetAllParts(3, -2);
    EXPECT_EQ((Floats{3, 189, 375, 561}), VerticalPositions(table));
    EXPECT_EQ((Floats{-2, 38, 78}), HorizontalPositions(table));
    EXPECT_EQ((Floats{8, 3, 10, 10}), RawBox(shape));

    table.ShiftDown(table.GetHorizontalSeperators()[1], 10);
    EXPECT_EQ((Floats{-2, 48, 88}), HorizontalPositions(table));
    table.ShiftDown(CHorizontalSeperatorPtr(new CHorizontalSeperator(48)), 10);
    table.ShiftDown(CHorizontalSeperatorPtr(), 10);
    EXPECT_EQ((Floats{-2, 48, 88}), HorizontalPositions(table));
}

TEST(TableGridModel, SortAndSortedInsertsKeepTheOrders)
{
    CTableData table(nullptr, 560, 80, 2, 3);
    const CVerticalSeperatorPtr first = table.GetVerticalSeperators()[0];
    first->SetPosition(600);  // the left edge moves past the right one
    table.Sort();
    EXPECT_EQ((Floats{186, 372, 558, 600}), VerticalPositions(table));
    // Cells 0 and 3 now have their left edge at 600: they sort after the others of their row.
    EXPECT_EQ(first, table.GetCell(2)->GetLeft());
    EXPECT_EQ(first, table.GetCell(5)->GetLeft());

    CVerticalSeperatorPtr beyond(new CVerticalSeperator(900));
    table.InsertNewSeperator(beyond);
    EXPECT_EQ(beyond, table.GetVerticalSeperators()[4]);
    CVerticalSeperatorPtr inside(new CVerticalSeperator(372));
    table.InsertNewSeperator(inside);
    EXPECT_EQ(inside, table.GetVerticalSeperators()[2]);  // after the equal one
    CHorizontalSeperatorPtr middle(new CHorizontalSeperator(20));
    table.InsertNewSeperator(middle);
    EXPECT_EQ((Floats{0, 20, 40, 80}), HorizontalPositions(table));

    const auto& v = table.GetVerticalSeperators();
    const auto& h = table.GetHorizontalSeperators();
    CTableCellPtr same(new CTableCell(v[0], h[0], v[1], h[1]));
    table.InsertNewCell(same);
    EXPECT_EQ(same, table.GetCell(1));  // equal keys: after the cell already there
}

TEST(TableGridModel, AdjustingCellsSortsAndReplacesEveryContent)
{
    CTableData table(nullptr, 200, 40, 1, 2);  // cells of 100 x 40 at x 0 and 100
    CComPtr<IAnnotation4Base> shape = MakeShape(0, 0, 10, 10);
    table.GetCell(1)->SetContent(shape);
    table.MoveCellContents();
    EXPECT_EQ((Floats{130, 0, 40, 40}), RawBox(shape));

    const CTableCellPtr first = table.GetCell(0), second = table.GetCell(1);
    table.GetVerticalSeperators()[0]->SetPosition(250);  // the left edge moves right of the table
    table.GetVerticalSeperators()[2]->SetPosition(180);
    table.AdjustCells();
    EXPECT_EQ((Floats{100, 180, 250}), VerticalPositions(table));
    EXPECT_EQ(second, table.GetCell(0));
    EXPECT_EQ(first, table.GetCell(1));
    EXPECT_EQ((Floats{120, 0, 40, 40}), RawBox(shape));
}

TEST(TableGridModel, ReplacingALineRedirectsSeparatorsAndCells)
{
    CTableData table(nullptr, 372, 80, 2, 2);
    const CHorizontalSeperatorPtr old = table.GetHorizontalSeperators()[1];
    CHorizontalSeperatorPtr by(new CHorizontalSeperator(41));
    table.ReplaceHorizontalLine(old, by);
    EXPECT_EQ(by, table.GetCell(0)->GetBottom());
    EXPECT_EQ(by, table.GetCell(3)->GetTop());
    EXPECT_EQ(old, table.GetHorizontalSeperators()[1]);
    EXPECT_EQ(table.GetVerticalSeperators()[0], old->GetStart());

    const CVerticalSeperatorPtr first = table.GetVerticalSeperators()[0];
    CVerticalSeperatorPtr left(new CVerticalSeperator(-1));
    table.ReplaceVerticalLine(first, left);
    EXPECT_EQ(left, table.GetCell(2)->GetLeft());
    EXPECT_EQ(left, table.GetHorizontalSeperators()[0]->GetStart());
    EXPECT_EQ(left, table.GetHorizontalSeperators()[2]->GetStart());
}

// A 2 x 2 table of 372 x 80 whose middle line is two pieces at y 40 and 43 meeting at x 186;
// leftFirst puts the left piece at 40.
struct SplitLineTable {
    explicit SplitLineTable(bool leftFirst) : table(nullptr, 372, 80, 2, 2)
    {
        const auto& v = table.GetVerticalSeperators();
        earlier = table.GetHorizontalSeperators()[1];
        later.reset(new CHorizontalSeperator(43));
        if (leftFirst) {
            earlier->SetEnd(v[1]);
            later->SetStart(v[1]);
            later->SetEnd(v[2]);
        } else {
            earlier->SetStart(v[1]);
            later->SetStart(v[0]);
            later->SetEnd(v[1]);
        }
        table.InsertNewSeperator(later);
        const int movedCells[2][2] = {{1, 3}, {0, 2}};
        const int* moved = movedCells[leftFirst ? 0 : 1];
        table.GetCell(moved[0])->SetBottom(later);
        table.GetCell(moved[1])->SetTop(later);
    }
    CTableData table;
    CHorizontalSeperatorPtr earlier, later;
};

TEST(TableGridModel, CombiningJoinsCollinearPiecesIntoTheLaterOne)
{
    for (bool leftFirst : {true, false}) {
        SplitLineTable t(leftFirst);
        ASSERT_EQ(4u, t.table.GetHorizontalSeperators().GetCount());
        boost::weak_ptr<CHorizontalSeperator> gone = t.earlier;
        t.earlier.reset();
        t.table.CombineRelatedSeperators();
        const auto& h = t.table.GetHorizontalSeperators();
        ASSERT_EQ(3u, h.GetCount()) << leftFirst;
        EXPECT_EQ(t.later, h[1]);
        EXPECT_EQ(43.0f, h[1]->GetPosition());
        EXPECT_EQ(t.table.GetVerticalSeperators()[0], h[1]->GetStart());
        EXPECT_EQ(t.table.GetVerticalSeperators()[2], h[1]->GetEnd());
        for (int cell : {0, 1})
            EXPECT_EQ(t.later, t.table.GetCell(cell)->GetBottom());
        for (int cell : {2, 3})
            EXPECT_EQ(t.later, t.table.GetCell(cell)->GetTop());
        EXPECT_TRUE(gone.expired());
        EXPECT_EQ(3u, t.table.GetVerticalSeperators().GetCount());
    }
}

TEST(TableGridModel, CombiningJoinsVerticalPiecesToo)
{
    // The middle line of a 2 x 2 table: x 186 above y 40, x 189 below it.
    CTableData table(nullptr, 372, 80, 2, 2);
    const auto& h = table.GetHorizontalSeperators();
    CVerticalSeperatorPtr upper = table.GetVerticalSeperators()[1];
    upper->SetEnd(h[1]);
    CVerticalSeperatorPtr lower(new CVerticalSeperator(189));
    lower->SetStart(h[1]);
    lower->SetEnd(h[2]);
    table.InsertNewSeperator(lower);
    table.GetCell(2)->SetRight(lower);
    table.GetCell(3)->SetLeft(lower);
    boost::weak_ptr<CVerticalSeperator> gone = upper;
    upper.reset();

    table.CombineRelatedSeperators();
    EXPECT_EQ((Floats{0, 189, 372}), VerticalPositions(table));
    EXPECT_EQ((Floats{0, 40, 80}), HorizontalPositions(table));
    EXPECT_EQ(lower, table.GetVerticalSeperators()[1]);
    EXPECT_EQ(h[0], lower->GetStart());
    EXPECT_EQ(h[2], lower->GetEnd());
    for (int cell : {0, 2})
        EXPECT_EQ(lower, table.GetCell(cell)->GetRight()) << cell;
    for (int cell : {1, 3})
        EXPECT_EQ(lower, table.GetCell(cell)->GetLeft()) << cell;
    EXPECT_TRUE(gone.expired());
}

TEST(TableGridModel, SeparatorsDieWithTheTableButStayForAHeldCell)
{
    boost::weak_ptr<CVerticalSeperator> vertical;
    boost::weak_ptr<CHorizontalSeperator> horizontal;
    CTableCellPtr held;
    {
        CTableData table(nullptr, 560, 80, 2, 3);
        vertical = table.GetVerticalSeperators()[3];
        horizontal = table.GetHorizontalSeperators()[1];
        held = table.GetCell(0);
    }
    EXPECT_TRUE(vertical.expired());
    EXPECT_FALSE(horizontal.expired());  // the held cell's bottom
    EXPECT_EQ((Floats{0, 0, 186, 40}), (Floats{held->GetRect().X, held->GetRect().Y, held->GetRect().Width,
                                               held->GetRect().Height}));
    held.reset();
    EXPECT_TRUE(horizontal.expired());
}

TEST(TableGridModel, DeleteEverythingEmptiesTheTable)
{
    CTableData table(nullptr, 560, 80, 2, 3);
    boost::weak_ptr<CTableCell> cell = table.GetCell(0);
    table.DeleteEverything();
    EXPECT_EQ(0, table.GetCellCount());
    EXPECT_EQ(0u, table.GetVerticalSeperators().GetCount());
    EXPECT_EQ(0u, table.GetHorizontalSeperators().GetCount());
    EXPECT_TRUE(cell.expired());
}

}  // namespace table_grid_model_test
