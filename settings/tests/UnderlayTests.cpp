// The underlay sheets: strip geometry on both sheets, the strip's pictures and separators, the
// frame, cut line, picture and grid, checked by pixels of the drawn sheet.

#include <sys/stat.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <boost/make_shared.hpp>

#include <chrono>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "CBoardIconStrip.h"
#include "CIconStripTool.h"
#include "CResourceManager.h"
#include "CUnderlayBitmap.h"
#include "CUnderlayBitmapQT410.h"
#include "PictureChecks.h"
#include "WidgetTest.h"

namespace underlay_test {

const QColor kBorder(10, 20, 30);
const QColor kCentre(255, 255, 255);
const QColor kStrip(0, 0, 255);
// The fill of the web link's picture (125), which every tool of these strips shows.
const QColor kLinkFill(0x99, 0xc1, 0xf1);
const CRect kDefaultStrip(3821, 1, 4096, 4095);

boost::shared_ptr<CIconStripTool> Tool(const wchar_t* command, const wchar_t* properties = L"",
                                       ZB_BOARD_ICON_TYPE type = ZB_BOARD_ICON_WEBSITE)
{
    return boost::make_shared<CIconStripTool>(command, L"Title", 125, type, properties);
}

// A picture of the table as the sheet draws it into `rect` over `ground`.
QImage SheetPicture(int id, QColor ground, QRect rect)
{
    return zbtest::PictureOver(QImage(CResourceManager::LoadImageFromID(id)), ground, rect.size(), QRect(QPoint(), rect.size()));
}

// True when the sheet shows the picture `id` in `rect` where the picture is opaque (every fourth
// pixel compared).
bool ShowsPicture(const QImage& sheet, int id, QRect rect)
{
    const QImage picture = SheetPicture(id, Qt::transparent, rect);
    int compared = 0;
    for (int y = 0; y < rect.height(); y += 4)
        for (int x = 0; x < rect.width(); x += 4) {
            const QColor colour = picture.pixelColor(x, y);
            if (colour.alpha() < 255)
                continue;
            ++compared;
            if (!zbtest::Near(sheet.pixelColor(rect.topLeft() + QPoint(x, y)), colour))
                return false;
        }
    return compared > 0;
}

CBoardIconStripPtr Strip(CRect position, std::initializer_list<boost::shared_ptr<CIconStripTool>> tools)
{
    CBoardIconStripPtr strip = boost::make_shared<CBoardIconStrip>(ZB_ICON_STRIP_PENTRAY, L"Tool Strip");
    strip->setPosition(position);
    for (const auto& tool : tools)
        strip->getToolsList()->Add(tool);
    return strip;
}

QImage Draw(CUnderlayBitmap& sheet, CBoardIconStripPtr strip, ZB_SKYQUILL_STRIP_POSITION side = ZB_STRIP_RIGHT)
{
    sheet.SetBorderColor(kBorder);
    sheet.SetCenterColor(kCentre);
    sheet.SetIconStripColor(kStrip);
    sheet.SetIconStrip(strip);
    sheet.SetIconStripOrientation(side);
    sheet.InvalidateUnderlay();
    return sheet.GetPixmap()->toImage();
}

struct PixelRun {
    int start, length;
};

// Runs of pixels unlike `ground` along a column (x fixed) or a row, from `from` to before `to`.
std::vector<PixelRun> Runs(const QImage& image, bool column, int at, int from, int to, QColor ground)
{
    std::vector<PixelRun> runs;
    for (int i = from; i < to; ++i) {
        const QColor pixel = column ? image.pixelColor(at, i) : image.pixelColor(i, at);
        if (pixel == ground)
            continue;
        if (!runs.empty() && runs.back().start + runs.back().length == i)
            ++runs.back().length;
        else
            runs.push_back({i, 1});
    }
    return runs;
}

int Longer(const std::vector<PixelRun>& runs, int length, bool longer)
{
    int count = 0;
    for (const PixelRun& run : runs)
        count += (run.length > length) == longer;
    return count;
}

QString SavedPicture(const QTemporaryDir& folder, int width, int height, QColor colour)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    const QString path = folder.filePath(QStringLiteral("picture%1x%2.png").arg(width).arg(height));
    EXPECT_TRUE(picture.save(path));
    return path;
}

