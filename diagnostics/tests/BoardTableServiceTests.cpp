// The board table against the real service: what a stopped service and one without boards leave
// the user, a board added through "Connect...", and a board on a simulated serial line as the
// user switches its mode, orients it and disconnects it.

#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>

#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "BoardOneServiceTest.h"
#include "BoardTableTestSupport.h"
#include "CComPortDlg.h"
#include "CZBDiagWorkbench.h"
#include "CZBSDK2.h"
#include "CZBSDK2Advanced.h"
#include "ControllerProfiles.h"
#include "ControllerSimulator.h"
#include "DeviceTree.h"
#include "DiagWidgetTest.h"
#include "DiagnosticsPictures.h"
#include "NetNamespace.h"
#include "QtEventually.h"
#include "QtTestApplication.h"
#include "ServiceProcess.h"
#include "ShellTestSupport.h"
#include "TestSandbox.h"
#include "TestOutput.h"

namespace board_table_service_test {

using namespace board_table_test;

constexpr int kNamespaceMs = 180000;
constexpr int kWaitMs = 30000;

bool Within(const std::function<bool()>& condition)
{
    return zbtest::EventuallyHandlingEvents(condition, kWaitMs);
}

// Whether a client that connects now finds board 1 projected; nullopt while it finds no board.
std::optional<bool> FreshClientFindsProjected()
{
    CZBSDK2 fresh(true);
    if (fresh.ZBSDKGetBoardCount() < 1)
        return std::nullopt;
    return fresh.ZBSDKIsBoardProjected(1);
}

// The diagnostics workbench on a main window of the service's X server, with the service's
// drivers folder as the launcher's and the orientation program a stub there.
class BoardTableServiceTest : public zbtest::BoardOneServiceTest {
protected:
    void OpenWindow()
    {
        setenv("DISPLAY", m_x->Display().c_str(), 1);
        setenv("QT_XCB_GL_INTEGRATION", "none", 1);
        m_application = std::make_unique<QtTestApplication>("xcb", "zbdiagnostics_tests");
        artwork::InitArtwork();
        InitDiagnosticsPictures();
        m_orient = std::make_unique<OrientStub>(zbtest::SandboxPath("drivers") + "/bin");
        m_window = std::make_unique<QMainWindow>();
        m_workbench = std::make_unique<CZBDiagWorkbench>(m_window.get());
        ASSERT_TRUE(ShowWorkbench(*m_window, *m_workbench, QSize(980, 600)));
    }
    void StartService()
    {
        m_service = Start();
        ASSERT_NO_FATAL_FAILURE(WaitUntilUp(*m_service));
        ASSERT_NE(zbtest::DiscoverServicePort(kWaitMs), 0) << Log();
    }
    QWidget& Strip() { return *m_workbench->settingWidget(); }

    void TearDown() override
    {
        m_workbench.reset();
        m_window.reset();
        m_application.reset();
        StopBoardOne();
    }

    std::unique_ptr<QtTestApplication> m_application;
    std::unique_ptr<OrientStub> m_orient;
    std::unique_ptr<QMainWindow> m_window;
    std::unique_ptr<CZBDiagWorkbench> m_workbench;
};

TEST_F(BoardTableServiceTest, AStoppedServiceOffersNothingAndOneWithoutBoardsOnlyConnectWhichAddsABoard)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    shelltest::WriteServiceString("Machine", "VersionNumber", shelltest::ProgramVersion());
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    const Controls nothing{false, false, false, false, false};

    // Not started yet.
    EXPECT_EQ(Sentence(Strip()), kServiceNotRunning);
    EXPECT_EQ(Enabled(Strip()), nothing);
    for (int row = 0; row < Rows(Strip()); ++row)
        EXPECT_TRUE(RowIsBlank(Strip(), row)) << row;

    ASSERT_NO_FATAL_FAILURE(StartService());
    ASSERT_TRUE(Within([&] { return m_workbench->isServiceConnected(); })) << Log();
    EXPECT_EQ(Sentence(Strip()), kNoBoards);
    EXPECT_EQ(Enabled(Strip()), (Controls{true, false, false, false, false}));
    EXPECT_FALSE(Projected(Strip())->isChecked());
    EXPECT_FALSE(NonProjected(Strip())->isChecked());
    EXPECT_EQ(Rows(Strip()), 0);
    m_window->grab().save(QString::fromStdString(zbtest::TestOutputFolder() + "/board-table-no-boards.png"));

    // "Connect...": the user types the simulator's line in the add-board dialog and selects it.
    m_simulator = std::make_unique<zbtest::CControllerSimulator>(zbtest::QuickStandardProtocol2Profile(0x01),
                                                                 std::getenv("TMPDIR"));
    {
        zbtest::CDeviceTree devices;
        devices.AddFile("/dev/ttyS0");
        const bool opened = WhileModal<CComPortDlg>([&] { QTest::mouseClick(Connect(Strip()), Qt::LeftButton); },
                                                    [&](CComPortDlg& dialog) {
                                                        EXPECT_EQ(dialog.windowTitle(), "Select COM Port");
                                                        QLineEdit* field = dialog.portComboBox()->lineEdit();
                                                        field->selectAll();
                                                        QTest::keyClicks(field, m_simulator->LinkPath().c_str());
                                                        // Return lets the combo box take the name and
                                                        // presses the default Select.
                                                        QTest::keyClick(field, Qt::Key_Return);
                                                        if (dialog.isVisible())
                                                            dialog.selectButton()->click();
                                                    });
        ASSERT_TRUE(opened);
    }
    ASSERT_TRUE(Within([&] { return Rows(Strip()) == 1 && Sentence(Strip()) == kWorking; })) << Log();
    EXPECT_TRUE(CellShows(Strip(), 0, 0, ":/imgs/SerialPort.png"));
    EXPECT_TRUE(Disconnect(Strip())->isEnabled());

