// The ink layer window's Create against other tools' windows on Xvfb: each tool window is hidden
// and shown again by a message to its program, or unmapped and mapped when its program does not
// answer, before and after the desktop is photographed; the focus goes back where it was. And the
// keep-on-top tick shows a layer hidden for a customisation whose toolbar process has gone.

#include <gtest/gtest.h>

#include <QTimer>
#include <QX11Info>

#include <memory>
#include <string>
#include <vector>

#include "DisplayViewTestSupport.h"
#include "Eventually.h"
#include "NetNamespace.h"
#include "RecordingIpcServer.h"

// After the Qt headers: X11's macros break them.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <xcb/xcb.h>

namespace display_view_create_tests {

using namespace display_view_support;

constexpr unsigned long kGreen = 0x00ff00;
constexpr int kNamespaceTimeMs = 60000;

// A tool's top-level window, named as the tool names it, green, on a connection of the test's
// own that hears when the window is mapped and unmapped.
class ToolWindowStandIn {
public:
    explicit ToolWindowStandIn(const char* name) : m_display(XOpenDisplay(nullptr))
    {
        if (!m_display)
            return;
        m_window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 200, 200, 300, 200, 0, 0, kGreen);
        XStoreName(m_display, m_window, name);
        XSelectInput(m_display, m_window, StructureNotifyMask);
        XMapWindow(m_display, m_window);
        XSync(m_display, False);
        Events();  // the first map
    }
    ~ToolWindowStandIn()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    ToolWindowStandIn(const ToolWindowStandIn&) = delete;
    ToolWindowStandIn& operator=(const ToolWindowStandIn&) = delete;

    bool Open() const { return m_display != nullptr; }

    // "unmap" and "map" as they arrived since the last call.
    std::vector<std::string> Events()
    {
        XSync(m_display, False);
        std::vector<std::string> events;
        while (XPending(m_display)) {
            XEvent event;
            XNextEvent(m_display, &event);
            if (event.type == MapNotify)
                events.push_back("map");
            else if (event.type == UnmapNotify)
                events.push_back("unmap");
        }
        return events;
    }

    bool Viewable()
    {
        XWindowAttributes attributes;
        return XGetWindowAttributes(m_display, m_window, &attributes) && attributes.map_state == IsViewable;
    }

    void TakeFocus()
    {
        XSetInputFocus(m_display, m_window, RevertToParent, CurrentTime);
        XSync(m_display, False);
    }

    Window Focus()
    {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(m_display, &focus, &revert);
        return focus;
    }

    Window Id() const { return m_window; }

    // Where a window stands among the root's children, bottom first; -1 when it is not one.
    int StackingIndex(Window window)
    {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        int index = -1;
        if (XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count)) {
            for (unsigned i = 0; i < count; ++i)
                if (children[i] == window)
                    index = static_cast<int>(i);
            XFree(children);
        }
        return index;
    }

private:
    Display* m_display;
    Window m_window = 0;
};

class DisplayViewCreateTest : public DisplayViewFixture {};

class DisplayViewKeepOnTopTest : public DisplayViewFixture {};

}  // namespace display_view_create_tests

// The tools' programs are stand-ins in the case's own network.
RUN_CASES_INSIDE_NET_NAMESPACE(DisplayViewCreateTest);

using namespace display_view_create_tests;

TEST_F(DisplayViewCreateTest, ToolWindowsAreHiddenAndShownByMessageOrDirectly)
{
    struct Case {
        const char* name;
        bool window;
        bool answers;
        std::vector<UINT> messages;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"answers", true, true, {0, 5}, {}},
        {"does not answer", true, false, {}, {"unmap", "map"}},
        {"no window", false, true, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<RecordingIpcServer> program;
        if (c.answers)
            program = std::make_unique<RecordingIpcServer>(L"ZENTA_FTOOL_6");
        std::unique_ptr<ToolWindowStandIn> window;
        if (c.window) {
            window = std::make_unique<ToolWindowStandIn>("Hoverdeck");
            ASSERT_TRUE(window->Open());
        }
        MakeLayer();
        if (program)
            EXPECT_EQ(c.messages, program->WaitForIds(c.messages.size(), c.messages.empty() ? 200 : 20000));
        if (window) {
            EXPECT_EQ(c.events, window->Events());
            EXPECT_TRUE(window->Viewable());
        }
        m_layer.reset();
    }
}

// Every tool of the table is unmapped before the photograph and mapped after it.
TEST_F(DisplayViewCreateTest, EachSilentToolIsOffThePhotographAndBackAfterIt)
{
    for (const char* name : {"Hoverdeck", "Magnifier", "Screen Spotlight", "ScreenShade", "Screen Capture"}) {
        SCOPED_TRACE(name);
        ToolWindowStandIn window(name);
        ASSERT_TRUE(window.Open());
        MakeLayer();
        EXPECT_EQ((std::vector<std::string>{"unmap", "map"}), window.Events());
        const QImage photo = m_layer->GetDesktopPicture().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_NE(qRgb(0, 255, 0), photo.pixel(350, 300));
        m_layer.reset();
    }
    ToolWindowStandIn other("Calculator");
    MakeLayer();
    EXPECT_EQ(std::vector<std::string>{}, other.Events());
    EXPECT_EQ(qRgb(0, 255, 0), m_layer->GetDesktopPicture().toImage().pixel(350, 300)) << "other windows stay";
}

