// The ink layer window as the marker dialog and a user meet it under Xvfb: its buttons and their
// closing rules, the release a right click swallows, a tap without a tool, the context menu and
// its actions, Escape, board numbers, hiding for the toolbar's customisation, what it paints and
// its button pictures.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QPaintEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <string>
#include <vector>

#include "CPageController.h"
#include "CZBSDKWnd.h"
#include "DisplayViewTestSupport.h"
#include "NetNamespace.h"
#include "PictureChecks.h"
#include "TestOutput.h"

namespace display_view_tests {

using namespace display_view_support;

const CPoint kCloseButton(kScreenWidth - 28, 19);
const CPoint kCaptureButton(kScreenWidth - 68, 19);
const CPoint kClearButton(kScreenWidth - 108, 19);
const std::string kCentre = "capture 640,512";

class DisplayViewTest : public DisplayViewFixture {
protected:
    // A layer that shows a red stroke along y 300 from x 100 to 700, its page then emptied with
    // nothing painted since.
    void InkShownThenPageEmptied()
    {
        MakeLayer();
        GivePen();
        Stroke(CPoint(100, 300), CPoint(700, 300));
        ASSERT_EQ(qRgb(255, 0, 0), Painted().pixel(400, 300));
        m_layer->GetPageController()->ClearMasterList();
    }

    QRgb DesktopPixel(int x, int y) const
    {
        return m_layer->GetDesktopPicture().toImage().convertToFormat(QImage::Format_RGB32).pixel(x, y);
    }
};

using Strings = std::vector<std::string>;

}  // namespace display_view_tests

// The FindWindow of Create and the options' SDK client stay off the machine's programs.
RUN_CASES_INSIDE_NET_NAMESPACE(DisplayViewTest);

using namespace display_view_tests;

