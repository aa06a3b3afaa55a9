// The toolbar's undo against the real Marker: with the real service and a projected board on the
// controller simulator, a pen lifted from the tray brings up an ink layer, a stroke inks it, the
// toolbar's undo clears the ink and a second undo brings it back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "CFloatingToolWnd.h"
#include "CZBSDK2.h"
#include "ControllerSimulator.h"
#include "Eventually.h"
#include "FtWndController.h"
#include "NetNamespace.h"
#include "ProgramWindows.h"
#include "QtEventually.h"
#include "QtTestApplication.h"
#include "ServiceProcess.h"
#include "ShellTestSupport.h"
#include "TestSandbox.h"
#include "ToolbarViewClicks.h"
#include "ZmlPanelView.h"

// Last: its macros clash with Qt's headers.
#include <X11/Xlib.h>

namespace toolbar_undo_marker_test {

constexpr int kWaitMs = 60000;
constexpr int kNamespaceMs = 200000;
constexpr uint8_t kPenSlot = 0x02;

// How many pixels of the area differ between the two pictures.
int Differing(const QImage& a, const QImage& b, const QRect& area)
{
    if (a.size() != b.size())
        return -1;
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF))
                ++count;
    return count;
}

class ToolbarUndoWithMarker : public zbtest::ServiceProgramTest {
protected:
    void SetUp() override
    {
        setenv("QT_XCB_GL_INTEGRATION", "none", 1);
        const std::string leaks = zbtest::SandboxPath("marker-lsan.supp");
        std::ofstream(leaks) << "leak:libfontconfig.so\nleak:libdbus-1.so\nleak:QThread::QThread\n";
        setenv("LSAN_OPTIONS", ("print_suppressions=0:suppressions=" + leaks).c_str(), 1);
    }
    void TearDown() override
    {
        m_controller.reset();
        m_application.reset();
        m_marker.reset();
        m_service.reset();
        m_simulator.reset();
        if (m_display)
            XCloseDisplay(m_display);
    }

    // Board1 projected with a pen tray, the service, Marker registered with it, and the toolbar
    // built in this process on the service's X server.
    void StartAll()
    {
        ASSERT_NO_FATAL_FAILURE(Prepare());
        m_simulator = std::make_unique<zbtest::CControllerSimulator>(zbtest::QuickStandardProtocol2Profile(),
                                                                     std::getenv("TMPDIR"));
        shelltest::EnterSimulatorBoard(m_simulator->LinkPath(), true, 0x21);
        shelltest::WriteServiceInt("Board1", "IsProjected", 1);
        shelltest::WriteServiceString("Machine", "VersionNumber", shelltest::ProgramVersion());
        m_service = Start();
        ASSERT_NO_FATAL_FAILURE(WaitUntilUp(*m_service));
        ASSERT_TRUE(LoggedWithin("STATUS CHANGE from BOARD_ANALYZING_DATA to BOARD_OPEN", kWaitMs)) << Log();
        ASSERT_NE(zbtest::DiscoverServicePort(kWaitMs), 0u) << Log();
        m_display = XOpenDisplay(m_x->Display().c_str());
        ASSERT_TRUE(m_display);
        m_marker = std::make_unique<zbtest::ServiceProcess>(ZB_MARKER_PROGRAM, std::vector<std::string>{},
                                                            m_x->Display());
        ASSERT_TRUE(m_marker->Started());
        ASSERT_TRUE(LoggedWithin("flag ZB_TCT_XML (1)", kWaitMs)) << Log() << m_marker->Output();

        ASSERT_NO_FATAL_FAILURE(toolbar_test::ShowToolbarOn(m_x->Display(), m_application, m_controller, kWaitMs));
    }

