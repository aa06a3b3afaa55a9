// The serial port page against the real service: a port the user types and selects (a name that
// is no terminal, then a simulated board's line, found also while a page holds the client's
// events for the GUI thread), the automatic detection over a silent line and a simulated board in
// both orders, and the port check's ways of reading the service's list.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <cstdlib>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "CBoardProperty.h"
#include "CZBSDK2.h"
#include "CZBSDK2Advanced.h"
#include "CZBSDK2BoardSettings.h"
#include "DeviceTree.h"
#include "ConnTestSupport.h"
#include "LinkmedicTestSupport.h"
#include "NewHardwareFound.h"
#include "PtyPair.h"
#include "SelectComPort.h"

namespace connselectportservicetest {


using linkmedictest::Within;

std::string Folder(const std::string& name)
{
    const std::string folder = std::string(std::getenv("TMPDIR")) + "/" + name;
    ::mkdir(folder.c_str(), 0700);
    return folder;
}

// The service with board 1 on a line nobody answers (known to the service from an earlier run, so
// it is read at the rate stored then and settles in BOARD_NO_DATA), the wizard's client connected
// and the helper holding the intro page's snapshot of that list.
class ConnSerialServiceTest : public linkmedictest::LinkmedicServiceTest {
protected:
    void StartWithSilentLine()
    {
        // The machine's own serial ports stay out of the page's list.
        m_devices.AddFolder("/dev");
        ASSERT_NO_FATAL_FAILURE(Prepare());
        shelltest::EnterSimulatorBoard(m_silent.DevicePath(), true, 0x1, 1);
        shelltest::WriteServiceString("Board1", "FriendlyPortName", "SILENT LINE");
        m_service = Start();
        ASSERT_NO_FATAL_FAILURE(WaitUntilUp(*m_service));
        ASSERT_TRUE(LoggedWithin("from BOARD_ANALYZING_DATA to BOARD_NO_DATA", linkmedictest::kWaitMs)) << Log();
        ASSERT_NE(zbtest::DiscoverServicePort(linkmedictest::kWaitMs), 0) << Log();
        setenv("DISPLAY", m_x->Display().c_str(), 1);
        m_application = linkmedictest::WizardApplication();
        MakeWizard();
        ASSERT_TRUE(Connected()) << Log();
        ASSERT_TRUE(Within([&] { return Helper().m_pSDK->ZBSDKGetBoardCount() == 1; })) << Log();
        ASSERT_EQ(Helper().m_pSDKAdvanced->ZBSDKGetBoardStatus(1), ZB_BOARD_NO_DATA);
        EnterPage(4, [](CBoardHelper& helper) {
            helper.m_boardCount = 1;
            helper.m_boardStatusList = {ZB_BOARD_NO_DATA};
            helper.m_presentBoardCount = 0;
            helper.m_newBoardNumber = 0;
        });
        ASSERT_TRUE(conntest::Exposed(Wizard()));
    }
    SelectComPort& Page() { return conntest::PageOf<SelectComPort>(Wizard(), 4); }
    ZB_BOARD_STATUS Status(int board) { return Helper().m_pSDKAdvanced->ZBSDKGetBoardStatus(board); }
    // Types the name into the port box, takes it with Enter and presses Select; the page's
    // result then.
    std::string Select(const std::string& port)
    {
        const int items = Page().portBox()->count();
        EXPECT_TRUE(conntest::TypeAndEnter(*Page().portBox()->lineEdit(), port));
        EXPECT_EQ(Wizard().currentId(), 4) << "Enter in the port box presses no button of the wizard";
        EXPECT_EQ(Page().portBox()->count(), items + 1) << "the typed name is taken once";
        EXPECT_EQ(Page().portBox()->itemText(Page().portBox()->currentIndex()).toStdString(), port);
        // The port check always leaves a number of 0 or more.
        Helper().m_newBoardNumber = -1;
        EXPECT_TRUE(conntest::Click(*Page().selectButton()));
        EXPECT_TRUE(Within([&] { return Helper().m_newBoardNumber >= 0 && Page().resultLabel()->isVisible(); }));
        return Page().resultLabel()->text().toStdString();
    }
    // The simulator's board, once the service has it open with its model known.
    bool SimulatorBoardOpen(int board)
    {
        return Within([&] {
            return Status(board) == ZB_BOARD_OPEN && Helper().m_pSDKBoardSettings->ZBSDKGetBoardModelNumber(board) == 143;
        });
    }

