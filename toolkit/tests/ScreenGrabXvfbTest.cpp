// Screen grabbing from private X servers of depth 8, 16 and 24, against a pattern drawn on the
// root window.
#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "FakeScreenLayout.h"
#include "QtTestApplication.h"
#include "ScreenGrab.h"
#include "XvfbFixture.h"
// X11's macros last: they break the Qt headers after them.
#include "XImageTestSupport.h"

namespace {

const QRect kScreen(0, 0, 1280, 1024);
const QRect kWhiteSquare(600, 400, 100, 100);
// Colours that 5-6-5 pixels hold exactly.
const QRgb kPalette[] = {qRgb(248, 0, 0), qRgb(0, 252, 0), qRgb(0, 0, 248), qRgb(120, 64, 200), qRgb(24, 200, 96)};
constexpr int kCellWidth = 40;
constexpr int kCellHeight = 30;

// The pattern's colour at a desktop point; `white` is what the white square reads as.
QRgb PatternAt(int x, int y, QRgb white)
{
    if (kWhiteSquare.contains(x, y))
        return white;
    return kPalette[(x / kCellWidth + 3 * (y / kCellHeight)) % std::size(kPalette)];
}

// The pixel of a true-colour screen for a colour: each channel's high bits in its mask.
unsigned long TrueColourPixel(Display* display, QRgb colour)
{
    const Visual* visual = DefaultVisual(display, DefaultScreen(display));
    const auto channel = [](unsigned long mask, int value) {
        const int shift = __builtin_ctzl(mask);
        const int bits = __builtin_popcountl(mask);
        return (static_cast<unsigned long>(value) >> (8 - bits) << shift) & mask;
    };
    return channel(visual->red_mask, qRed(colour)) | channel(visual->green_mask, qGreen(colour)) |
           channel(visual->blue_mask, qBlue(colour));
}

// Draws the pattern on the root window of the server of DISPLAY.
void DrawPattern()
{
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const Window root = DefaultRootWindow(display);
    GC gc = XCreateGC(display, root, 0, nullptr);
    unsigned long pixels[std::size(kPalette)];
    for (size_t i = 0; i < std::size(kPalette); ++i)
        pixels[i] = TrueColourPixel(display, kPalette[i]);
    for (int y = 0; y < kScreen.height(); y += kCellHeight) {
        for (int x = 0; x < kScreen.width(); x += kCellWidth) {
            XSetForeground(display, gc, pixels[(x / kCellWidth + 3 * (y / kCellHeight)) % std::size(kPalette)]);
            XFillRectangle(display, root, gc, x, y, kCellWidth, kCellHeight);
        }
    }
    XSetForeground(display, gc, WhitePixel(display, DefaultScreen(display)));
    XFillRectangle(display, root, gc, kWhiteSquare.x(), kWhiteSquare.y(), kWhiteSquare.width(), kWhiteSquare.height());
    XFreeGC(display, gc);
    XSync(display, False);
    XCloseDisplay(display);
}

// Whether `image` shows the pattern from desktop point `origin` on; names the first difference.
::testing::AssertionResult ShowsPattern(const QImage& image, QPoint origin, QRgb white)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb expected = PatternAt(origin.x() + x, origin.y() + y, white);
            if (image.pixel(x, y) != expected) {
                std::ostringstream out;
                out << "at " << x << "," << y << ": " << std::hex << image.pixel(x, y) << " instead of " << expected;
                return ::testing::AssertionFailure() << out.str();
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// Qt on the suite's server, with the pattern on its root window.
class PatternedServerTest : public zbtest::XvfbTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(zbtest::XvfbTest::SetUp());
        setenv("QT_XCB_GL_INTEGRATION", "none", 1);
        m_application = std::make_unique<QtTestApplication>("xcb", "zbtoolkit_tests");
        ASSERT_NO_FATAL_FAILURE(DrawPattern());
    }
    void TearDown() override { m_application.reset(); }

    std::unique_ptr<QtTestApplication> m_application;
};

template <int Depth>
class GrabScreenAtDepth : public PatternedServerTest {
public:
    static void SetUpTestSuite() { zbtest::XvfbTest::SetUpTestSuite(zbtest::XvfbScreens{{"1280x1024"}, false, Depth}); }

protected:
    static QRgb White() { return Depth == 16 ? qRgb(248, 252, 248) : qRgb(255, 255, 255); }
};

