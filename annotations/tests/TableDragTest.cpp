// Dragging separators: the limits a press gives, moving vertical and horizontal lines, and the
// same through the annotation object in document coordinates.
#include <gtest/gtest.h>

#include <vector>

#include "AnnotationFactory.h"
#include "CTableData.h"
#include "CoAnnotationTable.h"
#include "TableTestSupport.h"

namespace {

using table_test_support::BuildTable;
using table_test_support::CellBox;
using table_test_support::HorizontalPositions;
using table_test_support::RawBox;
using table_test_support::VerticalPositions;

// x lines 0, 100, 200, 300 and y lines 0, 50, 100, 150, each one separator.
void BuildThreeByThree(CTableData& table)
{
    std::vector<std::vector<float>> rects;
    for (float y : {0.0f, 50.0f, 100.0f})
        for (float x : {0.0f, 100.0f, 200.0f})
            rects.push_back({x, y, 100, 50});
    BuildTable(table, rects);
}

std::vector<float> Xy(PointF p) { return {p.X, p.Y}; }

TEST(TableSeparatorLimits, PressOnALineGivesItsEndsAndRange)
{
    const struct {
        PointF press;
        std::vector<float> first, second, low, high;
    } cases[] = {
        {PointF(100, 25), {100, 0}, {100, 150}, {20, 25}, {180, 25}},
        {PointF(0, 25), {0, 0}, {0, 150}, {-300, 25}, {80, 25}},
        {PointF(300, 120), {300, 0}, {300, 150}, {220, 120}, {600, 120}},
        {PointF(150, 50), {0, 50}, {300, 50}, {150, 20}, {150, 80}},
        {PointF(150, 0), {0, 0}, {300, 0}, {150, -300}, {150, 30}},
        {PointF(150, 151), {0, 150}, {300, 150}, {150, 120}, {150, 451}},
        // Both lines under the press: the vertical one is limited.
        {PointF(100, 50), {100, 0}, {100, 150}, {20, 50}, {180, 50}},
    };
    for (const auto& c : cases) {
        CTableData table(nullptr, 0, 0, 0, 0);
        BuildThreeByThree(table);
        PointF first, second, low, high;
        ASSERT_EQ(S_OK, table.GetSeperatorLimits(c.press, first, second, low, high)) << c.press.X << "," << c.press.Y;
        EXPECT_EQ(c.first, Xy(first));
        EXPECT_EQ(c.second, Xy(second));
        EXPECT_EQ(c.low, Xy(low));
        EXPECT_EQ(c.high, Xy(high));
    }
}

TEST(TableSeparatorLimits, OnlyOverlappingLinesLimit)
{
    // The middle vertical line of the top row stops at y 50; the bottom row is one wide cell, so
    // a line at x 150 there is limited by the borders only.
    CTableData table(nullptr, 0, 0, 0, 0);
    BuildTable(table, {{0, 0, 150, 50}, {150, 0, 150, 50}, {0, 50, 300, 50}});
    table.CombineRelatedSeperators();
    const boost::shared_ptr<CSeperator> middle = table.HitTest(PointF(150, 25));
    ASSERT_TRUE(middle && middle->IsVertical());
    boost::static_pointer_cast<CVerticalSeperator>(middle)->SetEnd(table.GetHorizontalSeperators()[1]);
    PointF first, second, low, high;
    ASSERT_EQ(S_OK, table.GetSeperatorLimits(PointF(150, 25), first, second, low, high));
    EXPECT_EQ((std::vector<float>{150, 50}), Xy(second));
    EXPECT_EQ(20, low.X);
    EXPECT_EQ(280, high.X);
    // The left border overlaps both rows, the middle line only the top one: still limited by it.
    ASSERT_EQ(S_OK, table.GetSeperatorLimits(PointF(0, 75), first, second, low, high));
    EXPECT_EQ(-300, low.X);
    EXPECT_EQ(130, high.X);
}

TEST(TableSeparatorLimits, AMissChangesNothing)
{
    CTableData table(nullptr, 0, 0, 0, 0);
    BuildThreeByThree(table);
    PointF first(1, 2), second(3, 4), low(5, 6), high(7, 8);
    EXPECT_EQ(HRESULT(0x80070057), table.GetSeperatorLimits(PointF(50, 25), first, second, low, high));
    EXPECT_EQ((std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8}),
              (std::vector<float>{first.X, first.Y, second.X, second.Y, low.X, low.Y, high.X, high.Y}));
    table.MoveSeperator(PointF(50, 25), PointF(80, 25));
    EXPECT_EQ((std::vector<float>{0, 100, 200, 300}), VerticalPositions(table));
    EXPECT_EQ((std::vector<float>{0, 50, 100, 150}), HorizontalPositions(table));
}