class UnderlayTest : public WidgetTest {};

}  // namespace underlay_test

using namespace underlay_test;

TEST_F(UnderlayTest, TheDefaultSlateStripLiesAtTheWritingAreasRightEdge)
{
    CUnderlayBitmap sheet;
    EXPECT_EQ(QRect(1676, 186, 106, 1140), sheet.TranslateStripRect(kDefaultStrip));
    EXPECT_EQ(QSize(1988, 1536), sheet.GetPixmap()->size());
    EXPECT_EQ(QSize(2012, 1284), CUnderlayBitmapQT410().GetPixmap()->size());
}

TEST_F(UnderlayTest, TheOtherSheetsSideStripsAreNarrowedAndTheRightOneIsTheEdgeBand)
{
    const struct {
        ZB_SKYQUILL_STRIP_POSITION side;
        CRect strip;
        int left, width, inBand, outside;
    } cases[] = {
        {ZB_STRIP_LEFT, CRect(0, 1, 155, 4413), 0, 116, 50, 200},
        {ZB_STRIP_RIGHT, CRect(100, 1, 500, 4413), 1877, 135, 1950, 1800},
        {ZB_STRIP_RIGHT, CRect(3941, 1, 4096, 4413), 1877, 135, 1950, 1800},
    };
    for (const auto& c : cases) {
        CUnderlayBitmapQT410 sheet;
        const QImage image = Draw(sheet, Strip(c.strip, {}), c.side);
        const QRect band = sheet.TranslateStripRect(c.strip);
        EXPECT_EQ(c.left, band.left()) << c.strip.left;
        EXPECT_EQ(c.width, band.width()) << c.strip.left;
        EXPECT_EQ(0, band.top());
        EXPECT_EQ(kStrip, image.pixelColor(c.inBand, 600)) << c.strip.left;
        EXPECT_EQ(kCentre, image.pixelColor(c.outside, 600)) << c.strip.left;
    }
    // Without a strip the right-hand band is drawn all the same.
    CUnderlayBitmapQT410 sheet;
    EXPECT_EQ(kStrip, Draw(sheet, CBoardIconStripPtr()).pixelColor(1950, 600));
}

TEST_F(UnderlayTest, IdenticalNeighboursMakeOneButtonCentredOnTheirSlots)
{
    const struct {
        std::vector<boost::shared_ptr<CIconStripTool>> tools;
        std::vector<int> pictureTops;
        int separators;
    } cases[] = {
        {{Tool(L"A"), Tool(L"B"), Tool(L"B"), Tool(L"C")}, {292, 719, 1147}, 2},
        {{Tool(L"A"), Tool(L"B", L"<x/>"), Tool(L"B"), Tool(L"C")}, {292, 577, 862, 1147}, 3},
        {{Tool(L"A")}, {719}, 0},
        {{Tool(L"A"), boost::shared_ptr<CIconStripTool>(), Tool(L"C")}, {339, 719}, 1},
    };
    // The picture's own column through its middle: where it starts below its square's top, how long.
    struct {
        QImage picture = SheetPicture(125, kStrip, QRect(0, 0, 75, 75));
        int inset = 0, length = 0;
    } link;
    const std::vector<PixelRun> column = Runs(link.picture, true, 37, 0, 75, kStrip);
    ASSERT_EQ(1u, column.size());
    link.inset = column[0].start;
    link.length = column[0].length;
    for (const auto& c : cases) {
        CBoardIconStripPtr strip = Strip(kDefaultStrip, {});
        for (const auto& tool : c.tools)
            strip->getToolsList()->Add(tool);
        CUnderlayBitmap sheet;
        const QImage image = Draw(sheet, strip);
        const std::vector<PixelRun> runs = Runs(image, true, 1692 + 37, 186, 1326, kStrip);
        std::vector<int> tops;
        for (const PixelRun& run : runs)
            if (run.length > 20) {
                tops.push_back(run.start - link.inset);
                EXPECT_EQ(link.length, run.length);
                EXPECT_TRUE(ShowsPicture(image, 125, QRect(1692, run.start - link.inset, 75, 75))) << run.start;
                EXPECT_EQ(kStrip, image.pixelColor(1691, run.start + 30));
            }
        EXPECT_EQ(c.pictureTops, tops) << c.tools.size();
        EXPECT_EQ(c.separators, Longer(runs, 20, false)) << c.tools.size();
    }
}

