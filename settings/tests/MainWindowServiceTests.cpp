// The main window against the real service with a board on the controller simulator: the board
// enters the list typed and pictured, and leaves it when the service stops; a display's calibrate
// starts the orientation program for its calibration type and board, and a swap on its mapping tab,
// applied, becomes the display's USB video map; an applied pen colour rewrites that pen alone.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimerEvent>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "MainWindowWithService.h"
#include "CBoardList.h"
#include "CBoardSettingsHelper.h"
#include "CBoardDisplayWidget.h"
#include "CBoardSettingsPage.h"
#include "CBoardWidget.h"
#include "CComponentTreeControl.h"
#include "CComponentTreeItem.h"
#include "CNavigationControl.h"
#include "CResourceManager.h"
#include "CSettingsMouse.h"
#include "CStartPage.h"
#include "CTaskListControl.h"
#include "QClickableUrl.h"
#include "CPage.h"
#include "CDefaultManager.h"
#include "CSettings.h"
#include "CSettingsAdvanced.h"
#include "CSettingsPenTray.h"
#include "CSettingsUSBAndVideoMapping.h"
#include "CZentaBoard.h"
#include "Eventually.h"
#include "MainWindowDialogs.h"
#include "NetNamespace.h"
#include "PenTestSupport.h"
#include "QtEventually.h"
#include "SettingsStore.h"
#include "ShellTestSupport.h"
#include "TestSandbox.h"
#include "Tunewell.h"
#include "ZMColorFillWidget.h"
#include "ZMPropertiesTabWindow.h"

