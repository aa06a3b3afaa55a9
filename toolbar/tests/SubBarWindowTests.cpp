// The context sub-bar shown beside the real toolbar on a private X server: where a bar opens on
// either half of the screen, which ink it selects, and inks chosen by pointer clicks.
#include "TabTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>

#include <algorithm>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include "SubBar.h"
#include "ZmlAnnotationModel.h"
#include "ZmlFlowPanelModel.h"
#include "ZmlFlowPanelView.h"
#include "ZmlPanelModel.h"
#include "ZmlToggleButtonModel.h"
#include "ZmlToggleButtonView.h"
#include "ZmlToolbarView.h"
#include "ZmlTrigger.h"
#include "ZmlWindowView.h"

namespace subbar_window_test {

using tab_test::kWaitMs;

std::string Std(const CAtlString& text)
{
    return QString::fromWCharArray(text.GetString(), text.GetLength()).toStdString();
}

class SubBarWindowTest : public tab_test::TabTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(TabTest::SetUp());
        QFile::remove(UserFile());
    }

    static QString UserFile() { return QDir::homePath() + "/.config/ZENTA Technologies/ContextTools.xml"; }
    static void WriteUserFile(const QByteArray& text)
    {
        QDir().mkpath(QFileInfo(UserFile()).absolutePath());
        QFile file(UserFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(text), text.size());
    }

    // Toolbar and tab shown, the tab at the point on that side.
    void ShowToolbar(const QPoint& tab, bool leftHalf)
    {
        Start();
        Show();
        PlaceTab(tab, leftHalf);
        SubBar().installEventFilter(&m_subBarLog);
        Tool().installEventFilter(&m_toolLog);
    }

    boost::shared_ptr<ZmlFlowPanelView> Inks() const
    {
        const auto bar = SubBar().GetCurrentBar();
        return bar ? boost::dynamic_pointer_cast<ZmlFlowPanelView>(bar->GetSubViewWithId(L"PanelButtons")) : nullptr;
    }
    ZmlToggleButtonView* Ink(const wchar_t* id) const
    {
        const auto inks = Inks();
        return inks ? dynamic_cast<ZmlToggleButtonView*>(inks->GetSubViewWithId(id).get()) : nullptr;
    }
    // The ids of the bar's inks checked on the view and on the model.
    std::vector<std::string> Checked() const
    {
        std::vector<std::string> ids;
        for (const auto& view : *Inks()->WidgetViews())
            if (auto* toggle = dynamic_cast<ZmlToggleButtonView*>(view.get())) {
                EXPECT_EQ(toggle->IsChecked(), toggle->GetToggleButtonModel()->IsChecked()) << Std(toggle->GetId());
                if (toggle->IsChecked())
                    ids.push_back(Std(toggle->GetId()));
            }
        return ids;
    }

    // Pointer onto the view's centre in the host, pressed and released there, as the log of
    // that host sees it.
    ::testing::AssertionResult ClickView(ZmlQtWidget& host, ZmlWidgetView* view, tab_test::MouseLog& log)
    {
        if (!view)
            return ::testing::AssertionFailure() << "no such view";
        float x = view->GetWidth() / 2, y = view->GetHeight() / 2;
        for (const ZmlWidgetView* v = view; v && v != host.GetRootView().get(); v = v->Parent()) {
            x += v->GetViewX();
            y += v->GetViewY();
        }
        const QPoint centre = host.pos() + QPoint(int(x), int(y));
        for (const QPoint& at : {centre + QPoint(0, 1), centre}) {
            XTestFakeMotionEvent(m_display, -1, at.x(), at.y(), CurrentTime);
            XFlush(m_display);
            if (!zbtest::EventuallyHandlingEvents([&] { return log.lastMove == at; }, kWaitMs))
                return ::testing::AssertionFailure() << "no move to " << at.x() << "," << at.y() << " seen";
        }
        for (const bool down : {true, false}) {
            int& seen = down ? log.presses : log.releases;
            const int before = seen;
            XTestFakeButtonEvent(m_display, 1, down ? True : False, CurrentTime);
            XFlush(m_display);
            if (!zbtest::EventuallyHandlingEvents([&] { return seen > before; }, kWaitMs))
                return ::testing::AssertionFailure() << "no " << (down ? "press" : "release") << " seen";
        }
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult ClickInk(const wchar_t* id) { return ClickView(SubBar(), Ink(id), m_subBarLog); }
    ::testing::AssertionResult ClickTool(const wchar_t* id)
    {
        return ClickView(Tool(), controller->GetMainView()->GetSubViewWithId(id).get(), m_toolLog);
    }

    // x one past the toolbar's right edge, y at the view's height in it: where the toolbar
    // opens a tool's bar.
    QPoint BesideToolbar(const wchar_t* toolId) const
    {
        const auto tool = controller->GetMainView()->GetSubViewWithId(toolId);
        EXPECT_TRUE(tool) << Std(toolId);
        return QPoint(Tool().x() + Tool().width(), Tool().y() + (tool ? int(tool->GetViewY()) : 0));
    }

    tab_test::MouseLog m_subBarLog;
    tab_test::MouseLog m_toolLog;
};