struct Depth16 : GrabScreenAtDepth<16> {};
struct Depth24 : GrabScreenAtDepth<24> {};
using Depths = ::testing::Types<Depth16, Depth24>;

template <class Server>
class GrabScreenTest : public Server {};

class DepthNames {
public:
    template <class T>
    static std::string GetName(int) { return std::is_same<T, Depth16>::value ? "Depth16" : "Depth24"; }
};
TYPED_TEST_SUITE(GrabScreenTest, Depths, DepthNames);

TYPED_TEST(GrabScreenTest, ScreenZeroWholeGivesItsSizeAndPixels)
{
    const int screens[] = {0, -2};  // -2: the display's default screen
    for (int screen : screens) {
        QImage image;
        ASSERT_TRUE(GrabScreen(image, screen, -2, -2, -2, -2)) << screen;
        EXPECT_EQ(image.size(), kScreen.size()) << screen;
        EXPECT_EQ(image.format(), QImage::Format_RGB32) << screen;
        EXPECT_TRUE(ShowsPattern(image, {0, 0}, TestFixture::White())) << screen;
    }
}

TYPED_TEST(GrabScreenTest, ARectangleIsMovedOntoTheScreenAndCutAtItsFarEdges)
{
    const struct {
        QRect asked;  // -2 for the screen's value
        QRect grabbed;
    } cases[] = {
        {{300, 200, 64, 48}, {300, 200, 64, 48}},      {{-20, -30, 100, 50}, {0, 0, 100, 50}},
        {{1250, 1000, 100, 100}, {1250, 1000, 30, 24}}, {{100, -2, -2, 10}, {100, 0, 1180, 10}},
        {{-2, 1014, 64, -2}, {0, 1014, 64, 10}},        {{-500, 20, 700, 5}, {0, 20, 700, 5}},
        {{610, 410, 20, 20}, {610, 410, 20, 20}},  // inside the white square
    };
    for (const auto& c : cases) {
        QImage image;
        ASSERT_TRUE(GrabScreen(image, 0, c.asked.x(), c.asked.y(), c.asked.width(), c.asked.height())) << c.asked.x();
        EXPECT_EQ(image.size(), c.grabbed.size()) << c.asked.x() << "," << c.asked.y();
        EXPECT_TRUE(ShowsPattern(image, c.grabbed.topLeft(), TestFixture::White())) << c.asked.x() << "," << c.asked.y();
    }
}

TYPED_TEST(GrabScreenTest, WhiteReadsAsTheDepthHoldsIt)
{
    QImage image;
    ASSERT_TRUE(GrabScreen(image, 0, kWhiteSquare.x(), kWhiteSquare.y(), 1, 1));
    EXPECT_EQ(image.pixel(0, 0), TestFixture::White());
}

TYPED_TEST(GrabScreenTest, AllScreensGiveAnArgbImageOfTheirExtent)
{
    QImage image;
    ASSERT_TRUE(GrabScreen(image, -1, 5, 5, 5, 5));  // the rectangle is not used
    EXPECT_EQ(image.size(), kScreen.size());
    EXPECT_EQ(image.format(), QImage::Format_ARGB32);
    EXPECT_TRUE(ShowsPattern(image, {0, 0}, TestFixture::White()));
}

TYPED_TEST(GrabScreenTest, AnEmptyRectangleLeavesTheResultAsItWas)
{
    QImage before(5, 5, QImage::Format_RGB32);
    before.fill(Qt::red);
    QImage image = before;
    EXPECT_TRUE(GrabScreen(image, 0, 2000, 2000, 10, 10));
    EXPECT_EQ(image, before);
    QImage none;
    EXPECT_FALSE(GrabScreen(none, 0, 100, 100, 0, 10));
    EXPECT_TRUE(none.isNull());
}

TYPED_TEST(GrabScreenTest, AnIndexThatNamesNoScreenGivesNull)
{
    for (int screen : {1, 7, -3}) {
        QImage image(5, 5, QImage::Format_RGB32);
        EXPECT_FALSE(GrabScreen(image, screen, -2, -2, -2, -2)) << screen;
        EXPECT_TRUE(image.isNull()) << screen;
    }
}

// The suite's server of one 1280x1024 X screen, patterned, under screens that the test gives.
// Without Qt on the server, X errors meet Xlib's own handler, which ends the process.
class GrabScreenGivenScreens : public zbtest::XvfbTest {
public:
    static void SetUpTestSuite() { zbtest::XvfbTest::SetUpTestSuite(zbtest::XvfbScreens{{"1280x1024"}, false}); }

protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(zbtest::XvfbTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(DrawPattern());
    }
};