TEST_F(UnderlayTest, SeparatorsAreTheStripColourHalfWayToWhite)
{
    CUnderlayBitmap sheet;
    const QImage image = Draw(sheet, Strip(kDefaultStrip, {Tool(L"A"), Tool(L"B")}));
    // The separator after the first slot lies at y 186 + 570 from x 1692 for 74 pixels.
    const std::vector<PixelRun> row = Runs(image, false, 755, 1676, 1782, kStrip);
    ASSERT_EQ(1u, row.size());
    EXPECT_NEAR(1692, row[0].start, 1);
    EXPECT_NEAR(74, row[0].length, 2);
    // Half covering each of two rows, the line's colour is (127, 127, 255) over the blue band.
    const int red = image.pixelColor(1720, 755).red() + image.pixelColor(1720, 756).red();
    EXPECT_NEAR(127, red, 3);
    EXPECT_EQ(255, image.pixelColor(1720, 756).blue());
}

TEST_F(UnderlayTest, ARectangleToolShowsItsShapeInsteadOfAPicture)
{
    CUnderlayBitmap sheet;
    const QImage image =
        Draw(sheet, Strip(kDefaultStrip, {Tool(L"WB_RECTANGLE",
                                               L"<rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" stroke=\"#ff0000\" stroke-width=\"2\"/>",
                                               ZB_BOARD_ICON_TOOL)}));
    int red = 0, grey = 0;
    for (int y = 719; y < 719 + 75; ++y)
        for (int x = 1692; x < 1692 + 75; ++x) {
            const QColor pixel = image.pixelColor(x, y);
            red += pixel.red() > 200 && pixel.green() < 60;
            grey += pixel == kLinkFill;
        }
    EXPECT_GT(red, 50);
    EXPECT_EQ(0, grey);
    // Its edges two pixels wide: the synthesised stroke's width, not the sample's 4.
    const std::vector<PixelRun> edges = Runs(image, false, 755, 1680, 1780, kStrip);
    ASSERT_EQ(2u, edges.size());
    for (const PixelRun& edge : edges)
        EXPECT_GE(3, edge.length) << edge.start;
    // A pen tool of the catalogue gets its picture over the sample.
    const QImage pen = Draw(sheet, Strip(kDefaultStrip, {Tool(L"WB_PEN", L"<polyline points=\"0,0 1,1 \" stroke=\"#ff0000\"/>",
                                                                ZB_BOARD_ICON_TOOL)}));
    EXPECT_TRUE(ShowsPicture(pen, 125, QRect(1692, 719, 75, 75)));
    // A line or a stamp of the catalogue has no picture either.
    for (const wchar_t* command : {L"WB_LINE", L"WB_STAMP", L"WB_RECTANGLE"})
        EXPECT_EQ(kStrip, Draw(sheet, Strip(kDefaultStrip, {Tool(command, L"", ZB_BOARD_ICON_TOOL)})).pixelColor(1729, 756))
            << CAtlStringA(command).GetString();
}

