// A walk through the diagnostics program's windows as a user meets them, against the real service
// with a projected board on the controller simulator: the main window with the board listed and
// the service's log shown, the warning before the board turns non-projected (No keeps it
// projected), Veraze with no orientation program installed (a line on standard error naming it,
// nothing else), the add-board dialog that Connect opens (Escape closes it), and the main window
// once the service has stopped; the main window and the add-board dialog at twice the scale.
// Every picture drawn, no text cut off; one screenshot per window in the case's output folder.

#include <algorithm>

#include <QAction>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTextEdit>

#include "AskedPictureChecks.h"
#include "CComPortDlg.h"
#include "CZBDiagBoardProperty.h"
#include "CZBDiagWorkbench.h"
#include "CZBSettingWidget.h"
#include "ControllerProfiles.h"
#include "ControllerSimulator.h"
#include "DeviceTree.h"
#include "MainWindowTestSupport.h"
#include "NetNamespace.h"

namespace diagwalkthrough {

using diagmainwindowtest::BoxAnswerer;
using diagmainwindowtest::kNamespaceMs;
using diagmainwindowtest::kWaitMs;

bool Within(const std::function<bool()>& condition)
{
    return zbtest::EventuallyHandlingEvents(condition, kWaitMs);
}

// The control of the widget's children that shows `text`.
template <class Control>
Control* Showing(QWidget& root, const char* text)
{
    for (Control* control : root.findChildren<Control*>())
        if (control->text() == QLatin1String(text))
            return control;
    return nullptr;
}

class DiagnosticsWalkThrough : public diagmainwindowtest::DiagServiceWindowTest {
protected:
    // Board 1 on a simulator, projected, open; the display opened first unless it is.
    void StartWithProjectedBoard()
    {
        if (!m_x)
            ASSERT_NO_FATAL_FAILURE(OpenDisplay());
        m_simulator = std::make_unique<zbtest::CControllerSimulator>(zbtest::QuickStandardProtocol2Profile(0x01),
                                                                     std::getenv("TMPDIR"));
        shelltest::EnterSimulatorBoard(m_simulator->LinkPath(), true);
        shelltest::WriteServiceString("Board1", "FriendlyPortName", "SIMULATOR A");
        shelltest::WriteServiceInt("Board1", "IsProjected", 1);
        ASSERT_NO_FATAL_FAILURE(StartService());
        ASSERT_TRUE(LoggedWithin("from BOARD_ANALYZING_DATA to BOARD_OPEN", kWaitMs)) << Log();
    }
    // The window's pictures and texts as a user sees them, and its screenshot.
    void CheckAndSave(QWidget& window, const std::string& name)
    {
        const QStringList cutOff = zbtest::CutOffTexts(window, true);
        EXPECT_TRUE(cutOff.isEmpty()) << name << ":\n" << cutOff.join('\n').toStdString();
        EXPECT_TRUE(zbtest::UndrawnAskedPictures().isEmpty())
            << name << ":\n" << zbtest::UndrawnAskedPictures().join('\n').toStdString();
        EXPECT_TRUE(window.grab().save(QString::fromStdString(zbtest::TestOutputFolder() + "/" + name + ".png")));
    }
    void TearDown() override
    {
        DiagServiceWindowTest::TearDown();
        m_simulator.reset();
    }

