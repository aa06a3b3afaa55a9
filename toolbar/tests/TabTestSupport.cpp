#include "TabTestSupport.h"

#include <QImage>
#include <QString>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include "CAtlString.h"
#include "PictureChecks.h"
#include "ProgramWindows.h"
#include "TestSandbox.h"
#include "TestOutput.h"
#include "ZmlPanelModel.h"
#include "ZmlStateGroupView.h"
#include "ZmlStateView.h"
#include "ZmlWindowView.h"

namespace tab_test {

namespace {

const wchar_t kCollapseKey[] = L"collapse";
const wchar_t kCollapseValue[] = L"value";

// The names the program gives its application, which name its settings file.
SettingsNames ProgramNames()
{
    return SettingsNames{QStringLiteral("ZENTA Technologies"), QStringLiteral("Hoverdeck")};
}

std::string Text(const CAtlString& text)
{
    return QString::fromWCharArray(text.GetString(), text.GetLength()).toStdString();
}

std::string StyleOf(const boost::shared_ptr<ZmlWidgetModel>& model)
{
    return model ? Text(model->GetStyle()) : "none";
}

}  // namespace

void TabTest::SetUp()
{
    ASSERT_NO_FATAL_FAILURE(ToolbarWindowTest::SetUp());
    m_display = XOpenDisplay(nullptr);
    ASSERT_TRUE(m_display);
}

void TabTest::TearDown()
{
    controller.reset();
    if (m_display)
        XCloseDisplay(m_display);
    ToolbarWindowTest::TearDown();
}

FtWndController& TabTest::Start()
{
    controller = std::make_unique<FtWndController>(nullptr);
    controller->ZmlInitialize();
    EXPECT_TRUE(controller->GetTabWndPtr());
    if (controller->GetTabWndPtr())
        Tab().installEventFilter(&m_log);
    return *controller;
}

void TabTest::Show()
{
    controller->ShowWindow(true);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&Tab(), kWaitMs));
    if (!controller->IsCollapsed())
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Tool(), kWaitMs));
}

void TabTest::ShowSubBarAt(const QRect& rectangle)
{
    SubBar().setGeometry(rectangle);
    SubBar().show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&SubBar(), kWaitMs));
}

void TabTest::PlaceTab(const QPoint& place, bool leftHalf)
{
    Tab().move(place);
    Tab().Flip(leftHalf);
    controller->Flip(leftHalf);
    Tool().move(Tool().x(), place.y() - (Tool().height() - Tab().height()) / 2);
}

::testing::AssertionResult TabTest::PointerTo(const QPoint& global)
{
    XTestFakeMotionEvent(m_display, -1, global.x(), global.y(), CurrentTime);
    XFlush(m_display);
    if (zbtest::EventuallyHandlingEvents([&] { return m_log.lastMove == global; }, kWaitMs))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the tab saw no move to " << global.x() << "," << global.y()
                                         << "; last at " << m_log.lastMove.x() << "," << m_log.lastMove.y();
}

::testing::AssertionResult TabTest::Press()
{
    return Button(true);
}

::testing::AssertionResult TabTest::Release()
{
    return Button(false);
}

::testing::AssertionResult TabTest::Button(bool down)
{
    int& seen = down ? m_log.presses : m_log.releases;
    const int before = seen;
    XTestFakeButtonEvent(m_display, 1, down ? True : False, CurrentTime);
    XFlush(m_display);
    if (zbtest::EventuallyHandlingEvents([&] { return seen > before; }, kWaitMs))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the tab saw no " << (down ? "press" : "release");
}

QPoint TabTest::CentreOf(const wchar_t* viewId) const
{
    const auto root = boost::dynamic_pointer_cast<ZmlPanelView>(Tab().GetRootView());
    const auto view = root ? root->GetSubViewWithId(viewId) : boost::shared_ptr<ZmlWidgetView>();
    if (!view)
        return QPoint(-1, -1);
    float x = view->GetWidth() / 2;
    float y = view->GetHeight() / 2;
    // The root stands at the window's place, which its model holds.
    for (const ZmlWidgetView* v = view.get(); v && v != root.get(); v = v->Parent()) {
        x += v->GetViewX();
        y += v->GetViewY();
    }
    return Tab().pos() + QPoint(int(x), int(y));
}

::testing::AssertionResult TabTest::PressOn(const wchar_t* viewId)
{
    const QPoint centre = CentreOf(viewId);
    if (centre.x() < 0)
        return ::testing::AssertionFailure() << "no view " << Text(viewId) << " in the tab";
    // Onto the tab from one pixel aside first, as a pointer comes.
    const ::testing::AssertionResult near = PointerTo(centre + QPoint(0, 1));
    if (!near)
        return near;
    const ::testing::AssertionResult on = PointerTo(centre);
    return on ? Press() : on;
}

::testing::AssertionResult TabTest::ClickOn(const wchar_t* viewId)
{
    const ::testing::AssertionResult pressed = PressOn(viewId);
    return pressed ? Release() : pressed;
}

int TabTest::CollapseValue()
{
    unsigned long status = 0;
    return GetPreferenceInt(ProgramNames(), 1, kCollapseKey, kCollapseValue, -1, status);
}

std::string TabTest::CollapseInProgramFile()
{
    const std::string text = zbtest::ReadText(SettingsStore(1, ProgramNames()).fileName().toStdString());
    const size_t group = text.find("[collapse]\n");
    if (group == std::string::npos)
        return "none";
    const size_t end = text.find('\n', group + 11);
    return text.substr(group + 11, end - group - 11);
}

void TabTest::WriteCollapseValue(int value)
{
    ASSERT_EQ(WritePreferenceInt(ProgramNames(), 1, kCollapseKey, kCollapseValue, value), 0u);
}

std::string TabTest::ShownCollapseState() const
{
    const auto root = boost::dynamic_pointer_cast<ZmlPanelView>(Tab().GetRootView());
    const auto group = root ? boost::dynamic_pointer_cast<ZmlStateGroupView>(root->GetSubViewWithId(TabWnd::COLLAPSE_GROUP_ID))
                            : boost::shared_ptr<ZmlStateGroupView>();
    if (!group || !group->GetCurrentState())
        return "none";
    return Text(group->GetCurrentState()->GetId());
}

std::string TabTest::Styles() const
{
    const auto tab = Tab().GetRootView()->GetWidgetModel();
    const auto panel = boost::dynamic_pointer_cast<ZmlPanelModel>(tab);
    return StyleOf(tab) + " " + StyleOf(panel->GetWidgetWithId(TabWnd::EXPAND_BUTTON_ID)) + " " +
           StyleOf(panel->GetWidgetWithId(TabWnd::COLLAPSE_BUTTON_ID)) + " " +
           StyleOf(controller->GetMainView()->GetWidgetModel());
}

void TabTest::SaveScreenshot(const std::string& name)
{
    QRect area = Tab().geometry();
    if (Tool().isVisible())
        area |= Tool().geometry();
    if (SubBar().isVisible())
        area |= SubBar().geometry();
    area.adjust(-8, -8, 8, 8);
    QImage picture;
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents(
        [&] {
            picture = zbtest::Grab(m_display, DefaultRootWindow(m_display)).copy(area);
            return !picture.isNull() && !zbtest::OneColour(picture);
        },
        kWaitMs))
        << "painted";
    const std::string path = zbtest::TestOutputFolder() + "/" + name + ".png";
    EXPECT_TRUE(picture.save(QString::fromStdString(path))) << path;
}

}  // namespace tab_test