TEST_F(UnderlayTest, APureRedBorderTurnsTheCutLineWhite)
{
    const struct {
        QColor border, cut;
    } cases[] = {{QColor(255, 0, 0), QColor(255, 255, 255)}, {QColor(254, 0, 0), QColor(255, 0, 0)},
                 {QColor(0, 128, 0), QColor(255, 0, 0)}};
    for (const auto& c : cases) {
        CUnderlayBitmap sheet;
        sheet.SetBorderColor(c.border);
        EXPECT_EQ(c.cut, sheet.CutLineColor()) << c.border.name().toStdString();
        sheet.InvalidateUnderlay();
        const QImage image = sheet.GetPixmap()->toImage();
        EXPECT_EQ(c.cut, image.pixelColor(100, 1));
        EXPECT_EQ(c.cut, image.pixelColor(1800, 0));
        // The notch reaches 68 pixels down in the middle; beside it the border.
        EXPECT_EQ(c.cut, image.pixelColor(993, 67));
        EXPECT_EQ(c.border, image.pixelColor(993, 30));
        EXPECT_EQ(c.border, image.pixelColor(100, 50));
        // The logo.
        EXPECT_TRUE(ShowsPicture(image, 350, QRect(205, 110, 192, 48)));
    }
}

TEST_F(UnderlayTest, TheOtherSheetHasNoFrameCutLineOrLogo)
{
    CUnderlayBitmapQT410 sheet;
    const QImage image = Draw(sheet, CBoardIconStripPtr());
    for (const QPoint& p : {QPoint(100, 1), QPoint(993, 67), QPoint(300, 130), QPoint(0, 1283)})
        EXPECT_EQ(kCentre, image.pixelColor(p)) << p.x() << "," << p.y();
}

TEST_F(UnderlayTest, APictureIsCentredAtTwiceItsSizeUnlessItDoesNotFit)
{
    QTemporaryDir folder;
    const QColor colour(0, 200, 0);
    const struct {
        int width, height;
        bool stretched;
        unsigned int opacity;
        QRect covered;
    } cases[] = {
        {100, 50, false, 255, QRect(840, 706, 200, 100)},
        {100, 50, true, 255, QRect(204, 186, 1472, 1140)},
        {737, 50, false, 255, QRect(204, 186, 1472, 1140)},
        {736, 50, false, 255, QRect(204, 706, 1472, 100)},
        {10, 571, false, 255, QRect(204, 186, 1472, 1140)},
        {100, 50, false, 0, QRect()},
    };
    for (const auto& c : cases) {
        CUnderlayBitmap sheet;
        sheet.SetImage(SavedPicture(folder, c.width, c.height, colour));
        sheet.SetImagePosition(c.stretched);
        sheet.SetImageTransparency(c.opacity);
        EXPECT_TRUE(sheet.HasImage());
        const QImage image = Draw(sheet, Strip(kDefaultStrip, {}));
        const QRect& r = c.covered;
        if (r.isNull()) {
            EXPECT_EQ(kCentre, image.pixelColor(900, 750));
            continue;
        }
        // Clear of the strip's antialiased edge and of its lower target.
        for (const QPoint& p : {r.topLeft(), QPoint(r.right() - 1, r.bottom() - 20), r.center()})
            EXPECT_EQ(colour, image.pixelColor(p)) << c.width << "x" << c.height << " " << p.x() << "," << p.y();
        for (const QPoint& p : {r.topLeft() - QPoint(1, 1), r.bottomRight() + QPoint(1, 1)})
            EXPECT_NE(colour, image.pixelColor(p)) << c.width << "x" << c.height << " " << p.x() << "," << p.y();
    }
}