TEST_F(DisplayViewTest, CreateBuildsThePageWaitsOneSecondAndCoversTheScreenWithoutAFrame)
{
    CDisplayView& layer = MakeLayer();
    EXPECT_EQ((std::vector<unsigned long>{1000}), m_waits->Waits());
    EXPECT_NE(nullptr, layer.GetLayeredDisplay());
    EXPECT_NE(nullptr, layer.GetPageController());
    EXPECT_EQ(CRect(0, 0, kScreenWidth, kScreenHeight), layer.GetLayerRect());
    EXPECT_TRUE(layer.isFullScreen());
    EXPECT_TRUE(layer.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(layer.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(layer.testAttribute(Qt::WA_OpaquePaintEvent));
    EXPECT_EQ(Qt::NoFocus, layer.focusPolicy());
    EXPECT_EQ(QSize(kScreenWidth, kScreenHeight), layer.GetDesktopPicture().size());
    EXPECT_FALSE(layer.HasAnnotations());
    EXPECT_FALSE(layer.IsEndRequested());
}

// With the buttons hidden, a press on a button's place draws like any other.
TEST_F(DisplayViewTest, HiddenButtonsGiveOrdinaryPresses)
{
    Options options;
    options.buttons = false;
    SetOptions(options);
    MakeLayer();
    GivePen();
    for (const CPoint& button : {kCloseButton, kCaptureButton, kClearButton}) {
        SCOPED_TRACE(button.x);
        Stroke(button, CPoint(button.x - 200, button.y + 200));
    }
    EXPECT_EQ(Strings{}, m_marker.calls);
    EXPECT_FALSE(m_layer->IsEndRequested());
    EXPECT_EQ(3u, m_layer->GetPageController()->GetForegroundAnnotationCount());
}

TEST_F(DisplayViewTest, AfterTheCloseButtonNothingReachesThePage)
{
    MakeLayer();
    GivePen();
    m_layer->DoLButtonDown(0, kCloseButton, 0, kBoardPen);
    EXPECT_TRUE(m_layer->IsEndRequested());
    EXPECT_FALSE(m_layer->isVisible());
    EXPECT_EQ(Strings{"esc no-tool"}, m_marker.calls);

    Stroke(CPoint(100, 100), CPoint(400, 300));
    m_layer->DoLButtonDown(0, kCaptureButton, 0, kBoardPen);
    EXPECT_FALSE(m_layer->HasAnnotations());
    EXPECT_EQ(Strings{"esc no-tool"}, m_marker.calls);
}

// Capture and clear act, and the press then starts ink at the button like any press.
TEST_F(DisplayViewTest, CaptureAndClearActThenInkStarts)
{
    struct Case {
        const char* name;
        CPoint button;
        Strings calls;
        unsigned strokes;
    };
    const Case cases[] = {
        {"capture", kCaptureButton, {kCentre}, 2},
        {"clear", kClearButton, {"dead 1"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeLayer();
        GivePen();
        Stroke(CPoint(100, 100), CPoint(400, 300));
        m_marker.calls.clear();
        Stroke(c.button, CPoint(c.button.x - 300, c.button.y + 300));
        EXPECT_EQ(c.calls, m_marker.calls);
        EXPECT_EQ(c.strokes, m_layer->GetPageController()->GetForegroundAnnotationCount());
        EXPECT_FALSE(m_layer->IsEndRequested());
    }
}

// A right click while a stroke is drawn drops the stroke; the pen's release then does not open
// the menu again, as a release no layer takes otherwise does.
TEST_F(DisplayViewTest, RightClickMidStrokeSwallowsTheRelease)
{
    MakeLayer();
    GivePen();
    StrokeWithoutRelease(CPoint(100, 100), CPoint(400, 300));
    QTest::mousePress(m_layer.get(), Qt::RightButton, Qt::NoModifier, QPoint(600, 600));
    ASSERT_TRUE(Menu()->isVisible());
    Menu()->hide();

    m_layer->DoLButtonUp(0, CPoint(400, 300), 0, kBoardPen);
    EXPECT_FALSE(Menu()->isVisible());
    EXPECT_FALSE(m_layer->IsEndRequested());
    EXPECT_FALSE(m_layer->HasAnnotations());
    EXPECT_EQ(Strings{}, m_marker.calls);

    m_layer->DoLButtonUp(0, CPoint(400, 300), 0, kBoardPen);
    EXPECT_TRUE(Menu()->isVisible()) << "only one release is swallowed";
}

TEST_F(DisplayViewTest, MenuOffersRestoreOnAnEmptyPageAndClearWithInk)
{
    MakeLayer();
    QTest::mousePress(m_layer.get(), Qt::RightButton, Qt::NoModifier, QPoint(600, 600));
    ASSERT_TRUE(Menu()->isVisible());
    EXPECT_EQ((Strings{"Save Ink", "-", "Always Save Ink", "Ink Layer Options...", "-", "Restore Ink Layer",
                       "Close Ink Layer"}),
              MenuEntries());
    Menu()->hide();

    GivePen();
    Stroke(CPoint(100, 100), CPoint(400, 300));
    QTest::mousePress(m_layer.get(), Qt::RightButton, Qt::NoModifier, QPoint(600, 600));
    EXPECT_EQ((Strings{"Save Ink", "-", "Always Save Ink", "Ink Layer Options...", "-", "Clear Ink",
                       "Close Ink Layer"}),
              MenuEntries());
    EXPECT_EQ(QPoint(600, 600), Menu()->pos()) << "at the click";
    EXPECT_TRUE(Menu()->grab().save(QString::fromStdString(zbtest::TestOutputFolder() + "/ink-layer-menu.png")));
}

TEST_F(DisplayViewTest, MenuActionsReachTheMarkerAndTheOptions)
{
    struct Case {
        const char* entry;
        bool ink;
        Strings calls;
        bool ended;
    };
    const Case cases[] = {
        {"Save Ink", false, {kCentre}, false},
        {"Restore Ink Layer", false, {"restore"}, false},
        {"Clear Ink", true, {"dead 1"}, false},
        {"Close Ink Layer", false, {"esc no-tool"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        MakeLayer();
        GivePen();
        if (c.ink)
            Stroke(CPoint(100, 100), CPoint(400, 300));
        m_marker.calls.clear();
        QTest::mousePress(m_layer.get(), Qt::RightButton, Qt::NoModifier, QPoint(600, 600));
        for (QAction* action : Menu()->actions())
            if (action->text() == c.entry)
                action->trigger();
        EXPECT_EQ(c.calls, m_marker.calls);
        EXPECT_EQ(c.ended, m_layer->IsEndRequested());
        EXPECT_FALSE(m_layer->HasAnnotations());
    }
}

TEST_F(DisplayViewTest, AlwaysSaveInkIsCheckedFromTheOptionsAndStoredBack)
{
    MakeLayer();
    for (bool stored : {true, false}) {
        Options options;
        options.alwaysSave = stored;
        SetOptions(options);
        QTest::mousePress(m_layer.get(), Qt::RightButton, Qt::NoModifier, QPoint(600, 600));
        QAction* always = nullptr;
        for (QAction* action : Menu()->actions())
            if (action->text() == "Always Save Ink")
                always = action;
        ASSERT_NE(nullptr, always);
        EXPECT_EQ(stored, always->isChecked());
        always->trigger();
        EXPECT_EQ(!stored, CInkLayerOptionsMdl().IsAlwaysSaveInk());
        Menu()->hide();
    }
}

// Closing saves the ink first only with always-save-ink on and ink on the page.
TEST_F(DisplayViewTest, ClosingCapturesOnlyWithAlwaysSaveAndInk)
{
    struct Case {
        bool alwaysSave;
        bool ink;
        Strings calls;
    };
    const Case cases[] = {
        {true, true, {kCentre, "esc no-tool"}},
        {true, false, {"esc no-tool"}},
        {false, true, {"esc no-tool"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.alwaysSave) + std::to_string(c.ink));
        Options options;
        options.alwaysSave = c.alwaysSave;
        SetOptions(options);
        MakeLayer();
        GivePen();
        if (c.ink)
            Stroke(CPoint(100, 100), CPoint(400, 300));
        m_marker.calls.clear();
        m_layer->closeLayer();
        EXPECT_EQ(c.calls, m_marker.calls);
        EXPECT_FALSE(m_layer->isVisible());
    }
}

TEST_F(DisplayViewTest, EscapeClosesTheLayerAndOtherKeysDoNot)
{
    MakeLayer();
    QTest::keyClick(m_layer.get(), Qt::Key_A);
    EXPECT_FALSE(m_layer->IsEndRequested());
    QTest::keyClick(m_layer.get(), Qt::Key_Escape);
    EXPECT_TRUE(m_layer->IsEndRequested());
    EXPECT_EQ(Strings{"esc no-tool"}, m_marker.calls);
}

// A tap no layer takes closes the layer only with close-with-pointer on, no tool and no tool
// change awaited; with the setting off it opens the menu at the tap.
TEST_F(DisplayViewTest, TapWithoutAToolClosesOrOpensTheMenu)
{
    struct Case {
        const char* name;
        bool closeWithPointer;
        bool pen;
        bool waiting;
        bool closed;
        bool menu;
        Strings calls;
        bool press = true;
    };
    const Case cases[] = {
        {"closes", true, false, false, true, false, {"waiting?", "esc"}},
        {"tool change awaited", true, false, true, false, false, {"waiting?"}},
        {"a pen draws", true, true, false, false, false, {}},
        // No layer takes a release without its press; the pen still keeps the layer.
        {"a pen's release alone", true, true, false, false, false, {}, false},
        {"setting off", false, false, false, false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Options options;
        options.closeWithPointer = c.closeWithPointer;
        SetOptions(options);
        MakeLayer();
        if (c.pen)
            GivePen();
        m_marker.waiting = c.waiting;
        if (c.press)
            m_layer->DoLButtonDown(0, CPoint(300, 200), 0, kBoardPen);
        m_layer->DoLButtonUp(0, CPoint(300, 200), 0, kBoardPen);
        EXPECT_EQ(c.calls, m_marker.calls);
        EXPECT_EQ(c.closed, m_layer->IsEndRequested());
        EXPECT_EQ(c.menu, Menu()->isVisible());
        if (c.menu)
            EXPECT_EQ(m_layer->mapToGlobal(QPoint(300, 200)), Menu()->pos());
        m_marker.calls.clear();
    }
}

TEST_F(DisplayViewTest, BoardNumbersIgnoreZeroNegativeAndRepeats)
{
    CDisplayView layer(CRect(0, 0, 100, 100), nullptr);
    EXPECT_EQ(-1, layer.GetBoardNum());
    for (int board : {0, -1, 3, 3, 2, -5})
        layer.AddBoardNum(board);
    EXPECT_EQ(2u, layer.GetBoardNumbers().GetCount());
    EXPECT_EQ(3, layer.GetBoardNum());
    EXPECT_TRUE(layer.HasBoardNum(2));
    EXPECT_FALSE(layer.HasBoardNum(0));
    EXPECT_FALSE(layer.HasBoardNum(-1));
}

TEST_F(DisplayViewTest, DeadLayerKeepsItsOwnCopies)
{
    CAtlArray<int> boards;
    boards.Add(4);
    boards.Add(2);
    QPixmap picture(10, 10);
    picture.fill(Qt::blue);
    CDeadDisplayView dead(nullptr, CRect(1, 2, 3, 4), picture, &boards);
    boards.RemoveAll();
    EXPECT_EQ(4, dead.GetBoardNum());
    EXPECT_TRUE(dead.HasBoardNum(2));
    EXPECT_FALSE(dead.HasBoardNum(5));
    EXPECT_EQ(CRect(1, 2, 3, 4), dead.m_rect);
    EXPECT_EQ(nullptr, dead.m_pParentWidget);
    EXPECT_EQ(-1, CDeadDisplayView(nullptr, CRect(0, 0, 0, 0), QPixmap(), nullptr).GetBoardNum());
}

TEST_F(DisplayViewTest, CustomisingTheToolbarHidesTheLayerAndItsEndShowsIt)
{
    MakeLayer();
    m_layer->SetFTInConfigure(true);
    EXPECT_FALSE(m_layer->isVisible());
    m_layer->SetFTInConfigure(false);
    EXPECT_TRUE(m_layer->isVisible());
    EXPECT_TRUE(m_layer->isFullScreen());
}

// What the marker dialog asks of a created layer: its SDK window (made once, of the native
// window), the board's tool, annotation XML put on the page and the end of annotating.
TEST_F(DisplayViewTest, TheDialogsOperationsReachThePageAndTheTools)
{
    MakeLayer();
    EXPECT_EQ(nullptr, m_layer->GetSDKWindow());
    CZBSDKWnd& window = m_layer->AttachToSDK();
    EXPECT_EQ(static_cast<unsigned long>(m_layer->winId()), window.GetWindow());
    EXPECT_EQ(&window, &m_layer->AttachToSDK());
    EXPECT_EQ(&window, m_layer->GetSDKWindow());

    EXPECT_EQ("<no_tool/>", std::string(m_layer->GetToolXML(kLayerBoard)));
    GivePen();
    EXPECT_NE(std::string::npos, std::string(m_layer->GetToolXML(kBoardPen)).find("#ff0000"));

    EXPECT_EQ(S_OK, m_layer->InsertAnnotation(
                        "<polyline points=\"80,60 100,60 120,60\" stroke=\"#2040c0\" stroke-width=\"6\"/>", true));
    EXPECT_TRUE(m_layer->HasAnnotations());
    EXPECT_FALSE(m_layer->IsEndRequested());
    m_layer->EndAnnotating(false, false);
    EXPECT_TRUE(m_layer->IsEndRequested());
    EXPECT_TRUE(m_layer->isVisible()) << "the dialog retires it";
}

TEST_F(DisplayViewTest, WithoutAPageInputAndPaintingDoNothing)
{
    CDisplayView layer(CRect(0, 0, 200, 100), nullptr);
    layer.SetMarkerInterface(&m_marker);
    layer.DoLButtonDown(0, CPoint(5, 5), 0, 0);
    layer.DoMouseMove(0, CPoint(9, 9), 0, 0, 0);
    layer.DoLButtonUp(0, CPoint(9, 9), 0, 0);
    EXPECT_EQ(E_FAIL, layer.InsertAnnotation("<polyline/>", true));
    EXPECT_EQ("", std::string(layer.GetToolXML(1)));
    EXPECT_FALSE(layer.HasAnnotations());
    layer.ClearScreen();
    EXPECT_EQ(Strings{}, m_marker.calls);
    layer.grab();
}

// The window shows the desktop photograph with the ink in the pen's colour, the three button
// pictures at their places when the options show them, and the desktop there when not.
TEST_F(DisplayViewTest, PaintsInkOverThePhotographAndTheButtonsWhenShown)
{
    MakeLayer();
    GivePen();
    Stroke(CPoint(100, 300), CPoint(700, 300));
    const QImage shown = Painted();
    EXPECT_TRUE(shown.save(QString::fromStdString(zbtest::TestOutputFolder() + "/ink-layer.png")));
    EXPECT_EQ(qRgb(255, 0, 0), shown.pixel(400, 300));
    const QImage desktop = m_layer->GetDesktopPicture().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(desktop.pixel(400, 600), shown.pixel(400, 600));

    const QRect close(kScreenWidth - 48, 8, 40, 22);
    const QImage closeShown = shown.copy(close);
    EXPECT_NE(desktop.copy(close), closeShown);
    EXPECT_FALSE(zbtest::OneColour(closeShown));

    Options options;
    options.buttons = false;
    SetOptions(options);
    m_layer->GetLayeredDisplay()->BitmapChanged(true, nullptr);
    const QImage plain = Painted();
    EXPECT_EQ(qRgb(255, 0, 0), plain.pixel(400, 300));
    EXPECT_NE(closeShown, plain.copy(close));
}

TEST_F(DisplayViewTest, ClearingRepaintsThePhotographAndRestoreAsksForTheDeadLayer)
{
    MakeLayer();
    GivePen();
    Stroke(CPoint(100, 300), CPoint(700, 300));
    ASSERT_EQ(qRgb(255, 0, 0), Painted().pixel(400, 300));
    m_layer->clearLayer();
    const QImage desktop = m_layer->GetDesktopPicture().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(desktop.pixel(400, 300), Painted().pixel(400, 300));
    m_layer->restoreLayer();
    EXPECT_EQ((Strings{"dead 1", "restore"}), m_marker.calls);
}

// A refresh repaints its rectangle grown by two, one without a rectangle the whole layer.
TEST_F(DisplayViewTest, ARefreshGrowsItsRectangleByTwo)
{
    MakeLayer();
    // Nothing is painted before the X server exposed the layer, which a loaded machine makes late.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_layer->windowHandle(), 10000));
    QApplication::processEvents();
    struct PaintedRegion : QObject {
        QRegion region;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                region += static_cast<QPaintEvent*>(event)->region();
            return false;
        }
    } painted;
    m_layer->installEventFilter(&painted);

    CRect area(10, 20, 30, 40);
    m_layer->OnPageCallbackRefreshScreen(&area, true);
    EXPECT_EQ(CRect(8, 18, 32, 42), area);
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return painted.region.contains(QRect(8, 18, 24, 24)); }, 10000))
        << painted.region.boundingRect().width();

    painted.region = QRegion();
    m_layer->OnPageCallbackRefreshScreen(nullptr, false);
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return painted.region == QRegion(m_layer->rect()); }, 10000))
        << painted.region.boundingRect().width() << " by " << painted.region.boundingRect().height();
    m_layer->removeEventFilter(&painted);
}

