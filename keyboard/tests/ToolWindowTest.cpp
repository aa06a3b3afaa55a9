// The tool window on its own X server: the three layouts in order, the frame and the rounded
// corners as they are painted and masked, the kept position, what a close writes, and the events
// it hands to its controller.

#include <gtest/gtest.h>

#include <QBoxLayout>
#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QWindow>

#include <memory>
#include <string>
#include <vector>

#include "ButtonTestSupport.h"
#include "CZBSDK2.h"
#include "CaptionButtons.h"
#include "FixedWait.h"
#include "LayoutTestSupport.h"
#include "PanelView.h"
#include "SettingsStore.h"
#include "ToolCaption.h"
#include "ZENTAToolWindow.h"

namespace toolwindowtest {

const wchar_t kDomain[] = L"com.korvix.Registry";

// The five board events the window passes on, as they reach the controller.
class EventRecorder : public CBaseController {
public:
    void OnBoardStatusChange() override { m_events.push_back("OnBoardStatusChange"); }
    void OnRightClickBubble(int x, int y) override { m_events.push_back(Text("OnRightClickBubble", x, y)); }
    void OnSkyquillMute(int board, bool mute) override { m_events.push_back(Text("OnSkyquillMute", board, mute)); }
    void OnBoardMute(int board, bool mute) override { m_events.push_back(Text("OnBoardMute", board, mute)); }
    void OnBubbleNotification(int board, _ZBSDK_BUBBLE_NOTIFICATION_TYPE type, int a, int b) override
    {
        m_events.push_back(Text("OnBubbleNotification", board, static_cast<int>(type), a, b));
    }

    std::vector<std::string> m_events;

private:
    template <class... Values>
    static std::string Text(const char* name, Values... values)
    {
        std::string text = name;
        for (int value : {static_cast<int>(values)...})
            text += " " + std::to_string(value);
        return text;
    }
};

class ToolWindowXvfbTest : public buttontest::ButtonXvfbTest {
protected:
    // After the refusing port is in place, so that no client core looks for a service.
    void SetUp() override
    {
        buttontest::ButtonXvfbTest::SetUp();
        m_controller = std::make_unique<EventRecorder>();
    }
    void TearDown() override
    {
        m_window.reset();
        m_layout.reset();
        m_controller.reset();
        buttontest::ButtonXvfbTest::TearDown();
    }

    CZENTAToolWindow& MakeWindow(bool framed, bool withController = true)
    {
        m_window = std::make_unique<CZENTAToolWindow>(withController ? m_controller.get() : nullptr, framed);
        m_window->m_closePauseMs = 0;
        return *m_window;
    }
    // A window built from the layout text, shown at (100, 100).
    ::testing::AssertionResult ShowLayout(const std::string& xml)
    {
        m_layout = kbtest::ReadLayoutText(xml);
        if (!m_layout)
            return ::testing::AssertionFailure() << "the layout did not read";
        MakeWindow(true).CreateToolWindow(m_layout.get());
        return ShowAt(*m_window, QPoint(100, 100));
    }

