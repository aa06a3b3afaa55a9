// System metrics and monitors of the Qt desktop on X servers of two mirrored screens (one virtual
// desktop) and of two separate screens.

#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>
#include <memory>
#include <vector>

#include "DesktopMetrics.h"
#include "QtTestApplication.h"
#include "XvfbFixture.h"

namespace {

template <bool Xinerama>
class MetricsDesktop : public zbtest::XvfbTest {
public:
    static void SetUpTestSuite()
    {
        zbtest::XvfbTest::SetUpTestSuite(
            zbtest::XvfbScreens{{Xinerama ? "1024x768" : "1280x1024", "1024x768"}, Xinerama});
    }

protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(zbtest::XvfbTest::SetUp());
        setenv("QT_XCB_GL_INTEGRATION", "none", 1);
        m_app = std::make_unique<QtTestApplication>("xcb", "platform_tests");
    }
    void TearDown() override { m_app.reset(); }

    // The monitor handles EnumDisplayMonitors calls back with, and the value each call carried.
    static std::vector<HMONITOR> Enumerated()
    {
        std::vector<HMONITOR> monitors;
        EXPECT_TRUE(EnumDisplayMonitors(nullptr, nullptr, [](HMONITOR monitor, HDC, tagRECT*, LPARAM data) -> BOOL {
            reinterpret_cast<std::vector<HMONITOR>*>(data)->push_back(monitor);
            return TRUE;
        }, reinterpret_cast<LPARAM>(&monitors)));
        return monitors;
    }

    std::unique_ptr<QtTestApplication> m_app;
};

using MirroredDesktop = MetricsDesktop<true>;
using SeparateScreens = MetricsDesktop<false>;

struct ExpectedMonitor {
    HMONITOR handle;
    tagRECT rect;
    DWORD primary;
};

void ExpectMonitorInfo(const ExpectedMonitor& expected)
{
    tagMONITORINFOEX info = {};
    ASSERT_TRUE(GetMonitorInfo(expected.handle, &info));
    EXPECT_EQ(info.rcMonitor.left, expected.rect.left);
    EXPECT_EQ(info.rcMonitor.top, expected.rect.top);
    EXPECT_EQ(info.rcMonitor.right, expected.rect.right);
    EXPECT_EQ(info.rcMonitor.bottom, expected.rect.bottom);
    EXPECT_EQ(info.dwFlags, expected.primary);
    EXPECT_EQ(QString(info.szDevice), QString::number(expected.handle));
}

TEST_F(MirroredDesktop, TheVirtualScreenIsThePrimaryScreensWidget)
{
    const struct {
        int metric;
        int value;
    } metrics[] = {{SM_CXSCREEN, 1024},         {SM_CYSCREEN, 768},          {SM_XVIRTUALSCREEN, 0},
                   {SM_YVIRTUALSCREEN, 0},      {SM_CXVIRTUALSCREEN, 1024},  {SM_CYVIRTUALSCREEN, 768},
                   {SM_CMONITORS, 2}};
    for (const auto& m : metrics)
        EXPECT_EQ(GetSystemMetrics(m.metric), m.value) << m.metric;
    EXPECT_EQ(Enumerated(), (std::vector<HMONITOR>{0, 1}));
    ExpectMonitorInfo({0, {0, 0, 1023, 767}, 1});
    ExpectMonitorInfo({1, {0, 0, 1023, 767}, 0});
    const tagRECT anywhere{0, 0, 10, 10};
    EXPECT_EQ(MonitorFromRect(&anywhere, MONITOR_DEFAULTTONULL), 0);
}

TEST_F(SeparateScreens, NoVirtualScreenAndEachMonitorItsOwn)
{
    const struct {
        int metric;
        int value;
    } metrics[] = {{SM_CXSCREEN, 1280},       {SM_CYSCREEN, 1024},       {SM_XVIRTUALSCREEN, 0},
                   {SM_YVIRTUALSCREEN, 0},    {SM_CXVIRTUALSCREEN, 0},   {SM_CYVIRTUALSCREEN, 0},
                   {SM_CMONITORS, 2}};
    for (const auto& m : metrics)
        EXPECT_EQ(GetSystemMetrics(m.metric), m.value) << m.metric;
    EXPECT_EQ(Enumerated(), (std::vector<HMONITOR>{0, 1}));
    ExpectMonitorInfo({0, {0, 0, 1279, 1023}, 1});
    ExpectMonitorInfo({1, {0, 0, 1023, 767}, 0});
}

}  // namespace
