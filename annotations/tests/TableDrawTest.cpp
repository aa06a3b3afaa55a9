// Painting a table: cell faces, the hidden-cell knob, selection overlay, drop feedback and the
// lines with the table outline's pen; and the shown and hidden states of cells.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>

#include "AnnotationFactory.h"
#include "CTableData.h"
#include "CoAnnotationTable.h"
#include "GoldenImage.h"
#include "PictureTestSupport.h"
#include "SDGraphicsContext.h"
#include "TableTestSupport.h"

namespace {

using table_test_support::Select;

const QRgb kHiddenFaceRgb = qRgb(0xA4, 0xA4, 0xA4);

bool TableDrawNear(QRgb a, QRgb b, int tolerance = 3)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// A one-row, two-column table placed at (10, 10)-(130, 70): cells 60 x 60, the first centred
// on (40, 40).
class TableDrawing : public testing::Test {
protected:
    void SetUp() override
    {
        picture_test_support::EnsureApplication();
        m_annotation = CreateTableAnnotation(boost::shared_ptr<ITempFileManager>(), 1, 2);
        ASSERT_TRUE(m_annotation);
        m_annotation->put_RawPosition(10, 10, 130, 70);
        m_table = static_cast<CoAnnotationTable*>(static_cast<IAnnotation4Base*>(m_annotation));
    }

    CTableData& Data() { return *m_table->GetTableData(); }

