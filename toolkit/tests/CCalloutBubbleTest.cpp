// Call-out bubbles on a private X server: their size and place, their painting as it reaches the
// screen, and a click.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <QtTest/QTest>

#include <functional>
#include <memory>
#include <string>

#include "CCalloutBubble.h"
#include "CCalloutInfo.h"
#include "IBubbleCallback.h"
#include "QtEventually.h"
#include "QtTestApplication.h"
#include "RunProgram.h"
#include "ScreenGrab.h"
#include "TestOutput.h"
#include "TestSandbox.h"
#include "XvfbFixture.h"

extern char** environ;

namespace {

constexpr int kWaitMs = 15000;
const QColor kFill(250, 255, 197);
const QColor kBackdrop(30, 60, 200);

class CountingCallback : public IBubbleCallback {
public:
    void OnBubbleClicked() override { ++clicks; }
    int clicks = 0;
};

// A picture file of one colour.
QString Picture(const char* name, int width, int height, const QColor& colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = QString::fromStdString(zbtest::SandboxPath(name));
    EXPECT_TRUE(image.save(path));
    return path;
}

CCalloutInfo* Info(const QString& text, const QString& icon, int iconWidth = -1, int iconHeight = -1)
{
    auto* info = new CCalloutInfo;
    info->m_fillColor = kFill;
    info->m_timeout = 4;
    info->m_text = text;
    info->m_icon = icon;
    info->m_iconWidth = iconWidth;
    info->m_iconHeight = iconHeight;
    return info;
}

QRect ToQRect(const CRect& r)
{
    return QRect(r.left, r.top, r.Width(), r.Height());
}

class CalloutBubbleTest : public zbtest::XvfbTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(zbtest::XvfbTest::SetUp());
        setenv("QT_XCB_GL_INTEGRATION", "none", 1);
        m_application = std::make_unique<QtTestApplication>("xcb", "zbtoolkit_tests");
    }
    void TearDown() override
    {
        m_bubble.reset();
        m_backdrop.reset();
        m_application.reset();
    }

    // A bubble at the bottom-right corner of `rect`, initialised.
    CCalloutBubble& Make(CCalloutInfo* info, CRect rect)
    {
        m_bubble = std::make_unique<CCalloutBubble>(&m_callback, info, nullptr);
        m_bubble->SetBubbleRect(rect);
        m_bubble->Initialize();
        return *m_bubble;
    }
    static bool Pump(const std::function<bool()>& done) { return zbtest::EventuallyHandlingEvents(done, kWaitMs); }
    // Shows the bubble over a plain backdrop and returns the screen's pixels under it once the
    // bubble's fill has reached the screen at `filled` (bubble coordinates).
    QImage ShowAndGrab(QPoint filled)
    {
        m_backdrop = std::make_unique<QWidget>();
        QPalette palette = m_backdrop->palette();
        palette.setColor(QPalette::Window, kBackdrop);
        m_backdrop->setPalette(palette);
        m_backdrop->setAutoFillBackground(true);
        m_backdrop->setWindowFlags(Qt::FramelessWindowHint);
        m_backdrop->setGeometry(0, 0, 1280, 1024);
        m_backdrop->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_backdrop.get(), kWaitMs));
        m_bubble->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_bubble.get(), kWaitMs));
        const QRect at = m_bubble->geometry();
        QImage screen;
        EXPECT_TRUE(Pump([&] {
            return GrabScreen(screen, 0, at.x(), at.y(), at.width(), at.height()) &&
                   screen.pixelColor(filled) == kFill && screen.pixelColor(0, 0) == kBackdrop;
        })) << "the bubble reaches the screen";
        return screen;
    }

    std::unique_ptr<QtTestApplication> m_application;
    CountingCallback m_callback;
    std::unique_ptr<QWidget> m_backdrop;
    std::unique_ptr<CCalloutBubble> m_bubble;
};