namespace main_window_service_test {

constexpr int kNamespaceMs = 120000;
constexpr int kCeilingMs = 30000;

bool Within(const std::function<bool()>& condition)
{
    return zbtest::EventuallyHandlingEvents(condition, kCeilingMs);
}

const wchar_t kInstallInformation[] = L"Software\\ZENTA Technologies\\ZENTA Board Drivers\\Install Information";


// A model-157 display with a USB video map of HDMI 1, DisplayPort and DVI.
zbtest::Protocol2Profile Display()
{
    zbtest::Protocol2Profile display = zbtest::QuickNewerPenTrayProfile();
    display.usbVideoMap = {9, 8, 2};
    return display;
}

// A drivers folder whose orientation program writes its arguments next to itself; that file.
std::string OrientStub()
{
    const std::string drivers = zbtest::SandboxPath("stub-drivers");
    const std::string program = drivers + "/bin/Veraze";
    EXPECT_TRUE(zbtest::WriteText(program, "#!/bin/sh\nprintf '%s ' \"$@\" > \"$0.part\"\nmv \"$0.part\" \"$0.args\"\n"));
    chmod(program.c_str(), 0755);
    WritePreferenceString(0, kInstallInformation, L"Drivers Directory", CAtlString(drivers.c_str()), CAtlString());
    return program + ".args";
}

QString Text(int id)
{
    return CResourceManager::LoadStringFromID(id);
}

// The tree item the navigation column highlights.
UINT Highlighted(Tunewell& window)
{
    const CNavigationControl* column = window.findChild<CNavigationControl*>();
    return column && column->tree()->selection() ? column->tree()->selection()->resourceID() : 0;
}

QString HighlightedTitle(Tunewell& window)
{
    const CNavigationControl* column = window.findChild<CNavigationControl*>();
    return column && column->tree()->selection() ? column->tree()->selection()->title() : QString();
}

const tag_BOARD_TO_PAGE_MAP& Current(Tunewell& window)
{
    return window.PageHistory()[window.HistoryIndex()];
}

// The board settings page when it is the page shown, else null.
CBoardSettingsPage* ShownBoardPage(Tunewell& window)
{
    if (window.HistoryIndex() < 0)
        return nullptr;
    return dynamic_cast<CBoardSettingsPage*>(Current(window).page.get());
}

// The number of the board the page shown shows; 0 for another page, -1 for none.
int ShownBoard(Tunewell& window)
{
    const CBoardSettingsPage* page = ShownBoardPage(window);
    if (!page)
        return 0;
    return page->getBoard() ? page->getBoard()->getBoardNumber() : -1;
}

// The resource ids of the history's pages.
std::vector<int> Pages(Tunewell& window)
{
    std::vector<int> ids;
    for (const tag_BOARD_TO_PAGE_MAP& entry : window.PageHistory())
        ids.push_back(entry.page ? entry.page->ResourceID() : 0);
    return ids;
}

// Some label of the page reads the text.
bool Says(const QWidget& page, const QString& text)
{
    for (const QLabel* label : page.findChildren<QLabel*>())
        if (label->text() == text)
            return true;
    return false;
}

// Whether each check box of the page's mouse tab is enabled; none without the tab. The switch-mode
// box is left out: it follows the switch-mode parameter, which comes after the board's details and
// is applied to a hidden tab only when the tab is next shown.
std::vector<bool> MouseTabEnabled(const QWidget& page)
{
    std::vector<bool> enabled;
    if (const CSettingsMouse* mouse = page.findChild<CSettingsMouse*>())
        for (const QCheckBox* box : mouse->findChildren<QCheckBox*>())
            if (box->objectName() != "penFingerEraserCheckbox")
                enabled.push_back(box->isEnabled());
    return enabled;
}

// The mouse tab's check boxes by name with 1 for enabled, for a failure's message.
std::string MouseTabStates(const QWidget& page)
{
    std::string row;
    if (const CSettingsMouse* mouse = page.findChild<CSettingsMouse*>())
        for (const QCheckBox* box : mouse->findChildren<QCheckBox*>())
            row += box->objectName().toStdString() + (box->isEnabled() ? " 1 " : " 0 ");
    return row;
}

std::vector<bool> AllOff(const std::vector<bool>& states)
{
    return std::vector<bool>(states.size(), false);
}

// A drivers folder holding the shipped start page catalogues, so that the tree lists the pages.
void InstallShippedCatalogues()
{
    const std::string folder = zbtest::SandboxPath("drivers");
    WritePreferenceString(0, kInstallInformation, L"Drivers Directory", CAtlString(folder.c_str()), CAtlString());
    const std::string data = std::string(ZB_TEST_SOURCE_DIR) + "/../data/";
    const std::string target = folder + "/Default Profiles and Layouts/";
    for (const char* name : {"AvailableTools-linux.xml", "ConfigurableTools-linux.xml"})
        ASSERT_TRUE(zbtest::WriteText(target + name, zbtest::ReadFile(data + name))) << name;
}

std::string Contents(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}


// Every value of the settings store's files, by file, section and key.
std::map<std::string, std::string> StoreValues()
{
    std::map<std::string, std::string> values;
    const std::string root = std::getenv(zbtest::kSettingsRootVariable);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream file(entry.path());
        std::string line, section;
        while (std::getline(file, line)) {
            if (!line.empty() && line[0] == '[')
                section = line;
            const size_t equals = line.find('=');
            if (equals != std::string::npos)
                values[entry.path().filename().string() + section + line.substr(0, equals)] = line.substr(equals + 1);
        }
    }
    return values;
}

// The keys whose values differ, appeared or went.
std::vector<std::string> ChangedKeys(const std::map<std::string, std::string>& before,
                                     const std::map<std::string, std::string>& after)
{
    std::vector<std::string> keys;
    for (const auto& [key, value] : after)
        if (!before.count(key) || before.at(key) != value)
            keys.push_back(key);
    for (const auto& entry : before)
        if (!after.count(entry.first))
            keys.push_back(entry.first);
    return keys;
}

std::string XmlId(const std::string& text)
{
    const size_t at = text.find("xml:id=");
    return at == std::string::npos ? std::string() : text.substr(at, text.find(' ', at) - at);
}

// Two boards on the service, each on a simulator of its own: board 1 a standard board, board 2 a
// model-157 display.
class MainWindowWithTwoBoards : public MainWindowWithService {
protected:
    // Board 1's service trace flags as given.
    void StartWithTwo(int traceFlags = 0x1)
    {
        BridgeServiceTest::StartWithTwo(zbtest::QuickStandardProtocol2Profile(0x01), Display(), traceFlags);
    }
};

}  // namespace main_window_service_test

using namespace main_window_service_test;

