// SDK windows against real X11 windows on a private Xvfb display.
#include "CZBSDKContactList.h"
#include "XvfbFixture.h"

// After GoogleTest, whose names Xlib's macros would hit.
#include <X11/Xlib.h>

namespace {

class SdkWindowOnXvfb : public zbtest::XvfbTest {
protected:
    void SetUp() override
    {
        XvfbTest::SetUp();
        m_display = XOpenDisplay(Server().Display().c_str());
        ASSERT_NE(m_display, nullptr);
    }

    void TearDown() override
    {
        if (m_display)
            XCloseDisplay(m_display);
    }

    // A mapped window at (x, y) of its parent (the root when 0), its outer corner there.
    unsigned long Window(int x, int y, unsigned width, unsigned height, unsigned border, unsigned long parent = 0)
    {
        const ::Window window = XCreateSimpleWindow(m_display, parent ? parent : DefaultRootWindow(m_display), x, y,
                                                    width, height, border, 0, 0);
        XMapWindow(m_display, window);
        XSync(m_display, False);
        return window;
    }

    Display* m_display = nullptr;
};

struct Point {
    float x, y;
};

Point PositionAt(const CZBSDKContactList& list, int index)
{
    CZBSDKContact contact;
    CZBSDKWnd window;
    ZBSDK_CONTACT_STATE state;
    int pointerId;
    Point p{0, 0};
    list.GetAt(index, contact);
    contact.GetEssentialContactData(window, state, pointerId, p.x, p.y);
    return p;
}

CZBSDKContact ContactOver(unsigned long window, float x, float y)
{
    return CZBSDKContact(CZBSDKWnd(window), ZBSDK_CONTACT_MOVE, 0, 257, x, y, 0, 0, 0, 0, 0, 0, 0, 0);
}

}  // namespace

TEST_F(SdkWindowOnXvfb, RectangleIsTheOuterCornerWithTheInnerSizeInRootCoordinates)
{
    const unsigned long outer = Window(40, 30, 200, 100, 3);
    const unsigned long inner = Window(10, 20, 50, 60, 0, outer);
    tagRECT rect = {0, 0, 0, 0};
    ASSERT_TRUE(CZBSDKWnd(outer).GetWindowRect(rect));
    EXPECT_EQ(std::vector<LONG>({rect.left, rect.top, rect.right, rect.bottom}),
              std::vector<LONG>({40, 30, 240, 130}));
    ASSERT_TRUE(CZBSDKWnd(inner).GetWindowRect(rect));
    EXPECT_EQ(std::vector<LONG>({rect.left, rect.top, rect.right, rect.bottom}),
              std::vector<LONG>({53, 53, 103, 113}))
        << "the child's corner inside the parent's border";

    int x = 100, y = 50;
    CZBSDKWnd(outer).ScreenToClient(x, y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(60, 20));
    CZBSDKWnd(outer).ClientToScreen(x, y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(100, 50));
}

TEST_F(SdkWindowOnXvfb, ContactsMoveIntoTheirOwnWindows)
{
    const unsigned long first = Window(40, 30, 200, 100, 0);
    const unsigned long second = Window(300, 400, 50, 50, 0);
    CZBSDKContactList list;
    list.Add(ContactOver(first, 100.7f, 50.2f));
    list.Add(ContactOver(first, -0.5f, 30.9f));
    list.Add(ContactOver(second, 310, 410));
    list.ConvertXYFromScreenToWindow();
    EXPECT_EQ(PositionAt(list, 0).x, 60.0f);
    EXPECT_EQ(PositionAt(list, 0).y, 20.0f);
    EXPECT_EQ(PositionAt(list, 1).x, -40.0f) << "-0.5 truncates to 0 first";
    EXPECT_EQ(PositionAt(list, 1).y, 0.0f);
    EXPECT_EQ(PositionAt(list, 2).x, 10.0f);
    EXPECT_EQ(PositionAt(list, 2).y, 10.0f);
}

TEST_F(SdkWindowOnXvfb, WindowThatIsGoneIsRefusedWithoutEndingTheProcess)
{
    const unsigned long window = Window(5, 5, 10, 10, 0);
    XDestroyWindow(m_display, window);
    XSync(m_display, False);
    tagRECT rect = {1, 2, 3, 4};
    EXPECT_FALSE(CZBSDKWnd(window).GetWindowRect(rect));
    EXPECT_FALSE(CZBSDKWnd().GetWindowRect(rect));
    EXPECT_EQ(std::vector<LONG>({rect.left, rect.top, rect.right, rect.bottom}), std::vector<LONG>({1, 2, 3, 4}));

    int x = 7, y = 8;
    EXPECT_TRUE(CZBSDKWnd(window).ScreenToClient(x, y));
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(7, 8));
}

TEST_F(SdkWindowOnXvfb, NoDisplayMeansNoRectangle)
{
    const unsigned long window = Window(5, 5, 10, 10, 0);
    unsetenv("DISPLAY");  // no number is sure to be free of a server
    tagRECT rect = {1, 2, 3, 4};
    EXPECT_FALSE(CZBSDKWnd(window).GetWindowRect(rect));
    EXPECT_EQ(rect.left, 1);
    setenv("DISPLAY", Server().Display().c_str(), 1);
}

TEST_F(SdkWindowOnXvfb, QueriesFollowDisplayToAnotherServerAndBack)
{
    const unsigned long here = Window(40, 30, 200, 100, 0);
    tagRECT rect = {0, 0, 0, 0};
    ASSERT_TRUE(CZBSDKWnd(here).GetWindowRect(rect));
    EXPECT_EQ(rect.left, 40);

    zbtest::XvfbServer other;
    ASSERT_TRUE(other.Running()) << other.Error();
    Display* otherDisplay = XOpenDisplay(other.Display().c_str());
    ASSERT_NE(otherDisplay, nullptr);
    const ::Window there = XCreateSimpleWindow(otherDisplay, DefaultRootWindow(otherDisplay), 70, 60, 20, 10, 0, 0, 0);
    XMapWindow(otherDisplay, there);
    XSync(otherDisplay, False);
    setenv("DISPLAY", other.Display().c_str(), 1);
    const bool found = CZBSDKWnd(there).GetWindowRect(rect);
    setenv("DISPLAY", Server().Display().c_str(), 1);
    XCloseDisplay(otherDisplay);
    ASSERT_TRUE(found);
    EXPECT_EQ(std::vector<LONG>({rect.left, rect.top, rect.right, rect.bottom}), std::vector<LONG>({70, 60, 90, 70}));

    ASSERT_TRUE(CZBSDKWnd(here).GetWindowRect(rect));
    EXPECT_EQ(std::vector<LONG>({rect.left, rect.top, rect.right, rect.bottom}),
              std::vector<LONG>({40, 30, 240, 130}));
}
