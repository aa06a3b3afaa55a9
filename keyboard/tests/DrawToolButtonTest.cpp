// Drawing-tool buttons as a user meets them on a real X server: the live samples of pen, shape and
// pointer tools read back from the buttons' pictures, and real clicks reaching the controller.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QIcon>
#include <QImage>
#include <QWindow>

#include "AnnotToolButton.h"
#include "ButtonTestSupport.h"
#include "CAnnProp.h"
#include "CXMLAnnotationHelper.h"
#include "DrawToolButton.h"
#include "DrawToolModel.h"
#include "PenButton.h"
#include "PointerToolButton.h"
#include "PointerToolModel.h"
#include "QtEventually.h"
#include "ShapeButton.h"

namespace drawtooltest {

using buttontest::RecordingController;

const int kNoTipMs = 3600 * 1000;

const char kBluePen[] = "<polyline points=\"0,0 10,10 \" stroke=\"#0000ff\" stroke-width=\"9\"/>";
const char kBlueHighlighter[] =
    "<polyline hilighter=\"1\" points=\"0,0 10,10 \" stroke=\"#0000ff\" stroke-width=\"12\"/>";
// A calligraphic pen whose ink draws a line of its own width on top of the pen's width.
std::string BlueFancyPen(int inkWidth)
{
    return "<g class=\"fancypen\" pentype=\"0\" stroke-width=\"8\" points=\"10,60 40,15 70,55 110,20 \"><g "
           "class=\"penink\" inkstyle=\"1\"><polyline points=\"0,0 10,10 \" stroke=\"#0000ff\" "
           "stroke-width=\"" +
           std::to_string(inkWidth) + "\"/></g></g>";
}

std::string BlackSquare(int width)
{
    return "<rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" stroke=\"#000000\" stroke-width=\"" +
           std::to_string(width) + "\" fill=\"none\"/>";
}

CAtlString Wide(const std::string& text)
{
    return CAtlString(std::wstring(text.begin(), text.end()).c_str());
}

std::string SavedXml(IAnnotation4Base* annotation)
{
    CAtlStringA text;
    if (FAILED(CXMLAnnotationHelper::GenerateXMLStringFromAnnotation(annotation, text, XSAVE_NORMAL)))
        return "(not saved)";
    return std::string(text.GetString());
}

long StrokeWidthOf(IAnnotation4Base* annotation)
{
    CLongProp width(2, -1);
    annotation->GetProperty(&width);
    return width.m_value;
}

// How much of each pixel the drawing covers: the colour difference against the same button
// without the drawing, scaled so that the strongest difference is 1.
class Coverage {
public:
    Coverage(const QImage& drawn, const QImage& plain)
        : m_width(drawn.width()), m_height(drawn.height()), m_values(size_t(m_width * m_height))
    {
        const QImage a = drawn.convertToFormat(QImage::Format_RGB32);
        const QImage b = plain.convertToFormat(QImage::Format_RGB32);
        float strongest = 0;
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x) {
                const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                const float d = float(std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                                      std::abs(qBlue(p) - qBlue(q)));
                m_values[size_t(y * m_width + x)] = d;
                strongest = std::max(strongest, d);
            }
        for (float& value : m_values)
            value = strongest > 0 ? value / strongest : 0;
    }
    // The two widgets as they paint now.
    Coverage(QWidget& drawn, QWidget& plain) : Coverage(drawn.grab().toImage(), plain.grab().toImage()) {}

    float At(int x, int y) const { return m_values[size_t(y * m_width + x)]; }
    float Total() const
    {
        float sum = 0;
        for (float value : m_values)
            sum += value;
        return sum;
    }
    float ColumnSum(int x, int fromY, int toY) const
    {
        float sum = 0;
        for (int y = std::max(fromY, 0); y < std::min(toY, m_height); ++y)
            sum += At(x, y);
        return sum;
    }
    // The thinnest the drawing is across these columns: where a stroke runs level, a column
    // crosses it once and sums to its width.
    float ThinnestColumn(int fromX, int toX) const
    {
        float thinnest = 1e9f;
        for (int x = fromX; x < toX; ++x) {
            const float sum = ColumnSum(x, 0, m_height);
            if (sum > 0.5f)
                thinnest = std::min(thinnest, sum);
        }
        return thinnest;
    }
    QPointF Centroid() const
    {
        double sx = 0, sy = 0, sum = 0;
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x) {
                sx += x * At(x, y), sy += y * At(x, y), sum += At(x, y);
            }
        return sum > 0 ? QPointF(sx / sum, sy / sum) : QPointF(-1, -1);
    }