    // Stopped: the next watch tick tells the table.
    m_service.reset();
    ASSERT_TRUE(zbtest::Eventually([&] { return !m_workbench->isServiceRunning(); }, kWaitMs));
    m_workbench->checkZBService();
    EXPECT_EQ(Sentence(Strip()), kServiceNotRunning);
    EXPECT_EQ(Enabled(Strip()), nothing);
}

TEST_F(BoardTableServiceTest, ASerialBoardIsSwitchedOrientedAndDisconnectedAsTheUserAnswers)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    // Device type 1: a model-143 board, whose mode the user may switch.
    m_simulator = std::make_unique<zbtest::CControllerSimulator>(zbtest::QuickStandardProtocol2Profile(0x01),
                                                                 std::getenv("TMPDIR"));
    shelltest::EnterSimulatorBoard(m_simulator->LinkPath(), true);
    shelltest::WriteServiceString("Board1", "FriendlyPortName", "SIMULATOR A");
    shelltest::WriteServiceInt("Board1", "IsProjected", 1);
    ASSERT_NO_FATAL_FAILURE(StartService());
    ASSERT_TRUE(LoggedWithin("from BOARD_ANALYZING_DATA to BOARD_OPEN", kWaitMs)) << Log();
    ASSERT_NO_FATAL_FAILURE(OpenWindow());

    ASSERT_TRUE(Within([&] { return Rows(Strip()) == 1 && Sentence(Strip()) == kWorking; })) << Log();
    EXPECT_EQ(CellText(Strip(), 0, 1), "SIMULATOR A");
    EXPECT_TRUE(CellShows(Strip(), 0, 0, ":/imgs/SerialPort.png"));
    EXPECT_TRUE(CellShows(Strip(), 0, 2, ":/imgs/Projected.png"));
    EXPECT_EQ(Enabled(Strip()), (Controls{true, true, true, true, true}));
    EXPECT_TRUE(Projected(Strip())->isChecked());
    EXPECT_EQ(m_workbench->getActiveBoardNumber(), 1);
    EXPECT_TRUE(Table(Strip())->selectionModel()->isRowSelected(0, QModelIndex()));
    m_window->grab().save(QString::fromStdString(zbtest::TestOutputFolder() + "/board-table-serial-board.png"));
    Strip().grab().save(QString::fromStdString(zbtest::TestOutputFolder() + "/board-table-strip.png"));

    // Projected: the standard orientation of board 1.
    QTest::mouseClick(Orient(Strip()), Qt::LeftButton);
    EXPECT_EQ(m_orient->Starts(1), std::vector<std::string>{"0 1"});

    // No to the warning: still projected, for the table and for the service.
    const Box no = Answer(QMessageBox::No, [&] { Click(NonProjected(Strip())); });
    ASSERT_TRUE(no.shown);
    EXPECT_EQ(no.title, "ZBDiagnostics");
    EXPECT_EQ(no.icon, QMessageBox::Warning);
    EXPECT_EQ(no.text.toStdString(),
              "Are you sure you want to switch to Non-Projected mode? \n\nIn this mode, you'll lose the ability to "
              "control your computer by touching the interactive whiteboard. If you switch to Non-Projected mode, use "
              "ZENTA Quillon software to capture your notes.");
    EXPECT_EQ(no.buttons, (std::set<QMessageBox::StandardButton>{QMessageBox::No, QMessageBox::Yes}));
    EXPECT_TRUE(Projected(Strip())->isChecked());
    EXPECT_FALSE(NonProjected(Strip())->isChecked());
    EXPECT_EQ(FreshClientFindsProjected(), std::optional<bool>(true));

    // Yes: a client that connects now finds it non-projected, and so does the table.
    const Box yes = Answer(QMessageBox::Yes, [&] { Click(NonProjected(Strip())); });
    ASSERT_TRUE(yes.shown);
    EXPECT_TRUE(zbtest::Eventually([] { return FreshClientFindsProjected() == std::optional<bool>(false); }, kWaitMs));
    ASSERT_TRUE(Within([&] { return CellShows(Strip(), 0, 2, ":/imgs/NonProjected.png"); })) << Log();
    EXPECT_TRUE(NonProjected(Strip())->isChecked());

    // Not projected: the non-projected orientation.
    QTest::mouseClick(Orient(Strip()), Qt::LeftButton);
    EXPECT_EQ(m_orient->Starts(1), std::vector<std::string>{"8 1"});

    // Disconnect: the service disables the board and the table drops it.
    QTest::mouseClick(Disconnect(Strip()), Qt::LeftButton);
    ASSERT_TRUE(Within([&] { return Rows(Strip()) == 0; })) << Log();
    EXPECT_EQ(Sentence(Strip()), kNoBoards);
    EXPECT_EQ(Enabled(Strip()), (Controls{true, false, false, false, false}));
    EXPECT_TRUE(zbtest::Eventually(
        [] {
            CZBSDK2 fresh(true);
            return CZBSDK2Advanced(&fresh).ZBSDKGetBoardStatus(1) == ZB_BOARD_DISABLED;
        },
        kWaitMs));
}

}  // namespace board_table_service_test
