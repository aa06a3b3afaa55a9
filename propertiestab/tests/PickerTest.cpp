// The colour, pattern and image pickers, clicked and painted as real widgets.
#include <QImage>
#include <QSignalSpy>

#include "PropertiesTabTestSupport.h"
#include "SDHatchBrush.h"
#include "TestSandbox.h"
#include "ZMColorPicker.h"
#include "ZMImagePicker.h"
#include "ZMPatternPicker.h"

namespace picker_test {

constexpr int kColourCell = 22;
constexpr int kPatternCell = 48;

// The middle of a cell of a grid of `cell`-sized cells; rows and columns may lie outside (a
// negative one a whole cell beyond the edge, since coordinates are divided toward zero).
int Middle(int at, int cell) { return at * cell + (at >= 0 ? cell / 2 : -cell / 2); }
QPoint CellMiddle(int row, int column, int cell) { return QPoint(Middle(column, cell), Middle(row, cell)); }

class PickerTest : public OffscreenWidgetTest {};

TEST_F(PickerTest, NewColourGridSelectsBlackCellZero)
{
    ZMColorPicker grid;
    EXPECT_EQ(grid.size(), QSize(176, 110));
    EXPECT_EQ(grid.currentColorIndex(), 0);
    EXPECT_EQ(grid.currentColor(), QColor(Qt::black));
    EXPECT_FALSE(grid.selectionFollowsMouse());
}

TEST_F(PickerTest, SelectingAColourMissingFromTheTableClearsTheSelection)
{
    ZMColorPicker grid;
    grid.setSelectedColor(0xFF123456u);
    EXPECT_EQ(grid.currentColorIndex(), -1);
    EXPECT_EQ(grid.currentColor(), QColor(Qt::white)) << "no selection reads as white";

    grid.setSelectedColor(qRgba(0x3c, 0xb3, 0x71, 0x40));
    EXPECT_EQ(grid.currentColorIndex(), 19) << "the alpha does not matter";
    grid.setCurrentColor(40);
    EXPECT_EQ(grid.currentColorIndex(), -1);
    grid.setCurrentColor(39);
    EXPECT_EQ(grid.currentColor(), QColor(Qt::white));
}

struct ReleaseCase {
    const char* name;
    int row, column;   // of the cell where the button is released
    QRgb colour;       // the colour grid's report
    int pattern;       // the pattern grid's report
};

class GridReleaseTest : public OffscreenWidgetTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(GridReleaseTest, ReportsTheCellUnderTheReleaseWithoutClamping)
{
    const ReleaseCase& c = GetParam();
    ZMColorPicker colours;
    QSignalSpy colourSpy(&colours, &ZMColorPicker::colorChanged);
    LeftDrag(&colours, CellMiddle(0, 0, kColourCell), CellMiddle(c.row, c.column, kColourCell));
    ASSERT_EQ(colourSpy.count(), 1);
    EXPECT_EQ(colourSpy.at(0).at(0).value<QColor>(), QColor(c.colour));

    ZMPatternPicker patterns;
    QSignalSpy patternSpy(&patterns, &ZMPatternPicker::patternChanged);
    LeftDrag(&patterns, CellMiddle(0, 0, kPatternCell), CellMiddle(c.row, c.column, kPatternCell));
    ASSERT_EQ(patternSpy.count(), 1);
    EXPECT_EQ(patternSpy.at(0).at(0).toInt(), c.pattern);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GridReleaseTest,
    ::testing::Values(ReleaseCase{"InsideRow2Column3", 2, 3, 0x3cb371, 11},
                      ReleaseCase{"Row0Column9", 0, 9, 0xff6820, 9},
                      ReleaseCase{"Row3Column2BeyondThePatterns", 3, 2, 0xffff00, 14},
                      ReleaseCase{"Row5BelowTheColours", 5, 0, 0xffffff, 20},
                      ReleaseCase{"Row1ColumnMinus1", 1, -1, 0x282828, -1},
                      ReleaseCase{"RowMinus1Column9", -1, 9, 0xa52a00, -1}),
    [](const ::testing::TestParamInfo<ReleaseCase>& info) { return std::string(info.param.name); });

TEST_F(PickerTest, PositionsLessThanACellOutsideCountAsRowAndColumnZero)
{
    ZMColorPicker grid;
    QSignalSpy spy(&grid, &ZMColorPicker::colorChanged);
    LeftDrag(&grid, CellMiddle(2, 2, kColourCell), QPoint(-10, -10));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).value<QColor>(), QColor(Qt::black));
    EXPECT_EQ(grid.currentColorIndex(), 0);
}