    std::unique_ptr<EventRecorder> m_controller;
    std::unique_ptr<CLayoutModel> m_layout;
    std::unique_ptr<CZENTAToolWindow> m_window;
};

// ---- Layouts ----

struct LayoutCase {
    const char* name;
    const char* xml;
    QBoxLayout::Direction direction;
    bool captions;
};

const char kPanel[] =
    "<RowPanel><FlowPanel Size=\"28\"><KeyTool VK=\"38\" Size=\"40\"/><KeyTool VK=\"56\" Size=\"40\"/></FlowPanel>"
    "<FlowPanel Size=\"28\"><KeyTool VK=\"54\" Size=\"40\"/></FlowPanel></RowPanel>";

TEST_F(ToolWindowXvfbTest, LayoutsStandCaptionPanelsCaptionInTheFirstCaptionsDirection)
{
    const std::string vertical = std::string("<Canvas><Caption Direction=\"Vertical\"/>") + kPanel + "</Canvas>";
    const std::string horizontal = std::string("<Canvas><Caption Direction=\"Horizontal\"/>") + kPanel + "</Canvas>";
    const std::string bare = std::string("<Canvas>") + kPanel + "</Canvas>";
    const LayoutCase cases[] = {
        {"vertical", vertical.c_str(), QBoxLayout::TopToBottom, true},
        {"horizontal", horizontal.c_str(), QBoxLayout::LeftToRight, true},
        {"caption-less", bare.c_str(), QBoxLayout::LeftToRight, false},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(ShowLayout(c.xml));
        auto* box = qobject_cast<QBoxLayout*>(m_window->layout());
        ASSERT_NE(nullptr, box);
        EXPECT_EQ(c.direction, box->direction());
        EXPECT_EQ(1, box->spacing());
        EXPECT_EQ(QMargins(), box->contentsMargins());

        std::vector<QWidget*> order;
        for (int i = 0; i < box->count(); ++i)
            if (QWidget* widget = box->itemAt(i)->widget())
                order.push_back(widget);
        CPanelView* panels = m_window->GetPanelView();
        ASSERT_NE(nullptr, panels);
        ASSERT_EQ(c.captions ? 3u : 1u, order.size());
        ASSERT_EQ(c.captions ? 2u : 0u, m_window->GetCaptions().GetCount());
        if (c.captions) {
            auto* leading = qobject_cast<CToolCaption*>(order[0]);
            auto* trailing = qobject_cast<CToolCaption*>(order[2]);
            ASSERT_NE(nullptr, leading);
            ASSERT_NE(nullptr, trailing);
            EXPECT_EQ(panels, order[1]);
            EXPECT_EQ(leading, m_window->GetCaptions()[0]);
            EXPECT_EQ(trailing, m_window->GetCaptions()[1]);
            EXPECT_EQ(2, leading->GetCaptionPosition());
            EXPECT_EQ(3, trailing->GetCaptionPosition());
            EXPECT_NE(nullptr, leading->findChild<QWidget*>("CloseButton"));
            EXPECT_NE(nullptr, leading->findChild<QWidget*>("MinimizeButton"));
            EXPECT_EQ(nullptr, trailing->findChild<QWidget*>("CloseButton"));
            EXPECT_EQ(nullptr, trailing->findChild<QWidget*>("MinimizeButton"));
            // Where the user sees them: one after the other along the box.
            const bool down = c.direction == QBoxLayout::TopToBottom;
            const QRect a = leading->geometry(), b = panels->geometry(), z = trailing->geometry();
            EXPECT_LT(down ? a.bottom() : a.right(), down ? b.top() : b.left());
            EXPECT_LT(down ? b.bottom() : b.right(), down ? z.top() : z.left());
        } else {
            EXPECT_EQ(panels, order[0]);
        }
        CAtlArray<CAtlArray<CToolView*>>* tools = m_window->GetToolList();
        ASSERT_NE(nullptr, tools);
        ASSERT_EQ(2u, tools->GetCount());
        EXPECT_EQ(2u, (*tools)[0].GetCount());
        EXPECT_EQ(1u, (*tools)[1].GetCount());
        EXPECT_TRUE(buttontest::SaveScreenshot(*m_window, std::string("layout-") + c.name));
        m_window.reset();
    }
}

TEST_F(ToolWindowXvfbTest, NothingIsBuiltWithoutAModelOrAController)
{
    m_layout = kbtest::ReadLayoutText(std::string("<Canvas><Caption/>") + kPanel + "</Canvas>");
    MakeWindow(true).CreateToolWindow(nullptr);
    EXPECT_EQ(nullptr, m_window->layout());
    EXPECT_EQ(nullptr, m_window->GetToolList());
    MakeWindow(true, false).CreateToolWindow(m_layout.get());
    EXPECT_EQ(nullptr, m_window->layout());
    EXPECT_EQ(0u, m_window->GetCaptions().GetCount());
}

TEST_F(ToolWindowXvfbTest, RemovingTheViewsLeavesNoCaptionAndNoToolList)
{
    ASSERT_TRUE(ShowLayout(std::string("<Canvas><Caption/>") + kPanel + "</Canvas>"));
    QPointer<CToolCaption> leading = m_window->GetCaptions()[0];
    m_window->RemoveAllViews();
    EXPECT_TRUE(leading.isNull());
    EXPECT_EQ(0u, m_window->GetCaptions().GetCount());
    EXPECT_EQ(nullptr, m_window->GetPanelView());
    EXPECT_EQ(nullptr, m_window->GetToolList());
}

TEST_F(ToolWindowXvfbTest, ANewPanelViewTakesThePlaceOfTheOldAtTheEndOfTheBox)
{
    ASSERT_TRUE(ShowLayout(std::string("<Canvas><Caption/>") + kPanel + "</Canvas>"));
    QPointer<CPanelView> old = m_window->GetPanelView();
    m_window->InitToolPanelView(m_layout->GetPanels());
    EXPECT_TRUE(old.isNull());
    CPanelView* view = m_window->GetPanelView();
    ASSERT_NE(nullptr, view);
    EXPECT_EQ(m_window.get(), view->parentWidget());
    QLayout* box = m_window->layout();
    ASSERT_EQ(3, box->count());
    EXPECT_EQ(view, box->itemAt(2)->widget());
    ASSERT_NE(nullptr, m_window->GetToolList());
    EXPECT_EQ(&view->m_rows, m_window->GetToolList());
    EXPECT_EQ(2u, m_window->GetToolList()->GetCount());
}

TEST_F(ToolWindowXvfbTest, DraggingTheLeadingCaptionSnapsTheWindowToTheTopEdge)
{
    ASSERT_TRUE(ShowLayout(std::string("<Canvas><Caption Direction=\"Vertical\"/>") + kPanel + "</Canvas>"));
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return m_window->pos() == QPoint(100, 100); },
                                                 buttontest::kButtonWaitMs));
    CToolCaption* leading = m_window->GetCaptions()[0];
    const QPoint grip = leading->mapToGlobal(QPoint(30, 10));
    ASSERT_TRUE(buttontest::MovePointer(grip));
    ASSERT_TRUE(buttontest::Xdotool({"mousedown", "1"}));
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return leading->m_dragging; }, buttontest::kButtonWaitMs));
    EXPECT_EQ(grip.x(), m_window->m_anchorX);

    // 90 pixels up leaves the window 10 below the top, where the edge catches it.
    ASSERT_TRUE(buttontest::MovePointer(grip + QPoint(20, -90)));
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return m_window->pos() == QPoint(120, 0); },
                                                 buttontest::kButtonWaitMs))
        << m_window->x() << "," << m_window->y();
    EXPECT_TRUE(m_window->m_edges & DOCK_EDGE_TOP);
    ASSERT_TRUE(buttontest::Xdotool({"mouseup", "1"}));
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return !leading->m_dragging; }, buttontest::kButtonWaitMs));
    EXPECT_EQ(0, m_window->y());
    EXPECT_TRUE(buttontest::SaveScreenshot(*m_window, "snapped-top"));
}

