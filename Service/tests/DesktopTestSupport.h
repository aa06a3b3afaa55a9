#pragma once
// Fixtures of the desktop emulation tests: a widget application on the test's private X display, and
// real X windows made with Xlib.

#include <memory>
#include <optional>
#include <vector>

#include "QtTestApplication.h"
#include "XvfbFixture.h"

// Xlib after Qt.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace desktoptest {

// One X connection; windows made through it are mapped and synced before use. Keep one connection
// for a suite: window ids are not reused within a connection, so the lookups' attribute cache never
// mistakes a new window for an old one.
class XWindows {
public:
    XWindows() : m_display(XOpenDisplay(nullptr)) {}
    ~XWindows()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }

    // Destroys every window made so far.
    void DestroyWindows()
    {
        for (Window window : m_windows)
            XDestroyWindow(m_display, window);
        m_windows.clear();
        XSync(m_display, False);
    }
    XWindows(const XWindows&) = delete;
    XWindows& operator=(const XWindows&) = delete;

    Display* Get() const { return m_display; }

    // A mapped window without decorations at the given place, in the root or in a parent.
    Window Make(int x, int y, int width, int height, const char* name = nullptr, Window parent = 0)
    {
        XSetWindowAttributes attributes = {};
        attributes.override_redirect = True;
        const Window window = XCreateWindow(m_display, parent ? parent : DefaultRootWindow(m_display), x, y,
                                            static_cast<unsigned>(width), static_cast<unsigned>(height), 0,
                                            CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect,
                                            &attributes);
        m_windows.push_back(window);
        if (name)
            XStoreName(m_display, window, name);
        XMapWindow(m_display, window);
        XSync(m_display, False);
        return window;
    }

private:
    Display* m_display;
    std::vector<Window> m_windows;
};

// A private X server and one X connection for the suite; each test's windows go at its end.
class XWindowsTest : public zbtest::XvfbTest {
public:
    static void SetUpTestSuite()
    {
        XvfbTest::SetUpTestSuite();
        s_windows = std::make_unique<XWindows>();
    }
    static void TearDownTestSuite()
    {
        s_windows.reset();
        XvfbTest::TearDownTestSuite();
    }

protected:
    void TearDown() override { windows.DestroyWindows(); }

    static inline std::unique_ptr<XWindows> s_windows;
    XWindows& windows = *s_windows;
};

// The same for a fixture that has a base of its own.
template <class Fixture>
class XWindowsOn : public zbtest::OnXvfb<Fixture> {
public:
    static void SetUpTestSuite()
    {
        zbtest::OnXvfb<Fixture>::SetUpTestSuite();
        s_windows = std::make_unique<XWindows>();
    }
    static void TearDownTestSuite()
    {
        s_windows.reset();
        zbtest::OnXvfb<Fixture>::TearDownTestSuite();
    }

protected:
    void TearDown() override
    {
        windows.DestroyWindows();
        Fixture::TearDown();
    }

    static inline std::unique_ptr<XWindows> s_windows;
    XWindows& windows = *s_windows;
};

// A private X server for the suite, and a widget application on it for each test.
class DesktopTest : public zbtest::XvfbTest {
protected:
    void SetUp() override
    {
        XvfbTest::SetUp();
        m_application.emplace("xcb");
    }
    void TearDown() override { m_application.reset(); }

private:
    std::optional<QtTestApplication> m_application;
};

}  // namespace desktoptest
