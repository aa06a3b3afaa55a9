// The workbench against the real service with boards on controller simulators: the records of
// two boards in board order as the service describes them, a board the user disables leaving
// with one list signal, a third board rebuilding the list once, a stopped service emptying it at
// the next watch tick, and a restarted one read again from the start.

#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTest>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Artwork.h"
#include "BoardOneServiceTest.h"
#include "CZBDiagActions.h"
#include "CZBDiagBoardProperty.h"
#include "CZBDiagWorkbench.h"
#include "CZBSDK2Advanced.h"
#include "CZBSDK2BoardSettings.h"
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

namespace workbench_service_test {

constexpr int kNamespaceMs = 180000;
constexpr int kWaitMs = 30000;
constexpr int kServiceTraceFlags = 0x5;

bool Within(const std::function<bool()>& condition)
{
    return zbtest::EventuallyHandlingEvents(condition, kWaitMs);
}

std::vector<int> Numbers(const QList<CZBDiagBoardProperty*>& records)
{
    std::vector<int> numbers;
    for (const CZBDiagBoardProperty* record : records)
        numbers.push_back(record->boardNumber());
    return numbers;
}

// Boards 1 (a standard board) and 2 (a model-157 display) on simulators of their own, open, and
// a workbench on a main window of the service's X server.
class WorkbenchServiceTest : public zbtest::BoardOneServiceTest {
protected:
    void StartWithTwo()
    {
        ASSERT_NO_FATAL_FAILURE(Prepare());
        m_simulator = std::make_unique<zbtest::CControllerSimulator>(zbtest::QuickStandardProtocol2Profile(0x01),
                                                                     std::getenv("TMPDIR"));
        m_second = std::make_unique<zbtest::CControllerSimulator>(zbtest::QuickNewerPenTrayProfile(),
                                                                  Folder("second"));
        shelltest::EnterSimulatorBoard(m_simulator->LinkPath(), true, kServiceTraceFlags);
        shelltest::EnterSimulatorBoard(m_second->LinkPath(), true, kServiceTraceFlags, 2);
        shelltest::WriteServiceString("Board1", "FriendlyPortName", "SIMULATOR A");
        shelltest::WriteServiceString("Board2", "FriendlyPortName", "SIMULATOR B");
        for (const char* board : {"Board1", "Board2"})
            shelltest::WriteServiceInt(board, "IsProjected", 0);
        ASSERT_NO_FATAL_FAILURE(StartService());
        ASSERT_TRUE(zbtest::Eventually(
            [&] { return zbtest::Count(Log(), "from BOARD_ANALYZING_DATA to BOARD_OPEN") == 2; }, kWaitMs))
            << Log();

        m_application = DiagApplication(m_x->Display());
        m_window = std::make_unique<QMainWindow>();
        m_workbench = std::make_unique<CZBDiagWorkbench>(m_window.get());
        m_window->setCentralWidget(m_workbench->centralWidget());
        m_window->resize(800, 600);
        m_window->show();
    }
    void StartService()
    {
        m_service = Start();
        ASSERT_NO_FATAL_FAILURE(WaitUntilUp(*m_service, ++m_starts));
        ASSERT_NE(zbtest::DiscoverServicePort(kWaitMs), 0) << Log();
    }
    static std::string Folder(const char* name)
    {
        const std::string folder = std::string(std::getenv("TMPDIR")) + "/" + name;
        mkdir(folder.c_str(), 0700);
        return folder;
    }
    QList<CZBDiagBoardProperty*> Records() const { return m_workbench->getConnectedBoardPropertyList(); }
    bool Holds(const std::vector<int>& boards) const { return Numbers(Records()) == boards; }

    void TearDown() override
    {
        m_workbench.reset();
        m_window.reset();
        m_application.reset();
        StopBoardOne();
        m_second.reset();
        m_third.reset();
    }