private:
    int m_width;
    int m_height;
    std::vector<float> m_values;
};

// Where the picture lies whole and unscaled in the button's image: the offset at which every
// opaque pixel of the picture is found; (-1, -1) when nowhere.
QPoint PictureOffset(const QImage& button, const QImage& picture)
{
    const QImage shot = button.convertToFormat(QImage::Format_ARGB32);
    const QImage face = picture.convertToFormat(QImage::Format_ARGB32);
    for (int oy = 0; oy + face.height() <= shot.height(); ++oy)
        for (int ox = 0; ox + face.width() <= shot.width(); ++ox) {
            bool all = true;
            for (int y = 0; all && y < face.height(); ++y)
                for (int x = 0; all && x < face.width(); ++x)
                    if (qAlpha(face.pixel(x, y)) == 255 && shot.pixel(ox + x, oy + y) != face.pixel(x, y))
                        all = false;
            if (all)
                return QPoint(ox, oy);
        }
    return QPoint(-1, -1);
}

// Events for a while, so that anything still queued reaches the buttons.
void SettleEvents(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

class DrawToolButtonTest : public buttontest::ButtonXvfbTest {
protected:
    void SetUp() override
    {
        buttontest::ButtonXvfbTest::SetUp();
        // Generous for a loaded machine.
        QApplication::setDoubleClickInterval(1500);
        m_controller.AddString(111, L"Pen");
        m_controller.AddString(115, L"Fancy pen");
        m_controller.AddString(327, L"Highlighter");
        m_controller.AddString(501, L"Square");
        m_controller.AddString(9999, L"Pointer");
    }

    // The button shown at its slot, away from the pointer. Cases that click use slots of their
    // own, so that no click is taken for the second click of another case's.
    ::testing::AssertionResult Shown(QWidget& button, int slot)
    {
        return ShowAt(button, QPoint(40 + 120 * (slot % 8), 40 + 120 * (slot / 8)));
    }

    void Save(QWidget& button, const std::string& name)
    {
        EXPECT_TRUE(buttontest::SaveScreenshot(button, name)) << name;
    }

    // Clicks with the real pointer at the button's middle: "1" left, "3" right; twice for a double
    // click.
    bool ClickAt(QWidget& button, const char* which, int times)
    {
        // A tool tip left open would outlive the case's application: none shows while clicking.
        if (auto* tipped = dynamic_cast<CButtonBase*>(&button))
            tipped->m_toolTipDelayMs = kNoTipMs;
        // A move to where the pointer already is never ends: first a step aside.
        const QPoint middle = button.mapToGlobal(button.rect().center());
        if (!buttontest::MovePointer(middle + QPoint(7, 7)) || !buttontest::MovePointer(middle))
            return false;
        return buttontest::Xdotool({"click", "--repeat", std::to_string(times), "--delay", "100", which});
    }

    RecordingController m_controller;
};

// Samples of the pens: the stroke keeps the width the button gives it inside the button.

struct PenCase {
    const char* name;
    std::string xml;
    unsigned toolId;
    float width;
    const wchar_t* tip;
};

TEST_F(DrawToolButtonTest, PenSamplesAreDrawnTwoOrFourWide)
{
    const PenCase cases[] = {
        {"pen", kBluePen, 111, 2, L"Pen"},
        {"highlighter", kBlueHighlighter, 111, 4, L"Highlighter"},
        {"fancy_pen", BlueFancyPen(0), 115, 4, L"Fancy pen"},
        // The ink's own line adds to the pen's 4.
        {"fancy_pen_with_wide_ink", BlueFancyPen(2), 115, 6, L"Fancy pen"},
    };
    int slot = 0;
    for (const PenCase& c : cases) {
        SCOPED_TRACE(c.name);
        CDrawToolModel model(48, c.toolId, Wide(c.xml));
        CDrawToolModel bare(48, c.toolId, CAtlString(L""));
        ASSERT_TRUE(model.m_annotation);
        ASSERT_FALSE(bare.m_annotation);
        CPenButton button(&model, &m_controller);
        CPenButton plain(&bare, &m_controller);
        EXPECT_EQ(QString::fromWCharArray(c.tip), button.m_toolTipText);
        EXPECT_EQ(111, button.m_iconNumber);
        EXPECT_TRUE(button.icon().isNull()) << "the push button paints no picture of its own";
        ASSERT_TRUE(button.m_faceIcon && !button.m_faceIcon->isNull());
        ASSERT_TRUE(Shown(button, slot++));
        ASSERT_TRUE(Shown(plain, slot++));
        Save(button, std::string(c.name) + "_with_picture");

        // The sample alone, without the picture over it.
        QIcon* face = button.m_faceIcon;
        button.m_faceIcon = plain.m_faceIcon = nullptr;
        const QImage drawn = button.grab().toImage(), bare_image = plain.grab().toImage();
        Save(button, std::string(c.name) + "_sample");
        button.m_faceIcon = plain.m_faceIcon = face;
        const Coverage coverage(drawn, bare_image);
        ASSERT_GT(coverage.Total(), 20.0f) << "no sample drawn";
        EXPECT_NEAR(c.width, coverage.ThinnestColumn(12, 36), 1.0f);
    }
}

// The stroke every pen sample is made of: a shallow arc, x from 10 to 19.
TEST(DrawToolSamplePoints, TenPointsOfAShallowArc)
{
    CAtlArray<PointF, CElementTraits<PointF>> points;
    CPenButton::FillSamplePoints(points);
    ASSERT_EQ(10u, points.GetCount());
    for (unsigned i = 0; i < points.GetCount(); ++i)
        EXPECT_FLOAT_EQ(float(i + 10), points[i].X) << i;
    const struct {
        unsigned index;
        float y;
    } known[] = {{0, 24.23f}, {6, 25.00f}, {9, 24.85f}};
    for (const auto& k : known)
        EXPECT_NEAR(k.y, points[k.index].Y, 0.01f) << k.index;
    CPenButton::FillSamplePoints(points);
    EXPECT_EQ(10u, points.GetCount()) << "filling again must not add points";
}

// The three arrows and how each moves while the button is down.
struct ArrowCase {
    int arrowSize;
    PointF first;
    PointF tip;  // the fifth corner
    PointF downShift;
};

TEST(DrawToolArrow, EachSizeHasItsCornersAndPressedShift)
{
    const ArrowCase cases[] = {
        {16, {5, 7}, {15, 9}, {1, 1}},
        {24, {7, 9}, {21, 12}, {1, 1.5f}},
        {32, {8, 11}, {25.5f, 14}, {1, 1.5f}},
        {0, {8, 11}, {25.5f, 14}, {1, 1.5f}},
    };
    for (const ArrowCase& c : cases) {
        SCOPED_TRACE(c.arrowSize);
        const std::vector<PointF> up = CPointerToolButton::ArrowPoints(c.arrowSize, false);
        const std::vector<PointF> down = CPointerToolButton::ArrowPoints(c.arrowSize, true);
        ASSERT_EQ(10u, up.size());
        ASSERT_EQ(10u, down.size());
        EXPECT_FLOAT_EQ(c.first.X, up[0].X);
        EXPECT_FLOAT_EQ(c.first.Y, up[0].Y);
        EXPECT_FLOAT_EQ(c.tip.X, up[4].X);
        EXPECT_FLOAT_EQ(c.tip.Y, up[4].Y);
        for (size_t i = 0; i < up.size(); ++i) {
            EXPECT_FLOAT_EQ(up[i].X + c.downShift.X, down[i].X) << i;
            EXPECT_FLOAT_EQ(up[i].Y + c.downShift.Y, down[i].Y) << i;
        }
    }
}

TEST_F(DrawToolButtonTest, HighlighterToolTakesTheHighlighterTextAndPenPicture)
{
    CDrawToolModel model(48, 111, Wide(kBlueHighlighter));
    CAnnotToolButton button(&model, &m_controller);
    EXPECT_EQ(QStringLiteral("Highlighter"), button.m_toolTipText);
    EXPECT_EQ(111, button.m_iconNumber);
    EXPECT_TRUE(button.isCheckable());
}

enum class Picture { None, Shown, Unfixed };

struct IconCase {
    unsigned toolId;
    int iconNumber;
    Picture picture;  // whether the push button shows a picture of its own
};

void ExpectPicture(Picture expected, const QAbstractButton& button)
{
    if (expected != Picture::Unfixed)
        EXPECT_EQ(expected == Picture::Shown, !button.icon().pixmap(button.iconSize()).isNull());
}

TEST_F(DrawToolButtonTest, AnnotationToolsPictureByTheirNumber)
{
    const IconCase annotationTools[] = {{104, 104, Picture::Unfixed}, {106, 106, Picture::Unfixed},
                                        {115, 111, Picture::Shown},   {111, 111, Picture::Shown},
                                        {501, 0, Picture::None},      {502, 0, Picture::None},
                                        {503, 0, Picture::None},      {505, 0, Picture::None},
                                        {327, 111, Picture::Shown}};
    for (const IconCase& c : annotationTools) {
        SCOPED_TRACE(c.toolId);
        CDrawToolModel model(48, c.toolId, CAtlString(L""));
        CAnnotToolButton button(&model, &m_controller);
        EXPECT_EQ(c.iconNumber, button.m_iconNumber);
        ExpectPicture(c.picture, button);
        EXPECT_EQ(QSize(48, 48), button.size());
    }
    const IconCase shapes[] = {{501, 501, Picture::None}, {504, 504, Picture::None}, {505, 505, Picture::None}};
    for (const IconCase& c : shapes) {
        SCOPED_TRACE(c.toolId);
        CDrawToolModel model(48, c.toolId, Wide(BlackSquare(2)));
        CShapeButton button(&model, &m_controller);
        EXPECT_EQ(c.iconNumber, button.m_iconNumber);
        EXPECT_EQ(&model, button.m_shapeModel);
        ExpectPicture(c.picture, button);
    }
}

TEST_F(DrawToolButtonTest, PressedPenMovesItsPictureAndSampleOnePixelDownRight)
{
    CDrawToolModel model(48, 111, Wide(kBluePen));
    CDrawToolModel bare(48, 111, CAtlString(L""));
    CPenButton button(&model, &m_controller);
    CPenButton plain(&bare, &m_controller);
    ASSERT_TRUE(Shown(button, 0));
    ASSERT_TRUE(Shown(plain, 1));
    const QImage picture = button.m_faceIcon->pixmap(button.iconSize()).toImage();
    ASSERT_FALSE(picture.isNull());

    const QImage up = button.grab().toImage();
    Save(button, "pen_up");
    button.setDown(true);
    plain.setDown(true);
    const QImage down = button.grab().toImage();
    Save(button, "pen_down");
    const QPoint upAt = PictureOffset(up, picture), downAt = PictureOffset(down, picture);
    const int centred = (button.contentsRect().width() - button.iconSize().width()) / 2;
    EXPECT_EQ(QPoint(centred + 1, centred + 1), upAt);
    EXPECT_EQ(upAt + QPoint(1, 1), downAt);

    QIcon* face = button.m_faceIcon;
    button.m_faceIcon = plain.m_faceIcon = nullptr;
    const QPointF downCentre = Coverage(button, plain).Centroid();
    button.setDown(false);
    plain.setDown(false);
    const QPointF upCentre = Coverage(button, plain).Centroid();
    button.m_faceIcon = plain.m_faceIcon = face;
    EXPECT_NEAR(upCentre.x() + 1, downCentre.x(), 0.3);
    EXPECT_NEAR(upCentre.y() + 1, downCentre.y(), 0.3);
}

TEST_F(DrawToolButtonTest, PaintingLeavesTheToolsAnnotationAlone)
{
    CDrawToolModel pen(48, 111, Wide(kBluePen));
    CDrawToolModel square(48, 501, Wide(BlackSquare(5)));
    const std::string penBefore = SavedXml(pen.m_annotation), squareBefore = SavedXml(square.m_annotation);
    CPenButton penButton(&pen, &m_controller);
    CShapeButton squareButton(&square, &m_controller);
    ASSERT_TRUE(Shown(penButton, 0));
    ASSERT_TRUE(Shown(squareButton, 1));
    for (int i = 0; i < 3; ++i) {
        penButton.setDown(i % 2 == 1);
        penButton.grab();
        squareButton.grab();
    }
    EXPECT_EQ(penBefore, SavedXml(pen.m_annotation));
    EXPECT_EQ(squareBefore, SavedXml(square.m_annotation));
    EXPECT_EQ(9, StrokeWidthOf(pen.m_annotation));
    EXPECT_EQ(5, StrokeWidthOf(square.m_annotation));
    EXPECT_EQ(10u, penButton.m_samplePoints.GetCount());
}

TEST_F(DrawToolButtonTest, PenSampleFollowsTheToolsCurrentInk)
{
    CDrawToolModel model(48, 111, Wide(kBluePen));
    CDrawToolModel bare(48, 111, CAtlString(L""));
    CPenButton button(&model, &m_controller);
    CPenButton plain(&bare, &m_controller);
    button.m_faceIcon = plain.m_faceIcon = nullptr;
    ASSERT_TRUE(Shown(button, 0));
    const Coverage pen(button, plain);
    ASSERT_GT(pen.Total(), 20.0f);
    EXPECT_NEAR(2.0f, pen.ThinnestColumn(12, 36), 1.0f);

    ASSERT_GE(model.SetToolAnnotationFromCAtlString(Wide(kBlueHighlighter)), 0);
    const Coverage highlighter(button, plain);
    EXPECT_NEAR(4.0f, highlighter.ThinnestColumn(12, 36), 1.0f);
    Save(button, "pen_changed_to_highlighter");
}

// Shapes: drawn inside the button, never wider than 3.

struct ShapeCase {
    int toolWidth;
    float drawnWidth;
};

TEST_F(DrawToolButtonTest, ShapeSampleIsAtMostThreeWide)
{
    const ShapeCase cases[] = {{5, 3}, {2, 2}, {3, 3}, {1, 1}};
    CDrawToolModel bare(48, 501, CAtlString(L""));
    CShapeButton plain(&bare, &m_controller);
    ASSERT_TRUE(Shown(plain, 0));
    const QImage plainImage = plain.grab().toImage();
    int slot = 1;
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.toolWidth);
        CDrawToolModel model(48, 501, Wide(BlackSquare(c.toolWidth)));
        ASSERT_TRUE(model.m_annotation);
        CShapeButton button(&model, &m_controller);
        ASSERT_TRUE(Shown(button, slot++));
        Save(button, "square_" + std::to_string(c.toolWidth));
        const Coverage coverage(button.grab().toImage(), plainImage);
        // The top edge, crossed by the middle column above the middle.
        EXPECT_NEAR(c.drawnWidth, coverage.ColumnSum(24, 0, 24), 0.5f);
        float edgeRow = 0;
        for (int y = 0; y < 24; ++y)
            edgeRow += y * coverage.At(24, y);
        edgeRow /= coverage.ColumnSum(24, 0, 24);
        EXPECT_NEAR(6.0f, edgeRow, 1.5f) << "the square's edge lies 6 inside the button";
        EXPECT_EQ(c.toolWidth, StrokeWidthOf(model.m_annotation));
    }
}

