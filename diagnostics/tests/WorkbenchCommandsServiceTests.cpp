// The workbench's Messages menu and commands against the real service with boards on controller
// simulators: the trace flags of a service that starts after the program, logging stopped and
// started again as a fresh client reads them; clearing the service's log; the plug-and-play and
// switch-setting requests reaching the board; the main window with two boards.

#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>

#include <cstdlib>
#include <memory>
#include <string>

#include "Artwork.h"
#include "BoardOneServiceTest.h"
#include "CZBDiagActions.h"
#include "CZBDiagWorkbench.h"
#include "CZBSDK2Diag.h"
#include "ControllerProfiles.h"
#include "ControllerSimulator.h"
#include "DiagWidgetTest.h"
#include "DiagnosticsPictures.h"
#include "Eventually.h"
#include "NetNamespace.h"
#include "QtEventually.h"
#include "QtTestApplication.h"
#include "ServiceProcess.h"
#include "ShellTestSupport.h"
#include "TestOutput.h"

namespace workbench_commands_service_test {

constexpr int kNamespaceMs = 180000;
constexpr int kWaitMs = 30000;

bool Within(const std::function<bool()>& condition)
{
    return zbtest::EventuallyHandlingEvents(condition, kWaitMs);
}

// What a client of its own reads of the service's trace flags.
unsigned int FreshClientFlags()
{
    CZBSDK2Diag diag;
    return diag.ZBSDKGetTraceFlags();
}

class WorkbenchCommandsServiceTest : public zbtest::BoardOneServiceTest {
protected:
    // Board 1 (and board 2 when asked) entered with the trace flags, not yet started.
    void EnterBoards(int traceFlags, bool second)
    {
        ASSERT_NO_FATAL_FAILURE(Prepare());
        m_simulator = std::make_unique<zbtest::CControllerSimulator>(zbtest::QuickStandardProtocol2Profile(0x01),
                                                                     std::getenv("TMPDIR"));
        shelltest::EnterSimulatorBoard(m_simulator->LinkPath(), true, traceFlags);
        shelltest::WriteServiceInt("Board1", "IsProjected", 0);
        if (second) {
            const std::string folder = std::string(std::getenv("TMPDIR")) + "/second";
            mkdir(folder.c_str(), 0700);
            m_second = std::make_unique<zbtest::CControllerSimulator>(zbtest::QuickNewerPenTrayProfile(), folder);
            shelltest::EnterSimulatorBoard(m_second->LinkPath(), true, traceFlags, 2);
            shelltest::WriteServiceInt("Board2", "IsProjected", 0);
        }
    }
    void StartService(int boards)
    {
        m_service = Start();
        ASSERT_NO_FATAL_FAILURE(WaitUntilUp(*m_service));
        ASSERT_NE(zbtest::DiscoverServicePort(kWaitMs), 0) << Log();
        ASSERT_TRUE(zbtest::Eventually(
            [&] { return zbtest::Count(Log(), "from BOARD_ANALYZING_DATA to BOARD_OPEN") == size_t(boards); }, kWaitMs))
            << Log();
    }
    // The workbench on a shown main window with its bars, on the service's X server.
    void OpenWorkbench()
    {
        setenv("DISPLAY", m_x->Display().c_str(), 1);
        setenv("QT_XCB_GL_INTEGRATION", "none", 1);
        m_application = std::make_unique<QtTestApplication>("xcb", "zbdiagnostics_tests");
        artwork::InitArtwork();
        InitDiagnosticsPictures();
        m_window = std::make_unique<QMainWindow>();
        m_workbench = std::make_unique<CZBDiagWorkbench>(m_window.get());
        ASSERT_TRUE(ShowWorkbench(*m_window, *m_workbench, QSize(980, 600)));
        m_actions = m_workbench->diagActions();
    }
    void TearDown() override
    {
        m_workbench.reset();
        m_window.reset();
        m_application.reset();
        StopBoardOne();
        m_second.reset();
    }

    std::unique_ptr<zbtest::CControllerSimulator> m_second;
    std::unique_ptr<QtTestApplication> m_application;
    std::unique_ptr<QMainWindow> m_window;
    std::unique_ptr<CZBDiagWorkbench> m_workbench;
    CZBDiagActions* m_actions = nullptr;
};

TEST_F(WorkbenchCommandsServiceTest, ALateServiceGetsItsOwnFlagsWithLoggingOnAndStopLoggingLeavesItAtZero)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(EnterBoards(0x48, false));
    ASSERT_NO_FATAL_FAILURE(OpenWorkbench());