TEST_F(UnderlayTest, APictureAboveTheDecodingCapIsLeftOutLikeAMissingFile)
{
    QTemporaryDir folder;
    // 5800 x 5800 pixels claimed by the header, above the cap of 2^25.
    QImage huge(5800, 5800, QImage::Format_Mono);
    huge.fill(0);
    const QString hugePath = folder.filePath("huge.png");
    ASSERT_TRUE(huge.save(hugePath));
    for (const QString& path : {hugePath, folder.filePath("missing.png")}) {
        CUnderlayBitmap sheet;
        sheet.SetImage(path);
        sheet.SetImagePosition(true);
        const QImage image = Draw(sheet, Strip(kDefaultStrip, {}));
        EXPECT_EQ(kCentre, image.pixelColor(900, 750)) << path.toStdString();
        EXPECT_EQ(kStrip, image.pixelColor(1700, 750));
    }
    CUnderlayBitmap sheet;
    sheet.SetImage(hugePath);
    sheet.RemoveCenterImage();
    EXPECT_FALSE(sheet.HasImage());
}

// Bytes this process has read from files and pipes so far.
long long BytesRead()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value)
        if (key == "rchar:")
            return value;
    return -1;
}

// A FIFO or device as the picture is left out at once, like a missing file; an unchanged picture
// is read once however often the sheet is drawn.
TEST_F(UnderlayTest, APictureIsReadOnceAndOnlyFromARegularFile)
{
    QTemporaryDir folder;
    const QString fifo = folder.filePath("fifo.png");
    ASSERT_EQ(0, mkfifo(fifo.toUtf8().constData(), 0600));
    for (const QString& path : {fifo, QStringLiteral("/dev/zero")}) {
        CUnderlayBitmap sheet;
        sheet.SetImage(path);
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(kCentre, Draw(sheet, Strip(kDefaultStrip, {})).pixelColor(940, 756)) << path.toStdString();
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    }
    QImage noise(1000, 1000, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, qRgb((x * 7) & 0xFF, (y * 13) & 0xFF, (x ^ y) & 0xFF));
    const QString path = folder.filePath("noise.bmp");
    ASSERT_TRUE(noise.save(path, "BMP"));
    const long long size = QFileInfo(path).size();
    CUnderlayBitmap sheet;
    sheet.SetImage(path);
    Draw(sheet, Strip(kDefaultStrip, {}));
    const long long before = BytesRead();
    for (int i = 0; i < 100; ++i)
        sheet.InvalidateUnderlay();
    EXPECT_LT(BytesRead() - before, size / 2);
}

TEST_F(UnderlayTest, ABottomStripSpansTheWritingAreaWithTargetsAtItsTopEdge)
{
    CUnderlayBitmap sheet;
    sheet.SetCenterColor(kCentre);
    const CRect position(1, 3700, 4095, 4095);
    const QImage image = Draw(sheet, Strip(position, {}), ZB_STRIP_BOTTOM);
    const QRect band = sheet.TranslateStripRect(position);
    ASSERT_EQ(1216, band.top());
    for (const QPoint& p : {QPoint(206, 1260), QPoint(1780, 1260), QPoint(900, 1325)})
        EXPECT_EQ(kStrip, image.pixelColor(p)) << p.x() << "," << p.y();
    EXPECT_EQ(kCentre, image.pixelColor(900, 1210));
    EXPECT_EQ(kBorder, image.pixelColor(900, 1330));
    // Each target's cross darkens its arms around the two ends of the band's top edge.
    auto dark = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            if (image.pixelColor(x, y + dy).lightness() < 100)
                return true;
        return false;
    };
    EXPECT_TRUE(dark(204 + 6, 1216));
    EXPECT_TRUE(dark(1782 - 6, 1216));
    EXPECT_FALSE(dark(990, 1216));
}

