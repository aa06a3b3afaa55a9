// The tab window on a private X server: its flags and title, its place beside the tool window,
// its side from its stored place and from the pointer during a drag, its faces and styles per
// side, and the place it stores on closing.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <boost/make_shared.hpp>

#include "../../toolkit/tests/FakeScreenLayout.h"
#include "TabTestSupport.h"
#include "ZmlDocumentModel.h"
#include "ZmlWindowModel.h"
#include "ZmlWindowView.h"

namespace tab_wnd_test {

using tab_test::kWaitMs;
using tab_test::TabTest;

const char kLeftStyles[] = "emberon.floating.tab emberon.btn.expand emberon.btn.collapse emberon.floating.toolbar";
const char kRightStyles[] =
    "emberon.floating.tab.right emberon.btn.collapse emberon.btn.expand emberon.floating.toolbar.right";

// A new view of the document's "Window.tab" model at model x, handed to the tab.
void InitializeTabAt(FtWndController& controller, float x, float y)
{
    const auto model = boost::dynamic_pointer_cast<ZmlWindowModel>(controller.GetDocument()->GetWidgetWithId(L"Window.tab"));
    ASSERT_TRUE(model);
    model->SetX(x);
    model->SetY(y);
    auto view = boost::make_shared<ZmlWindowView>();
    view->Initialize(model, boost::shared_ptr<ZmlController>(boost::shared_ptr<ZmlController>(), &controller),
                     controller.GetTabWndPtr());
    static_cast<ZmlQtWidget*>(controller.GetTabWndPtr())->Initialize(boost::static_pointer_cast<ZmlWidgetView>(view));
}

TEST_F(TabTest, IsAFramelessShapedWindowOnTopOutsideTheWindowManagerTitledHoverdeck)
{
    {
        TabWnd bare(nullptr);
        EXPECT_TRUE(bare.IsLeftHalf()) << "the left half before any Initialize or Flip";
        EXPECT_FALSE(bare.InMoveMode());
    }
    Start();
    const Qt::WindowFlags flags = Tab().windowFlags();
    EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(flags & Qt::FramelessWindowHint);
    EXPECT_TRUE(flags & Qt::X11BypassWindowManagerHint);
    EXPECT_TRUE(Tab().IsMaskingEnabled());
    EXPECT_EQ(Tab().sizePolicy().horizontalPolicy(), QSizePolicy::Minimum);
    EXPECT_EQ(Tab().windowTitle(), QString("Hoverdeck"));
    EXPECT_EQ(Tab().size(), QSize(28, 64)) << "the size of the tab's view";
    EXPECT_TRUE(Tab().IsLeftHalf()) << "the shipped tab has no place: x 0";
    EXPECT_EQ(Styles(), kLeftStyles);
    EXPECT_FALSE(Tab().isVisible()) << "hidden until the toolbar is shown";
    Show();
    EXPECT_EQ(Tab().pos(), QPoint(Tool().geometry().right() + 1, Tool().y() + (Tool().height() - 64) / 2))
        << "beside the toolbar on show";
}

TEST_F(TabTest, AToolbarDocumentWithoutATabShowsNoTabAndTheToolbarWhereItStood)
{
    QFile shipped(":HoverdeckDefault.xml");
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    QByteArray text = shipped.readAll();
    const int tab = text.indexOf("<Window id=\"Window.tab\"");
    const int end = text.indexOf("<Window id=\"ScreenTab\"");
    ASSERT_TRUE(tab > 0 && end > tab);
    text.remove(tab, end - tab);
    text.replace("id=\"main\" fX=\"50\" fY=\"500\"", "id=\"main\" fX=\"300\" fY=\"200\"");
    const QString user = QDir::homePath() + "/.config/ZENTA Technologies/Hoverdeck.xml";
    ASSERT_TRUE(QDir().mkpath(QFileInfo(user).absolutePath()));
    QFile file(user);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(text) == text.size());
    file.close();