TEST_F(DrawToolButtonTest, ShapeWithoutAnnotationShowsItsPlainFrame)
{
    CDrawToolModel bare(48, 505, CAtlString(L"<notashape/>"));
    CDrawToolModel other(48, 505, CAtlString(L""));
    CShapeButton button(&bare, &m_controller);
    CShapeButton reference(&other, &m_controller);
    ASSERT_TRUE(Shown(button, 0));
    EXPECT_EQ(0.0f, Coverage(button.grab().toImage(), reference.grab().toImage()).Total());
}

// The pointer tool: an arrow in the pointer's colour, outlined when too pale to show.

struct PointerCase {
    long index;
    QRgb fill;
    bool outlined;
};

TEST_F(DrawToolButtonTest, PointerArrowTakesThePointersColour)
{
    const PointerCase cases[] = {
        {3, qRgb(0xF0, 0xF0, 0xF0), true},  {-1, qRgb(0xF0, 0xF0, 0xF0), true},
        {5, qRgb(0x33, 0x33, 0x33), false}, {0, qRgb(0xFF, 0xFF, 0x66), false},
        {1, qRgb(0x66, 0x66, 0xFF), false}, {6, qRgb(0x99, 0xFF, 0x99), false},
        {9, qRgb(0xF0, 0xF0, 0xF0), true},
    };
    int slot = 0;
    for (const PointerCase& c : cases) {
        SCOPED_TRACE(c.index);
        // A tool id without a picture, so that only the arrow is drawn over the button.
        CPointerToolModel model(48, 9999, c.index, CAtlString(L""));
        CPointerToolButton button(&model, &m_controller);
        EXPECT_EQ(QStringLiteral("Pointer"), button.m_toolTipText);
        EXPECT_EQ(CPointerToolButton::kLargestArrow, button.m_arrowSize);
        ASSERT_TRUE(Shown(button, slot++));
        Save(button, "pointer_" + std::to_string(c.index));
        const QImage image = button.grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(c.fill, image.pixel(12, 15) & 0xFFFFFF | 0xFF000000u);
        EXPECT_EQ(c.fill, image.pixel(20, 14) & 0xFFFFFF | 0xFF000000u);

        const int background = qGray(image.pixel(40, 40));
        const int darkest = int(0.6 * std::min(qGray(c.fill), background));
        int dark = 0;
        for (int y = 5; y < 26; ++y)
            for (int x = 6; x < 28; ++x)
                dark += qGray(image.pixel(x, y)) < darkest ? 1 : 0;
        if (c.outlined)
            EXPECT_GE(dark, 20) << "no outline";
        else
            EXPECT_EQ(0, dark) << "an outline on a colour that shows";
    }
}