    // The first layer window registered with the service, once on view.
    Window AwaitLayer()
    {
        const std::regex registered("OnRegisterProjectedWindow\\(WND ID:0x([0-9a-f]+) [^\\n]*XML:1\\)");
        Window window = 0;
        EXPECT_TRUE(zbtest::Eventually(
            [&] {
                const std::string log = Log();
                std::smatch found;
                if (!std::regex_search(log, found, registered))
                    return false;
                window = std::stoul(found[1], nullptr, 16);
                XWindowAttributes attributes;
                zbtest::GoneWindowsTolerated tolerated(m_display);
                return XGetWindowAttributes(m_display, window, &attributes) && attributes.map_state == IsViewable;
            },
            kWaitMs))
            << Log() << m_marker->Output();
        return window;
    }

    // A stroke across the middle of the screen, at raw positions that land there.
    void DrawStroke()
    {
        const Screen* screen = DefaultScreenOfDisplay(m_display);
        const auto raw = [&](int px, int py) {
            std::pair<int, int> at{0, 0};
            while (at.first < 4096 && shelltest::DefaultCorrectionPixel(at.first, 0, screen->width, screen->height).first < px)
                ++at.first;
            while (at.second < 4096 &&
                   shelltest::DefaultCorrectionPixel(0, at.second, screen->width, screen->height).second < py)
                ++at.second;
            return at;
        };
        std::vector<std::pair<int, int>> points;
        for (int i = 0; i <= 20; ++i)
            points.push_back(raw(screen->width / 4 + i * screen->width / 40, screen->height / 2 + i * 2));
        m_simulator->Stroke(0, points);
    }

    // The middle of the screen, where the stroke runs and no toolbar stands.
    QRect Middle() const
    {
        const Screen* screen = DefaultScreenOfDisplay(m_display);
        return QRect(screen->width / 5, screen->height / 3, screen->width * 3 / 5, screen->height / 3);
    }

    // Whether the layer's middle comes to differ from `reference` in more (or, with
    // `differs` false, fewer) than 50 pixels.
    bool LayerBecomes(Window layer, const QImage& reference, bool differs)
    {
        return zbtest::EventuallyHandlingEvents(
            [&] {
                const int count = Differing(reference, zbtest::Grab(m_display, layer), Middle());
                return count >= 0 && (differs ? count > 50 : count < 50);
            },
            kWaitMs);
    }

    std::unique_ptr<zbtest::CControllerSimulator> m_simulator;
    std::unique_ptr<zbtest::ServiceProcess> m_service;
    std::unique_ptr<zbtest::ServiceProcess> m_marker;
    std::unique_ptr<QtTestApplication> m_application;
    std::unique_ptr<FtWndController> m_controller;
    Display* m_display = nullptr;
};

TEST_F(ToolbarUndoWithMarker, UndoClearsTheInkAndASecondBringsItBack)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartAll());
    CZBSDK2 client(false);
    ASSERT_TRUE(zbtest::Eventually([&] { return client.ZBSDKGetBoardCount() >= 1; }, kWaitMs));
    m_simulator->SetTray(kPenSlot);
    const Window layer = AwaitLayer();
    ASSERT_NE(layer, 0u);
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return client.ZBSDKGetToolType(1) != 0; }, kWaitMs));
    const QImage clean = zbtest::Grab(m_display, layer);
    ASSERT_FALSE(clean.isNull());
    DrawStroke();
    ASSERT_TRUE(LayerBecomes(layer, clean, true)) << "inked\n" << m_marker->Output();
    const QImage inked = zbtest::Grab(m_display, layer);

    ASSERT_TRUE(toolbar_test::ClickView(*m_controller->GetFtWndPtr(), L"Button.undo"));
    EXPECT_TRUE(LayerBecomes(layer, clean, false)) << "the ink cleared\n" << m_marker->Output();
    ASSERT_TRUE(toolbar_test::ClickView(*m_controller->GetFtWndPtr(), L"Button.undo"));
    EXPECT_TRUE(LayerBecomes(layer, inked, false)) << "the ink back\n" << m_marker->Output();
    EXPECT_TRUE(zbtest::SaveScreenshot(m_display, layer, "ink-after-two-undos", kWaitMs));
    EXPECT_TRUE(m_marker->Running());
}

}  // namespace toolbar_undo_marker_test