TEST_F(SubBarWindowTest, ABarOpensRightOfTheToolbarInTheLeftHalfWithItsFirstInkChecked)
{
    ShowToolbar(QPoint(200, 200), true);
    const QPoint at = BesideToolbar(L"Button.pen");
    ASSERT_TRUE(SubBar().LoadBar(L"pens", at.x(), at.y()));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&SubBar(), kWaitMs));
    EXPECT_EQ(Std(SubBar().GetCurrentBarId()), "pens");
    const auto root = SubBar().GetRootView();
    EXPECT_EQ(SubBar().geometry(), QRect(at, QSize(int(root->GetWidth()), int(root->GetHeight()))));
    EXPECT_EQ(SubBar().height(), 36);
    EXPECT_EQ(Std(Inks()->GetWidgetModel()->GetStyle()), "emberon.floating.ribbon");
    EXPECT_EQ(Inks()->GetDirection(), DIR_RIGHT);
    EXPECT_LT(Ink(L"Button.BlackPen")->GetViewX(), Ink(L"Button.BluePen")->GetViewX()) << "left to right";
    EXPECT_EQ(Checked(), std::vector<std::string>{"Button.BlackPen"});
    EXPECT_EQ(SubBar().GetSelectedInk().get(), Ink(L"Button.BlackPen"));
    ASSERT_TRUE(SubBar().GetCurrentAnnotation());
    EXPECT_NE(SubBar().GetCurrentAnnotation()->GetAnnotationXml().Find("stroke=\"#000000\""), -1);
    SaveScreenshot("pens-bar-left");
}

TEST_F(SubBarWindowTest, ThePenToolOpensItsBarBesideItsButtonAndClickedAgainHidesThenShowsIt)
{
    ShowToolbar(QPoint(200, 200), true);
    const QPoint at = BesideToolbar(L"Button.pen");
    ASSERT_TRUE(ClickTool(L"Button.pen"));
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return SubBar().isVisible(); }, kWaitMs));
    EXPECT_EQ(Std(SubBar().GetCurrentBarId()), "pens");
    EXPECT_EQ(SubBar().pos(), at) << "right of the toolbar at the pen's height";
    EXPECT_EQ(Checked(), std::vector<std::string>{"Button.BlackPen"});

    ASSERT_TRUE(ClickTool(L"Button.pen"));
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return !SubBar().isVisible(); }, kWaitMs));
    ASSERT_TRUE(ClickTool(L"Button.pen"));
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return SubBar().isVisible(); }, kWaitMs));
    EXPECT_EQ(SubBar().pos(), at);
    EXPECT_EQ(controller->GetSelectedTool(), controller->GetMainView()->GetSubViewWithId(L"Button.pen").get());
}

TEST_F(SubBarWindowTest, AGlintPenToolDroppedOnTheToolbarGetsANewBarOfItsCategoryThatItsClickOpens)
{
    ShowToolbar(QPoint(200, 200), true);
    controller->GetToolbarView()->customizing = true;
    QMimeData data;
    data.setData(ZmlQtWidget::DRAG_FORMAT,
                 "<ToggleButton id=\"Button.glint pens\" fWidth=\"36\" fHeight=\"36\" "
                 "style=\"emberon.scratchpad.toolbar\"/>");
    const QPoint onToolbar(Tool().width() / 2, 60);
    QDragEnterEvent enter(onToolbar, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&Tool(), &enter);
    QDragMoveEvent move(onToolbar, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&Tool(), &move);
    QDropEvent drop(onToolbar, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&Tool(), &drop);

    const auto tool = controller->GetToolbarView()->GetSubViewWithId(L"Button.glint pens");
    ASSERT_TRUE(tool) << "dropped into the toolbar";
    std::vector<std::string> clicks;
    for (const auto& trigger : *tool->GetWidgetModel()->Triggers())
        if (trigger->GetType() == TRIGGER_BUTTON_CLICK)
            clicks.push_back(Std(trigger->GetTarget()) + " " + Std(trigger->GetCommand()));
    EXPECT_EQ(clicks, std::vector<std::string>{"com.korvix.hoverdeck glint pens0"});
    const auto bar = SubBar().GetUserDocument()->GetWidgetWithId(L"glint pens0");
    ASSERT_TRUE(bar);
    EXPECT_TRUE(SubBar().HasContextBar(tool->GetWidgetModel()));

    controller->GetToolbarView()->customizing = false;
    controller->GetFtWndPtr()->AdjustWindowSize();
    ASSERT_TRUE(ClickTool(L"Button.glint pens"));
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return SubBar().isVisible(); }, kWaitMs));
    EXPECT_EQ(Std(SubBar().GetCurrentBarId()), "glint pens0");
    EXPECT_EQ(Checked(), std::vector<std::string>{"Button.BlackGlintPen"});
}