// The options dialog, answered once it is on view: the boxes of the case turned off, then "Ok".
// A changed border turns the border layer off; a change of the border or the buttons asks the
// marker to redraw its layers, any other change does not.
TEST_F(DisplayViewTest, OptionsDialogTogglesTheBorderAndRedrawsTheLayers)
{
    struct Case {
        const char* box;
        Strings calls;
        bool border;
    };
    const Case cases[] = {
        {"Show border around ink layer", {"redraw"}, false},
        {"Show the Screen Capture, Clear, and Close buttons", {"redraw"}, true},
        {"Close ink layer with pointer", {}, true},
    };
    const QRect corner(0, kScreenHeight - 4, 4, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        Options options;
        options.closeWithPointer = true;
        SetOptions(options);
        MakeLayer();
        const QImage withBorder = Painted().copy(corner);
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&answer, &c] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QDialog*>(window);
                if (!dialog || !dialog->isVisible() || !dialog->windowHandle() ||
                    !dialog->windowHandle()->isExposed())
                    continue;
                answer.stop();
                for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
                    if (box->text() == c.box)
                        box->setChecked(false);
                for (QPushButton* button : dialog->findChildren<QPushButton*>())
                    if (button->text() == "Ok")
                        button->click();
            }
        });
        answer.start(10);
        m_marker.calls.clear();
        m_layer->inkLayerOptions();
        EXPECT_EQ(c.calls, m_marker.calls);
        EXPECT_EQ(c.border, CInkLayerOptionsMdl().IsShowBorder());
        m_layer->GetLayeredDisplay()->BitmapChanged(true, nullptr);
        EXPECT_EQ(c.border, withBorder == Painted().copy(corner)) << "the border is shown as set";
    }
}