// ---- Frame and corners ----

class FramedWindowTest : public ToolWindowXvfbTest {
protected:
    static constexpr int kWidth = 100;
    static constexpr int kHeight = 40;

    ::testing::AssertionResult ShowPlain(bool framed)
    {
        MakeWindow(framed).setFixedSize(kWidth, kHeight);
        return ShowAt(*m_window, QPoint(200, 200));
    }
};

TEST_F(FramedWindowTest, ACornerIsCutAsARoundedStep)
{
    ASSERT_TRUE(ShowPlain(true));
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return !m_window->mask().isEmpty(); }, buttontest::kButtonWaitMs));
    const QRegion mask = m_window->mask();
    // Per row, the columns cut away at the left and right ends of a 100-pixel row.
    const struct {
        int y;
        std::vector<int> cut;
        std::vector<int> kept;
    } rows[] = {
        {0, {0, 1, 2, 3, 96, 97, 98, 99}, {4, 50, 95}},
        {1, {0, 1, 98, 99}, {2, 3, 96, 97}},
        {2, {0, 99}, {1, 98}},
        {3, {0, 99}, {1, 98}},
        {4, {}, {0, 99}},
        {kHeight - 4, {0, 99}, {1, 98}},
        {kHeight - 2, {0, 1, 98, 99}, {2, 97}},
        {kHeight - 1, {0, 1, 2, 3, 96, 97, 98, 99}, {4, 95}},
    };
    for (const auto& row : rows) {
        for (int x : row.cut)
            EXPECT_FALSE(mask.contains(QPoint(x, row.y))) << x << "," << row.y << " is cut";
        for (int x : row.kept)
            EXPECT_TRUE(mask.contains(QPoint(x, row.y))) << x << "," << row.y << " stays";
    }
    EXPECT_EQ(QRect(0, 0, kWidth, kHeight), mask.boundingRect());
}