TEST(TableSeparatorMove, HorizontalLineTakesTheLinesBelowAlong)
{
    CTableData table(nullptr, 0, 0, 0, 0);
    BuildThreeByThree(table);
    table.MoveSeperator(PointF(150, 50), PointF(150, 70));
    EXPECT_EQ((std::vector<float>{0, 70, 120, 170}), HorizontalPositions(table));
    EXPECT_EQ((std::vector<float>{0, 0, 100, 70}), CellBox(table, 0));
    EXPECT_EQ((std::vector<float>{0, 70, 100, 50}), CellBox(table, 3));
    EXPECT_EQ(170, table.GetBoundingRect().Height);
    // Dragging up shrinks the row and lifts the rest alike.
    table.MoveSeperator(PointF(150, 120), PointF(150, 95));
    EXPECT_EQ((std::vector<float>{0, 70, 95, 145}), HorizontalPositions(table));
}

// Lines x 0, 100, 200, 300 and y 0, 100; the middle cell is two rows tall, so y 50 is two
// pieces: left (0 to 100) and right (200 to 300), in that order.
void BuildCutLine(CTableData& table, CHorizontalSeperatorPtr& left, CHorizontalSeperatorPtr& right)
{
    std::vector<CVerticalSeperatorPtr> v;
    for (float x : {0.0f, 100.0f, 200.0f, 300.0f})
        v.emplace_back(new CVerticalSeperator(x));
    CHorizontalSeperatorPtr top(new CHorizontalSeperator(0)), bottom(new CHorizontalSeperator(100));
    left.reset(new CHorizontalSeperator(50));
    right.reset(new CHorizontalSeperator(50));
    for (const auto& h : {top, bottom}) {
        h->SetStart(v[0]);
        h->SetEnd(v[3]);
    }
    left->SetStart(v[0]);
    left->SetEnd(v[1]);
    right->SetStart(v[2]);
    right->SetEnd(v[3]);
    for (const auto& x : v) {
        x->SetStart(top);
        x->SetEnd(bottom);
        table.InsertNewSeperator(x);
    }
    for (const auto& h : {top, left, right, bottom})
        table.InsertNewSeperator(h);
    const auto cell = [&](int l, const CHorizontalSeperatorPtr& t, int r, const CHorizontalSeperatorPtr& b) {
        table.InsertNewCell(CTableCellPtr(new CTableCell(v[l], t, v[r], b)));
    };
    cell(0, top, 1, left);
    cell(1, top, 2, bottom);
    cell(2, top, 3, right);
    cell(0, left, 1, bottom);
    cell(2, right, 3, bottom);
}

TEST(TableSeparatorMove, APieceOfACutLineTakesOnlyTheLinesAfterIt)
{
    const struct {
        PointF press;
        float left, right, bottom;
    } cases[] = {{PointF(50, 50), 60, 60, 110}, {PointF(250, 50), 50, 60, 110}};
    for (const auto& c : cases) {
        CTableData table(nullptr, 0, 0, 0, 0);
        CHorizontalSeperatorPtr left, right;
        BuildCutLine(table, left, right);
        ASSERT_EQ(left, table.GetHorizontalSeperators()[1]);
        ASSERT_EQ(right, table.GetHorizontalSeperators()[2]);
        table.MoveSeperator(c.press, PointF(c.press.X, 60));
        EXPECT_EQ(c.left, left->GetPosition()) << c.press.X;
        EXPECT_EQ(c.right, right->GetPosition()) << c.press.X;
        EXPECT_EQ(c.bottom, table.GetBoundingRect().GetBottom()) << c.press.X;
    }
}

TEST(TableSeparatorMove, VerticalLineMovesAloneAndContentsFollow)
{
    CTableData table(nullptr, 0, 0, 0, 0);
    BuildThreeByThree(table);
    CComPtr<IAnnotation4Base> shape = table_test_support::MakeShape(0, 0, 40, 20);
    ASSERT_TRUE(shape);
    table.GetCell(1)->SetContent(shape);
    table.GetCell(1)->AdjustContentPosition();
    const std::vector<float> before = RawBox(shape);
    table.MoveSeperator(PointF(100, 25), PointF(130, 25));
    EXPECT_EQ((std::vector<float>{0, 130, 200, 300}), VerticalPositions(table));
    EXPECT_EQ(130, CellBox(table, 0)[2]);
    EXPECT_EQ(70, CellBox(table, 1)[2]);
    EXPECT_EQ(130, CellBox(table, 4)[0]) << "every row shares the line";
    EXPECT_EQ((std::vector<float>{0, 50, 100, 150}), HorizontalPositions(table));
    const std::vector<float> after = RawBox(shape);
    EXPECT_GE(after[0], 130) << "the content is placed in its cell again";
    EXPECT_NE(before[0], after[0]);
}