TEST_F(DrawToolButtonTest, PressedPointerDrawsItsPictureAgainFurtherIn)
{
    CPointerToolModel model(48, 111, 5, CAtlString(L""));
    CPointerToolButton button(&model, &m_controller);
    ASSERT_TRUE(Shown(button, 0));
    const QImage picture = button.m_faceIcon->pixmap(button.iconSize()).toImage();
    const QImage up = button.grab().toImage();
    button.setDown(true);
    const QImage down = button.grab().toImage();
    Save(button, "pointer_down");
    const QImage upArrow = up.convertToFormat(QImage::Format_RGB32);
    const QImage downArrow = down.convertToFormat(QImage::Format_RGB32);
    // The arrow moves right by 1 and down by 1.5 while pressed.
    EXPECT_EQ(qRgb(0x33, 0x33, 0x33), upArrow.pixel(8, 11) | 0xFF000000u);
    EXPECT_NE(qRgb(0x33, 0x33, 0x33), downArrow.pixel(8, 11) | 0xFF000000u);
    EXPECT_EQ(qRgb(0x33, 0x33, 0x33), downArrow.pixel(9, 13) | 0xFF000000u);
    // The second copy of the picture sits at (1, 1), (2, 2) while pressed; the arrow covers part
    // of it, so only the copy's lower right corner is compared.
    const QImage corner = picture.copy(picture.width() - 6, picture.height() - 6, 6, 6);
    const QImage upCorner = up.copy(1 + picture.width() - 6, 1 + picture.height() - 6, 6, 6);
    const QImage downCorner = down.copy(2 + picture.width() - 6, 2 + picture.height() - 6, 6, 6);
    EXPECT_EQ(QPoint(0, 0), PictureOffset(upCorner, corner));
    EXPECT_EQ(QPoint(0, 0), PictureOffset(downCorner, corner));
}