TEST_F(FramedWindowTest, TheFrameIsBlackOutsideAndGreyAlongTheInnerSides)
{
    ASSERT_TRUE(ShowPlain(true));
    const QImage picture = m_window->grab().toImage();
    ASSERT_EQ(QSize(kWidth, kHeight), picture.size());
    EXPECT_TRUE(picture.save(QString::fromStdString(zbtest::TestOutputFolder() + "/framed.png")));
    const QColor black(0, 0, 0), grey(169, 169, 169);
    const struct {
        int x, y;
        QColor colour;
    } pixels[] = {
        // Outer frame.
        {0, 20, black}, {kWidth - 1, 20, black}, {50, 0, black}, {50, kHeight - 1, black},
        // Inner frame along the sides.
        {1, 20, grey}, {kWidth - 2, 20, grey}, {50, 1, grey}, {50, kHeight - 2, grey},
        {1, 4, grey}, {4, 1, grey},
        // Inner frame three pixels from each end stays black.
        {1, 1, black}, {1, 3, black}, {3, 1, black}, {kWidth - 2, 3, black}, {kWidth - 4, kHeight - 2, black},
        {1, kHeight - 3, black},
    };
    for (const auto& p : pixels)
        EXPECT_EQ(p.colour.rgb(), picture.pixelColor(p.x, p.y).rgb()) << p.x << "," << p.y;
    // Inside the frame: the window's own background.
    const QRgb inside = picture.pixel(50, 20);
    EXPECT_NE(black.rgb(), inside);
    EXPECT_NE(grey.rgb(), inside);
}

TEST_F(FramedWindowTest, AWindowWithoutTheFrameHasNoBorderAndNoMask)
{
    ASSERT_TRUE(ShowPlain(false));
    const QImage picture = m_window->grab().toImage();
    EXPECT_TRUE(picture.save(QString::fromStdString(zbtest::TestOutputFolder() + "/unframed.png")));
    const QRgb inside = picture.pixel(50, 20);
    for (const QPoint& at : {QPoint(0, 20), QPoint(1, 20), QPoint(50, 0), QPoint(50, 1), QPoint(0, 0)})
        EXPECT_EQ(inside, picture.pixel(at)) << at.x() << "," << at.y();
    EXPECT_TRUE(m_window->mask().isEmpty());
}

// ---- Position ----

TEST_F(ToolWindowXvfbTest, ThePositionStoredIsTheOneRestoredUnlessItLiesOnNoScreen)
{
    MakeWindow(true);
    ASSERT_EQ(0u, DeletePreference(1, L"WindowPosition", L"X", kDomain));
    ASSERT_EQ(0u, DeletePreference(1, L"WindowPosition", L"Y", kDomain));
    // The server's one screen is 1280 x 1024.
    const struct {
        const char* name;
        bool stored;
        QPoint point;
        QPoint expected;
    } cases[] = {
        {"nothing stored", false, QPoint(), QPoint(30, 40)},
        {"on the screen", true, QPoint(300, 200), QPoint(300, 200)},
        {"the screen's last pixel", true, QPoint(1279, 1023), QPoint(1279, 1023)},
        {"right of the screen", true, QPoint(5000, 200), QPoint(30, 40)},
        {"below the screen", true, QPoint(300, 1024), QPoint(30, 40)},
        {"left of the screen", true, QPoint(-50, 10), QPoint(30, 40)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.stored) {
            ASSERT_EQ(0u, WritePreferenceInt(1, L"WindowPosition", L"X", c.point.x(), kDomain));
            ASSERT_EQ(0u, WritePreferenceInt(1, L"WindowPosition", L"Y", c.point.y(), kDomain));
        }
        EXPECT_EQ(c.expected, m_window->LoadWindowPosition(30, 40));
    }
}

