// System metrics and monitors of the Qt desktop, the private profile helpers and error texts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopWidget>
#include <QScreen>

#include <cerrno>

#include "DesktopSettingsCalls.h"
#include "ServiceSettingsTestSupport.h"

namespace {

class DesktopSettingsCallsTest : public svctest::ServiceSettingsTest {
};

TEST_F(DesktopSettingsCallsTest, MetricsFollowThePrimaryScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), screen.width());
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), screen.height());
    EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 1);
    EXPECT_EQ(GetSystemMetrics(SM_SAMEDISPLAYFORMAT), 1);
    EXPECT_EQ(GetSystemMetrics(SM_CXFULLSCREEN), QGuiApplication::primaryScreen()->availableGeometry().width());
    EXPECT_GT(GetSystemMetrics(SM_CXVSCROLL), 0);
    for (int index : {82, -1, 5, 75})
        EXPECT_EQ(GetSystemMetrics(index), 0) << index;
}

TEST_F(DesktopSettingsCallsTest, MonitorInfoEndsAtTheLastPixel)
{
    tagMONITORINFOEX info = {};
    info.rcWork = tagRECT{7, 7, 7, 7};
    ASSERT_TRUE(GetMonitorInfo(0, &info));
    EXPECT_EQ(info.rcMonitor.right, GetSystemMetrics(SM_CXSCREEN) - 1);
    EXPECT_EQ(info.rcMonitor.bottom, GetSystemMetrics(SM_CYSCREEN) - 1);
    EXPECT_EQ(info.dwFlags, 1u);
    EXPECT_EQ(info.rcWork.left, 7);
    EXPECT_EQ(svctest::Narrow(info.szDevice), "0");

    int screens = 0;
    EXPECT_TRUE(EnumDisplayMonitors(nullptr, nullptr, [](HMONITOR, HDC, tagRECT*, LPARAM data) -> BOOL {
        ++*reinterpret_cast<int*>(data);
        return FALSE;
    }, reinterpret_cast<LPARAM>(&screens)));
    EXPECT_EQ(screens, 1);
    _devicemode mode;
    EXPECT_TRUE(EnumDisplaySettings(nullptr, 0, &mode));
    EXPECT_EQ(mode.dmFields & DM_DISPLAYORIENTATION, DM_DISPLAYORIENTATION);
}

TEST(DesktopWithoutApplicationTest, MetricsAreZero)
{
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 0);
    tagMONITORINFOEX info = {};
    EXPECT_FALSE(GetMonitorInfo(0, &info));
}

TEST(PrivateProfileTest, ReadersGiveTheirDefaults)
{
    EXPECT_EQ(GetPrivateProfileIntUtil(L"PenTray", L"EraserSize", 7, L"/nonexistent.ini"), 7);
    EXPECT_EQ(GetPrivateProfileHexUtil(L"PenTray", L"Colour", 0x10, L"/nonexistent.ini"), 0x10ul);
    EXPECT_EQ(svctest::Narrow(GetPrivateProfileStringUtil(L"S", L"K", L"default", L"/x.ini")), "");
    EXPECT_EQ(WritePrivateProfileIntUtil(L"S", L"K", 3, L"/x.ini"), 0);
    EXPECT_EQ(svctest::Narrow(GetLastErrorStringFromDWORD(ENOENT)), "No such file or directory");
}

}  // namespace