    std::unique_ptr<zbtest::CControllerSimulator> m_second;
    std::unique_ptr<zbtest::CControllerSimulator> m_third;
    std::unique_ptr<QtTestApplication> m_application;
    std::unique_ptr<QMainWindow> m_window;
    std::unique_ptr<CZBDiagWorkbench> m_workbench;
    size_t m_starts = 0;
};

TEST_F(WorkbenchServiceTest, TheServicesBoardsComeDisabledOnesGoAThirdRebuildsAndALostServiceEmpties)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartWithTwo());

    // Two records in board order, each as the service describes its board.
    ASSERT_TRUE(Within([&] { return Holds({1, 2}); })) << Log();
    ASSERT_TRUE(Within([&] {
        return Records()[0]->boardStatus() == ZB_BOARD_OPEN && Records()[1]->boardStatus() == ZB_BOARD_OPEN;
    }));
    const QList<CZBDiagBoardProperty*> two = Records();
    EXPECT_EQ(two[1]->getBoardQCModel(), 157);
    EXPECT_NE(two[0]->getBoardQCModel(), 157);
    EXPECT_NE(two[0]->getBoardQCModel(), 0);
    EXPECT_EQ(two[0]->getBoardPortName(), "SIMULATOR A");
    EXPECT_EQ(two[1]->getBoardPortName(), "SIMULATOR B");
    for (const CZBDiagBoardProperty* record : two) {
        EXPECT_FALSE(record->boardIsUsb()) << "serial lines";
        EXPECT_TRUE(record->boardIsWorking());
    }
    EXPECT_TRUE(m_workbench->isServiceConnected());
    EXPECT_EQ(m_workbench->traceFlag(), unsigned(kServiceTraceFlags | 1));
    EXPECT_EQ(m_workbench->boardCount(), 2);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    SaveWidgetScreenshot(*m_window, "workbench-two-boards");

    // The user disables board 2: it leaves the list with one signal.
    QSignalSpy list(m_workbench.get(), &CZBDiagWorkbench::boardListChanged);
    ASSERT_EQ(m_workbench->ZBSDK2BoardSettings()->ZBSDKSetBoardStatus(2, ZB_BOARD_DISABLED), 0);
    ASSERT_TRUE(Within([&] { return Holds({1}); })) << Log();
    zbtest::EventuallyHandlingEvents([] { return false; }, 500);
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(m_workbench->presentBoardCount(), 1);

    // A third board: the count changes and the list is rebuilt, once.
    std::vector<int> countsAtListChanges;
    QObject::connect(m_workbench.get(), &CZBDiagWorkbench::boardListChanged,
                     [&] { countsAtListChanges.push_back(m_workbench->boardCount()); });
    m_third = std::make_unique<zbtest::CControllerSimulator>(zbtest::QuickStandardProtocol2Profile(0x01),
                                                             Folder("third"));
    ASSERT_GT(m_workbench->ZBSDK2BoardSettings()->ZBSDKAddBoardOnComPortW(
                  QString::fromStdString(m_third->LinkPath()).toStdWString().c_str()),
              0);
    ASSERT_TRUE(Within([&] { return m_workbench->boardCount() == 3; })) << Log();
    zbtest::EventuallyHandlingEvents([] { return false; }, 500);
    ASSERT_FALSE(countsAtListChanges.empty());
    EXPECT_EQ(countsAtListChanges.front(), 3);
    EXPECT_EQ(std::count(countsAtListChanges.begin(), countsAtListChanges.end(), 2), 0);
    EXPECT_EQ(Numbers(Records()).front(), 1) << "ascending after the rebuild";

    // The service stops: the next watch tick empties the list.
    m_service.reset();
    ASSERT_TRUE(zbtest::Eventually([&] { return !m_workbench->isServiceRunning(); }, kWaitMs));
    ASSERT_TRUE(m_workbench->isServiceConnected()) << "nothing noticed before the tick";
    const int before = list.count();
    m_workbench->checkZBService();
    EXPECT_TRUE(Records().isEmpty());
    EXPECT_EQ(list.count(), before + 1);
    EXPECT_FALSE(m_workbench->isServiceConnected());
    EXPECT_TRUE(m_workbench->diagActions()->startAction()->isEnabled());
    EXPECT_FALSE(m_workbench->diagActions()->stopAction()->isEnabled());
    m_workbench->checkZBService();
    EXPECT_EQ(list.count(), before + 1) << "one tick tells it once";

    // Restarted: connected again, the flags read again, the boards back.
    // Not connected: the stored mask loses its processed-data bit.
    m_workbench->setProcessedData();
    m_workbench->clearProcessedData();
    ASSERT_EQ(m_workbench->traceFlag(), unsigned((kServiceTraceFlags | 1) & ~0x4));
    ASSERT_NO_FATAL_FAILURE(StartService());
    ASSERT_TRUE(Within([&] { return m_workbench->isServiceConnected() && !Records().isEmpty(); })) << Log();
    EXPECT_EQ(m_workbench->traceFlag(), unsigned(kServiceTraceFlags | 1));
    EXPECT_EQ(Numbers(Records()).front(), 1);
    EXPECT_FALSE(m_workbench->diagActions()->startAction()->isEnabled());
    EXPECT_TRUE(m_workbench->diagActions()->stopAction()->isEnabled());
}

}  // namespace workbench_service_test
