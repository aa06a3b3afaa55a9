// A walk through the diagnostics program's windows as a user meets them, against the real service
// with a board on the controller simulator: the main window with the board listed and the
// service's log shown, the add-board dialog, every picture drawn and no text cut off, and again once the service has
// stopped; one screenshot per window in the case's output folder.

#include <QAction>
#include <QPointer>
#include <QTest>
#include <QTextEdit>

#include "AskedPictureChecks.h"
#include "BoardOneServiceTest.h"
#include "CComPortDlg.h"
#include "CZBDiagBoardProperty.h"
#include "CZBDiagWorkbench.h"
#include "ControllerProfiles.h"
#include "DeviceTree.h"
#include "MainWindowTestSupport.h"
#include "NetNamespace.h"
#include "WidgetChecks.h"

namespace diagwalkthrough {

using diagmainwindowtest::kNamespaceMs;
using diagmainwindowtest::kWaitMs;

class DiagnosticsWalkThrough : public zbtest::BoardOneServiceTest {
protected:
    void OpenWindow()
    {
        setenv("DISPLAY", m_x->Display().c_str(), 1);
        setenv("QT_XCB_GL_INTEGRATION", "none", 1);
        m_application = std::make_unique<QtTestApplication>("xcb", "zbdiagprogram_tests");
        artwork::InitArtwork();
        InitDiagnosticsPictures();
        m_window = std::make_unique<CZBDiagnosticsQt>();
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    }
    // The window's pictures and texts as a user sees them, and its screenshot.
    void CheckAndSave(QWidget& window, const std::string& name)
    {
        EXPECT_TRUE(zbtest::CutOffTexts(window).isEmpty()) << name << ":\n"
                                                           << zbtest::CutOffTexts(window).join('\n').toStdString();
        EXPECT_TRUE(zbtest::UndrawnAskedPictures().isEmpty())
            << name << ":\n" << zbtest::UndrawnAskedPictures().join('\n').toStdString();
        EXPECT_TRUE(window.grab().save(QString::fromStdString(zbtest::TestOutputFolder() + "/" + name + ".png")));
    }
    void TearDown() override
    {
        m_window.reset();
        m_application.reset();
        StopBoardOne();
    }

    CZBDiagTiming::TestTiming m_timing;
    std::unique_ptr<QtTestApplication> m_application;
    std::unique_ptr<CZBDiagnosticsQt> m_window;
};

TEST_F(DiagnosticsWalkThrough, TheMainWindowWithASimulatedBoard)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartBoardOne(zbtest::QuickStandardProtocol2Profile(0x01)));
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    CZBDiagWorkbench* workbench = m_window->workbench();
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents(
        [&] {
            const QList<CZBDiagBoardProperty*> boards = workbench->getConnectedBoardPropertyList();
            return boards.size() == 1 && boards.front()->boardStatus() == ZB_BOARD_OPEN;
        },
        kWaitMs))
        << Log();
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents(
        [&] { return workbench->logEditor()->toPlainText().contains(QStringLiteral("BOARD_OPEN")); }, kWaitMs))
        << "the service's log is shown";
    CheckAndSave(*m_window, "main-window-with-board");

    // The add-board dialog lists the serial lines, here those of a device tree that stands in for
    // the machine's while it lists them; Escape closes it.
    QPointer<CComPortDlg> addBoard;
    {
        zbtest::CDeviceTree tree;
        for (const char* node : {"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyUSB0"})
            tree.AddFile(node);
        addBoard = new CComPortDlg(workbench, workbench->settingWidget());
    }
    addBoard->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(addBoard.data()));
    EXPECT_EQ(addBoard->windowTitle(), QStringLiteral("Select COM Port"));
    CheckAndSave(*addBoard, "add-board-dialog");
    QTest::keyClick(addBoard.data(), Qt::Key_Escape);
    // Outside a running event loop its deferred deletion is carried out here.
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents(
        [&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return addBoard.isNull();
        },
        kWaitMs));

    // The service stops: the window's next ticks let the workbench notice and empty the list.
    m_service.reset();
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents(
        [&] { return !workbench->isServiceConnected() && workbench->getConnectedBoardPropertyList().isEmpty(); },
        kWaitMs));
    CheckAndSave(*m_window, "main-window-service-stopped");
}

}  // namespace diagwalkthrough