// Clicks with the real pointer.

TEST_F(DrawToolButtonTest, PointerDoubleClickReachesTheControllerOnce)
{
    CPointerToolModel model(48, 9999, 3, CAtlString(L""));
    CPointerToolButton button(&model, &m_controller);
    ASSERT_TRUE(Shown(button, 8));
    const void* view = static_cast<CToolView*>(&button);

    ASSERT_TRUE(ClickAt(button, "1", 2));
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents(
        [&] { return m_controller.Count("OnPointerToolClick") == 1 && !button.isDown(); },
        buttontest::kButtonWaitMs));
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return !button.m_doubleClicked; },
                                                 buttontest::kButtonWaitMs));
    SettleEvents(300);
    EXPECT_EQ(1, m_controller.Count("OnPointerToolClick"));
    EXPECT_EQ(view, m_controller.Last("OnPointerToolClick")->subject);

    ASSERT_TRUE(ClickAt(button, "3", 1));
    ASSERT_TRUE(ClickAt(button, "1", 1));
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return m_controller.Count("OnPointerToolClick") == 2; },
                                                 buttontest::kButtonWaitMs));
    SettleEvents(300);
    EXPECT_EQ(2, m_controller.Count("OnPointerToolClick")) << "a right click reached the controller";
    EXPECT_EQ(0, m_controller.Count("OnButtonClick"));
}