TEST_F(SubBarWindowTest, EveryShippedBarOpensWithItsFirstInkCheckedAndPaintsItsInks)
{
    ShowToolbar(QPoint(200, 200), true);
    const QPoint at = BesideToolbar(L"Button.pen");
    for (const wchar_t* bar : {L"pens", L"fancy pens", L"highlighters", L"erasers", L"lines", L"shapes",
                               L"shape recognition pens", L"glint pens"}) {
        SCOPED_TRACE(Std(bar));
        ASSERT_TRUE(SubBar().LoadBar(bar, at.x(), at.y()));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&SubBar(), kWaitMs));
        const auto& inks = *Inks()->WidgetViews();
        ASSERT_FALSE(inks.empty());
        EXPECT_EQ(Checked(), std::vector<std::string>{Std(inks.front()->GetId())});
        EXPECT_EQ(SubBar().width(), int(SubBar().GetRootView()->GetWidth()));
        EXPECT_GE(SubBar().width(), int(inks.back()->GetViewX() + inks.back()->GetWidth())) << "all inks on view";
        std::string name = Std(bar);
        std::replace(name.begin(), name.end(), ' ', '-');
        SaveScreenshot(name + "-bar");
    }
}

// A bar 100 wide, whatever its inks.
const char* const kHundredWideBar =
    "<ZMLDocument version=\"2.0\"><Window id=\"pens5\" fWidth=\"100\" style=\"empty\">"
    "<FlowPanel id=\"PanelButtons\" fHeight=\"36\" direction=\"right\" fSpacing=\"2\" fMargin=\"4\" "
    "style=\"emberon.floating.ribbon\">"
    "<ToggleButton id=\"Button.one\" fWidth=\"28\" fHeight=\"28\" style=\"emberon.scratchpad\"/>"
    "<ToggleButton id=\"Button.two\" fWidth=\"28\" fHeight=\"28\" style=\"emberon.scratchpad\"/>"
    "</FlowPanel></Window></ZMLDocument>";

TEST_F(SubBarWindowTest, InTheRightHalfABarEndsAtTheToolbarsLeftEdgeAndRunsRightToLeft)
{
    WriteUserFile(kHundredWideBar);
    ShowToolbar(QPoint(600, 200), false);
    ASSERT_FALSE(controller->IsLeftHalf());
    ASSERT_EQ(Tool().width(), 42);

    ASSERT_TRUE(SubBar().LoadBar(L"pens5", 500, 240));
    EXPECT_EQ(SubBar().geometry(), QRect(358, 240, 100, 36));
    EXPECT_EQ(Std(Inks()->GetWidgetModel()->GetStyle()), "emberon.floating.ribbon.right");
    EXPECT_EQ(Inks()->GetDirection(), DIR_LEFT);
    EXPECT_GT(Ink(L"Button.one")->GetViewX(), Ink(L"Button.two")->GetViewX()) << "right to left";
    EXPECT_EQ(Checked(), std::vector<std::string>{"Button.one"});
}

TEST_F(SubBarWindowTest, ABarShownInTheRightHalfRunsLeftToRightAgainOnceTheToolbarIsInTheLeftHalf)
{
    WriteUserFile(kHundredWideBar);
    ShowToolbar(QPoint(600, 200), false);
    ASSERT_TRUE(SubBar().LoadBar(L"pens5", 500, 240));
    ASSERT_EQ(Inks()->GetDirection(), DIR_LEFT);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&SubBar(), kWaitMs));
    const QRegion rightOutline = SubBar().mask();
    ASSERT_FALSE(rightOutline.isEmpty());

    PlaceTab(QPoint(200, 200), true);
    ASSERT_TRUE(controller->IsLeftHalf());
    ASSERT_TRUE(SubBar().LoadBar(L"pens5", 300, 240));
    EXPECT_NE(SubBar().mask(), rightOutline) << "the window takes the outline of the ribbon of this side";
    EXPECT_EQ(SubBar().geometry(), QRect(300, 240, 100, 36));
    EXPECT_EQ(Std(Inks()->GetWidgetModel()->GetStyle()), "emberon.floating.ribbon");
    EXPECT_EQ(Inks()->GetDirection(), DIR_RIGHT);
    EXPECT_LT(Ink(L"Button.one")->GetViewX(), Ink(L"Button.two")->GetViewX()) << "left to right";
}