    void DetectInOrder(bool simulatorLast);

    zbtest::CDeviceTree m_devices;
    zbtest::PtyPair m_silent;
    // Keeps the client's events queued until this thread handles them, as the live test pages do.
    struct DeferringHandler : CZBSDK2EventHandler {
        bool OnMessageReceived() override { return true; }
    } m_deferring;
};

TEST_F(ConnSerialServiceTest, ManualSelectAddsTheTypedLinesBoardAndRefusesANameThatIsNoTerminal)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(linkmedictest::kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartWithSilentLine());
    EXPECT_EQ(conntest::CutOffTexts(Page()), "");

    // A name that is no terminal: the service makes no record and the page finds nothing new.
    EXPECT_EQ(Select("/etc/passwd"), "/etc/passwd is receiving no data.");
    EXPECT_EQ(Page().nextId(), 7);
    EXPECT_FALSE(Page().progressBar()->isVisible());
    EXPECT_FALSE(shelltest::SectionExists("Board2")) << Log();
    EXPECT_EQ(Helper().m_pSDK->ZBSDKGetBoardCount(), 1);
    EXPECT_TRUE(Screenshot("select-com-port-no-data"));

    // The simulated controller's line: added as board 2, opened, and the new-hardware page shows it,
    // also while a page of the wizard has the client's events wait for the GUI thread (which the
    // page's wait blocks).
    Helper().m_pSDK->SetEventHandler(&m_deferring);
    zbtest::CControllerSimulator simulator(zbtest::QuickStandardProtocol2Profile(0x01), Folder("added"));
    const std::string link = simulator.LinkPath();
    EXPECT_EQ(Select(link), link + " successfully added.");
    Helper().m_pSDK->SetEventHandler(nullptr);
    EXPECT_EQ(Helper().m_newBoardNumber, 2);
    EXPECT_EQ(conntest::CutOffTexts(Page()), "");
    EXPECT_TRUE(Screenshot("select-com-port-added"));
    ASSERT_TRUE(SimulatorBoardOpen(2)) << Log();
    EXPECT_TRUE(shelltest::SectionExists("Board2"));

    ASSERT_EQ(Next(), 6);
    auto& found = conntest::PageOf<NewHardwareFound>(Wizard(), 6);
    EXPECT_EQ(found.nameLabel()->text(), "ZENTA Board 600 rodize interactive whiteboard");
    ASSERT_NE(found.iconLabel(), nullptr);
    ASSERT_NE(found.iconLabel()->pixmap(), nullptr);
    EXPECT_FALSE(found.iconLabel()->pixmap()->isNull());
    EXPECT_TRUE(found.orientButton()->isEnabled());
    EXPECT_TRUE(Screenshot("new-hardware-added-board"));
}

// The silent line's board is tried again and stays without data; the simulator's line gives a
// new board. The result is that of the last port, and every added board that is neither open nor
// analysing ends disabled.
void ConnSerialServiceTest::DetectInOrder(bool simulatorLast)
{
    ASSERT_NO_FATAL_FAILURE(StartWithSilentLine());
    zbtest::CControllerSimulator simulator(zbtest::QuickStandardProtocol2Profile(0x01), Folder("detected"));
    const QString silent = QString::fromStdString(m_silent.DevicePath());
    const QString link = QString::fromStdString(simulator.LinkPath());
    Page().setSerialPortsList(simulatorLast ? QStringList{silent, link} : QStringList{link, silent});
    // The service marks the silent line's board as without data 3000 ms after opening it again;
    // the wait after each port leaves room for that under load. The pause after disabling a board
    // is only shortened.
    Page().m_detectWaitMs = 6000;
    Page().m_disableWaitMs = 100;

    ASSERT_TRUE(conntest::Click(*Page().detectButton()));
    ASSERT_TRUE(Within([&] { return Page().detectionAnswers().size() == 2; }));
    EXPECT_EQ(Page().detectionAnswers(), simulatorLast ? QList<int>({1, 2}) : QList<int>({2, 1}));
    EXPECT_TRUE(Page().progressBar()->isVisible());
    EXPECT_EQ(Page().progressBar()->value(), 2);
    if (simulatorLast) {
        EXPECT_EQ(Page().resultLabel()->text(), link + " successfully added.");
        EXPECT_EQ(Page().nextId(), 6);
    } else {
        EXPECT_EQ(Page().resultLabel()->text(), "No data is being received on " + silent + ".");
        EXPECT_EQ(Page().nextId(), 7);
    }
    EXPECT_EQ(conntest::CutOffTexts(Page()), "");
    EXPECT_TRUE(Screenshot(simulatorLast ? "detection-simulator-last" : "detection-silent-last"));
    EXPECT_TRUE(Within([&] { return Status(1) == ZB_BOARD_DISABLED; })) << Log();
    EXPECT_TRUE(SimulatorBoardOpen(2)) << "an open board is left alone\n" << Log();
}