TEST_F(UnderlayTest, ASideStripsTargetsSitOnItsInnerEdgeAtTheWritingAreasEnds)
{
    const struct {
        ZB_SKYQUILL_STRIP_POSITION side;
        CRect strip;
        int edge, outer;
    } cases[] = {
        {ZB_STRIP_RIGHT, kDefaultStrip, 1676, 1760},
        {ZB_STRIP_LEFT, CRect(0, 1, 275, 4095), 309, 230},
    };
    for (const auto& c : cases) {
        CUnderlayBitmap sheet;
        const QImage image = Draw(sheet, Strip(c.strip, {}), c.side);
        // The vertical arm of a cross, below the top target and above the bottom one.
        auto dark = [&](int x, int y) {
            for (int dx = -1; dx <= 1; ++dx)
                if (image.pixelColor(x + dx, y).lightness() < 100)
                    return true;
            return false;
        };
        EXPECT_TRUE(dark(c.edge, 186 + 6)) << c.side;
        EXPECT_TRUE(dark(c.edge, 1326 - 6)) << c.side;
        EXPECT_FALSE(dark(c.outer, 186 + 6)) << c.side;
        EXPECT_FALSE(dark(c.edge, 186 + 30)) << c.side;
    }
}

TEST_F(UnderlayTest, GridLinesStartOneStepInsideTheWritingArea)
{
    CUnderlayBitmap sheet;
    sheet.SetHorizontalGridLines(true);
    sheet.SetVerticalGridLines(true);
    Draw(sheet, Strip(kDefaultStrip, {}));
    EXPECT_EQ(QColor(255, 255, 255), sheet.GridColor());
    sheet.SetCenterColor(QColor(1, 100, 201));
    EXPECT_EQ(QColor(128, 177, 228), sheet.GridColor());
    sheet.InvalidateUnderlay();
    const QImage lined = sheet.GetPixmap()->toImage();
    const QColor centre(1, 100, 201);
    EXPECT_EQ(18u, Runs(lined, true, 500 + 30, 186 + 1, 186 + 1140 - 1, centre).size());
    EXPECT_EQ(24u, Runs(lined, false, 700 + 30, 204 + 1, 1670, centre).size());
    // Without lines the area is one colour.
    sheet.SetHorizontalGridLines(false);
    sheet.SetVerticalGridLines(false);
    sheet.InvalidateUnderlay();
    EXPECT_TRUE(Runs(sheet.GetPixmap()->toImage(), true, 530, 187, 1325, centre).empty());
}

TEST_F(UnderlayTest, APictureWrittenAgainIsReadAgain)
{
    QTemporaryDir folder;
    CUnderlayBitmap sheet;
    sheet.SetImage(SavedPicture(folder, 100, 50, QColor(0, 200, 0)));
    EXPECT_EQ(QColor(0, 200, 0), Draw(sheet, Strip(kDefaultStrip, {})).pixelColor(940, 756));
    const QString path = folder.filePath("picture100x50.png");
    QImage other(120, 60, QImage::Format_RGB32);
    other.fill(QColor(200, 0, 0));
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(other.save(path, "PNG"));
    EXPECT_EQ(QColor(200, 0, 0), Draw(sheet, Strip(kDefaultStrip, {})).pixelColor(940, 756));
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(kCentre, Draw(sheet, Strip(kDefaultStrip, {})).pixelColor(940, 756));
}

TEST_F(UnderlayTest, APictureRewrittenWithTheSameSizeAndTimeIsReadAgain)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("picture.bmp");
    auto write = [&](QColor colour) {
        QImage picture(100, 50, QImage::Format_RGB32);
        picture.fill(colour);
        ASSERT_TRUE(picture.save(path, "BMP"));
    };
    CUnderlayBitmap sheet;
    sheet.SetImage(path);
    write(QColor(0, 200, 0));
    const QFileInfo first(path);
    const QDateTime written = first.lastModified();
    EXPECT_EQ(QColor(0, 200, 0), Draw(sheet, Strip(kDefaultStrip, {})).pixelColor(940, 756));
    write(QColor(200, 0, 0));
    // Another picture of the same bytes' count, its time set back to the first one's.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(written, QFileDevice::FileModificationTime));
    file.close();
    const QFileInfo second(path);
    ASSERT_EQ(first.size(), second.size());
    ASSERT_EQ(written, second.lastModified());
    EXPECT_EQ(QColor(200, 0, 0), Draw(sheet, Strip(kDefaultStrip, {})).pixelColor(940, 756));
}
