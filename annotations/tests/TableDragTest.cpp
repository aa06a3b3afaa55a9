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

}  // namespace