// A paint while the layers report a change renders them; a fast refresh, asked for while a
// layer draws straight into the screen picture, shows that picture as it is, and the paint after
// it renders again.
TEST_F(DisplayViewTest, AFastRefreshShowsTheScreenPictureWithoutRendering)
{
    ASSERT_NO_FATAL_FAILURE(InkShownThenPageEmptied());
    m_layer->GetLayeredDisplay()->BitmapChanged(true, nullptr);
    CRect stroke(390, 290, 410, 310);
    m_layer->OnPageCallbackRefreshScreen(&stroke, true);
    EXPECT_EQ(qRgb(255, 0, 0), Painted().pixel(400, 300)) << "fast: the screen picture as it was";
    EXPECT_EQ(DesktopPixel(400, 300), Painted().pixel(400, 300)) << "then rendered";
}

// A paint of a small part renders the layers over the rectangle they reported changed too, and
// empties it.
TEST_F(DisplayViewTest, APaintRendersTheLayersOverTheRedrawRectangleToo)
{
    ASSERT_NO_FATAL_FAILURE(InkShownThenPageEmptied());
    CRect changed(300, 200, 500, 400);
    m_layer->GetLayeredDisplay()->BitmapChanged(true, &changed);
    m_layer->grab(QRect(0, 0, 10, 10));
    EXPECT_TRUE(m_layer->GetLayeredDisplay()->GetRedrawRect()->IsRectEmpty());
    EXPECT_FALSE(m_layer->GetLayeredDisplay()->DidBitmapChange());
    const QImage shown = Painted();
    EXPECT_EQ(DesktopPixel(400, 300), shown.pixel(400, 300)) << "the reported rectangle was rendered";
    EXPECT_EQ(qRgb(255, 0, 0), shown.pixel(600, 300)) << "outside both the screen picture stays";
}