TEST_F(CalloutBubbleTest, AFramelessTopmostWindowTitledByItsText)
{
    CCalloutBubble& bubble = Make(Info("Click here to restore writing", ""), CRect(500, 500, 582, 592));
    EXPECT_TRUE(bubble.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(bubble.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(bubble.testAttribute(Qt::WA_OpaquePaintEvent));
    EXPECT_EQ(bubble.windowTitle(), "Click here to restore writing");
}

TEST_F(CalloutBubbleTest, SetBubbleRectGivesTheWindowExactlyThatGeometry)
{
    m_bubble = std::make_unique<CCalloutBubble>(&m_callback, Info("", ""), nullptr);
    m_bubble->SetBubbleRect(CRect(10, 20, 110, 70));
    EXPECT_EQ(m_bubble->geometry(), QRect(10, 20, 100, 50));
    EXPECT_EQ(ToQRect(m_bubble->GetInfo()->m_bubbleRect), QRect(10, 20, 100, 50));

    CCalloutBubble undescribed(nullptr, nullptr, nullptr);
    const QRect before = undescribed.geometry();
    undescribed.SetBubbleRect(CRect(10, 20, 110, 70));
    undescribed.Initialize();
    EXPECT_EQ(undescribed.geometry(), before);
}

TEST_F(CalloutBubbleTest, APictureAloneSizesTheBubbleFromTheCornerUpAndLeft)
{
    const struct {
        const char* what;
        QString icon;
        int iconWidth;
        int iconHeight;
        QSize bubble;
    } cases[] = {
        {"no picture, no text", "", -1, -1, {8, 10}},
        {"scaled into 30 by 30", Picture("square.png", 48, 48, Qt::red), -1, -1, {38, 40}},
        {"the creator's size", Picture("slate.png", 104, 72, Qt::red), 104, 72, {112, 82}},
        {"aspect kept", Picture("wide.png", 60, 30, Qt::red), -1, -1, {38, 25}},
        {"one side given", Picture("wide2.png", 60, 30, Qt::red), 40, -1, {48, 30}},
        {"a picture that does not load", QString::fromStdString(zbtest::SandboxPath("missing.png")), -1, -1, {8, 10}},
    };
    for (const auto& c : cases) {
        CCalloutBubble& bubble = Make(Info("", c.icon, c.iconWidth, c.iconHeight), CRect(500, 500, 560, 560));
        const QRect expected(QPoint(560 - c.bubble.width(), 560 - c.bubble.height()), c.bubble);
        EXPECT_EQ(bubble.geometry(), expected) << c.what;
        EXPECT_EQ(ToQRect(bubble.GetInfo()->m_bubbleRect), expected) << c.what;
        const int pictureHeight = c.bubble.height() - 10;
        EXPECT_EQ(ToQRect(bubble.GetInfo()->m_textRect), QRect(2, pictureHeight + 2, 0, 0)) << c.what;
    }
}

TEST_F(CalloutBubbleTest, TextWrapsInTheGivenWidthAndGrowsTheBubbleUp)
{
    const QString text = "Click here to restore writing";
    const QString icon = Picture("undo.png", 48, 48, Qt::red);
    const int lineHeight = QFontMetrics(QApplication::font()).height();

    CCalloutBubble& narrow = Make(Info(text, icon), CRect(500, 500, 582, 592));
    const QRect wrapped = ToQRect(narrow.GetInfo()->m_textRect);
    EXPECT_LE(wrapped.width(), 80);
    EXPECT_GE(wrapped.height(), 2 * lineHeight) << "at least two lines";
    EXPECT_EQ(wrapped.topLeft(), QPoint(2, 32));
    // Wrapped within the rectangle's width less a pixel each side.
    const int flags = Qt::TextWordWrap | Qt::AlignHCenter | Qt::AlignBottom;
    EXPECT_EQ(wrapped.size(), QFontMetrics(QApplication::font()).boundingRect(QRect(1, 1, 80, 90), flags, text).size());
    const QSize size(std::max(30, wrapped.width()) + 8, 30 + wrapped.height() + 10);
    EXPECT_EQ(narrow.geometry(), QRect(QPoint(582 - size.width(), 592 - size.height()), size));

    CCalloutBubble& wide = Make(Info(text, icon), CRect(100, 500, 600, 592));
    const QRect oneLine = ToQRect(wide.GetInfo()->m_textRect);
    EXPECT_GT(oneLine.width(), 80);
    EXPECT_LT(oneLine.height(), 2 * lineHeight);
    EXPECT_EQ(wide.geometry().bottomRight(), QPoint(599, 591));
    EXPECT_EQ(wide.geometry().width(), oneLine.width() + 8);
}

TEST_F(CalloutBubbleTest, PaintsFillOutlinePictureAndRoundCorners)
{
    // 56 by 58: the picture at (4, 4), the outline at (1, 1) to (55, 57).
    Make(Info("", Picture("red.png", 48, 48, Qt::red), 48, 48), CRect(100, 100, 300, 300));
    ASSERT_EQ(m_bubble->geometry(), QRect(244, 242, 56, 58));
    const QImage screen = ShowAndGrab({28, 54});
    const struct {
        QPoint at;
        QColor colour;
    } points[] = {
        {{28, 28}, Qt::red},   {{4, 4}, Qt::red},     {{51, 51}, Qt::red},   {{3, 28}, kFill},
        {{28, 53}, kFill},     {{52, 28}, kFill},     {{0, 0}, kBackdrop},   {{55, 0}, kBackdrop},
        {{0, 57}, kBackdrop},  {{55, 57}, kBackdrop}, {{2, 2}, kBackdrop},   // outside the corner's circle
        {{51, 4}, Qt::red},    {{4, 51}, Qt::red},    {{53, 2}, kBackdrop},  {{2, 55}, kBackdrop},
    };
    for (const auto& p : points)
        EXPECT_EQ(screen.pixelColor(p.at), p.colour) << p.at.x() << "," << p.at.y();
    // The outline, half a pixel either side of column 1 and row 57.
    const auto darkest = [&](QPoint a, QPoint b) { return std::min(qGray(screen.pixel(a)), qGray(screen.pixel(b))); };
    EXPECT_LT(darkest({0, 29}, {1, 29}), qGray(kFill.rgb()) - 60);
    EXPECT_LT(darkest({28, 56}, {28, 57}), qGray(kFill.rgb()) - 60);
}

TEST_F(CalloutBubbleTest, ThePictureIsScaledByTheNearestPixel)
{
    // Columns of red and blue halved into 30 by 30: each pixel keeps one of the two colours.
    QImage stripes(60, 60, QImage::Format_RGB32);
    for (int x = 0; x < stripes.width(); ++x)
        for (int y = 0; y < stripes.height(); ++y)
            stripes.setPixelColor(x, y, x % 2 ? Qt::blue : Qt::red);
    const QString path = QString::fromStdString(zbtest::SandboxPath("stripes.png"));
    ASSERT_TRUE(stripes.save(path));
    Make(Info("", path), CRect(100, 100, 300, 300));
    ASSERT_EQ(m_bubble->geometry().size(), QSize(38, 40));
    const QImage screen = ShowAndGrab({3, 20});
    for (int y = 4; y < 34; ++y) {
        for (int x = 4; x < 34; ++x) {
            const QColor colour = screen.pixelColor(x, y);
            EXPECT_TRUE(colour == Qt::red || colour == Qt::blue) << x << "," << y << ": " << qPrintable(colour.name());
        }
    }
}

TEST_F(CalloutBubbleTest, TextIsPaintedBlackInItsRectangleAndTheScreenshotIsKept)
{
    Make(Info("Click here to restore writing", Picture("undo.png", 48, 48, Qt::red)), CRect(500, 500, 582, 592));
    const QRect text = ToQRect(m_bubble->GetInfo()->m_textRect);
    const QImage screen = ShowAndGrab({m_bubble->width() / 2, 3});
    // Dark pixels away from the outline and its rounded corners are the text's.
    int dark = 0;
    for (int y = 3; y < screen.height() - 3; ++y) {
        for (int x = 12; x < screen.width() - 12; ++x) {
            if (qGray(screen.pixel(x, y)) < 80) {
                EXPECT_TRUE(text.contains(x, y)) << "dark at " << x << "," << y;
                ++dark;
            }
        }
    }
    EXPECT_GT(dark, 20);
    EXPECT_TRUE(screen.save(QString::fromStdString(zbtest::TestOutputFolder() + "/callout-bubble.png")));
}

TEST_F(CalloutBubbleTest, AClickHidesTheBubbleAndReachesTheCallback)
{
    Make(Info("Click here to restore writing", Picture("undo.png", 48, 48, Qt::red)), CRect(500, 500, 582, 592));
    ShowAndGrab({m_bubble->width() / 2, 3});
    const QPoint centre = m_bubble->geometry().center();
    ASSERT_EQ(zbtest::RunProgram({"xdotool", "mousemove", std::to_string(centre.x()), std::to_string(centre.y()),
                                  "click", "1"},
                                 environ, kWaitMs),
              0);
    ASSERT_TRUE(Pump([&] { return m_callback.clicks > 0; }));
    EXPECT_EQ(m_callback.clicks, 1);
    EXPECT_FALSE(m_bubble->isVisible());
}

TEST_F(CalloutBubbleTest, AClickWithoutCallbackOnlyHides)
{
    m_bubble = std::make_unique<CCalloutBubble>(nullptr, Info("", ""), nullptr);
    m_bubble->SetBubbleRect(CRect(100, 100, 160, 160));
    m_bubble->Initialize();
    m_bubble->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_bubble.get(), kWaitMs));
    QTest::mouseClick(m_bubble.get(), Qt::LeftButton, Qt::NoModifier, QPoint(4, 5));
    EXPECT_FALSE(m_bubble->isVisible());
    EXPECT_EQ(m_callback.clicks, 0);
}

}  // namespace
