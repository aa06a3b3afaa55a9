// The installed program as a user meets it, against the real service with a simulated board on
// the service's own X server: the toolbar opens at the left edge, registers its window with the
// service for mouse events, stays quiet and idle, and a screenshot of it is kept for review.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QImage>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "CIPCClient.h"
#include "ControllerProfiles.h"
#include "ControllerSimulator.h"
#include "Eventually.h"
#include "NetNamespace.h"
#include "PictureChecks.h"
#include "ProgramSanitizerOptions.h"
#include "ConfigureMessages.h"
#include "ProgramWindows.h"
#include "RecordingIpcServer.h"
#include "ServiceProcess.h"
#include "ShellTestSupport.h"
#include "TestOutput.h"
#include "WindowMessages.h"

// Last: its macros clash with Qt's headers.
#include <X11/Xlib.h>

namespace toolbar_walk_through {

constexpr int kWaitMs = 30000;
constexpr int kNamespaceMs = 120000;
// The service's trace of SDK requests.
constexpr int kSdkTrace = 0x20 | 0x1;

class ToolbarWalkThrough : public zbtest::ServiceProgramTest {
protected:
    void TearDown() override
    {
        m_toolbar.reset();
        m_service.reset();
        m_simulator.reset();
        if (m_display)
            XCloseDisplay(m_display);
    }

    // Board1 on the controller simulator, open, and the service discoverable.
    void StartServiceWithABoard()
    {
        ASSERT_NO_FATAL_FAILURE(Prepare());
        m_simulator = std::make_unique<zbtest::CControllerSimulator>(zbtest::QuickStandardProtocol2Profile(),
                                                                     std::getenv("TMPDIR"));
        shelltest::EnterSimulatorBoard(m_simulator->LinkPath(), true, kSdkTrace);
        shelltest::WriteServiceInt("Board1", "IsProjected", 0);
        m_service = Start();
        ASSERT_NO_FATAL_FAILURE(WaitUntilUp(*m_service));
        ASSERT_TRUE(LoggedWithin("STATUS CHANGE from BOARD_ANALYZING_DATA to BOARD_OPEN", kWaitMs)) << Log();
        ASSERT_NE(zbtest::DiscoverServicePort(kWaitMs), 0) << Log();
        m_display = XOpenDisplay(m_x->Display().c_str());
        ASSERT_TRUE(m_display);
    }

    std::vector<Window> AwaitToolbar()
    {
        std::vector<Window> windows;
        zbtest::Eventually(
            [&] {
                windows = zbtest::WindowsTitled(m_display, "Hoverdeck");
                return windows.size() >= 2;
            },
            kWaitMs);
        // The toolbar, the wider, first; then its tab.
        std::sort(windows.begin(), windows.end(), [&](Window a, Window b) { return WidthOf(a) > WidthOf(b); });
        return windows;
    }

    int WidthOf(Window window) const
    {
        XWindowAttributes attributes = {};
        return XGetWindowAttributes(m_display, window, &attributes) ? attributes.width : 0;
    }

    // The picture of the window saved under `name` in the case's output folder.
    void SaveScreenshot(Window window, const char* name)
    {
        const QImage picture = zbtest::Grab(m_display, window);
        ASSERT_FALSE(picture.isNull());
        const std::string path = zbtest::TestOutputFolder() + "/" + name;
        EXPECT_TRUE(picture.save(QString::fromStdString(path))) << path;
    }

    // The customisation dialog's windows once there are `count` on view.
    std::vector<Window> DialogsOnView(size_t count) const
    {
        std::vector<Window> dialogs;
        zbtest::Eventually(
            [&] {
                dialogs.clear();
                // A replaced dialog's window may go between the listing and the look.
                zbtest::GoneWindowsTolerated tolerated(m_display);
                for (const Window window : zbtest::WindowsTitled(m_display, "Customize Hoverdeck")) {
                    XWindowAttributes attributes = {};
                    if (XGetWindowAttributes(m_display, window, &attributes) && attributes.map_state == IsViewable)
                        dialogs.push_back(window);
                }
                return dialogs.size() == count;
            },
            kWaitMs);
        return dialogs;
    }