TEST_F(GrabScreenGivenScreens, OnlyARectangleOnTheDefaultScreenOfAVirtualDesktopSpansAllMonitors)
{
    // All monitors span 1280 by 1024: the second clones the first and is wider, the third stands
    // right of it.
    const std::vector<QRect> monitors = {QRect(0, 0, 640, 480), QRect(0, 0, 800, 600), QRect(800, 0, 480, 1024)};
    const struct {
        const char* what;
        bool virtualDesktop;
        int screen;
        QRect asked;
        QSize grabbed;
    } cases[] = {
        {"default screen, rectangle given", true, 0, {100, 100, 1000, 1000}, {1000, 924}},
        {"default screen, the screen's height", true, 0, {100, 100, 1000, -2}, {540, 380}},
        {"default screen, the screen's width", true, 0, {100, 100, -2, 1000}, {540, 380}},
        {"another monitor", true, 1, {100, 100, 1000, 1000}, {700, 500}},
        {"separate X screens", false, 0, {100, 100, 1000, 1000}, {540, 380}},
    };
    for (const auto& c : cases) {
        FakeScreenLayout layout(monitors, c.virtualDesktop);
        QImage image;
        ASSERT_TRUE(GrabScreen(image, c.screen, c.asked.x(), c.asked.y(), c.asked.width(), c.asked.height()))
            << c.what;
        EXPECT_EQ(image.size(), c.grabbed) << c.what;
        EXPECT_TRUE(ShowsPattern(image, {100, 100}, qRgb(255, 255, 255))) << c.what;
    }
}

TEST_F(GrabScreenGivenScreens, AllScreensAreDrawnAtTheirOwnPlaceAndOnesThatCannotBeReadStayTransparent)
{
    // The last monitor lies outside the root window: the server refuses to read it.
    FakeScreenLayout layout({QRect(0, 0, 640, 1024), QRect(640, 0, 640, 1024), QRect(1280, 0, 100, 100)});
    QImage image;
    ASSERT_TRUE(GrabScreen(image, -1, -2, -2, -2, -2));
    ASSERT_EQ(image.size(), QSize(1380, 1024));
    EXPECT_TRUE(ShowsPattern(image.copy(kScreen), {0, 0}, qRgb(255, 255, 255)));
    EXPECT_EQ(image.pixel(1280, 0), 0u);
    EXPECT_EQ(image.pixel(1379, 1023), 0u);
}

TEST_F(GrabScreenGivenScreens, AScreenThatCannotBeReadLeavesTheResultAsItWas)
{
    const struct {
        const char* what;
        bool virtualDesktop;
        int screen;
    } cases[] = {
        {"a monitor outside the root window", true, 1},
        {"an X screen that does not exist", false, 1},
    };
    for (const auto& c : cases) {
        FakeScreenLayout layout({kScreen, QRect(1280, 0, 100, 100)}, c.virtualDesktop);
        QImage before(5, 5, QImage::Format_RGB32);
        before.fill(Qt::red);
        QImage image = before;
        EXPECT_TRUE(GrabScreen(image, c.screen, -2, -2, -2, -2)) << c.what;
        EXPECT_EQ(image, before) << c.what;
        QImage none;
        EXPECT_FALSE(GrabScreen(none, c.screen, -2, -2, -2, -2)) << c.what;
        EXPECT_TRUE(none.isNull()) << c.what;
    }
}

// A colour-mapped server; its screens are given, since Qt does not take such a display.
class GrabScreenColourMapped : public zbtest::XvfbTest {
public:
    static void SetUpTestSuite() { zbtest::XvfbTest::SetUpTestSuite(zbtest::XvfbScreens{{"1280x1024"}, false, 8}); }

protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(zbtest::XvfbTest::SetUp());
        m_display = XOpenDisplay(nullptr);
        ASSERT_NE(m_display, nullptr);
        ASSERT_EQ(DefaultDepth(m_display, 0), 8);
    }
    void TearDown() override
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    // A colour cell of those intensities; the server keeps them as they are.
    unsigned long Cell(unsigned short red, unsigned short green, unsigned short blue)
    {
        XColor cell = {};
        cell.red = red;
        cell.green = green;
        cell.blue = blue;
        EXPECT_TRUE(XAllocColor(m_display, DefaultColormap(m_display, 0), &cell));
        EXPECT_EQ(cell.red, red);
        EXPECT_EQ(cell.green, green);
        EXPECT_EQ(cell.blue, blue);
        return cell.pixel;
    }

    FakeScreenLayout m_layout{{kScreen}, false};
    Display* m_display = nullptr;
};