    QImage Draw(float scale = 1.0f, bool flag = false)
    {
        QImage image(140, 80, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        {
            SDGraphicsContextPtr ctx(new SDGraphicsContext(&image));
            EXPECT_EQ(S_OK, m_table->DrawAnnotation(ctx, RectF(0, 0, 140, 80), flag, scale));
        }
        return image;
    }

    CComPtr<IAnnotation4Base> m_annotation;
    CoAnnotationTable* m_table = nullptr;
};

TEST_F(TableDrawing, HiddenCellKnobGrowsWithTheScale)
{
    const struct {
        float scale;
        const char* golden;
        bool faceAtSix;  // a point 6 right of the centre lies outside the knob
    } cases[] = {{1.0f, "table-knob-scale-1", true}, {2.0f, "table-knob-scale-2", false}};
    Data().GetCell(0)->SetShow(false);
    for (const auto& c : cases) {
        const QImage image = Draw(c.scale);
        EXPECT_TRUE(TableDrawNear(kHiddenFaceRgb, image.pixel(20, 20))) << c.scale;
        EXPECT_EQ(c.faceAtSix, TableDrawNear(kHiddenFaceRgb, image.pixel(46, 40))) << c.scale;
        // The knob's gradient runs dark at its top left to light at its bottom right.
        const float r = c.scale * 5 * 0.6f;
        EXPECT_LT(qRed(image.pixel(int(40 - r), int(40 - r))), qRed(image.pixel(int(40 + r), int(40 + r)))) << c.scale;
        // The shown cell beside it keeps no face.
        EXPECT_FALSE(TableDrawNear(kHiddenFaceRgb, image.pixel(100, 40))) << c.scale;
        EXPECT_TRUE(zbtest::MatchesGolden(image, c.golden, {16, 0.02}));
    }
}

TEST_F(TableDrawing, HiddenSelectedCellIsGreyWithKnobAndBlueOverlay)
{
    Data().GetCell(0)->SetShow(false);
    Select(Data(), {0});
    const QImage image = Draw();
    const QRgb p = image.pixel(20, 20);
    // 0xA4 under blue at alpha 30: red and green darken, blue rises by about 30.
    EXPECT_NEAR(145, qRed(p), 3);
    EXPECT_NEAR(145, qGreen(p), 3);
    EXPECT_NEAR(175, qBlue(p), 3);
    EXPECT_FALSE(TableDrawNear(p, image.pixel(38, 38), 10)) << "the knob is still drawn";
    EXPECT_TRUE(zbtest::MatchesGolden(image, "table-hidden-selected", {16, 0.02}));
}

TEST_F(TableDrawing, LinesTakeTheTableTransparencyAsAlpha)
{
    Data().GetTableProperty().SetTransparency(128);
    const QImage image = Draw();
    // A black line at alpha 128 over white, drawn over the cells' faces.
    const QRgb onLine = image.pixel(40, 10);
    EXPECT_NEAR(127, qRed(onLine), 4);
    EXPECT_NEAR(127, qBlue(onLine), 4);
    EXPECT_NEAR(127, qGreen(image.pixel(70, 40)), 4) << "the middle vertical line";
    EXPECT_TRUE(TableDrawNear(qRgb(255, 255, 255), image.pixel(40, 40))) << "cell interior";
    EXPECT_TRUE(zbtest::MatchesGolden(image, "table-lines-alpha-128", {16, 0.02}));
}

TEST_F(TableDrawing, OnlyAnchorCapsDrawnWithoutTheFlagLeaveTheLineEnds)
{
    CBasicLineProperty outline = Data().GetTableProperty().GetOutLineProperty();
    outline.SetLineCap(eSDLineCapFlat);
    Data().GetTableProperty().SetOutLineProperty(outline);
    const QImage flat = Draw();
    const struct {
        eSDLineCap cap;
        bool flag;
        bool asFlat;
    } cases[] = {{static_cast<eSDLineCap>(2), false, true},
                 {static_cast<eSDLineCap>(16), false, true},
                 {static_cast<eSDLineCap>(18), true, true},
                 {static_cast<eSDLineCap>(18), false, false}};
    for (const auto& c : cases) {
        outline.SetLineCap(c.cap);
        Data().GetTableProperty().SetOutLineProperty(outline);
        const QImage image = Draw(1.0f, c.flag);
        EXPECT_EQ(c.asFlat, image == flat) << c.cap << " flag " << c.flag;
        if (c.cap == 18 && !c.flag)
            EXPECT_TRUE(zbtest::MatchesGolden(image, "table-round-anchors", {16, 0.02}));
    }
}

TEST_F(TableDrawing, DropFeedbackFrameIsInsetAndLinesComeLast)
{
    CBasicCellProperty red = *Data().GetCell(1)->GetProperty();
    red.SetSolidFillBackground(0x0000FF);
    Data().GetCell(1)->PutProperty(&red);
    Data().SetDropFeedbackCell(0);
    const QImage image = Draw();
    EXPECT_TRUE(TableDrawNear(qRgb(0, 0, 255), image.pixel(13, 40))) << "frame 2 inside the left edge, 3 wide";
    EXPECT_TRUE(TableDrawNear(qRgb(255, 255, 255), image.pixel(20, 40)));
    EXPECT_TRUE(TableDrawNear(qRgb(255, 0, 0), image.pixel(100, 40))) << "the second cell's fill";
    EXPECT_TRUE(TableDrawNear(qRgb(0, 0, 0), image.pixel(100, 70))) << "the bottom line over the fill";
}

TEST_F(TableDrawing, ContentsDrawAtScaleOneInsideTheirCells)
{
    CComPtr<IAnnotation4Base> picture = table_test_support::MakePicture(4, 3, 0, 0, 40, 30);
    ASSERT_TRUE(picture);
    Data().SetCellContent(1, picture, nullptr, nullptr);
    // Reaching out of its cell into the first cell and past the table.
    picture->put_RawPosition(60, 20, 140, 60);
    const QImage one = Draw(1.0f), two = Draw(2.0f);
    EXPECT_TRUE(one == two) << "the scale sizes the knob only";
    EXPECT_TRUE(TableDrawNear(qRgb(0x20, 0xA0, 0x40), one.pixel(100, 40), 8)) << "the picture";
    EXPECT_TRUE(TableDrawNear(qRgb(255, 255, 255), one.pixel(65, 40))) << "clipped in the first cell";
    EXPECT_TRUE(TableDrawNear(qRgb(255, 255, 255), one.pixel(135, 40))) << "clipped outside the table";
}

TEST(TableShowStates, WholeTableAndSelectionStates)
{
    const struct {
        std::vector<bool> shown;
        std::vector<int> selected;
        int table, selection;
    } cases[] = {
        {{true, true, true, true}, {}, 1, 0},
        {{false, false, false, false}, {0, 1}, 2, 2},
        {{false, true, false, false}, {0, 2}, 3, 2},
        {{false, true, false, false}, {0, 1}, 3, 3},
        {{true, true, false, true}, {3}, 3, 1},
    };
    for (const auto& c : cases) {
        CTableData table(nullptr, 200, 100, 2, 2);
        for (int i = 0; i < 4; ++i)
            table.GetCell(i)->SetShow(c.shown[i]);
        CAtlArray<int> list;
        for (int i : c.selected)
            list.Add(i);
        table.SelectCells(list);
        tagTABLE_SHOW_STATE state;
        table.QueryShowState(state);
        EXPECT_EQ(c.table, state.state);
        state.state = -1;
        EXPECT_TRUE(table.QuerySelCellsShowState(state));
        EXPECT_EQ(c.selection, state.state);
    }
    CTableData empty(nullptr, 200, 100, 0, 0);
    tagTABLE_SHOW_STATE state;
    empty.QueryShowState(state);
    EXPECT_EQ(2, state.state);
}

TEST(TableShowStates, ShowingAtAPointNeverHides)
{
    CTableData table(nullptr, 200, 100, 2, 2);
    table.SetShow(false);
    tagTABLE_SHOW_STATE state;
    EXPECT_FALSE(table.QueryShowStateAtPoint(PointF(250, 20), state));
    EXPECT_EQ(0, state.state);
    EXPECT_TRUE(table.QueryShowStateAtPoint(PointF(150, 20), state));
    EXPECT_EQ(2, state.state);
    table.SetShowAtPoint(PointF(150, 20));
    table.SetShowAtPoint(PointF(150, 20));
    table.SetShowAtPoint(PointF(250, 20));
    EXPECT_TRUE(table.QueryShowStateAtPoint(PointF(150, 20), state));
    EXPECT_EQ(1, state.state);
    const std::vector<bool> expected = {false, true, false, false};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(expected[i], table.GetCell(i)->GetShow()) << i;
}

TEST(TableShowStates, SelectedCellsOnlyAreShownOrHidden)
{
    CTableData table(nullptr, 200, 100, 2, 2);
    Select(table, {1, 2});
    table.SetSelCellsShow(false);
    const std::vector<bool> expected = {true, false, false, true};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(expected[i], table.GetCell(i)->GetShow()) << i;
    table.SetShow(true);
    tagTABLE_SHOW_STATE state;
    table.QueryShowState(state);
    EXPECT_EQ(1, state.state);
}

}  // namespace
