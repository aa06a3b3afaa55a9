// The add-board dialog as the user meets it: the serial ports of a device tree standing in for
// /dev, listed once each in plain string order on every opening; no port disables Select; the
// chosen port goes to the service as it is; and, with the real service, typing the simulator's
// line and Select adds a board the service opens, the workbench lists and the board table shows.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BoardOneServiceTest.h"
#include "BoardTableTestSupport.h"
#include "CComPortDlg.h"
#include "CMessageBuffer.h"
#include "CStringRequestMessage.h"
#include "CZBDiagBoardProperty.h"
#include "CZBDiagWorkbench.h"
#include "CZBSettingWidget.h"
#include "ControllerProfiles.h"
#include "ControllerSimulator.h"
#include "DeviceTree.h"
#include "DiagWidgetTest.h"
#include "NetNamespace.h"
#include "QtEventually.h"
#include "RecordingSdkServer.h"
#include "SimulatedDiagBoard.h"
#include "TestOutput.h"
#include "ServiceProcess.h"
#include "ZBSDKMessageIds.h"

namespace com_port_dialog_test {

constexpr int kWaitMs = 20000;

QStringList Items(const QComboBox& box)
{
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items.append(box.itemText(i));
    return items;
}

// The paths of the add-board requests sent so far.
std::vector<std::wstring> AddedPorts(RecordingSdkServer& server)
{
    std::vector<std::wstring> ports;
    for (const std::string& bytes : server.RawRequests()) {
        if (RequestIdOf(bytes) != ZBSDKMsg::ADD_BOARD_ON_COM_PORT)
            continue;
        char* copy = new char[bytes.size()];
        std::memcpy(copy, bytes.data(), bytes.size());
        CSmartPointer<MessageBufferIntf> buffer;
        CMessageBuffer::Create(&buffer, bytes.size(), copy);
        CSmartPointer<CStringRequestMessage> request(
            new CStringRequestMessage(ZBSDKMsg::ADD_BOARD_ON_COM_PORT, ZBSDKMsg::ADD_BOARD_ON_COM_PORT + 1));
        if (request->Deserialize(buffer) && request->GetStringW())
            ports.emplace_back(request->GetStringW());
        else
            ports.emplace_back(L"?");
    }
    return ports;
}

// Whether the dialog closed and was deleted; outside a running event loop its deferred deletion
// is carried out here.
bool GoneWithin(const QPointer<CComPortDlg>& dialog)
{
    return zbtest::EventuallyHandlingEvents(
        [&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return dialog.isNull();
        },
        kWaitMs);
}

// A device tree of serial nodes and a workbench on a stand-in service that answers the add-board
// request with board 1.
class ComPortDialogTest : public DiagWidgetTest {
protected:
    void TearDown() override
    {
        if (m_dialog)
            delete m_dialog.data();
        m_workbench.reset();
        m_window.reset();
        m_server.reset();
    }

    void Build(const std::vector<const char*>& nodes)
    {
        m_nodes = nodes;
        m_server = std::make_unique<RecordingSdkServer>();
        m_server->SetBoardList({});
        m_server->SetReply(ZBSDKMsg::GET_TRACE_FLAGS, IntReply(ZBSDKMsg::GET_TRACE_FLAGS, [] { return 0; }));
        m_server->SetReply(ZBSDKMsg::ADD_BOARD_ON_COM_PORT,
                           IntReply(ZBSDKMsg::ADD_BOARD_ON_COM_PORT, [] { return 1; }));
        m_server->Start();
        m_window = std::make_unique<QMainWindow>();
        m_workbench = std::make_unique<CZBDiagWorkbench>(m_window.get());
        ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return m_workbench->isServiceConnected(); }, kWaitMs));
    }

    // A new dialog, shown as the board table shows it, listing the nodes of a device tree.
    CComPortDlg& Open()
    {
        {
            // The tree stands in for the system's device roots, also the service connection's,
            // so only while the dialog lists the ports.
            zbtest::CDeviceTree tree;
            tree.AddFolder("/dev");
            for (const char* node : m_nodes)
                tree.AddFile(std::string("/dev/") + node);
            m_dialog = new CComPortDlg(m_workbench.get(), nullptr);
        }
        m_dialog->setModal(true);
        m_dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_dialog.data()));
        return *m_dialog;
    }
    // Whether the dialog closed and went.
    bool Gone() { return GoneWithin(m_dialog); }

    std::vector<const char*> m_nodes;
    std::unique_ptr<RecordingSdkServer> m_server;
    std::unique_ptr<QMainWindow> m_window;
    std::unique_ptr<CZBDiagWorkbench> m_workbench;
    QPointer<CComPortDlg> m_dialog;
};