// Any press closes an open menu first.
TEST_F(DisplayViewTest, APressClosesTheOpenMenu)
{
    MakeLayer();
    GivePen();
    QTest::mousePress(m_layer.get(), Qt::RightButton, Qt::NoModifier, QPoint(600, 600));
    ASSERT_TRUE(Menu()->isVisible());
    m_layer->DoLButtonDown(0, CPoint(100, 100), 0, kBoardPen);
    EXPECT_FALSE(Menu()->isVisible());
}

// The border layer starts as the options set it: off, the layer's edge shows the desktop.
TEST_F(DisplayViewTest, TheBorderIsShownAsTheOptionsSetIt)
{
    const QRect corner(0, kScreenHeight - 4, 4, 4);
    for (bool border : {true, false}) {
        SCOPED_TRACE(border);
        Options options;
        options.border = border;
        SetOptions(options);
        MakeLayer();
        const QImage desktop = m_layer->GetDesktopPicture().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(!border, desktop.copy(corner) == Painted().copy(corner));
    }
}

// The three pictures are painted at their places, each drawn (not of one colour) and unlike the others.
TEST_F(DisplayViewTest, ButtonPicturesArePaintedAtTheirPlacesAndDiffer)
{
    MakeLayer();
    const QImage shown = Painted();
    std::vector<QByteArray> seen;
    for (const CPoint& button : {kCloseButton, kCaptureButton, kClearButton}) {
        SCOPED_TRACE(button.x);
        const QImage picture = shown.copy(QRect(button.x - 20, button.y - 11, 40, 22));
        EXPECT_FALSE(zbtest::OneColour(picture));
        seen.push_back(zbtest::Pixels(picture));
    }
    EXPECT_NE(seen[0], seen[1]);
    EXPECT_NE(seen[1], seen[2]);
    EXPECT_NE(seen[0], seen[2]);
}
