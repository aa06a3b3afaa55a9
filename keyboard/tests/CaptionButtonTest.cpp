// The caption's close, minimise and collapse buttons on a private X server: their faces as the
// painting leaves them, the rounded corners, and what a real click does to the window.

#include <QWindow>

#include "ButtonTestSupport.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QRegion>
#include <QPainter>
#include <QScreen>
#include <QTranslator>

#include <functional>
#include <memory>

#include <boost/make_shared.hpp>

#include "CaptionButtons.h"
#include "PictureChecks.h"
#include "SDGraphicsContext.h"
#include "SDPen.h"
#include "SDSolidBrush.h"

namespace captionbuttontest {

using buttontest::ClickAt;
using buttontest::kButtonWaitMs;
using buttontest::MarkingTranslator;

const QSize kFaceSize(19, 19);
const QColor kCaptionColour(20, 160, 40);

// A tool window that counts the closes it is asked for and stays open.
class CountingWindow : public QWidget {
public:
    int m_closes = 0;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        ++m_closes;
        event->ignore();
    }
};

// A window holding a plain-coloured caption that holds the button at its top-left corner, as
// the tool window holds its captions.
struct CaptionedWindow {
    explicit CaptionedWindow(CButtonBase* button)
    {
        window.resize(120, 60);
        caption = new QWidget(&window);
        caption->setGeometry(0, 0, 120, 30);
        QPalette palette = caption->palette();
        palette.setColor(QPalette::Window, kCaptionColour);
        caption->setPalette(palette);
        caption->setAutoFillBackground(true);
        button->setParent(caption);
        button->setGeometry(QRect(QPoint(5, 5), kFaceSize));
        this->button = button;
    }
    QPoint ButtonCentre() const { return button->mapToGlobal(button->rect().center()); }

    CountingWindow window;
    QWidget* caption = nullptr;
    CButtonBase* button = nullptr;
};