TEST_F(DrawToolButtonTest, PointerRightDoubleClickLeavesTheNextLeftClick)
{
    CPointerToolModel model(48, 9999, 5, CAtlString(L""));
    CPointerToolButton button(&model, &m_controller);
    ASSERT_TRUE(Shown(button, 14));
    ASSERT_TRUE(ClickAt(button, "3", 2));
    SettleEvents(300);
    EXPECT_FALSE(button.m_doubleClicked);
    // A left click after a right one is never the second click of a double click.
    ASSERT_TRUE(ClickAt(button, "1", 1));
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return m_controller.Count("OnPointerToolClick") == 1; },
                                                 buttontest::kButtonWaitMs));
}

struct ClickCase {
    const char* name;
    const char* button;
    int times;
    int clicks;
    int customisations;
};

TEST_F(DrawToolButtonTest, AnnotationToolClicksSelectOrCustomise)
{
    const ClickCase cases[] = {
        {"left", "1", 1, 1, 0},
        {"right", "3", 1, 0, 1},
        {"double", "1", 2, 2, 1},
    };
    CDrawToolModel pen(48, 111, Wide(kBluePen));
    CDrawToolModel square(48, 501, Wide(BlackSquare(2)));
    CPenButton penButton(&pen, &m_controller);
    CShapeButton squareButton(&square, &m_controller);
    ASSERT_TRUE(Shown(penButton, 9));
    ASSERT_TRUE(Shown(squareButton, 10));
    for (CAnnotToolButton* button : {static_cast<CAnnotToolButton*>(&penButton),
                                     static_cast<CAnnotToolButton*>(&squareButton)}) {
        for (const ClickCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " on tool " + std::to_string(button->m_iconNumber));
            m_controller.Clear();
            ASSERT_TRUE(ClickAt(*button, c.button, c.times));
            ASSERT_TRUE(zbtest::EventuallyHandlingEvents(
                [&] {
                    return m_controller.Count("OnAnnotToolClick") == c.clicks &&
                           m_controller.Count("OnAnnotToolDblClick") == c.customisations;
                },
                buttontest::kButtonWaitMs));
            SettleEvents(300);
            EXPECT_EQ(c.clicks, m_controller.Count("OnAnnotToolClick"));
            EXPECT_EQ(c.customisations, m_controller.Count("OnAnnotToolDblClick"));
            EXPECT_FALSE(button->isDown());
            for (const buttontest::HookCall& call : m_controller.m_calls)
                EXPECT_EQ(static_cast<CToolView*>(button), call.subject) << call.hook;
        }
    }
}