    Start();
    EXPECT_FALSE(Tab().GetRootView());
    EXPECT_TRUE(controller->IsLeftHalf()) << "as without a tab window";
    controller->ShowWindow(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Tool(), kWaitMs));
    EXPECT_EQ(Tool().pos(), QPoint(300, 200)) << "not moved beside a tab that is not there";
    EXPECT_FALSE(Tab().isVisible()) << "an empty tab is never shown";
}

struct PlacementCase {
    QRect tool;
    bool leftHalf;
    QPoint tab;
};

TEST_F(TabTest, StandsBesideTheToolWindowCentredOnIt)
{
    const PlacementCase cases[] = {
        {QRect(QPoint(100, 500), QPoint(141, 899)), true, QPoint(142, 668)},
        {QRect(QPoint(100, 500), QPoint(141, 899)), false, QPoint(72, 668)},
        {QRect(QPoint(100, 500), QPoint(141, 900)), true, QPoint(142, 668)},
        {QRect(QPoint(100, 500), QPoint(141, 900)), false, QPoint(72, 668)},
    };
    Start();
    for (const PlacementCase& c : cases) {
        Tool().setGeometry(c.tool);
        Tab().Flip(c.leftHalf);
        Tab().CenterSelf();
        EXPECT_EQ(Tab().pos(), c.tab) << "tool bottom " << c.tool.bottom() << (c.leftHalf ? " left" : " right");
    }
}

TEST_F(TabTest, TheCollapseButtonShowsItsExpandFaceWhenCollapsed)
{
    Start();
    EXPECT_EQ(ShownCollapseState(), "state.1");
    Tab().UpdateCollapseButton(true);
    EXPECT_EQ(ShownCollapseState(), "state.2");
    Tab().UpdateCollapseButton(false);
    EXPECT_EQ(ShownCollapseState(), "state.1");
}

TEST_F(TabTest, TheSideComesFromTheStoredXAgainstHalfTheScreen)
{
    Start();
    const struct {
        float x;
        bool leftHalf;
    } cases[] = {{0, true}, {639.9f, true}, {640, false}, {1200, false}};
    for (const auto& c : cases) {
        InitializeTabAt(*controller, c.x, 300);
        EXPECT_EQ(Tab().IsLeftHalf(), c.leftHalf) << c.x;
        EXPECT_EQ(Tab().pos(), QPoint(int(c.x), 300)) << c.x;
        EXPECT_EQ(Tab().size(), QSize(28, 64));
        EXPECT_EQ(Tab().windowTitle(), QString("Hoverdeck"));
    }
}

TEST_F(TabTest, EachSideRestylesTabButtonsAndToolbarAndShapesBothWindows)
{
    Start();
    Show();
    PlaceTab(QPoint(600, 400), false);
    EXPECT_EQ(Styles(), kRightStyles);
    EXPECT_EQ(Tool().x(), Tab().geometry().right() + 1) << "the toolbar right of the tab";
    const QImage rightTab = Tab().MaskImage().toImage();
    const QImage rightTool = Tool().MaskImage().toImage();
    PlaceTab(QPoint(600, 400), true);
    EXPECT_EQ(Styles(), kLeftStyles);
    EXPECT_EQ(Tool().geometry().right(), Tab().x() - 1) << "the toolbar left of the tab";
    ASSERT_FALSE(rightTab.isNull());
    ASSERT_FALSE(rightTool.isNull());
    EXPECT_NE(Tab().MaskImage().toImage(), rightTab) << "the tab's shape turns with it";
    EXPECT_NE(Tool().MaskImage().toImage(), rightTool) << "so does the toolbar's";
}

TEST_F(TabTest, ClosingStoresTheTabsPlaceInItsModel)
{
    Start();
    Show();
    Tab().move(300, 410);
    Tab().close();
    const auto model = Tab().GetRootView()->GetWidgetModel();
    EXPECT_EQ(model->GetX(), 300.0f);
    EXPECT_EQ(model->GetY(), 410.0f);
    EXPECT_FALSE(Tab().isVisible());
}