QImage Face(QWidget& button)
{
    return button.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

bool IsDark(QRgb pixel)
{
    return qGray(pixel) < 100;
}

class CaptionButtonTest : public buttontest::ButtonXvfbTest {};

TEST(CollapseChevron, PointsFollowSizeOrientationAndState)
{
    const struct {
        QRect contents;
        int orientation;
        bool collapsed;
        QVector<QPointF> chevron;
    } cases[] = {
        // Horizontal, open: the tip points left; collapsed it points right, moved back by f/2.
        {QRect(0, 0, 19, 19), 0, false, {{8, 4.5}, {5, 9}, {8, 13.5}}},
        {QRect(0, 0, 19, 19), 0, true, {{8, 4.5}, {11, 9}, {8, 13.5}}},
        // Vertical: the same across the other axis.
        {QRect(0, 0, 19, 19), 1, false, {{4.5, 8}, {9, 5}, {13.5, 8}}},
        {QRect(0, 0, 19, 19), 1, true, {{4.5, 8}, {9, 11}, {13.5, 8}}},
        // The width sets the spread, the height the depth; an offset rectangle moves the centre.
        {QRect(2, 3, 24, 21), 1, false, {{8, 12}, {14, 9}, {20, 12}}},
        // A depth of 5 gives a fifth of a pixel back and a quarter of a pixel of bend.
        {QRect(0, 0, 22, 22), 1, false, {{5.75, 10.75}, {11, 7}, {16.25, 10.75}}},
    };
    for (const auto& c : cases) {
        const QVector<QPointF> points = CCollapseButton::ChevronPoints(c.contents, c.orientation, c.collapsed);
        ASSERT_EQ(points.size(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_DOUBLE_EQ(points[i].x(), c.chevron[i].x()) << "point " << i << " orientation " << c.orientation
                                                              << " collapsed " << c.collapsed;
            EXPECT_DOUBLE_EQ(points[i].y(), c.chevron[i].y()) << "point " << i << " orientation " << c.orientation
                                                              << " collapsed " << c.collapsed;
        }
    }
}

TEST_F(CaptionButtonTest, CloseAndMinimiseAreDarkerWhileHeldDown)
{
    const struct {
        const char* name;
        std::function<CButtonBase*()> make;
        QPoint fill;   // a point of the face's fill, clear of the white marks
        QPoint mark;   // a point of the white cross or line
        QRgb up;
        QRgb down;
    } cases[] = {
        {"close", [] { return new CCloseButton(1); }, {9, 4}, {9, 9}, 0xFFCD5C5C, 0xFF8B0000},
        {"minimise", [] { return new CMinimizeButton(2); }, {9, 9}, {9, 14}, 0xFF7D7D7D, 0xFF404050},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CButtonBase> button(c.make());
        button->resize(kFaceSize);
        const QImage up = Face(*button);
        EXPECT_EQ(up.pixel(c.fill), c.up);
        EXPECT_EQ(up.pixel(c.mark), 0xFFFFFFFF);
        EXPECT_TRUE(buttontest::SaveScreenshot(*button, std::string(c.name) + "-up"));
        button->setDown(true);
        EXPECT_EQ(Face(*button).pixel(c.fill), c.down);
        EXPECT_EQ(Face(*button).pixel(c.mark), 0xFFFFFFFF);
        EXPECT_TRUE(buttontest::SaveScreenshot(*button, std::string(c.name) + "-down"));
        button->setDown(false);
        EXPECT_EQ(Face(*button).pixel(c.fill), c.up) << "back to its colour on release";
    }
}

TEST_F(CaptionButtonTest, CloseAndMinimiseTellTheirPlaceAndTip)
{
    CCloseButton close(1);
    CMinimizeButton minimise(2);
    EXPECT_EQ(close.GetButtonIndex(), 1);
    EXPECT_EQ(minimise.GetButtonIndex(), 2);
    EXPECT_EQ(close.m_toolTipText, "Close");
    EXPECT_EQ(minimise.m_toolTipText, "Minimize");
}

TEST_F(CaptionButtonTest, TipsAreTranslatedAsSharedTexts)
{
    MarkingTranslator translator("QObject");
    ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
    CCloseButton close(1);
    CMinimizeButton minimise(2);
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(close.m_toolTipText, "[Close]");
    EXPECT_EQ(minimise.m_toolTipText, "[Minimize]");
}

TEST_F(CaptionButtonTest, FacesDrawNothingWithoutContextOrRectangle)
{
    CCloseButton close(1);
    CMinimizeButton minimise(2);
    CCollapseButton collapse;
    const struct {
        const char* name;
        std::function<void(const boost::shared_ptr<SDGraphicsContext>&, QRect*)> draw;
    } cases[] = {
        {"close", [&](const auto& context, QRect* rect) { close.DrawButton(context, rect); }},
        {"minimise", [&](const auto& context, QRect* rect) { minimise.DrawButton(context, rect); }},
        {"collapse", [&](const auto& context, QRect* rect) { collapse.DrawButton(context, rect); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QImage picture(kFaceSize, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        const QByteArray blank = zbtest::Pixels(picture);
        {
            const QPainterPtr painter(new QPainter(&picture));
            const auto context = boost::make_shared<SDGraphicsContext>(painter);
            QRect rect(QPoint(0, 0), kFaceSize);
            c.draw(boost::shared_ptr<SDGraphicsContext>(), &rect);
            c.draw(context, nullptr);
        }
        EXPECT_EQ(zbtest::Pixels(picture), blank);
    }
}

TEST_F(CaptionButtonTest, CollapseRemakesAMissingPenOrBrushBeforeDrawing)
{
    const struct {
        const char* dropped;
        std::function<void(CCollapseButton&)> drop;
    } cases[] = {
        {"outline pen", [](CCollapseButton& b) { delete b.m_outlinePen; b.m_outlinePen = nullptr; }},
        {"arrow pen", [](CCollapseButton& b) { delete b.m_arrowPen; b.m_arrowPen = nullptr; }},
        {"fill brush", [](CCollapseButton& b) { delete b.m_fillBrush; b.m_fillBrush = nullptr; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dropped);
        CCollapseButton button;
        button.SetOrientation(0);
        button.resize(kFaceSize);
        c.drop(button);
        const QImage face = Face(button);
        EXPECT_TRUE(button.m_outlinePen && button.m_arrowPen && button.m_fillBrush);
        EXPECT_TRUE(IsDark(face.pixel(5, 9))) << "the open chevron's tip";
        EXPECT_EQ(face.pixel(15, 9), 0xFFB4B4B4) << "the fill";
        int darkest = 255;
        for (int y = 0; y < 4; ++y)
            darkest = std::min(darkest, qGray(face.pixel(9, y)));
        EXPECT_LT(darkest, 120) << "the outline at the top";
    }
}

TEST_F(CaptionButtonTest, CornerPixelsShowTheCaptionBehind)
{
    for (CButtonBase* made : {static_cast<CButtonBase*>(new CCloseButton(1)), static_cast<CButtonBase*>(new CMinimizeButton(2))}) {
        SCOPED_TRACE(made->metaObject()->className());
        CaptionedWindow shown(made);
        ASSERT_TRUE(ShowAt(shown.window, QPoint(200, 200)));
        ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return !shown.button->mask().isEmpty(); }, kButtonWaitMs))
            << "the painted button sets its mask";
        const QRect r = shown.button->rect();
        const QRegion mask = shown.button->mask();
        for (const QPoint& corner : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
            EXPECT_FALSE(mask.contains(corner)) << corner.x() << "," << corner.y();
        for (const QPoint& inside : {QPoint(1, 0), QPoint(0, 1), QPoint(r.right() - 1, r.bottom()), r.center()})
            EXPECT_TRUE(mask.contains(inside)) << inside.x() << "," << inside.y();

        // On the screen the corner is the caption's colour, the inside the button's.
        const QPoint at = shown.button->mapToGlobal(QPoint(0, 0));
        QImage screen;
        EXPECT_TRUE(zbtest::EventuallyHandlingEvents(
            [&] {
                screen = QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), r.width(), r.height()).toImage();
                return !screen.isNull() && screen.pixelColor(0, 0) == kCaptionColour &&
                       screen.pixelColor(r.center()) != kCaptionColour;
            },
            kButtonWaitMs))
            << "corner " << qPrintable(screen.pixelColor(0, 0).name());
        EXPECT_EQ(screen.pixelColor(r.width() - 1, r.height() - 1), kCaptionColour);
    }
}

TEST_F(CaptionButtonTest, EachCloseClickClosesTheWindowOnce)
{
    CaptionedWindow shown(new CCloseButton(1));
    ASSERT_TRUE(ShowAt(shown.window, QPoint(200, 200)));
    ASSERT_TRUE(ClickAt(shown.ButtonCentre()));
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return shown.window.m_closes >= 1; }, kButtonWaitMs));
    ASSERT_TRUE(ClickAt(shown.ButtonCentre()));
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return shown.window.m_closes >= 2; }, kButtonWaitMs));
    QCoreApplication::processEvents();
    EXPECT_EQ(shown.window.m_closes, 2);
}