TEST_F(MainWindowWithService, TheServicesBoardEntersTheListAndLeavesItWhenTheServiceStops)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartWith(zbtest::QuickStandardProtocol2Profile(0x01)));
    // The first board list arrives while the window is built, its handlers installed.
    Tunewell& window = ShownWindow();
    ASSERT_EQ(1, window.BoardList()->count());
    const boost::shared_ptr<CZentaBoard> board = window.BoardList()->objectAtIndex(0);
    EXPECT_EQ(1, board->getBoardNumber());
    EXPECT_NE(ZB_BOARD_TYPE(9), board->getType());
    EXPECT_NE(0u, board->getBoardImageID());

    m_service.reset();
    // The watch's handler, called as its timer does.
    EXPECT_TRUE(Within([&] {
        QTimerEvent tick(0);
        QCoreApplication::sendEvent(&window, &tick);
        return window.BoardList()->count() == 0;
    }));
}

TEST_F(MainWindowWithService, ADisplaysCalibrateStartsTheOrientationProgramWithItsTypeAndBoard)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartWith(Display()));
    const std::string arguments = OrientStub();
    Tunewell& window = ShownWindow();
    ASSERT_EQ(1, window.BoardList()->count());
    ASSERT_EQ(157, window.BoardList()->objectAtIndex(0)->getSettings()->getHardwareSettings().ModelNumber);
    window.onBoardSelected(1, 0);
    CSettingsAdvanced* advanced = nullptr;
    ASSERT_TRUE(Within([&] { return (advanced = window.findChild<CSettingsAdvanced*>()) != nullptr; }));
    ASSERT_TRUE(advanced->form().calibrateButton->isEnabled());
    advanced->form().calibrateButton->click();
    EXPECT_TRUE(Within([&] { return !Contents(arguments).empty(); }));
    EXPECT_EQ("7 1 ", Contents(arguments));
}

TEST_F(MainWindowWithService, ASwapOnADisplaysMappingTabAppliedBecomesItsUsbVideoMap)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartWith(Display()));
    Tunewell& window = ShownWindow();
    ASSERT_EQ(1, window.BoardList()->count());
    const boost::shared_ptr<CZentaBoard> board = window.BoardList()->objectAtIndex(0);
    // The map the display answered, stored by the window.
    ASSERT_TRUE(Within([&] { return board->getSettings()->getUsbPortSettings().ReceivedSettingsFromHardware; }));
    // The tab as a factory that listed it would make it.
    CSettingsUSBAndVideoMapping tab(board, "USB and Video Mapping", nullptr);
    tab.SetDefaultSettings(CDefaultManager().getDefaultUsbAndVideoSettings(board));
    QObject::connect(&tab, &CSettingsPage::SettingsChanged, &window, &Tunewell::onChangesMadeToPages);
    tab.show();
    ASSERT_TRUE(tab.form().usb1ComboBox->isEnabled());
    ASSERT_EQ(2, tab.form().usb1ComboBox->currentIndex());
    tab.form().usb1ComboBox->setCurrentIndex(5);  // DVI, taken from USB 3
    ASSERT_TRUE(window.Form().applyButton->isEnabled());
    window.Form().applyButton->click();
    const std::vector<uint8_t> swapped{0x59, 0x00, 0x04, 2, 8, 9};  // DVI, DisplayPort, HDMI 1
    EXPECT_TRUE(m_simulator->Log().WaitFor(
        [&](const std::vector<zbtest::LoggedFrame>& frames) {
            for (const zbtest::LoggedFrame& frame : frames)
                if (frame.IsFrom(0x90) && frame.payload == swapped)
                    return true;
            return false;
        },
        kCeilingMs))
        << m_simulator->Log().Text();
}