// The height a text takes when wrapped to the width.
float WrappedTextHeight(const wchar_t* text, float size, float width)
{
    CTableData probe(nullptr, 0, 0, 0, 0);
    BuildTable(probe, {{0, 0, width, 10}});
    probe.SetCellContent(0, table_test_support::MakeText(text, size), nullptr, nullptr);
    probe.RewrapCellContent(0);
    return probe.GetBoundingRect().Height;
}

TEST(TableSeparatorMove, NarrowerColumnsRewrapTheirTextsAndGrowTheRow)
{
    const wchar_t* words = L"alpha beta gamma";
    // Fits a 100 wide column in 50, but needs more height at 70.
    ASSERT_LE(WrappedTextHeight(words, 10, 100), 50);
    ASSERT_GT(WrappedTextHeight(words, 10, 70), 50);
    CTableData table(nullptr, 0, 0, 0, 0);
    BuildThreeByThree(table);
    table.SetCellContent(1, table_test_support::MakeText(words, 10), nullptr, nullptr);
    ASSERT_EQ((std::vector<float>{0, 50, 100, 150}), HorizontalPositions(table));
    table.MoveSeperator(PointF(100, 25), PointF(130, 25));
    const std::vector<float> lines = HorizontalPositions(table);
    const float growth = lines[1] - 50;
    EXPECT_GT(growth, 0) << "the first row grows to take the wrapped text";
    EXPECT_EQ((std::vector<float>{0, 50 + growth, 100 + growth, 150 + growth}), lines);
    IAnnotation4Base* text = nullptr;
    ASSERT_TRUE(table.GetCellContent(1, &text));
    const std::vector<float> box = RawBox(text);
    EXPECT_GE(box[0], 130);
    EXPECT_LE(box[0] + box[2], 200.5f) << "the text keeps inside the narrowed cell";
}

// One line of a table: its position and the indexes of the perpendicular lines it runs
// between.
struct TableDragLine {
    float at;
    int from, to;
};

// A table from its lines and its cells (left, top, right and bottom line indexes); the lines
// keep the order given.
void BuildFromLines(CTableData& table, const std::vector<TableDragLine>& verticals,
                    const std::vector<TableDragLine>& horizontals, const std::vector<std::vector<int>>& cells)
{
    std::vector<CVerticalSeperatorPtr> v;
    std::vector<CHorizontalSeperatorPtr> h;
    for (const TableDragLine& line : verticals)
        v.emplace_back(new CVerticalSeperator(line.at));
    for (const TableDragLine& line : horizontals)
        h.emplace_back(new CHorizontalSeperator(line.at));
    for (size_t i = 0; i < v.size(); ++i) {
        v[i]->SetStart(h[size_t(verticals[i].from)]);
        v[i]->SetEnd(h[size_t(verticals[i].to)]);
        table.InsertNewSeperator(v[i]);
    }
    for (size_t i = 0; i < h.size(); ++i) {
        h[i]->SetStart(v[size_t(horizontals[i].from)]);
        h[i]->SetEnd(v[size_t(horizontals[i].to)]);
        table.InsertNewSeperator(h[i]);
    }
    for (const std::vector<int>& c : cells)
        table.InsertNewCell(CTableCellPtr(new CTableCell(v[size_t(c[0])], h[size_t(c[1])], v[size_t(c[2])], h[size_t(c[3])])));
}