TEST_F(ToolWindowXvfbTest, SavingKeepsWhereTheWindowStands)
{
    MakeWindow(true).setFixedSize(120, 50);
    ASSERT_TRUE(ShowAt(*m_window, QPoint(210, 160)));
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return m_window->mapToGlobal(QPoint()) == QPoint(210, 160); },
                                                 buttontest::kButtonWaitMs));
    m_window->SaveWindowPosition();
    unsigned long status = 9;
    EXPECT_EQ(210, GetPreferenceInt(1, L"WindowPosition", L"X", -1, status, kDomain));
    EXPECT_EQ(0u, status);
    EXPECT_EQ(160, GetPreferenceInt(1, L"WindowPosition", L"Y", -1, status, kDomain));
    EXPECT_EQ(0u, status);
    EXPECT_EQ(QPoint(210, 160), m_window->LoadWindowPosition(0, 0));
}

// ---- Closing ----

class ToolWindowCloseTest : public ToolWindowXvfbTest {
protected:
    // Shows a window of the layout, active in the controller, that writes to a sandbox file.
    ::testing::AssertionResult ShowActive(const char* version)
    {
        std::string xml = std::string("<Canvas") + (version ? std::string(" version=\"") + version + "\"" : "") +
                          "><Caption Direction=\"Vertical\"/>" + kPanel + "</Canvas>";
        ::testing::AssertionResult shown = ShowLayout(xml);
        if (!shown)
            return shown;
        m_path = kbtest::NewSandboxFile("closed");
        m_controller->m_layoutFilePath = CZentaFilePath(CAtlString(m_path.c_str()));
        m_controller->m_activeLayoutModel = m_layout.get();
        return ::testing::AssertionSuccess();
    }
    void TearDown() override
    {
        if (m_controller)
            m_controller->m_activeLayoutModel = nullptr;
        ToolWindowXvfbTest::TearDown();
    }

    std::string m_path;
};

TEST_F(ToolWindowCloseTest, ClosingWritesTheLayoutWithAVersionOfAtLeastOnePointThree)
{
    const struct {
        const char* stored;
        const char* written;
    } cases[] = {
        {"1.0", "1.3"}, {"1.29", "1.3"}, {"1.3", "1.3"}, {"2.0", "2.0"}, {"", "1.3"}, {"new", "1.3"}, {nullptr, "1.3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "no version");
        ASSERT_TRUE(ShowActive(c.stored));
        EXPECT_TRUE(m_window->close());
        EXPECT_FALSE(m_window->isVisible());
        const std::string written = zbtest::ReadFile(m_path);
        EXPECT_NE(std::string::npos, written.find(std::string("version=\"") + c.written + "\"")) << written;
        // The file reads back as the same layout.
        std::unique_ptr<CLayoutModel> back = kbtest::ReadLayoutFile(m_path);
        ASSERT_NE(nullptr, back);
        EXPECT_EQ(std::string(c.written), kbtest::Utf8(back->m_version));
        EXPECT_EQ(kbtest::XmlOf(*m_layout), kbtest::XmlOf(*back));
        m_controller->m_activeLayoutModel = nullptr;
        m_window.reset();
    }
}

TEST_F(ToolWindowCloseTest, ClosingSavesThePositionAndPausesASecond)
{
    ASSERT_TRUE(ShowActive("1.0"));
    m_window->m_closePauseMs = CZENTAToolWindow::kDefaultClosePause;
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return m_window->mapToGlobal(QPoint()) == QPoint(100, 100); },
                                                 buttontest::kButtonWaitMs));
    FixedWait::RecordedWaits waits;
    EXPECT_TRUE(m_window->close());
    EXPECT_EQ(std::vector<unsigned long>{1000}, waits.Waits());
    unsigned long status = 9;
    EXPECT_EQ(100, GetPreferenceInt(1, L"WindowPosition", L"X", -1, status, kDomain));
    EXPECT_EQ(100, GetPreferenceInt(1, L"WindowPosition", L"Y", -1, status, kDomain));
}

