// Windows found on a private X display by position, focus and title.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "CAtlString.h"
#include "DesktopWindows.h"

// Qt's headers before Xlib's macros.
#include "QtTestApplication.h"
#include "XlibMacrosOn.h"
#include "DesktopTestSupport.h"
#include "X11Lookups.h"
#include "NetNamespace.h"
#include "OpenDescriptors.h"

namespace {

using X11LookupsTest = desktoptest::XWindowsTest;

TEST_F(X11LookupsTest, TheUpperOfTwoOverlappingWindowsIsFoundStrictlyInside)
{
    const Window lower = windows.Make(100, 100, 200, 200);
    const Window upper = windows.Make(150, 150, 200, 200);
    const Window inner = windows.Make(10, 10, 50, 50, nullptr, upper);
    XSync(windows.Get(), False);
    const struct {
        int x;
        int y;
        unsigned long expected;
    } cases[] = {
        {120, 120, lower}, {250, 250, upper}, {170, 170, inner}, {150, 200, lower},
        {151, 200, upper}, {100, 120, 0},     {101, 101, lower}, {5, 5, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindowFromPoint_ZBSDKWnd(c.x, c.y).GetWindow(), c.expected) << c.x << "," << c.y;
}

TEST_F(X11LookupsTest, UnmappedWindowsAreNotHit)
{
    const Window window = windows.Make(400, 400, 50, 50);
    XUnmapWindow(windows.Get(), window);
    XSync(windows.Get(), False);
    EXPECT_EQ(WindowFromPoint_ZBSDKWnd(420, 420).GetWindow(), 0ul);
}

TEST_F(X11LookupsTest, WindowsAreFoundByExactTitleAndFocus)
{
    windows.Make(0, 0, 10, 10, "DIDAV50 helper");
    const Window named = windows.Make(20, 20, 10, 10, "DIDAV50");
    EXPECT_EQ(FindWindowByName_ZBSDKWnd(L"DIDAV50").GetWindow(), named);
    EXPECT_TRUE(FindWindowByName_ZBSDKWnd(L"didav50").IsEmpty());

    XSetInputFocus(windows.Get(), named, RevertToParent, CurrentTime);
    XSync(windows.Get(), False);
    EXPECT_EQ(GetForegroundWindow_ZBSDKWnd().GetWindow(), named);
}

TEST_F(X11LookupsTest, SdkWindowHelpersUseTheWindowsRectangle)
{
    const Window window = windows.Make(30, 40, 100, 50);
    CAtlString text;
    const int length = GetWindowText_ZBSDKWnd(CZBSDKWnd(window), text);
    EXPECT_EQ(length, text.GetLength());
    EXPECT_STREQ(CAtlStringToAscii(text), "t: 40, l:30, wxh:100 x 50");
    EXPECT_TRUE(PointInWindow_ZBSDKWnd(CZBSDKWnd(window), tagPOINT{30, 40}));
    EXPECT_FALSE(PointInWindow_ZBSDKWnd(CZBSDKWnd(window), tagPOINT{130, 40}));
    tagRECT rect = {};
    EXPECT_TRUE(GetWindowRect_ZBSDKWnd(CZBSDKWnd(window), &rect));
    EXPECT_EQ(rect.right, 130);
    EXPECT_FALSE(GetWindowRect_ZBSDKWnd(CZBSDKWnd(window), nullptr));
    EXPECT_EQ(GetWindowId_ZBSDKWnd(CZBSDKWnd(window)), window);
}

// Sockets this process has open.
int OpenSockets()
{
    int count = 0;
    for (const auto& [number, target] : zbtest::OpenDescriptors())
        count += target.rfind("socket:", 0) == 0;
    return count;
}

// DISPLAY as it was, put back on leaving.
class DisplayVariable {
public:
    DisplayVariable() : m_had(std::getenv("DISPLAY") != nullptr), m_value(m_had ? std::getenv("DISPLAY") : "") {}
    ~DisplayVariable()
    {
        if (m_had)
            setenv("DISPLAY", m_value.c_str(), 1);
        else
            unsetenv("DISPLAY");
    }

private:
    bool m_had;
    std::string m_value;
};

TEST(X11ServersComeAndGoTest, EachServersConnectionIsClosedOnceItHasGone)
{
    // Namespaces of its own: no other test's server can take the gone server's number, neither by
    // its socket file nor by its abstract socket.
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(30000);
    const DisplayVariable keep;
    const int before = OpenSockets();
    ASSERT_GE(before, 0);
    std::string lastDisplay;
    for (int round = 0; round < 3; ++round) {
        zbtest::XvfbServer server;
        ASSERT_TRUE(server.Running()) << server.Error();
        lastDisplay = server.Display();
        setenv("DISPLAY", lastDisplay.c_str(), 1);
        desktoptest::XWindows windows;
        ASSERT_NE(windows.Get(), nullptr);
        const Window named = windows.Make(20, 20, 10, 10, "come and go");
        XSetInputFocus(windows.Get(), named, RevertToParent, CurrentTime);
        XSync(windows.Get(), False);
        // Both connections, the name walks' and the contact road's, reach this round's server.
        EXPECT_EQ(FindWindowByName_ZBSDKWnd(L"come and go").GetWindow(), named) << round;
        EXPECT_EQ(GetForegroundWindow_ZBSDKWnd().GetWindow(), named) << round;
    }
    // DISPLAY still names the last server, now gone: its connections are closed, not kept, and the
    // process lives on.
    ASSERT_EQ(std::getenv("DISPLAY"), lastDisplay);
    EXPECT_TRUE(FindWindowByName_ZBSDKWnd(L"come and go").IsEmpty());
    EXPECT_TRUE(GetForegroundWindow_ZBSDKWnd().IsEmpty());
    EXPECT_TRUE(WindowFromPoint_ZBSDKWnd(25, 25).IsEmpty());
    EXPECT_LE(OpenSockets(), before);
}

TEST(X11WithoutDisplayTest, LookupsGiveEmptyHandles)
{
    // The sandbox leaves no display: no number is sure to be free of a server.
    ASSERT_EQ(std::getenv("DISPLAY"), nullptr);
    EXPECT_TRUE(WindowFromPoint_ZBSDKWnd(1, 1).IsEmpty());
    EXPECT_TRUE(GetForegroundWindow_ZBSDKWnd().IsEmpty());
    EXPECT_TRUE(FindWindowByName_ZBSDKWnd(L"x").IsEmpty());
}

}  // namespace

#include "XlibMacrosOff.h"