TEST(TableSeparatorMove, APieceJoinedToItsNeighbourStillRewrapsItsCells)
{
    const wchar_t* words = L"alpha beta gamma delta epsilon zeta eta theta";
    // Fits the 200 wide upper right cell in 50, but needs more height at 150.
    ASSERT_LE(WrappedTextHeight(words, 10, 200), 50);
    ASSERT_GT(WrappedTextHeight(words, 10, 150), 50);
    // Lines y 0, 50, 100 and x 0, 300; the inner vertical line is two pieces meeting at y 50:
    // x 100 above and x 150 below, in that order.
    CTableData table(nullptr, 0, 0, 0, 0);
    BuildFromLines(table, {{0, 0, 2}, {100, 0, 1}, {150, 1, 2}, {300, 0, 2}}, {{0, 0, 3}, {50, 0, 3}, {100, 0, 3}},
                   {{0, 0, 1, 1}, {1, 0, 3, 1}, {0, 1, 2, 2}, {2, 1, 3, 2}});
    table.SetCellContent(1, table_test_support::MakeText(words, 10), nullptr, nullptr);
    ASSERT_EQ((std::vector<float>{0, 50, 100}), HorizontalPositions(table));
    // Dragged next to the lower piece, the upper one is joined into it.
    table.MoveSeperator(PointF(100, 25), PointF(148, 25));
    EXPECT_EQ((std::vector<float>{0, 150, 300}), VerticalPositions(table));
    const std::vector<float> lines = HorizontalPositions(table);
    EXPECT_GT(lines[1], 50) << "the narrowed cell's text is wrapped again and its row grows";
    IAnnotation4Base* text = nullptr;
    ASSERT_TRUE(table.GetCellContent(1, &text));
    EXPECT_GE(RawBox(text)[0], 150);
}

TEST(TableSeparatorMove, APieceJoinedToItsNeighbourStillMoves)
{
    // Lines x 0, 100, 300 and y 0, 100; the inner horizontal line is two pieces meeting at
    // x 100: y 50 on the left and y 52 on the right, in that order.
    CTableData table(nullptr, 0, 0, 0, 0);
    BuildFromLines(table, {{0, 0, 3}, {100, 0, 3}, {300, 0, 3}}, {{0, 0, 2}, {50, 0, 1}, {52, 1, 2}, {100, 0, 2}},
                   {{0, 0, 1, 1}, {1, 0, 2, 2}, {0, 1, 1, 3}, {1, 2, 2, 3}});
    // The left piece is joined into the right one, which moves by the drag's 20.
    table.MoveSeperator(PointF(50, 50), PointF(50, 70));
    EXPECT_EQ((std::vector<float>{0, 72, 120}), HorizontalPositions(table));
    EXPECT_EQ(120, table.GetBoundingRect().GetBottom());
}

TEST(TableSeparatorMove, ObjectConvertsAndRefreshesItsRectangle)
{
    CComPtr<IAnnotation4Base> a = CreateTableAnnotation(boost::shared_ptr<ITempFileManager>(), 2, 2);
    CComQIPtr<IAnnotation4Table, &UUID_IAnnotation4Table> table(static_cast<IAnnotation4Base*>(a));
    ASSERT_TRUE(table);
    a->OffsetBoundingRect(100, 200);
    PointF first, second, low, high;
    ASSERT_EQ(S_OK, table->GetSeperatorLimits(PointF(380, 220), first, second, low, high));
    EXPECT_EQ((std::vector<float>{380, 200}), Xy(first));
    EXPECT_EQ((std::vector<float>{380, 280}), Xy(second));
    EXPECT_EQ((std::vector<float>{120, 220}), Xy(low));
    EXPECT_EQ((std::vector<float>{640, 220}), Xy(high));
    EXPECT_EQ(HRESULT(0x80070057), table->GetSeperatorLimits(PointF(200, 220), first, second, low, high));
    table->MoveSeperator(PointF(300, 240), PointF(300, 260));
    EXPECT_EQ((std::vector<float>{100, 200, 560, 100}), RawBox(a));
}

TEST(TableSeparatorLimits, APressBelowTheLowestLineStillOnItLimitsThatLine)
{
    // At the edge of the bottom line's hit tolerance, below it: the bottom line is limited.
    const struct {
        PointF press;
        std::vector<float> low, high;
    } cases[] = {
        {PointF(150, 152.5f), {150, 120}, {150, 452.5f}},
        {PointF(20, 152.75f), {20, 120}, {20, 452.75f}},
    };
    for (const auto& c : cases) {
        CTableData table(nullptr, 0, 0, 0, 0);
        BuildThreeByThree(table);
        PointF first, second, low, high;
        ASSERT_EQ(S_OK, table.GetSeperatorLimits(c.press, first, second, low, high)) << c.press.X << "," << c.press.Y;
        EXPECT_EQ((std::vector<float>{0, 150}), Xy(first));
        EXPECT_EQ((std::vector<float>{300, 150}), Xy(second));
        EXPECT_EQ(c.low, Xy(low)) << c.press.Y;
        EXPECT_EQ(c.high, Xy(high)) << c.press.Y;
        // The drag to the low limit lifts the bottom line there; the rows above keep theirs.
        table.MoveSeperator(c.press, low);
        EXPECT_EQ((std::vector<float>{0, 50, 100, 120}), HorizontalPositions(table));
    }
}

}  // namespace