    // Without a service the mask still follows the entries.
    ASSERT_FALSE(m_workbench->isServiceRunning());
    m_actions->verboseAction()->trigger();
    EXPECT_EQ(m_workbench->traceFlag(), 0x2u);
    m_actions->verboseAction()->trigger();
    EXPECT_EQ(m_workbench->traceFlag(), 0x0u);

    // Flags without 0x1 log no start-up lines: the service is up once it can be found.
    m_service = Start();
    ASSERT_NE(zbtest::DiscoverServicePort(kWaitMs), 0) << m_service->Output();
    ASSERT_TRUE(Within([&] { return m_workbench->isServiceConnected(); })) << m_service->Output();
    EXPECT_EQ(m_workbench->traceFlag(), 0x49u);
    EXPECT_TRUE(zbtest::Eventually([] { return FreshClientFlags() == 0x49u; }, kWaitMs)) << FreshClientFlags();
    EXPECT_TRUE(m_actions->rawDataAction()->isChecked());
    EXPECT_TRUE(m_actions->xyDataAction()->isChecked());
    EXPECT_FALSE(m_actions->verboseAction()->isChecked());
    EXPECT_EQ(m_actions->stopLoggingAction()->text(), "Stop Logging");

    m_actions->stopLoggingAction()->trigger();
    EXPECT_TRUE(zbtest::Eventually([] { return FreshClientFlags() == 0u; }, kWaitMs)) << FreshClientFlags();
    EXPECT_EQ(m_workbench->traceFlag(), 0x49u);
    // Verbose while stopped: only the mask.
    m_actions->verboseAction()->trigger();
    EXPECT_EQ(m_workbench->traceFlag(), 0x4Bu);
    EXPECT_EQ(FreshClientFlags(), 0u);

    m_actions->stopLoggingAction()->trigger();
    EXPECT_EQ(m_actions->stopLoggingAction()->text(), "Stop Logging");
    EXPECT_TRUE(zbtest::Eventually([] { return FreshClientFlags() == 0x4Bu; }, kWaitMs)) << FreshClientFlags();
}

TEST_F(WorkbenchCommandsServiceTest, ClearLogEmptiesTheServicesLogAndBoardCommandsReachTheBoard)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(EnterBoards(0x1, true));
    ASSERT_NO_FATAL_FAILURE(StartService(2));
    ASSERT_NO_FATAL_FAILURE(OpenWorkbench());
    ASSERT_TRUE(Within([&] { return m_workbench->isServiceConnected() && m_workbench->presentBoardCount() == 2; }))
        << Log();
    m_workbench->setActiveBoardNumber(1);
    m_workbench->updateMenuBar();
    ASSERT_TRUE(Within([&] { return m_workbench->diagStatusBar()->isVisible(); }));
    m_window->grab().save(QString::fromStdString(zbtest::TestOutputFolder() + "/main-window-two-boards.png"));

    m_workbench->logEditor()->setPlainText(QString::fromStdString(Log()));
    m_actions->clearLogAction()->trigger();
    EXPECT_TRUE(m_workbench->logEditor()->toPlainText().isEmpty());
    EXPECT_TRUE(zbtest::Eventually([&] { return zbtest::Count(Log(), "to BOARD_OPEN") == 0; }, kWaitMs)) << Log();

    m_actions->PnPEnumAction()->trigger();
    EXPECT_TRUE(LoggedWithin("The plug and play enumeration", kWaitMs)) << Log();
    m_actions->switchSettingTestAction()->trigger();
    EXPECT_TRUE(LoggedWithin("The DIP switch report", kWaitMs)) << Log();

    // The advanced settings run modally on the main window.
    bool advanced = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        advanced = dialog->inherits("CAdvancedBoardSettingsDlg") && dialog->parentWidget() == m_window.get();
        dialog->close();
    });
    closer.start(20);
    m_actions->advancedBoardSettingsAction()->trigger();
    EXPECT_TRUE(advanced);
}

}  // namespace workbench_commands_service_test