TEST_F(MainWindowWithTwoBoards, BothEnterInServiceOrderAndADisconnectedOneLeavesWithItsPages)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartWithTwo());
    ASSERT_NO_FATAL_FAILURE(InstallShippedCatalogues());
    main_window_dialogs::Answering dialogs;
    Tunewell& window = ShownWindow();
    const boost::shared_ptr<CBoardList> boards = window.BoardList();
    ASSERT_EQ(2, boards->count());
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(i + 1, boards->objectAtIndex(i)->getBoardNumber());
        EXPECT_NE(ZB_BOARD_TYPE(9), boards->objectAtIndex(i)->getType());
        EXPECT_NE(0u, boards->objectAtIndex(i)->getBoardImageID());
    }
    EXPECT_EQ(157, boards->objectAtIndex(1)->getSettings()->getHardwareSettings().ModelNumber);
    EXPECT_NE(boards->objectAtIndex(0)->getType(), boards->objectAtIndex(1)->getType());

    // The select-board page, then board 2's settings.
    window.onPageControlClicked(100);
    window.onBoardSelected(2, 0);
    ASSERT_EQ(3, window.PageHistory().size());
    CBoardSettingsPage& page = *ShownBoardPage(window);
    page.form().settingsComboBox->setCurrentIndex(page.form().settingsComboBox->findText(Text(50)));
    ASSERT_TRUE(window.PageManager().IsPageSelectBoardPage(window.PageHistory()[1].page));
    window.onMessageReceivedFromSettingsPage(3, 2u);
    EXPECT_TRUE(dialogs.questions.isEmpty()) << "entered by hand: no question";
    ASSERT_TRUE(Within([&] { return boards->count() == 1; })) << Log();
    EXPECT_EQ(1, boards->objectAtIndex(0)->getBoardNumber());
    // The select-board page has gone; board 2's page stays until the user moves, telling it is off.
    ASSERT_EQ(2, window.PageHistory().size());
    EXPECT_EQ(1, window.PageHistory()[0].page->ResourceID());
    const tag_BOARD_TO_PAGE_MAP& shown = window.PageHistory()[1];
    EXPECT_EQ(1, window.HistoryIndex());
    EXPECT_EQ(2, shown.boardID);
    EXPECT_TRUE(shown.page->isVisible());
    EXPECT_EQ(2, ShownBoard(window));
    EXPECT_TRUE(Says(*shown.page, Text(308)));
    EXPECT_EQ(100u, Highlighted(window)) << "its own item has gone with it";

    // Moving on drops it: back is home alone.
    window.onPageControlClicked(4);
    EXPECT_EQ(std::vector<int>({1, 4}), Pages(window));
    EXPECT_EQ(4u, Highlighted(window));
}

// The page the command line asks for and the highlighted tree item name the same board and tab.
TEST_F(MainWindowWithTwoBoards, TheCommandLinesPageAndTheHighlightAgree)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartWithTwo());
    ASSERT_NO_FATAL_FAILURE(InstallShippedCatalogues());
    const struct {
        std::vector<std::string> arguments;
        UINT highlighted;
        int board;  // of the board settings page shown; 0 for another page
        int tab;
    } cases[] = {
        {{"1", "3", "2"}, 102, 2, 3},
        {{"1", "5"}, 101, 1, 5},
        {{"1", "3", "9"}, 101, 1, 3},  // a board the service lacks: the first
        {{"4"}, 100, 0, 0},
        {{"abc"}, 1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments[0] + (c.arguments.size() > 1 ? " " + c.arguments[1] : std::string()));
        Tunewell& window = ShownWindowWith(c.arguments);
        ASSERT_EQ(2, window.BoardList()->count());
        EXPECT_EQ(c.highlighted, Highlighted(window));
        EXPECT_EQ(c.board, ShownBoard(window));
        EXPECT_TRUE(Current(window).page->isVisible());
        if (c.board) {
            const CBoardSettingsPage& page = *ShownBoardPage(window);
            EXPECT_EQ(c.tab, page.SettingsPage());
            const QString number = QString::number(c.board) + " - ";
            EXPECT_TRUE(HighlightedTitle(window).startsWith(number)) << HighlightedTitle(window).toStdString();
            EXPECT_TRUE(page.boardWidget()->titleLabel()->text().startsWith(number))
                << page.boardWidget()->titleLabel()->text().toStdString();
        } else {
            EXPECT_EQ(UINT(Current(window).page->ResourceID()), c.highlighted);
        }
        CloseWindow();
    }
}