TEST_F(CaptionButtonTest, MinimiseClickMinimisesTheWindow)
{
    CaptionedWindow shown(new CMinimizeButton(2));
    ASSERT_TRUE(ShowAt(shown.window, QPoint(200, 200)));
    EXPECT_FALSE(shown.window.windowState() & Qt::WindowMinimized);
    ASSERT_TRUE(ClickAt(shown.ButtonCentre()));
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents(
        [&] { return (shown.window.windowState() & Qt::WindowMinimized) != 0; }, kButtonWaitMs));
    EXPECT_EQ(shown.window.m_closes, 0);
}

TEST_F(CaptionButtonTest, WithoutCaptionAndWindowAClickDoesNothing)
{
    // Alone, and with a parent but no window above it.
    for (bool withParent : {false, true}) {
        SCOPED_TRACE(withParent ? "in a caption alone" : "alone");
        CountingWindow caption;
        auto* close = new CCloseButton(1);
        auto* minimise = new CMinimizeButton(2);
        std::unique_ptr<QWidget> own[2];
        if (withParent) {
            close->setParent(&caption);
            minimise->setParent(&caption);
        } else {
            own[0].reset(close);
            own[1].reset(minimise);
        }
        close->OnButtonClick();
        minimise->OnButtonClick();
        EXPECT_EQ(caption.m_closes, 0);
        EXPECT_FALSE(caption.windowState() & Qt::WindowMinimized);
    }
}

TEST_F(CaptionButtonTest, CollapseFlipsOnEveryClickAndTellsTheController)
{
    buttontest::RecordingController controller;
    CCollapseButton loose;
    EXPECT_EQ(loose.sizeHint(), QSize(20, 20));
    EXPECT_EQ(loose.GetOrientation(), 1);
    EXPECT_FALSE(loose.IsCollapsed());
    EXPECT_TRUE(loose.m_toolTipText.isEmpty());
    loose.OnButtonClick();
    EXPECT_TRUE(loose.IsCollapsed()) << "flips without a controller too";

    auto* collapse = new CCollapseButton();
    collapse->SetBaseController(&controller);
    CaptionedWindow shown(collapse);
    ASSERT_TRUE(ShowAt(shown.window, QPoint(200, 200)));
    for (int clicks = 1; clicks <= 3; ++clicks) {
        ASSERT_TRUE(ClickAt(shown.ButtonCentre()));
        ASSERT_TRUE(zbtest::EventuallyHandlingEvents(
            [&] { return controller.Count("OnCollapseView") >= clicks; }, kButtonWaitMs));
        EXPECT_EQ(collapse->IsCollapsed(), clicks % 2 == 1);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(controller.Count("OnCollapseView"), 3);
    EXPECT_EQ(controller.Count("OnButtonClick"), 0) << "the collapse button's own click replaces the base's";
}

TEST_F(CaptionButtonTest, CollapseChevronsPointByStateOnTheFace)
{
    // Where the first chevron's tip lies open and where the second's lies collapsed.
    const struct {
        const char* name;
        int orientation;
        QPoint openTip;
        QPoint collapsedTip;
    } cases[] = {
        {"horizontal", 0, {5, 9}, {15, 9}},
        {"vertical", 1, {9, 5}, {9, 15}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CCollapseButton button;
        button.SetOrientation(c.orientation);
        button.resize(kFaceSize);
        const QImage open = Face(button);
        EXPECT_TRUE(buttontest::SaveScreenshot(button, std::string("collapse-") + c.name + "-open"));
        EXPECT_TRUE(IsDark(open.pixel(c.openTip)));
        EXPECT_EQ(open.pixel(c.collapsedTip), 0xFFB4B4B4);
        button.OnButtonClick();
        const QImage collapsed = Face(button);
        EXPECT_TRUE(buttontest::SaveScreenshot(button, std::string("collapse-") + c.name + "-collapsed"));
        EXPECT_TRUE(IsDark(collapsed.pixel(c.collapsedTip)));
        EXPECT_EQ(collapsed.pixel(c.openTip), 0xFFB4B4B4);
        EXPECT_TRUE(button.mask().isEmpty()) << "the collapse button keeps its whole rectangle";
    }
}

}  // namespace captionbuttontest
