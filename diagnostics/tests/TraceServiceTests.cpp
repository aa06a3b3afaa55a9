// The contact trace window against the real service with a projected board on the controller
// simulator, on a 1024 x 768 screen: a stroke is drawn while the window captures the board and
// the X pointer stays where it was; M switches to monitoring, where the stroke is drawn and moves
// the pointer too, and back; Escape releases the board, and the pointer follows the board again.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QTest>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CZBDiagTrace.h"
#include "CZBDiagWorkbench.h"
#include "CZBSDK2AllHandlerImp.h"
#include "CZBSDK2Diag.h"
#include "ControllerProfiles.h"
#include "ControllerSimulator.h"
#include "DiagWidgetTest.h"
#include "Eventually.h"
#include "NetNamespace.h"
#include "QtEventually.h"
#include "QtTestApplication.h"
#include "RunProgram.h"
#include "ServiceProcess.h"
#include "ShellTestSupport.h"
#include "TestOutput.h"
// Last: it brings X11's macros.
#include "XPointerObserver.h"

extern char** environ;

namespace trace_service_test {

constexpr int kNamespaceMs = 150000;
constexpr int kWaitMs = 30000;

// Contacts the window has been given by the event sink, by kind.
struct Delivered {
    int ups = 0;      // non-projected lifts (captured contacts)
    int rawUps = 0;   // raw lifts (monitored contacts)
    std::pair<int, int> lastDown{-1, -1};
};

class TraceServiceTest : public zbtest::ServiceProgramTest {
protected:
    TraceServiceTest() { m_xScreens = zbtest::XvfbScreens{{"1024x768"}, false}; }

    // Board 1 projected on the whole screen, open; a workbench connected to the service with the
    // board active; an X observer of the pointer.
    void StartWithProjectedBoard()
    {
        ASSERT_NO_FATAL_FAILURE(Prepare());
        m_simulator = std::make_unique<zbtest::CControllerSimulator>(zbtest::QuickStandardProtocol2Profile(),
                                                                     std::getenv("TMPDIR"));
        shelltest::EnterSimulatorBoard(m_simulator->LinkPath(), true);
        shelltest::WriteServiceInt("Board1", "IsProjected", 1);
        shelltest::WriteServiceInt("Board1", "BDOUBLECLICKASSISTON", 0);
        shelltest::WriteServiceInt("Board1", "BMOUSEASSISTON", 0);
        m_service = Start();
        ASSERT_NO_FATAL_FAILURE(WaitUntilUp(*m_service));
        ASSERT_TRUE(LoggedWithin("STATUS CHANGE from BOARD_ANALYZING_DATA to BOARD_OPEN", kWaitMs)) << Log();
        ASSERT_NE(zbtest::DiscoverServicePort(kWaitMs), 0) << Log();

        setenv("DISPLAY", m_x->Display().c_str(), 1);
        m_application = DiagApplication();
        m_window = std::make_unique<QMainWindow>();
        m_workbench = std::make_unique<CZBDiagWorkbench>(m_window.get());
        ASSERT_TRUE(zbtest::EventuallyHandlingEvents(
            [&] { return m_workbench->isServiceConnected() && m_workbench->boardCount() == 1; }, kWaitMs))
            << Log();
        m_workbench->setActiveBoardNumber(1);
        auto* sink = qobject_cast<CZBSDK2AllHandlerImp*>(m_workbench->ZBSDK2HandlerImp());
        ASSERT_TRUE(sink);
        QObject::connect(sink, &CZBSDK2AllHandlerImp::XYNonProjectedDownReceived,
                         [this](int x, int y, int, int) { m_delivered.lastDown = {x, y}; });
        QObject::connect(sink, &CZBSDK2AllHandlerImp::XYNonProjectedUpReceived, [this] { ++m_delivered.ups; });
        QObject::connect(sink, &CZBSDK2AllHandlerImp::XYUpRawReceived, [this] { ++m_delivered.rawUps; });
        m_observer = std::make_unique<zbtest::XPointerObserver>();
    }