// Board 2 unplugged with its hardware tab open: the page still names it and says it is gone, with
// its controls off, and the start page counts the one board left; plugged in again, it works.
TEST_F(MainWindowWithTwoBoards, AnUnpluggedBoardsPageStaysItsOwnAndWorksAgainOnceReplugged)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartWithTwo());
    ASSERT_NO_FATAL_FAILURE(InstallShippedCatalogues());
    Tunewell& window = ShownWindow();
    const boost::shared_ptr<CBoardList> boards = window.BoardList();
    ASSERT_EQ(2, boards->count());
    window.onPageControlClicked(102);
    CBoardSettingsPage& page = *ShownBoardPage(window);
    const int hardware = page.form().settingsComboBox->findText(Text(50));
    ASSERT_GE(hardware, 0);
    page.form().settingsComboBox->setCurrentIndex(hardware);
    ASSERT_TRUE(Says(page, Text(300)));
    const std::vector<bool> working = MouseTabEnabled(page);
    ASSERT_FALSE(working.empty());
    ASSERT_NE(AllOff(working), working);
    EXPECT_EQ(102u, Highlighted(window));
    const QString title = page.boardWidget()->titleLabel()->text();

    m_second.reset();
    ASSERT_TRUE(Within([&] { return boards->count() == 1; })) << Log();
    EXPECT_EQ(2, ShownBoard(window));
    EXPECT_EQ(title, page.boardWidget()->titleLabel()->text());
    EXPECT_TRUE(page.isVisible());
    EXPECT_TRUE(Says(page, Text(304))) << Log();
    EXPECT_FALSE(Says(page, Text(300)));
    EXPECT_EQ(AllOff(working), MouseTabEnabled(page));
    EXPECT_EQ(100u, Highlighted(window));
    // Its page asked for again by number: still its own, telling it is gone.
    window.onBoardSelected(2, page.SettingsPage());
    EXPECT_EQ(2, ShownBoard(window));
    EXPECT_EQ(title, page.boardWidget()->titleLabel()->text());
    EXPECT_TRUE(Says(page, Text(304)));
    const CStartPage& start = dynamic_cast<CStartPage&>(*window.PageManager().RetrievePage(1, -1, -1));
    EXPECT_EQ(Text(300), start.form().hardwareStatusLabel->text()) << "the one board left, working";

    const std::string folder = std::string(std::getenv("TMPDIR")) + "/second";
    m_second = std::make_unique<zbtest::CControllerSimulator>(Display(), folder);
    ASSERT_TRUE(Within([&] { return boards->count() == 2 && Says(page, Text(300)); })) << Log();
    EXPECT_EQ(boards->objectWithIdentifier(2), page.getBoard());
    EXPECT_EQ(working, MouseTabEnabled(page));
    EXPECT_EQ(102u, Highlighted(window));
    EXPECT_EQ(Text(317).arg(2), start.form().hardwareStatusLabel->text());
}

// The service killed: within 3 s, without the 10 s watch, the board page, the start page and the
// select-board page all say it is not running; started again, the board page works again.
TEST_F(MainWindowWithTwoBoards, TheServiceGoneIsToldOnEveryPageAtOnce)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartWithTwo());
    ASSERT_NO_FATAL_FAILURE(InstallShippedCatalogues());
    Tunewell& window = ShownWindow();
    ASSERT_EQ(2, window.BoardList()->count());
    window.onPageControlClicked(100);
    window.onPageControlClicked(101);
    CBoardSettingsPage& page = *ShownBoardPage(window);
    page.form().settingsComboBox->setCurrentIndex(page.form().settingsComboBox->findText(Text(50)));
    ASSERT_TRUE(Says(page, Text(300)));
    const std::vector<bool> working = MouseTabEnabled(page);
    ASSERT_NE(AllOff(working), working);
    const CStartPage& start = dynamic_cast<CStartPage&>(*window.PageManager().RetrievePage(1, -1, -1));
    const boost::shared_ptr<CPage> select = window.PageManager().RetrieveSelectBoardPage();
    ASSERT_TRUE(select);

    m_service->Signal(SIGKILL);
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents(
        [&] { return Says(page, Text(311)); },
        3000));
    EXPECT_EQ(1, ShownBoard(window)) << "still board 1's page";
    EXPECT_EQ(AllOff(working), MouseTabEnabled(page));
    EXPECT_EQ(Text(311), start.form().hardwareStatusLabel->text());
    EXPECT_EQ(Text(2129), select->findChild<CBoardDisplayWidget*>()->noBoardLabel()->text());
    EXPECT_EQ(0, window.BoardList()->count());
    EXPECT_EQ(UINT(Current(window).page->ResourceID()), Highlighted(window));

    // The service back (its boards' lines made anew): the page is board 1's again, working.
    m_service->Wait(kCeilingMs);
    m_simulator.reset();
    m_second.reset();
    m_simulator = std::make_unique<zbtest::CControllerSimulator>(zbtest::QuickStandardProtocol2Profile(0x01),
                                                                 std::getenv("TMPDIR"));
    m_second = std::make_unique<zbtest::CControllerSimulator>(Display(),
                                                             std::string(std::getenv("TMPDIR")) + "/second");
    m_service = Start();
    ASSERT_NO_FATAL_FAILURE(WaitUntilUp(*m_service));
    // The tabs are built anew once the board's details have come: the status text may come first.
    ASSERT_TRUE(Within([&] {
        return window.BoardList()->count() == 2 && Says(page, Text(300)) && MouseTabEnabled(page) == working;
    })) << "boards " << window.BoardList()->count() << ", status 300 " << Says(page, Text(300)) << ", 311 "
        << Says(page, Text(311)) << ", mouse tab: " << MouseTabStates(page) << "\n"
        << Log();
    EXPECT_EQ(window.BoardList()->objectWithIdentifier(1), page.getBoard());
    EXPECT_EQ(working, MouseTabEnabled(page));
    EXPECT_EQ(101u, Highlighted(window));
}