TEST_F(GrabScreenColourMapped, ACellsIntensitiesGiveTheirHighBytes)
{
    const unsigned long orange = Cell(65535, 32896, 0);
    GC gc = XCreateGC(m_display, DefaultRootWindow(m_display), 0, nullptr);
    XSetForeground(m_display, gc, orange);
    XFillRectangle(m_display, DefaultRootWindow(m_display), gc, 10, 10, 20, 20);
    XFreeGC(m_display, gc);
    XSync(m_display, False);

    QImage image;
    ASSERT_TRUE(GrabScreen(image, 0, 10, 10, 20, 20));
    EXPECT_EQ(image.format(), QImage::Format_Indexed8);
    EXPECT_EQ(image.size(), QSize(20, 20));
    EXPECT_EQ(image.colorCount(), 256);
    EXPECT_EQ(image.pixelColor(0, 0), QColor(255, 128, 0));
    EXPECT_EQ(image.pixelColor(19, 19), QColor(255, 128, 0));
}

TEST_F(GrabScreenColourMapped, RowsAreReadWithinTheirOwnStride)
{
    const unsigned long cells[] = {Cell(65535, 0, 0), Cell(0, 65535, 0), Cell(0, 0, 65535)};
    // Three pixels a row, rows 3 bytes apart: a read of a QImage's 4-byte row would pass the end.
    HandMadeXImage x(3, 2, 8, 3);
    ASSERT_TRUE(x.Ok());
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
            x.Row(row)[column] = static_cast<uint8_t>(cells[(column + row) % 3]);
    QImage image;
    Set8bppColorTable(m_display, 0, x.Image(), image);
    ASSERT_EQ(image.size(), QSize(3, 2));
    const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(image.pixel(column, row), colours[(column + row) % 3]) << column << "," << row;

    Set8bppColorTable(m_display, 3, x.Image(), image);
    EXPECT_TRUE(image.isNull()) << "an X screen that does not exist";
}

TEST(GrabScreenWithoutDisplay, GivesFalseAndANullImage)
{
    unsetenv("DISPLAY");
    QImage image(5, 5, QImage::Format_RGB32);
    EXPECT_FALSE(GrabScreen(image, 0, -2, -2, -2, -2));
    EXPECT_TRUE(image.isNull());
}

}  // namespace

// Two monitors of one virtual desktop, the second a wider clone of the first.
class GrabScreenVirtualDesktop : public PatternedServerTest {
public:
    static void SetUpTestSuite()
    {
        zbtest::XvfbTest::SetUpTestSuite(zbtest::XvfbScreens{{"1024x768", "1280x1024"}, true});
    }
};

TEST_F(GrabScreenVirtualDesktop, TheWiderCloneAddsItsRightPartAndARectangleOnTheDefaultScreenMaySpanBoth)
{
    ASSERT_EQ(SystemScreenLayout().NumberOfScreens(), 2);
    ASSERT_TRUE(SystemScreenLayout().IsVirtualDesktop());
    EXPECT_EQ(GetAllDisplayGeometry(), QRect(0, 0, 1280, 1024));

    QImage image;
    ASSERT_TRUE(GrabScreen(image, 0, -2, -2, -2, -2));
    EXPECT_EQ(image.size(), QSize(1024, 768)) << "the screen's own size";
    ASSERT_TRUE(GrabScreen(image, 0, 100, 100, 1200, 1000));
    EXPECT_EQ(image.size(), QSize(1180, 924)) << "cut at the edges of all monitors";
    EXPECT_TRUE(ShowsPattern(image, {100, 100}, qRgb(255, 255, 255)));
    ASSERT_TRUE(GrabScreen(image, 1, 100, 100, 1200, 1000));
    EXPECT_EQ(image.size(), QSize(1180, 924)) << "the second monitor's own edges";
    ASSERT_TRUE(GrabScreen(image, -1, -2, -2, -2, -2));
    EXPECT_EQ(image.size(), QSize(1280, 1024));
    EXPECT_TRUE(ShowsPattern(image, {0, 0}, qRgb(255, 255, 255)));
}
