// The pointer position, double-click time and beep through Qt on a private X display.
#include <gtest/gtest.h>

#include "DesktopWindows.h"

#include "QtTestApplication.h"
#include "XlibMacrosOn.h"
#include "DesktopTestSupport.h"

namespace {

class PointerAndBeepTest : public desktoptest::DesktopTest {
};

TEST_F(PointerAndBeepTest, PointerPositionComesFromTheDisplay)
{
    desktoptest::XWindows windows;
    XWarpPointer(windows.Get(), None, DefaultRootWindow(windows.Get()), 0, 0, 0, 0, 77, 88);
    XSync(windows.Get(), False);
    tagPOINT point{};
    EXPECT_TRUE(GetCursorPos(&point));
    EXPECT_EQ(point.x, 77);
    EXPECT_EQ(point.y, 88);
    EXPECT_EQ(GetDoubleClickTime(), static_cast<UINT>(QApplication::doubleClickInterval()));
    EXPECT_EQ(Beep(440, 100), 0);
    EXPECT_EQ(MessageBeep(0), 0);
}

}  // namespace

#include "XlibMacrosOff.h"