// Every window of a tool's name is hidden and shown, not only the first one found.
TEST_F(DisplayViewCreateTest, EveryWindowOfASilentToolIsHiddenAndShown)
{
    ToolWindowStandIn first("Screen Spotlight");
    ToolWindowStandIn second("Screen Spotlight");
    ASSERT_TRUE(first.Open() && second.Open());
    MakeLayer();
    EXPECT_EQ((std::vector<std::string>{"unmap", "map"}), first.Events());
    EXPECT_EQ((std::vector<std::string>{"unmap", "map"}), second.Events());
}

// A tool shown again after the photograph is raised over the windows that stood above it,
// whether its program answered or its window was mapped directly.
TEST_F(DisplayViewCreateTest, ToolsShownAgainAreRaised)
{
    for (bool answers : {true, false}) {
        SCOPED_TRACE(answers ? "answers" : "does not answer");
        std::unique_ptr<RecordingIpcServer> program;
        if (answers)
            program = std::make_unique<RecordingIpcServer>(L"ZENTA_FTOOL_6");
        ToolWindowStandIn tool("Hoverdeck");
        ToolWindowStandIn other("Calculator");
        ASSERT_TRUE(tool.Open() && other.Open());
        ASSERT_LT(tool.StackingIndex(tool.Id()), tool.StackingIndex(other.Id()));
        MakeLayer();
        EXPECT_GT(tool.StackingIndex(tool.Id()), tool.StackingIndex(other.Id()));
        m_layer.reset();
    }
}

// A board's screen off the desktop's origin: its part of the desktop is photographed, the layer
// rectangle starts at the origin and the buttons stand at the screen's own right edge.
TEST_F(DisplayViewCreateTest, AScreenOffTheOriginIsPhotographedAtItsPlace)
{
    ToolWindowStandIn green("Calculator");  // at (200, 200), 300 by 200
    ASSERT_TRUE(green.Open());
    const CRect screen(200, 200, 500, 400);
    m_layer = std::make_unique<CDisplayView>(screen, nullptr);
    m_layer->SetMarkerInterface(&m_marker);
    m_layer->Create();
    EXPECT_EQ(CRect(0, 0, 300, 200), m_layer->GetLayerRect());
    EXPECT_EQ(screen, m_layer->GetScreenRect());
    const QImage photo = m_layer->GetDesktopPicture().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(QSize(300, 200), photo.size());
    for (const QPoint& point : {QPoint(0, 0), QPoint(299, 0), QPoint(0, 199), QPoint(299, 199)})
        EXPECT_EQ(qRgb(0, 255, 0), photo.pixel(point)) << point.x() << "," << point.y();
    m_layer->DoLButtonDown(0, CPoint(300 - 28, 19), 0, 0);
    EXPECT_TRUE(m_layer->IsEndRequested()) << "the close button";
}

// The focus goes back where it was, also to a tool window whose hiding took it away.
TEST_F(DisplayViewCreateTest, TheFocusGoesBackToTheWindowThatHadIt)
{
    for (const char* name : {"Editor", "Magnifier"}) {
        SCOPED_TRACE(name);
        ToolWindowStandIn window(name);
        ASSERT_TRUE(window.Open());
        window.TakeFocus();
        MakeLayer();
        // The layer's requests reach the server on a connection of their own.
        EXPECT_TRUE(zbtest::Eventually([&] { return window.Focus() == window.Id(); }, 2000));
        m_layer.reset();
    }
}

// With no toolbar process (the case has its own processes), the next tick ends the customisation,
// shows the layer again and raises it.
TEST_F(DisplayViewKeepOnTopTest, ALayerHiddenForACustomisationWhoseToolbarWentShowsAgain)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    MakeLayer();
    m_layer->SetFTInConfigure(true);
    ASSERT_FALSE(m_layer->isVisible());
    ToolWindowStandIn other("Calculator");
    ASSERT_TRUE(other.Open());
    const Window layer = m_layer->winId();
    m_layer->OnTimer();
    EXPECT_TRUE(m_layer->isVisible());
    EXPECT_TRUE(m_layer->isFullScreen());
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents(
        [&] { return other.StackingIndex(layer) > other.StackingIndex(other.Id()); }, 5000))
        << "and raised on the same tick";

    m_layer->closeLayer();
    m_layer->SetFTInConfigure(true);
    m_layer->OnTimer();
    EXPECT_FALSE(m_layer->isVisible()) << "a closed layer stays hidden";
}

// Every 4000 ms the layer is raised over windows that came above it.
TEST_F(DisplayViewKeepOnTopTest, EachTickRaisesTheLayerOverWindowsAboveIt)
{
    RUN_INSIDE_NET_NAMESPACE();
    MakeLayer();
    const QList<QTimer*> timers = m_layer->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(1, timers.size());
    EXPECT_TRUE(timers[0]->isActive());
    EXPECT_EQ(4000, timers[0]->interval());

    ToolWindowStandIn other("Calculator");
    ASSERT_TRUE(other.Open());
    const Window layer = m_layer->winId();
    ASSERT_LT(other.StackingIndex(layer), other.StackingIndex(other.Id()));
    timers[0]->start(10);  // the next tick now
    // The wait handles events without ever blocking, so Qt never flushes its X connection by itself
    // (the program's event loop does when it goes idle): the raise is flushed here.
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents(
        [&] {
            xcb_flush(QX11Info::connection());
            return other.StackingIndex(layer) > other.StackingIndex(other.Id());
        },
        5000))
        << "layer " << other.StackingIndex(layer) << ", other " << other.StackingIndex(other.Id());
}