    std::unique_ptr<zbtest::CControllerSimulator> m_simulator;
};

TEST_F(DiagnosticsWalkThrough, EveryWindowWithASimulatedBoardAndAfterTheServiceStopped)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartWithProjectedBoard());
    CZBDiagnosticsQt& window = MakeWindow();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    CZBDiagWorkbench* workbench = window.workbench();
    CZBSettingWidget* strip = workbench->settingWidget();
    QTableView* table = strip->findChild<QTableView*>();
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(Within([&] {
        const QList<CZBDiagBoardProperty*> boards = workbench->getConnectedBoardPropertyList();
        return boards.size() == 1 && boards.front()->boardStatus() == ZB_BOARD_OPEN &&
               table->model()->rowCount() == 1;
    })) << Log();
    EXPECT_TRUE(Within([&] { return workbench->logEditor()->toPlainText().contains(QStringLiteral("BOARD_OPEN")); }))
        << "the service's log is shown";
    CheckAndSave(window, "main-window-with-board");

    // The user asks for non-projected use: the warning, and No keeps the board projected.
    QRadioButton* projected = Showing<QRadioButton>(*strip, "Projected (Mouse Mode)");
    QRadioButton* nonProjected = Showing<QRadioButton>(*strip, "Non-Projected (Whiteboard Mode)");
    ASSERT_TRUE(projected && nonProjected);
    ASSERT_TRUE(projected->isChecked());
    {
        BoxAnswerer answerer(QMessageBox::No, "non-projected-warning");
        QTest::mouseClick(nonProjected, Qt::LeftButton);
        ASSERT_EQ(answerer.Boxes().size(), 1u);
        EXPECT_EQ(answerer.Boxes().front().icon, QMessageBox::Warning);
    }
    EXPECT_TRUE(projected->isChecked());

    // No orientation program in the drivers folder: Veraze names it and the path it looked for
    // in one line on standard error; the window stays as it was and goes on answering.
    QPushButton* orient = Showing<QPushButton>(*strip, "Veraze");
    ASSERT_NE(orient, nullptr);
    ASSERT_TRUE(orient->isEnabled());
    const std::string veraze = zbtest::SandboxPath("drivers") + "/bin/Veraze";
    ::testing::internal::CaptureStderr();
    QTest::mouseClick(orient, Qt::LeftButton);
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed.find(std::string(program_invocation_short_name) + ": cannot start the orientation program: " +
                           veraze + " is missing"),
              0u)
        << printed;
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "nothing else appears";
    EXPECT_EQ(table->model()->rowCount(), 1);
    EXPECT_TRUE(orient->isEnabled());
    diagmainwindowtest::AppendToFile(m_logPath, "after the orientation program\r\n");
    EXPECT_TRUE(Within([&] {
        return workbench->logEditor()->toPlainText().contains(QStringLiteral("after the orientation program"));
    }));

    // Connect opens the add-board dialog, listing the serial lines of a device tree that stands
    // in for the machine's while it lists them; Escape closes it.
    QPushButton* connect = Showing<QPushButton>(*strip, "Connect...");
    ASSERT_NE(connect, nullptr);
    QPointer<CComPortDlg> addBoard;
    {
        zbtest::CDeviceTree tree;
        for (const char* node : {"/dev/ttyS0", "/dev/ttyS1"})
            tree.AddFile(node);
        const bool opened = diagmainwindowtest::WhileModal<CComPortDlg>(
            [&] { QTest::mouseClick(connect, Qt::LeftButton); },
            [&](CComPortDlg& dialog) {
                addBoard = &dialog;
                EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select COM Port"));
                EXPECT_EQ(dialog.portComboBox()->count(), 2);
                CheckAndSave(dialog, "add-board-dialog");
                QTest::keyClick(&dialog, Qt::Key_Escape);
            });
        ASSERT_TRUE(opened);
    }
    // Outside a running event loop its deferred deletion is carried out here.
    EXPECT_TRUE(Within([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return addBoard.isNull();
    })) << "Escape closed it";

    // The service stops: the window's next ticks let the workbench notice and empty the list.
    m_service.reset();
    EXPECT_TRUE(Within([&] {
        return !workbench->isServiceConnected() && workbench->getConnectedBoardPropertyList().isEmpty() &&
               table->model()->rowCount() == 0;
    }));
    CheckAndSave(window, "main-window-service-stopped");
}

// At twice the scale, on a screen that stays as wide in the window's own pixels: the main window
// with its board and the add-board dialog keep every text and picture.
class DiagnosticsWalkThroughTwiceTheScale : public DiagnosticsWalkThrough {
protected:
    DiagnosticsWalkThroughTwiceTheScale() { m_xScreens = zbtest::XvfbScreens{{"2560x2048"}, false}; }
};

TEST_F(DiagnosticsWalkThroughTwiceTheScale, TheMainWindowAndTheAddBoardDialogKeepTheirTexts)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    // The test's application only: the service starts with the scale it would have anyway.
    setenv("QT_SCALE_FACTOR", "2", 1);
    ASSERT_NO_FATAL_FAILURE(OpenDisplay());
    unsetenv("QT_SCALE_FACTOR");
    ASSERT_EQ(qApp->devicePixelRatio(), 2.0);
    ASSERT_NO_FATAL_FAILURE(StartWithProjectedBoard());
    CZBDiagnosticsQt& window = MakeWindow();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.size(), QSize(980, 600));
    CZBDiagWorkbench* workbench = window.workbench();
    QTableView* table = workbench->settingWidget()->findChild<QTableView*>();
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(Within([&] { return table->model()->rowCount() == 1; })) << Log();
    CheckAndSave(window, "main-window-twice-the-scale");

    QPushButton* connect = Showing<QPushButton>(*workbench->settingWidget(), "Connect...");
    ASSERT_NE(connect, nullptr);
    const bool opened = diagmainwindowtest::WhileModal<CComPortDlg>(
        [&] { QTest::mouseClick(connect, Qt::LeftButton); },
        [&](CComPortDlg& dialog) {
            CheckAndSave(dialog, "add-board-dialog-twice-the-scale");
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
    EXPECT_TRUE(opened);
}

}  // namespace diagwalkthrough
