// The ink layer window's Create against other tools' windows on Xvfb: each tool window is hidden
// and shown again by a message to its program, or unmapped and mapped when its program does not
// answer, before and after the desktop is photographed; the focus goes back where it was. And the
// keep-on-top tick shows a layer hidden for a customisation whose toolbar process has gone.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DisplayViewTestSupport.h"
#include "NetNamespace.h"
#include "RecordingIpcServer.h"

// After the Qt headers: X11's macros break them.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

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

TEST_F(DisplayViewCreateTest, TheFocusGoesBackToTheWindowThatHadIt)
{
    ToolWindowStandIn window("Editor");
    ASSERT_TRUE(window.Open());
    window.TakeFocus();
    MakeLayer();
    EXPECT_EQ(window.Id(), window.Focus());
}

// With no toolbar process (the case has its own processes), the next tick ends the customisation
// and shows the layer again.
TEST_F(DisplayViewKeepOnTopTest, ALayerHiddenForACustomisationWhoseToolbarWentShowsAgain)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    MakeLayer();
    m_layer->SetFTInConfigure(true);
    ASSERT_FALSE(m_layer->isVisible());
    m_layer->OnTimer();
    EXPECT_TRUE(m_layer->isVisible());
    EXPECT_TRUE(m_layer->isFullScreen());

    m_layer->closeLayer();
    m_layer->SetFTInConfigure(true);
    m_layer->OnTimer();
    EXPECT_FALSE(m_layer->isVisible()) << "a closed layer stays hidden";
}