TEST_F(ComPortDialogTest, NumberedSerialNodesAreListedOnceEachInStringOrderOnEveryOpening)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Build({"ttyS2", "ttyS0", "ttyS10", "ttyS01", "ttyUSB0", "ttyS1"}));
    const QStringList listed = {"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS10", "/dev/ttyS2"};
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        CComPortDlg& dialog = Open();
        EXPECT_EQ(Items(*dialog.portComboBox()), listed);
        EXPECT_EQ(CComPortDlg::m_serialPortsList, listed) << "the class-wide list is the sorted one";
        EXPECT_TRUE(dialog.portComboBox()->isEditable());
        EXPECT_TRUE(dialog.selectButton()->isEnabled());
        EXPECT_TRUE(dialog.selectButton()->isDefault());
        EXPECT_EQ(dialog.selectButton()->text(), "Select");
        EXPECT_EQ(dialog.windowTitle(), "Select COM Port");
        EXPECT_EQ(dialog.parentWidget(), nullptr);
        EXPECT_EQ(dialog.size(), dialog.minimumSize()) << "fixed to its size hint";
        EXPECT_EQ(dialog.size(), dialog.maximumSize());
        const QList<QGroupBox*> groups = dialog.findChildren<QGroupBox*>();
        ASSERT_EQ(groups.size(), 1);
        EXPECT_EQ(groups.front()->title(), "Manual");
        const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
        ASSERT_EQ(labels.size(), 1);
        EXPECT_EQ(labels.front()->text(), "Select the serial communication port from the list or enter the name if "
                                          "it does not appear in the list.");
        EXPECT_TRUE(labels.front()->wordWrap());
        EXPECT_LE(labels.front()->width(), 300);
        if (opening == 1)
            SaveScreenshot(dialog, "add-board-dialog");
        // Cancel closes it and it goes.
        QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
        ASSERT_TRUE(Gone());
    }
    EXPECT_TRUE(AddedPorts(*m_server).empty());
}

TEST_F(ComPortDialogTest, WithoutSerialNodesSelectIsDisabledAndOnlyCancelEndsIt)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Build({"ttyUSB0", "ttyS01"}));
    CComPortDlg& dialog = Open();
    EXPECT_EQ(dialog.portComboBox()->count(), 0);
    EXPECT_TRUE(CComPortDlg::m_serialPortsList.isEmpty());
    EXPECT_FALSE(dialog.selectButton()->isEnabled());
    SaveScreenshot(dialog, "add-board-dialog-no-ports");
    QTest::mouseClick(dialog.selectButton(), Qt::LeftButton);
    zbtest::EventuallyHandlingEvents([] { return false; }, 200);
    EXPECT_FALSE(m_dialog.isNull()) << "a disabled Select does nothing";
    // An empty current item: Select only closes.
    dialog.addOneComPort();
    ASSERT_TRUE(Gone());
    zbtest::EventuallyHandlingEvents([] { return false; }, 200);
    EXPECT_TRUE(AddedPorts(*m_server).empty());
}

TEST_F(ComPortDialogTest, TheChosenPortGoesToTheServiceExactlyAndTheDialogCloses)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Build({"ttyS0", "ttyS1", "ttyS10"}));
    CComPortDlg& dialog = Open();
    dialog.portComboBox()->setCurrentIndex(dialog.portComboBox()->findText("/dev/ttyS1"));
    // Text still being edited is not the current item.
    dialog.portComboBox()->lineEdit()->setText("/dev/ttyS1-edited");
    QTest::mouseClick(dialog.selectButton(), Qt::LeftButton);
    ASSERT_TRUE(Gone());
    ASSERT_TRUE(zbtest::Eventually([&] { return !AddedPorts(*m_server).empty(); }, kWaitMs));
    EXPECT_EQ(AddedPorts(*m_server), std::vector<std::wstring>{L"/dev/ttyS1"});
}