TEST_F(ConnSerialServiceTest, DetectionEndingOnTheSimulatorsLineLeadsToTheNewBoard)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(linkmedictest::kNamespaceMs);
    DetectInOrder(true);
}

TEST_F(ConnSerialServiceTest, DetectionEndingOnTheSilentLineLeadsToSupport)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(linkmedictest::kNamespaceMs);
    DetectInOrder(false);
}

// The port check, called as the page calls it, on a service with one open board: the helper's
// snapshot decides between comparing statuses and rebuilding the lists.
TEST_F(ConnSerialServiceTest, PortCheckComparesOrRebuildsByTheSnapshotAndNeverReadsPastIt)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(linkmedictest::kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService({linkmedictest::SimulatedBoard{zbtest::QuickStandardProtocol2Profile(0x01),
                                                                       0, "SIMULATOR B"}}));
    ASSERT_TRUE(Within([&] { return Helper().m_pSDKAdvanced->ZBSDKGetBoardStatus(1) == ZB_BOARD_OPEN; }));
    EnterPage(4);
    auto& page = conntest::PageOf<SelectComPort>(Wizard(), 4);

    const struct {
        const char* name;
        int boardCount;
        QList<ZB_BOARD_STATUS> statuses;
        int presentBefore;
        int newBoard;
        int presentAfter;
        QList<ZB_BOARD_STATUS> statusesAfter;
        int properties;
    } cases[] = {
        {"same count, status unchanged", 1, {ZB_BOARD_OPEN}, 0, 0, 0, {ZB_BOARD_OPEN}, 0},
        {"same count, changed to present", 1, {ZB_BOARD_NO_DATA}, 0, 1, 1, {ZB_BOARD_NO_DATA}, 0},
        {"same count, board beyond the snapshot", 1, {}, 0, 1, 1, {}, 0},
        {"count grew: appended, new board", 0, {ZB_BOARD_NOT_RESPONDING}, 0, 1, 1,
         {ZB_BOARD_NOT_RESPONDING, ZB_BOARD_OPEN}, 1},
        {"count grew, as many present as before", 0, {}, 1, 0, 1, {ZB_BOARD_OPEN}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CBoardHelper& helper = Helper();
        qDeleteAll(helper.m_boardPropertyList);
        helper.m_boardPropertyList.clear();
        helper.m_boardCount = c.boardCount;
        helper.m_boardStatusList = c.statuses;
        helper.m_presentBoardCount = c.presentBefore;
        helper.m_newBoardNumber = 7;
        page.CheckForNewHardware();
        EXPECT_EQ(helper.m_newBoardNumber, c.newBoard);
        EXPECT_EQ(helper.m_presentBoardCount, c.presentAfter);
        EXPECT_EQ(helper.m_boardStatusList, c.statusesAfter);
        EXPECT_EQ(helper.m_boardCount, c.boardCount) << "the count is left as it was";
        ASSERT_EQ(helper.m_boardPropertyList.size(), c.properties);
        if (c.properties)
            EXPECT_EQ(helper.m_boardPropertyList[0]->getBoardPortName(), "SIMULATOR B");
        EXPECT_EQ(page.nextId(), c.newBoard > 0 ? 6 : 7);
    }

    // The name test: the friendly port name contains the port text, letter case counting.
    const struct {
        const char* port;
        bool matched;
    } names[] = {{"SIMULATOR", true}, {"B", true}, {"simulator", false}, {"/dev/ttyS0", false}};
    for (const auto& name : names)
        EXPECT_EQ(page.isPortNameMatched(1, name.port), name.matched) << name.port;
    EXPECT_FALSE(page.isPortNameMatched(5, "SIMULATOR")) << "an unknown board has an empty name";
}

}  // namespace connselectportservicetest