// Clicks in the tree and the task list: the highlight is always on the page shown; an entry that
// only starts a program leaves it there, and a page the tree does not list leaves none.
TEST_F(MainWindowWithTwoBoards, EveryClickLeavesTheHighlightOnThePageShown)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartWithTwo());
    ASSERT_NO_FATAL_FAILURE(InstallShippedCatalogues());
    Tunewell& window = ShownWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    CNavigationControl& column = *window.findChild<CNavigationControl*>();
    const auto clickTree = [&](UINT id) {
        const auto item = column.tree()->FindItem(column.tree()->root(), id);
        ASSERT_TRUE(item) << id;
        QTest::mouseClick(item->label(), Qt::LeftButton);
    };
    const auto clickTask = [&](UINT id) {
        const auto item = column.taskList()->FindItem(id);
        ASSERT_TRUE(item) << id;
        QTest::mouseClick(item->label(), Qt::LeftButton);
    };
    // The tree item of the page shown: the board's own for a board settings page.
    const auto itemShown = [&] {
        const tag_BOARD_TO_PAGE_MAP& entry = Current(window);
        return ShownBoard(window) > 0 ? UINT(100 + entry.boardID) : UINT(entry.page->ResourceID());
    };
    const struct {
        bool task;
        UINT id;
    } clicks[] = {{false, 4}, {false, 2}, {true, 11}, {true, 10}, {false, 100}, {false, 102},
                  {false, 2}, {true, 11}, {false, 5},  {false, 8}};
    for (const auto& click : clicks) {
        SCOPED_TRACE(click.id);
        if (click.task)
            ASSERT_NO_FATAL_FAILURE(clickTask(click.id));
        else
            ASSERT_NO_FATAL_FAILURE(clickTree(click.id));
        QCoreApplication::processEvents();
        EXPECT_EQ(itemShown(), Highlighted(window));
        EXPECT_TRUE(Current(window).page->isVisible());
    }
    EXPECT_EQ(8u, Highlighted(window));
    window.on_previousNavButton_clicked();
    EXPECT_EQ(5u, Highlighted(window));
    // Without the language setup program Language Settings is the program's own page.
    window.on_previousNavButton_clicked();
    EXPECT_EQ(2u, Highlighted(window));
    EXPECT_EQ(2, Current(window).page->ResourceID());
    window.on_previousNavButton_clicked();
    EXPECT_EQ(102u, Highlighted(window));
    EXPECT_EQ(2, ShownBoard(window));

    // The collaboration page is a task alone: no tree item is lit.
    ASSERT_NO_FATAL_FAILURE(clickTask(22));
    EXPECT_EQ(22, Current(window).page->ResourceID());
    EXPECT_FALSE(column.tree()->selection());
    window.on_previousNavButton_clicked();
    EXPECT_EQ(102u, Highlighted(window));
}