TEST_F(SubBarWindowTest, RestoringTheShippedBarsClosesAnOpenBar)
{
    ShowToolbar(QPoint(200, 200), true);
    const QPoint at = BesideToolbar(L"Button.pen");
    ASSERT_TRUE(SubBar().LoadBar(L"pens", at.x(), at.y()));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&SubBar(), kWaitMs));
    SubBar().RestoreUserContextBarDocument();
    EXPECT_FALSE(SubBar().isVisible());
    EXPECT_EQ(SubBar().GetUserDocument()->Objects()->size(), 8u);
}

TEST_F(SubBarWindowTest, WithTheToolbarHiddenABarOpensWhereAskedAsItIs)
{
    Start();
    ASSERT_FALSE(Tool().isVisible());
    ASSERT_TRUE(SubBar().LoadBar(L"highlighters", 300, 100));
    EXPECT_EQ(SubBar().pos(), QPoint(300, 100));
    EXPECT_EQ(Inks()->GetDirection(), DIR_RIGHT);
}

TEST_F(SubBarWindowTest, ABarShowsNothingForAnUnknownIdANonWindowOrNoInks)
{
    WriteUserFile("<ZMLDocument version=\"2.0\"><Window id=\"pens0\" style=\"empty\">"
               "<FlowPanel id=\"PanelButtons\" fHeight=\"36\"/></Window>"
               "<Panel id=\"pens1\"/></ZMLDocument>");
    ShowToolbar(QPoint(200, 200), true);
    EXPECT_FALSE(SubBar().LoadBar(L"pens9", 10, 10));
    EXPECT_FALSE(SubBar().GetCurrentBar());
    EXPECT_FALSE(SubBar().LoadBar(L"pens1", 10, 10)) << "not a window";
    EXPECT_FALSE(SubBar().GetCurrentBar());
    EXPECT_FALSE(SubBar().LoadBar(L"pens0", 10, 10)) << "no inks";
    EXPECT_EQ(Std(SubBar().GetCurrentBarId()), "pens0") << "built, not shown";
    EXPECT_FALSE(SubBar().isVisible());
}

TEST_F(SubBarWindowTest, APenInkChosenClosesTheBarWhichShowsItCheckedNextTime)
{
    ShowToolbar(QPoint(200, 200), true);
    const QPoint at = BesideToolbar(L"Button.pen");
    ASSERT_TRUE(SubBar().LoadBar(L"pens", at.x(), at.y()));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&SubBar(), kWaitMs));
    ASSERT_TRUE(ClickInk(L"Button.RedPen"));
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return !SubBar().isVisible(); }, kWaitMs));
    EXPECT_EQ(Checked(), std::vector<std::string>{"Button.RedPen"});
    EXPECT_NE(SubBar().GetCurrentAnnotation()->GetAnnotationXml().Find("stroke=\"#ff0000\""), -1);

    ASSERT_TRUE(SubBar().LoadBar(L"pens", at.x(), at.y()));
    EXPECT_EQ(Checked(), std::vector<std::string>{"Button.RedPen"}) << "the checked ink stays selected";
    EXPECT_EQ(SubBar().GetSelectedInk().get(), Ink(L"Button.RedPen"));
}

TEST_F(SubBarWindowTest, AnEraserChosenLeavesTheBarOpen)
{
    ShowToolbar(QPoint(200, 200), true);
    const QPoint at = BesideToolbar(L"Button.eraser");
    ASSERT_TRUE(SubBar().LoadBar(L"erasers", at.x(), at.y()));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&SubBar(), kWaitMs));
    EXPECT_EQ(Checked(), std::vector<std::string>{"Button.EraserSmall"});
    ASSERT_TRUE(ClickInk(L"Button.EraserLarge"));
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents(
        [&] { return Checked() == std::vector<std::string>{"Button.EraserLarge"}; }, kWaitMs));
    EXPECT_TRUE(SubBar().isVisible());
    EXPECT_EQ(SubBar().GetSelectedInk().get(), Ink(L"Button.EraserLarge"));
    SaveScreenshot("erasers-bar");
}

}  // namespace subbar_window_test