    // The window the workbench opens, on screen and active.
    void OpenTrace()
    {
        m_workbench->launchTrace();
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* trace = qobject_cast<CZBDiagTrace*>(widget))
                m_trace = trace;
        ASSERT_TRUE(m_trace);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_trace));
        m_trace->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_trace));
        ASSERT_TRUE(m_trace->isCapturing());
        Settle();
    }

    // A question answered by the service: what the window asked before has been taken.
    void Settle() { m_workbench->ZBSDK2Diag()->ZBSDKGetTraceFlags(); }

    // A key as the user types it on the X server.
    void Type(const char* key)
    {
        ASSERT_EQ(zbtest::RunProgram({"xdotool", "key", key}, environ, kWaitMs), 0);
    }

    // A stroke on the board: down, a move, a lift.
    void Stroke(std::pair<int, int> from, std::pair<int, int> to)
    {
        m_simulator->Stroke(0, {from, {(from.first + to.first) / 2, (from.second + to.second) / 2}, to});
    }

    bool PointerAt(std::pair<int, int> pixel)
    {
        return zbtest::EventuallyHandlingEvents([&] { return m_observer->Pointer() == pixel; }, kWaitMs);
    }
    std::pair<int, int> Pixel(std::pair<int, int> raw) const
    {
        return shelltest::DefaultCorrectionPixel(raw.first, raw.second, m_observer->Width(), m_observer->Height());
    }

    // Whether the window's picture holds anything but white.
    bool Drawn() const
    {
        const QImage& picture = *m_trace->picture();
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if ((picture.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                    return true;
        return false;
    }

    void TearDown() override
    {
        delete m_trace.data();
        m_observer.reset();
        m_workbench.reset();
        m_window.reset();
        m_application.reset();
        m_service.reset();
        m_simulator.reset();
    }

    std::unique_ptr<zbtest::CControllerSimulator> m_simulator;
    std::unique_ptr<zbtest::ServiceProcess> m_service;
    std::unique_ptr<QtTestApplication> m_application;
    std::unique_ptr<QMainWindow> m_window;
    std::unique_ptr<CZBDiagWorkbench> m_workbench;
    std::unique_ptr<zbtest::XPointerObserver> m_observer;
    QPointer<CZBDiagTrace> m_trace;
    Delivered m_delivered;
};

TEST_F(TraceServiceTest, CapturedStrokesAreDrawnWithoutThePointerMonitoredOnesMoveItEscapeGivesTheBoardBack)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartWithProjectedBoard());
    // The board drives the pointer before the window opens.
    const std::pair<int, int> start{3000, 3000};
    m_simulator->Touch(0, start.first, start.second);
    ASSERT_TRUE(PointerAt(Pixel(start))) << Log();
    ASSERT_NO_FATAL_FAILURE(OpenTrace());

    {
        SCOPED_TRACE("captured");
        Stroke({1000, 1000}, {2000, 1500});
        ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return m_delivered.ups == 1; }, kWaitMs)) << Log();
        EXPECT_TRUE(m_trace->lastPoints().isEmpty());
        EXPECT_TRUE(Drawn());
        // The marker of the down, on its left edge.
        const QRect area = m_trace->fullScaleArea();
        const int edgeX = static_cast<int>((m_delivered.lastDown.first - m_trace->markerHalfWidth() - area.x()) *
                                           m_trace->xScale());
        const int centreY = static_cast<int>((m_delivered.lastDown.second - area.y()) * m_trace->yScale());
        const QRgb edge = m_trace->picture()->pixel(edgeX, centreY);
        EXPECT_GT(qRed(edge) - qGreen(edge), 60) << edgeX << "," << centreY;
        EXPECT_EQ(m_observer->Pointer(), Pixel(start)) << "the pointer stays still";
        m_trace->grab().save(QString::fromStdString(zbtest::TestOutputFolder() + "/trace-service-stroke.png"));
    }
    {
        SCOPED_TRACE("monitored");
        ASSERT_NO_FATAL_FAILURE(Type("m"));
        ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return m_trace->isMonitoring(); }, kWaitMs));
        EXPECT_FALSE(m_trace->isCapturing());
        Settle();
        const std::pair<int, int> end{2500, 2000};
        Stroke({1500, 2500}, end);
        ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return m_delivered.rawUps >= 1; }, kWaitMs)) << Log();
        EXPECT_TRUE(PointerAt(Pixel(end))) << "the desktop has the board as well";
        EXPECT_EQ(m_delivered.ups, 1);
    }
    {
        SCOPED_TRACE("captured again");
        ASSERT_NO_FATAL_FAILURE(Type("m"));
        ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return m_trace->isCapturing(); }, kWaitMs));
        EXPECT_FALSE(m_trace->isMonitoring());
        Settle();
        const std::pair<int, int> before = m_observer->Pointer();
        const int rawUps = m_delivered.rawUps;
        Stroke({3500, 1000}, {3000, 500});
        ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return m_delivered.ups == 2; }, kWaitMs)) << Log();
        EXPECT_EQ(m_observer->Pointer(), before);
        EXPECT_EQ(m_delivered.rawUps, rawUps) << "not monitored any more";
    }
    {
        SCOPED_TRACE("released");
        ASSERT_NO_FATAL_FAILURE(Type("Escape"));
        ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return m_trace.isNull(); }, kWaitMs));
        Settle();
        const std::pair<int, int> end{1200, 3200};
        Stroke({600, 600}, end);
        EXPECT_TRUE(PointerAt(Pixel(end))) << Log();
        EXPECT_EQ(m_delivered.ups, 2) << "no longer captured";
    }
}

}  // namespace trace_service_test

// Xlib's macros end here: a file after this one in a batch includes Qt.
#include "XlibMacrosOff.h"