TEST_F(TabTest, TheFirstMoveOverTheTabInMoveModeMovesNothing)
{
    Start();
    Show();
    PlaceTab(QPoint(600, 400), true);
    const QPoint tab = Tab().pos();
    const QPoint tool = Tool().pos();
    Tab().MoveMode(true);
    ASSERT_TRUE(PointerTo(CentreOf(L"Button.grip")));
    EXPECT_EQ(Tab().pos(), tab);
    EXPECT_EQ(Tool().pos(), tool);
    ASSERT_TRUE(PointerBy(3, 2));
    EXPECT_EQ(Tab().pos(), tab + QPoint(3, 2)) << "later moves carry the tab";
    EXPECT_EQ(Tool().pos(), tool + QPoint(3, 2));
}

// Pointer x during a drag and the side the toolbar is on afterwards.
struct SideStep {
    int pointerX;
    bool leftHalf;
};

TEST_F(TabTest, ADragFlipsTheToolbarWhenThePointerCrossesTheMiddle)
{
    Start();
    Show();
    PlaceTab(QPoint(560, 400), true);
    ASSERT_TRUE(PressOn(L"Button.grip"));
    ASSERT_TRUE(Tab().InMoveMode()) << "the grip starts the move";
    const SideStep steps[] = {{600, true}, {639, true}, {640, false}, {700, false}, {641, false}, {639, true}, {500, true}};
    std::string previous = Styles();
    int flips = 0;
    for (const SideStep& step : steps) {
        ASSERT_TRUE(PointerTo(QPoint(step.pointerX, m_log.lastMove.y())));
        EXPECT_EQ(Tab().IsLeftHalf(), step.leftHalf) << step.pointerX;
        EXPECT_EQ(controller->IsLeftHalf(), step.leftHalf) << step.pointerX;
        EXPECT_EQ(Styles(), step.leftHalf ? kLeftStyles : kRightStyles) << step.pointerX;
        if (step.leftHalf)
            EXPECT_EQ(Tool().geometry().right(), Tab().x() - 1) << step.pointerX;
        else
            EXPECT_EQ(Tool().x(), Tab().geometry().right() + 1) << step.pointerX;
        flips += Styles() != previous;
        previous = Styles();
    }
    EXPECT_EQ(flips, 2) << "across and back";
    ASSERT_TRUE(Release());
    EXPECT_FALSE(Tab().InMoveMode());
}

// One 2560x1024 X screen that the screen layout splits into two screens side by side.
class TwoScreenTabTest : public TabTest {
public:
    static void SetUpTestSuite() { zbtest::XvfbTest::SetUpTestSuite(zbtest::XvfbScreens{{"2560x1024"}, false}); }

protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(TabTest::SetUp());
        m_screens = std::make_unique<FakeScreenLayout>(
            std::vector<QRect>{QRect(0, 0, 1280, 1024), QRect(1280, 0, 1280, 1024)});
    }
    void TearDown() override
    {
        TabTest::TearDown();
        m_screens.reset();
    }

    std::unique_ptr<FakeScreenLayout> m_screens;
};

TEST_F(TwoScreenTabTest, OnTheSecondScreenTheStoredXCountsAsRightWhileADragThereCountsAsLeft)
{
    Start();
    InitializeTabAt(*controller, 1300, 400);
    EXPECT_FALSE(Tab().IsLeftHalf()) << "half a screen, 640, is not greater than 1300";
    controller->Flip(false);
    Show();
    ASSERT_EQ(Tab().x(), 1300) << "shown left of the toolbar";
    ASSERT_TRUE(PressOn(L"Button.grip"));
    ASSERT_TRUE(PointerTo(QPoint(1300, m_log.lastMove.y())));
    EXPECT_TRUE(Tab().IsLeftHalf()) << "1300 lies in the left half of the screen from 1280 to 2559";
    EXPECT_EQ(Styles(), kLeftStyles);
    EXPECT_EQ(Tool().geometry().right(), Tab().x() - 1);
    ASSERT_TRUE(PointerTo(QPoint(1920, m_log.lastMove.y())));
    EXPECT_FALSE(Tab().IsLeftHalf()) << "1920 is the middle of the second screen";
    ASSERT_TRUE(Release());
}

}  // namespace tab_wnd_test