TEST_F(DrawToolButtonTest, PlainDrawingToolIsInert)
{
    CDrawToolModel model(40, 117, CAtlString(L""));
    CDrawToolButton button(&model, &m_controller);
    EXPECT_TRUE(button.m_toolTipText.isEmpty());
    EXPECT_EQ(QSize(40, 40), button.size());
    ASSERT_TRUE(button.m_faceIcon);
    EXPECT_FALSE(button.icon().isNull());
    ASSERT_TRUE(Shown(button, 11));
    Save(button, "plain_drawing_tool");
    ASSERT_TRUE(ClickAt(button, "1", 1));
    ASSERT_TRUE(ClickAt(button, "3", 1));
    SettleEvents(500);
    EXPECT_TRUE(m_controller.m_calls.empty()) << m_controller.Hooks().front();
}

TEST_F(DrawToolButtonTest, ButtonsWithoutControllerIgnoreClicks)
{
    CDrawToolModel pen(48, 111, Wide(kBluePen));
    CPointerToolModel pointer(48, 9999, 3, CAtlString(L""));
    CPenButton penButton(&pen, nullptr);
    CPointerToolButton pointerButton(&pointer, nullptr);
    EXPECT_TRUE(penButton.m_toolTipText.isEmpty());
    EXPECT_TRUE(pointerButton.m_toolTipText.isEmpty());
    ASSERT_TRUE(Shown(penButton, 12));
    ASSERT_TRUE(Shown(pointerButton, 13));
    for (QWidget* button : {static_cast<QWidget*>(&penButton), static_cast<QWidget*>(&pointerButton)}) {
        ASSERT_TRUE(ClickAt(*button, "1", 2));
        ASSERT_TRUE(ClickAt(*button, "3", 1));
    }
    SettleEvents(300);
    EXPECT_FALSE(penButton.isDown());
    EXPECT_FALSE(pointerButton.isDown());
}

}  // namespace drawtooltest