TEST_F(PickerTest, OnlyTheLeftButtonPicks)
{
    ZMColorPicker grid;
    QSignalSpy spy(&grid, &ZMColorPicker::colorChanged);
    QTest::mouseClick(&grid, Qt::RightButton, Qt::NoModifier, CellMiddle(1, 1, kColourCell));
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(grid.currentColorIndex(), 0);
}

TEST_F(PickerTest, PatternStyle53IsIndex13AtRow3Column1)
{
    ZMPatternPicker patterns;
    EXPECT_EQ(patterns.size(), QSize(192, 192));
    patterns.setSelectedPattern(SDHatchBrush::GetCompatibleStyleIndex(eSDHatchStyle(53)));
    EXPECT_EQ(patterns.currentPatternIndex(), 13);
    QSignalSpy spy(&patterns, &ZMPatternPicker::patternChanged);
    LeftClick(&patterns, CellMiddle(3, 1, kPatternCell));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 13);
    patterns.setCurrentPattern(14);
    EXPECT_EQ(patterns.currentPatternIndex(), -1);
}

TEST_F(PickerTest, PatternCellsArePaintedInTheGridsColour)
{
    ZMPatternPicker patterns;
    patterns.setColor(QColor(0, 200, 0));
    patterns.setSelectedPattern(-1);
    const QImage picture = patterns.grab().toImage();
    EXPECT_EQ(picture.pixelColor(CellMiddle(3, 1, kPatternCell)), QColor(0, 200, 0)) << "the solid pattern";
    EXPECT_NE(picture.pixelColor(CellMiddle(3, 2, kPatternCell)), QColor(0, 200, 0)) << "the empty cells";
}

// The smallest rectangle of the preview's pixels that are not the grey ground.
QRect PictureArea(ZMImagePicker& picker)
{
    const QImage shown = picker.grab().toImage();
    QRect area;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixelColor(x, y).red() > 200)
                area |= QRect(x, y, 1, 1);
    return area;
}

QString RedPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(QColor(255, 0, 0));
    const QString path = QString::fromStdString(zbtest::SandboxPath("red.png"));
    EXPECT_TRUE(picture.save(path));
    return path;
}

struct PreviewCase {
    const char* name;
    QSize picture;
    QRect shown;
};

class ImagePreviewTest : public OffscreenWidgetTest, public ::testing::WithParamInterface<PreviewCase> {};

TEST_P(ImagePreviewTest, FitsTheImageIntoTheMiddleOfTheGreyArea)
{
    ZMImagePicker picker;
    EXPECT_EQ(picker.size(), QSize(128, 128));
    picker.setImage(RedPicture(GetParam().picture.width(), GetParam().picture.height()));
    EXPECT_EQ(PictureArea(picker), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImagePreviewTest,
    ::testing::Values(PreviewCase{"Wide256x64", QSize(256, 64), QRect(0, 48, 128, 32)},
                      PreviewCase{"Tall64x256", QSize(64, 256), QRect(48, 0, 32, 128)},
                      PreviewCase{"Small100x50", QSize(100, 50), QRect(14, 39, 100, 50)}),
    [](const ::testing::TestParamInfo<PreviewCase>& info) { return std::string(info.param.name); });

TEST_F(PickerTest, PreviewWithoutAnImageOrWithAMissingOneIsGrey)
{
    ZMImagePicker picker;
    EXPECT_EQ(picker.grab().toImage().pixelColor(64, 64), QColor(Qt::gray));
    picker.setImage(QString::fromStdString(zbtest::SandboxPath("missing.png")));
    EXPECT_TRUE(PictureArea(picker).isEmpty());
}

TEST_F(PickerTest, AnOversizedPictureShowsTheGreyAreaOnly)
{
    // Over the drawing library's cap of 2^25 pixels, yet small as a file.
    QImage huge(5800, 5800, QImage::Format_Mono);
    huge.fill(1);
    huge.setColor(1, qRgb(255, 0, 0));
    const QString path = QString::fromStdString(zbtest::SandboxPath("huge.png"));
    ASSERT_TRUE(huge.save(path));
    ZMImagePicker picker;
    picker.setImage(path);
    EXPECT_TRUE(PictureArea(picker).isEmpty());
    EXPECT_EQ(picker.grab().toImage().pixelColor(64, 64), QColor(Qt::gray));
}

}  // namespace picker_test