// The real service without boards and the simulator of a line it has not been told of.
class ComPortDialogServiceTest : public SimulatedDiagBoardTest {
protected:
    void TearDown() override
    {
        if (m_dialog)
            delete m_dialog.data();
        SimulatedDiagBoardTest::TearDown();
    }

    QPointer<CComPortDlg> m_dialog;
};

TEST_F(ComPortDialogServiceTest, TypingTheSimulatorsLineAndSelectAddsABoardTheServiceOpens)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(120000);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    m_simulator = std::make_unique<zbtest::CControllerSimulator>(zbtest::QuickStandardProtocol2Profile(0x01),
                                                                 std::getenv("TMPDIR"));
    m_service = Start();
    ASSERT_NO_FATAL_FAILURE(WaitUntilUp(*m_service));
    ASSERT_NE(zbtest::DiscoverServicePort(kWaitMs), 0) << Log();

    OpenWorkbenchWindow();
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return m_workbench->isServiceConnected(); }, kWaitMs));
    ASSERT_EQ(m_workbench->presentBoardCount(), 0);

    {
        zbtest::CDeviceTree tree;
        tree.AddFile("/dev/ttyS0");
        m_dialog = new CComPortDlg(m_workbench.get(), nullptr);
    }
    m_dialog->setModal(true);
    m_dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dialog.data()));
    QLineEdit* field = m_dialog->portComboBox()->lineEdit();
    field->selectAll();
    const QString line = QString::fromStdString(m_simulator->LinkPath());
    QTest::keyClicks(field, line);
    // The combo box takes the typed name as its item on Return (which also presses the default
    // Select); Select is pressed when the dialog is still there.
    QTest::keyClick(field, Qt::Key_Return);
    if (m_dialog && m_dialog->isVisible())
        QTest::mouseClick(m_dialog->selectButton(), Qt::LeftButton);
    ASSERT_TRUE(GoneWithin(m_dialog));

    ASSERT_TRUE(zbtest::EventuallyHandlingEvents(
        [&] {
            const QList<CZBDiagBoardProperty*> boards = m_workbench->getConnectedBoardPropertyList();
            return boards.size() == 1 && boards.front()->boardStatus() == ZB_BOARD_OPEN;
        },
        30000))
        << Log();
    EXPECT_TRUE(LoggedWithin("to BOARD_OPEN", kWaitMs)) << Log();
    const CZBDiagBoardProperty& added = *m_workbench->getConnectedBoardPropertyList().front();
    EXPECT_FALSE(added.boardIsUsb());

    // The board table shows it as its one row, chosen: its line, on a serial port, working.
    namespace table = board_table_test;
    QWidget& strip = *m_workbench->settingWidget();
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents(
        [&] { return table::Rows(strip) == 1 && table::Sentence(strip) == table::kWorking; }, kWaitMs))
        << table::Rows(strip) << " rows, " << table::Sentence(strip) << "\n"
        << Log();
    EXPECT_FALSE(table::CellText(strip, 0, 1).isEmpty());
    EXPECT_EQ(table::CellText(strip, 0, 1), added.getBoardPortName());
    EXPECT_TRUE(table::CellShows(strip, 0, 0, ":/imgs/SerialPort.png"));
    EXPECT_TRUE(table::Table(strip)->selectionModel()->isRowSelected(0, QModelIndex()));
    EXPECT_EQ(m_workbench->getActiveBoardNumber(), added.boardNumber());
    EXPECT_TRUE(table::Connect(strip)->isEnabled());
    EXPECT_TRUE(table::Disconnect(strip)->isEnabled()) << "a board on a serial line can be taken away";
    SaveScreenshot(*m_window, "add-board-service-board");
}

}  // namespace com_port_dialog_test