TEST_F(ToolWindowCloseTest, WithoutAnActiveLayoutNothingIsWritten)
{
    ASSERT_TRUE(ShowActive("1.0"));
    m_controller->m_activeLayoutModel = nullptr;
    EXPECT_TRUE(m_window->close());
    EXPECT_FALSE(zbtest::Exists(m_path));
    EXPECT_EQ("1.0", kbtest::Utf8(m_layout->m_version));
    // Nor without a controller.
    MakeWindow(true, false);
    ASSERT_TRUE(ShowAt(*m_window, QPoint(10, 10)));
    EXPECT_TRUE(m_window->close());
    EXPECT_FALSE(zbtest::Exists(m_path));
}

// ---- Events for the controller ----

TEST_F(ToolWindowXvfbTest, BoardEventsGoToTheControllerOfTheSameName)
{
    MakeWindow(true);
    CZBSDK2EventHandler* basic = m_window.get();
    CZBSDK2BoardSettingsEventHandler* settings = m_window.get();
    basic->OnZBSDKBoardStatusChange();
    settings->OnRightClickBubble(12, 34);
    settings->OnSkyquillMute(2, true);
    settings->OnBoardMute(3, false);
    settings->OnBubbleNotification(4, static_cast<_ZBSDK_BUBBLE_NOTIFICATION_TYPE>(5), 6, 7);
    const std::vector<std::string> expected = {"OnBoardStatusChange", "OnRightClickBubble 12 34",
                                               "OnSkyquillMute 2 1", "OnBoardMute 3 0",
                                               "OnBubbleNotification 4 5 6 7"};
    EXPECT_EQ(expected, m_controller->m_events);
    // Events the window does not take stay with the handlers' defaults.
    m_controller->m_events.clear();
    settings->OnPenTrayExists(1, true);
    static_cast<CZBSDK2AdvancedEventHandler*>(m_window.get())->OnMouseStateChange(ZBSDK_MOUSE_STATE_RIGHT);
    EXPECT_TRUE(m_controller->m_events.empty());
}

TEST_F(ToolWindowXvfbTest, WithoutAControllerEventsAreDropped)
{
    MakeWindow(true, false);
    CZBSDK2BoardSettingsEventHandler* settings = m_window.get();
    static_cast<CZBSDK2EventHandler*>(m_window.get())->OnZBSDKBoardStatusChange();
    settings->OnRightClickBubble(1, 2);
    settings->OnBubbleNotification(1, static_cast<_ZBSDK_BUBBLE_NOTIFICATION_TYPE>(0), 0, 0);
    EXPECT_TRUE(m_controller->m_events.empty());
}

TEST_F(ToolWindowXvfbTest, ANewWindowStaysOnTopWithoutSnapStateAndHandsItsWrappersToTheController)
{
    MakeWindow(true);
    EXPECT_TRUE(m_window->isWindow());
    EXPECT_EQ(nullptr, m_window->parentWidget());
    EXPECT_EQ(Qt::Window, m_window->windowType());
    EXPECT_TRUE(m_window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(m_window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(m_window->IsFramed());
    const DockableWndState& snap = *m_window;
    EXPECT_EQ(0, snap.m_anchorX);
    EXPECT_EQ(0, snap.m_anchorY);
    EXPECT_EQ(0, snap.m_edges);
    for (int distance : snap.m_catchDistance)
        EXPECT_EQ(0, distance);

    EXPECT_EQ(m_window->m_sdk, m_controller->m_sdk);
    EXPECT_EQ(m_window->m_sdkAdvanced, m_controller->m_sdkAdvanced);
    EXPECT_EQ(m_window->m_sdkBoardSettings, m_controller->m_sdkBoardSettings);
    EXPECT_EQ(nullptr, m_controller->m_sdkDiag);
    ASSERT_NE(nullptr, m_window->m_sdk);
    EXPECT_EQ(m_window->m_sdk->GetZBSDKInternal(), CZBSDK2(false).GetZBSDKInternal()) << "the shared core";
}

}  // namespace toolwindowtest