    std::unique_ptr<zbtest::CControllerSimulator> m_simulator;
    std::unique_ptr<zbtest::ServiceProcess> m_service;
    std::unique_ptr<zbtest::ServiceProcess> m_toolbar;
    Display* m_display = nullptr;
};

TEST_F(ToolbarWalkThrough, TheToolbarOpensRegistersWithTheServiceAndEndsOnClose)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartServiceWithABoard());
    toolbar_test::ProgramSanitizerOptions();
    setenv("QT_XCB_GL_INTEGRATION", "none", 1);
    m_toolbar = std::make_unique<zbtest::ServiceProcess>(ZB_TOOLBAR_PROGRAM, std::vector<std::string>{},
                                                         m_x->Display());
    ASSERT_TRUE(m_toolbar->Started());
    const std::vector<Window> windows = AwaitToolbar();
    ASSERT_EQ(windows.size(), 2u) << "the toolbar and its tab\n" << m_toolbar->Output();

    // Mouse events as mouse input, over the toolbar's window and its tab's, on every board.
    EXPECT_TRUE(LoggedWithin(std::string("ZBSDK OnSendMouseEvents, client id"), kWaitMs)) << Log();
    for (const Window window : windows) {
        char request[96];
        std::snprintf(request, sizeof request, "wnd id = 0x%lx, flag = ZB_MEF_ALWAYS (1), pointer id = -1", window);
        EXPECT_TRUE(LoggedWithin(request, kWaitMs)) << "mouse events asked for window " << window << "\n" << Log();
    }

    XWindowAttributes attributes = {};
    ASSERT_TRUE(XGetWindowAttributes(m_display, windows[0], &attributes));
    EXPECT_EQ(attributes.x, 0);
    EXPECT_EQ(attributes.width, 42);
    EXPECT_TRUE(zbtest::Eventually([&] { return zbtest::Grab(m_display, windows[0]).pixel(20, 20) != 0; }, kWaitMs))
        << "painted";
    ASSERT_NO_FATAL_FAILURE(SaveScreenshot(windows[0], "toolbar.png"));
    EXPECT_TRUE(zbtest::Eventually([&] { return !zbtest::OneColour(zbtest::Grab(m_display, windows[1])); }, kWaitMs))
        << "the tab painted";
    ASSERT_NO_FATAL_FAILURE(SaveScreenshot(windows[1], "tab.png"));
    EXPECT_LT(zbtest::CpuMsOver(m_toolbar->Pid(), 1000), 200) << "idle with the service";

    ASSERT_TRUE(CIPCClient::PostMessage(FindWindowClassID(L"ZENTA_FTOOL_6"), WM_CLOSE, nullptr, 0));
    EXPECT_EQ(m_toolbar->Wait(kWaitMs), 0) << m_toolbar->Output();
    const std::string output = m_toolbar->Output();
    EXPECT_EQ(output.find("QWidget"), std::string::npos) << output;
    EXPECT_EQ(output.find("QObject"), std::string::npos) << output;
    EXPECT_EQ(output.find("ERROR"), std::string::npos) << output;
}

TEST_F(ToolbarWalkThrough, LaunchOptionsOpenTheCustomisationDialogAndTheMarkerIsToldOfIt)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartServiceWithABoard());
    RecordingIpcServer marker(L"MarkerUniqueClass");
    toolbar_test::ProgramSanitizerOptions();
    setenv("QT_XCB_GL_INTEGRATION", "none", 1);
    m_toolbar = std::make_unique<zbtest::ServiceProcess>(ZB_TOOLBAR_PROGRAM, std::vector<std::string>{"-launchOptions"},
                                                         m_x->Display());
    ASSERT_TRUE(m_toolbar->Started());
    ASSERT_EQ(AwaitToolbar().size(), 2u) << m_toolbar->Output();
    std::vector<Window> dialogs = DialogsOnView(1);
    ASSERT_EQ(dialogs.size(), 1u) << "the option opens the dialog\n" << m_toolbar->Output();
    XWindowAttributes attributes = {};
    ASSERT_TRUE(XGetWindowAttributes(m_display, dialogs[0], &attributes));
    EXPECT_EQ(attributes.x, 100);
    EXPECT_EQ(attributes.y, 100);
    EXPECT_EQ(toolbar_test::ConfigureMessages(marker, 1, kWaitMs), (std::vector<std::vector<int>>{{1, 0}}));

    // Once the toolbar is the service's client, the message opens a new dialog in place of the
    // first, and the toolbar leaves the boards without a tool.
    ASSERT_TRUE(LoggedWithin(std::string("ZBSDK OnSendMouseEvents, client id"), kWaitMs)) << Log();
    ASSERT_TRUE(CIPCClient::PostMessage(FindWindowClassID(L"ZENTA_FTOOL_6"), RegisterIPCMessage(L"LAUNCH_OPTIONS_DIALOG"),
                                        nullptr, 0));
    EXPECT_EQ(toolbar_test::ConfigureMessages(marker, 2, kWaitMs), (std::vector<std::vector<int>>{{1, 0}, {1, 0}}));
    EXPECT_TRUE(LoggedWithin("XML <no_tool /><meta source=\"Hoverdeck\" />", kWaitMs)) << Log();
    dialogs = DialogsOnView(1);
    ASSERT_EQ(dialogs.size(), 1u) << "one dialog";
    EXPECT_TRUE(zbtest::Eventually([&] { return !zbtest::OneColour(zbtest::Grab(m_display, dialogs[0])); }, kWaitMs))
        << "painted";
    ASSERT_NO_FATAL_FAILURE(SaveScreenshot(dialogs[0], "customization-dialog.png"));

    // Cancelled: the dialog goes and the marker shows its layers again.
    ASSERT_TRUE(CIPCClient::PostMessage(FindWindowClassID(L"ZENTA_FTOOL_6"), RegisterIPCMessage(L"UM_FT_CONFIGURE_CANCEL"),
                                        nullptr, 0));
    EXPECT_EQ(DialogsOnView(0).size(), 0u);
    EXPECT_EQ(toolbar_test::ConfigureMessages(marker, 3, kWaitMs), (std::vector<std::vector<int>>{{1, 0}, {1, 0}, {0, 0}}));
    ASSERT_TRUE(CIPCClient::PostMessage(FindWindowClassID(L"ZENTA_FTOOL_6"), WM_CLOSE, nullptr, 0));
    EXPECT_EQ(m_toolbar->Wait(kWaitMs), 0) << m_toolbar->Output();
    EXPECT_EQ(m_toolbar->Output(), "") << "no Qt warning";
}

}  // namespace toolbar_walk_through