// A pen colour saved in the properties window is applied at once: the service's settings file then
// differs only in that pen's key, which keeps its id from one change to the next; a change to the
// same colour writes nothing; no empty room-control program is refused on the way, a relative one is.
TEST_F(MainWindowWithTwoBoards, AnAppliedPenColourRewritesThatPenAloneAndKeepsItsId)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartWithTwo(0x21));  // the SDK's requests logged
    Tunewell& window = ShownWindow();
    const boost::shared_ptr<CBoardList> boards = window.BoardList();
    ASSERT_EQ(2, boards->count());
    // The last answer of the window's first reading, and the service's last write of its own: the
    // precision that follows the displays' aspect ratio.
    ASSERT_TRUE(Within([&] { return boards->objectAtIndex(1)->getSettings()->getUsbPortSettings().ReceivedSettingsFromHardware; }));
    ASSERT_TRUE(Within([] {
        return shelltest::ReadServiceValue("Board1", "OrientPrecision") &&
               shelltest::ReadServiceValue("Board2", "OrientPrecision");
    }));
    const boost::shared_ptr<CZentaBoard> board = boards->objectAtIndex(0);
    CSettingsPenTray tab(board, "Pen and Button Settings", nullptr);
    QObject::connect(&tab, &CSettingsPage::SettingsChanged, &window, &Tunewell::onChangesMadeToPages);
    tab.show();
    CBoardSettingsHelper reader(false);
    reader.SetBoard(board);
    // Each change ends when a question asked after it is answered: the service takes a client's
    // requests in order.
    auto recolour = [&](QColor colour) {
        pen_test_support::WindowScript script([colour](ZMPropertiesTabWindow& properties) {
            Q_EMIT properties.findChild<ZMColorFillWidget*>("ColorFillControl")->colorChanged(colour);
            QTest::mouseClick(pen_test_support::SaveButton(properties), Qt::LeftButton);
        });
        // On board 1's family the second button of the row is the red pen's.
        QTest::mouseClick(tab.findChild<QPushButton*>("bluePenButton"), Qt::LeftButton);
        EXPECT_TRUE(script.Ran());
        EXPECT_FALSE(board->getSettings()->penAndButtonSettingsChanged()) << "applied at once";
        reader.getPenAndButtonRoomControlPath();
    };
    const std::string redPen = "ZENTA Technologies.conf[Software]ZENTA%20Technologies\\ZENTA%20Board%20Drivers\\Board1\\RedPenToolXML";

    std::map<std::string, std::string> before = StoreValues();
    recolour(QColor(0x3c, 0xb3, 0x71));
    std::map<std::string, std::string> after = StoreValues();
    EXPECT_EQ(ChangedKeys(before, after), std::vector<std::string>{redPen});
    ASSERT_NE(after[redPen].find("#3cb371"), std::string::npos) << after[redPen];
    const std::string id = XmlId(after[redPen]);
    EXPECT_FALSE(id.empty()) << after[redPen];

    before = after;
    recolour(QColor(0x80, 0x00, 0x80));
    after = StoreValues();
    EXPECT_EQ(ChangedKeys(before, after), std::vector<std::string>{redPen});
    EXPECT_NE(after[redPen].find("#800080"), std::string::npos) << after[redPen];
    EXPECT_EQ(XmlId(after[redPen]), id) << "the same pen";

    before = after;
    recolour(QColor(0x80, 0x00, 0x80));
    EXPECT_EQ(ChangedKeys(before, StoreValues()), std::vector<std::string>{}) << "nothing changed";
    EXPECT_EQ(zbtest::Count(Log(), "room control program refused"), 0) << Log();

    // A program named without its folder is still refused.
    board->getSettings()->setPenAndButtonHalcyraRoomControl(CAtlString(L"room control"));
    board->getSettings()->setPenAndButtonChanged(true);
    window.onChangesMadeToPages(true);
    EXPECT_TRUE(Within([&] {
        return zbtest::Count(Log(), "room control program refused (board 1, not an absolute path): room control") == 1;
    })) << Log();
    EXPECT_EQ(zbtest::Count(Log(), "room control program refused"), 1) << Log();
}
