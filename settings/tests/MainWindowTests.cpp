// The main window in process under the suite's X server, with no service: its form, right to
// left, the command line, the page history with a modal page, and how it ends (the exit recorded,
// not taken).

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QLabel>
#include <QScreen>
#include <QSlider>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CBoardList.h"
#include "CBoardSettingsPage.h"
#include "CComponentTreeControl.h"
#include "CComponentTreeItem.h"
#include "CNavigationControl.h"
#include "CTaskListControl.h"
#include "CPage.h"
#include "CSettings.h"
#include "CZentaBoard.h"
#include "ClientServicePort.h"
#include "NetNamespace.h"
#include "PageTestSupport.h"
#include "PictureChecks.h"
#include "QClickableUrl.h"
#include "QtEventually.h"
#include "ShippedCatalogues.h"
#include "Tunewell.h"
#include "XvfbFixture.h"

namespace main_window_test {

// Inside, no other test's window is found; the window's SDK client is told of a port that refuses
// it, so the window runs as with no service.
constexpr int kWindowNamespaceMs = 120000;

std::vector<int> g_exits;

void RecordExit(int status)
{
    g_exits.push_back(status);
}

// The application with a command line of its own, then the window. Every case runs inside its
// namespace, where the suite's X server starts; outside, a case only starts itself in there.
class MainWindowTest : public zbtest::XvfbTest {
public:
    static void SetUpTestSuite()
    {
        if (NetNamespace::Inside())
            zbtest::XvfbTest::SetUpTestSuite();
    }

protected:
    void SetUp() override
    {
        if (!NetNamespace::Inside())
            return;
        zbtest::XvfbTest::SetUp();
        setenv("QT_XCB_GL_INTEGRATION", "none", 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        g_exits.clear();
        SetTunewellExit(&RecordExit);
    }
    void TearDown() override
    {
        m_window.reset();
        m_application.reset();
        SetTunewellExit(nullptr);
    }

    Tunewell& Start(const std::vector<std::string>& arguments,
                    Qt::LayoutDirection direction = Qt::LeftToRight)
    {
        m_arguments = {"Tunewell"};
        m_arguments.insert(m_arguments.end(), arguments.begin(), arguments.end());
        for (std::string& argument : m_arguments)
            m_argv.push_back(&argument[0]);
        m_argv.push_back(nullptr);
        m_argc = static_cast<int>(m_arguments.size());
        m_application.reset(new QApplication(m_argc, m_argv.data()));
        QApplication::setLayoutDirection(direction);
        m_window.reset(new Tunewell());
        return *m_window;
    }

    // The ids of the history's pages.
    std::vector<int> History() const
    {
        std::vector<int> ids;
        for (const tag_BOARD_TO_PAGE_MAP& entry : m_window->PageHistory())
            ids.push_back(entry.page ? entry.page->ResourceID() : 0);
        return ids;
    }

    std::vector<std::string> m_arguments;
    std::vector<char*> m_argv;
    int m_argc = 0;
    zbtest::ClientServicePort m_noService;
    std::unique_ptr<QApplication> m_application;
    std::unique_ptr<Tunewell> m_window;
};

// The cases that start the window from a command line or a session of their own.
using MainWindowStartTest = MainWindowTest;

}  // namespace main_window_test

using namespace main_window_test;

TEST_F(MainWindowTest, OneFixedWindowTitledAndCentredOnTheStartPage)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(kWindowNamespaceMs);
    Tunewell& window = Start({});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(QStringLiteral("ZENTA Settings"), window.windowTitle());
    EXPECT_EQ(QSize(750, 550), window.size());
    EXPECT_EQ(QSize(750, 550), window.minimumSize());
    EXPECT_EQ(QSize(750, 550), window.maximumSize());
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(QPoint((screen.width() - 750) / 2, (screen.height() - 550) / 2), window.pos());
    EXPECT_FALSE(window.Form().applyButton->isEnabled());
    EXPECT_FALSE(window.Form().previousNavButton->isEnabled());
    EXPECT_FALSE(window.Form().forwardNavButton->isEnabled());
    EXPECT_FALSE(window.Form().searchLineEdit->isVisible());
    EXPECT_EQ(std::vector<int>({1}), History());
    EXPECT_EQ(QRect(200, 33, 550, 484), window.PageHistory()[0].page->geometry());
    EXPECT_EQ(11, window.Form().okButton->font().pixelSize());
    // The page area is white, the separator at the column's right.
    const QImage picture = window.grab().toImage();
    EXPECT_EQ(QColor(Qt::white), picture.pixelColor(745, 40));
    EXPECT_EQ(QColor(150, 155, 160), picture.pixelColor(200, 300));
    page_test_support::SaveScreenshot(window, "MainWindow");
    EXPECT_TRUE(g_exits.empty());
}

// The pages the start page leads to are built after the window's first paint, or at once when a
// step could show them first; the navigation column looks the same before and after.
TEST_F(MainWindowTest, ThePagesTheStartLeadsToComeAfterTheFirstPaintOrBeforeAStepNeedsThem)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(kWindowNamespaceMs);
    shipped_catalogues::Install();
    Tunewell& window = Start({});
    window.show();
    CNavigationControl* navigation = window.findChild<CNavigationControl*>();
    ASSERT_NE(navigation, nullptr);
    for (unsigned int id : {5u, 6u, 7u, 8u, 9u})
        EXPECT_TRUE(navigation->HasTreeItem(id)) << id << ": the support entry and those under it";
    EXPECT_FALSE(window.PageManager().RetrieveSelectBoardPage()) << "built before the first paint";
    const QImage before = navigation->grab().toImage();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return bool(window.PageManager().RetrieveSelectBoardPage()); },
                                                 5000));
    EXPECT_EQ(zbtest::Pixels(before), zbtest::Pixels(navigation->grab().toImage()))
        << "the column changed when the pages came";

    // A step taken before the first paint finds them built.
    m_window.reset(new Tunewell());
    m_window->show();
    ASSERT_FALSE(m_window->PageManager().RetrieveSelectBoardPage());
    m_window->onPageControlClicked(5);
    EXPECT_TRUE(m_window->PageManager().RetrieveSelectBoardPage());
    EXPECT_EQ(std::vector<int>({1, 5}), History());
}

TEST_F(MainWindowTest, TheWindowCarriesTheProgramsIconAtEverySize)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(kWindowNamespaceMs);
    Tunewell& window = Start({});
    for (int size : {16, 32, 64}) {
        const QImage icon = window.windowIcon().pixmap(size).toImage();
        EXPECT_EQ(QSize(size, size), icon.size()) << size;
        EXPECT_FALSE(zbtest::OneColour(icon)) << size;
    }
}

TEST_F(MainWindowTest, RightToLeftPutsTheColumnAtTheRight)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(kWindowNamespaceMs);
    Tunewell& window = Start({}, Qt::RightToLeft);
    window.show();
    EXPECT_EQ(550, window.Form().navTreeCtrlFrame->x());
    EXPECT_EQ(0, window.Form().pageViewFrame->x());
    EXPECT_EQ(0, window.Form().buttonsFrame->x());
    EXPECT_EQ(QColor(150, 155, 160), window.grab().toImage().pixelColor(549, 300));
    page_test_support::SaveScreenshot(window, "MainWindowRightToLeft");
}

TEST_F(MainWindowTest, EscapeAndCancelEndWithOne)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(kWindowNamespaceMs);
    Tunewell& window = Start({});
    window.show();
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_EQ(std::vector<int>({1}), g_exits);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(MainWindowStartTest, AddUsbBoardEndsWithZeroWhereverItStands)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(kWindowNamespaceMs);
    const struct {
        std::vector<std::string> arguments;
        std::vector<int> exits;
    } cases[] = {
        {{"--addUsbBoard", "/dev/ttyS9"}, {0}},
        {{"1", "--addUsbBoard"}, {0}},
        {{"--addUsbBoard"}, {}},
        {{"1", "2"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.size());
        g_exits.clear();
        Start(c.arguments);
        EXPECT_EQ(c.exits, g_exits);
        m_window.reset();
        m_application.reset();
        m_argv.clear();
    }
}

TEST_F(MainWindowStartTest, CommandLineSelectsThePage)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(kWindowNamespaceMs);
    const struct {
        std::vector<std::string> arguments;
        std::vector<int> history;
    } cases[] = {
        {{"4"}, {1, 100}},  {{"5"}, {1, 4}},   {{"9"}, {1, 4}},   {{"8"}, {1, 5}},  {{"10"}, {1, 22}},
        {{"0"}, {1}},       {{"11"}, {1}},     {{"-3"}, {1}},     {{"x"}, {1}},     {{"3"}, {1}},
        {{"1"}, {1, 100}},  {{"1", "2", "3"}, {1, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments[0]);
        Start(c.arguments).show();
        EXPECT_EQ(c.history, History());
        m_window.reset();
        m_application.reset();
        m_argv.clear();
    }
}

TEST_F(MainWindowTest, HistoryDropsTheEntriesAfterTheCurrentOne)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(kWindowNamespaceMs);
    Tunewell& window = Start({});
    window.show();
    window.onPageControlClicked(5);
    window.onPageControlClicked(6);
    window.onPageControlClicked(7);
    EXPECT_TRUE(window.Form().previousNavButton->isEnabled());
    QTest::mouseClick(window.Form().previousNavButton, Qt::LeftButton);
    QTest::mouseClick(window.Form().previousNavButton, Qt::LeftButton);
    EXPECT_EQ(1, window.HistoryIndex());
    EXPECT_TRUE(window.Form().forwardNavButton->isEnabled());
    window.onPageControlClicked(8);
    EXPECT_EQ(std::vector<int>({1, 5, 8}), History());
    EXPECT_EQ(2, window.HistoryIndex());
    EXPECT_FALSE(window.Form().forwardNavButton->isEnabled());
    EXPECT_TRUE(window.PageHistory()[2].page->isVisible());
    EXPECT_FALSE(window.PageHistory()[1].page->isVisible());
    // Pages of no board carry their id less 100.
    EXPECT_EQ(-92, window.PageHistory()[2].boardID);
}

TEST_F(MainWindowTest, ModalPageTakesTheWindowAndClosingItSavedEnablesApply)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(kWindowNamespaceMs);
    Tunewell& window = Start({});
    window.show();
    const boost::shared_ptr<CZentaBoard> board(new CZentaBoard(2));
    board->getSettings()->setMouseSwitchModePenFingerThresholdLimit(100);
    board->getSettings()->setMouseSwitchModeFingerEraserThresholdLimit(600);
    window.BoardList()->addObject(board);
    window.onPageControlClicked(5);
    window.onCustomizeBoardPageSelected(24, 2, 0);
    ASSERT_EQ(3, window.PageHistory().size());
    const boost::shared_ptr<CPage> modal = window.PageHistory()[2].page;
    ASSERT_TRUE(modal->IsModal());
    // The dialog's first slider starts at the record's pen/finger limit.
    const auto firstLimit = [&] { return modal->findChildren<QSlider*>().value(0)->minimum(); };
    EXPECT_EQ(100, firstLimit());
    EXPECT_TRUE(modal->isVisible());
    EXPECT_EQ(QRect(0, 33, 751, 518), modal->geometry());
    EXPECT_FALSE(window.Form().okButton->isVisible());
    EXPECT_FALSE(window.Form().pageViewFrame->isVisible());

    window.onChildModalPageExited(true);
    EXPECT_TRUE(window.Form().applyButton->isEnabled());
    EXPECT_EQ(1, window.HistoryIndex());
    EXPECT_TRUE(window.Form().okButton->isVisible());
    EXPECT_FALSE(modal->isVisible());
    board->getSettings()->setMouseSwitchModePenFingerThresholdLimit(120);
    QTest::mouseClick(window.Form().forwardNavButton, Qt::LeftButton);
    EXPECT_TRUE(modal->isVisible());
    EXPECT_EQ(120, firstLimit()) << "shown again from the record";

    // Apply saves and leaves it disabled; OK ends with 1.
    QTest::mouseClick(window.Form().applyButton, Qt::LeftButton);
    EXPECT_FALSE(window.Form().applyButton->isEnabled());
    window.onMessageReceivedFromSettingsPage(12, true);
    EXPECT_TRUE(window.Form().applyButton->isEnabled());
    window.on_okButton_clicked();
    EXPECT_EQ(std::vector<int>({1}), g_exits);
}

TEST_F(MainWindowTest, TriedSwitchModeValuesAreKeptUntilApplyAndTwoValuesAreIgnored)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(kWindowNamespaceMs);
    Tunewell& window = Start({});
    const boost::shared_ptr<CZentaBoard> board(new CZentaBoard(1));
    board->getSettings()->setMouseSwitchModeEraserValue(40);
    board->getSettings()->setMouseSwitchModePenValue(20);
    window.BoardList()->addObject(board);

    window.onMessageReceivedFromSettingsPage(11, QVariantList({1u, 55}));
    EXPECT_EQ(-1, board->getPreviousEraserValue());
    window.onMessageReceivedFromSettingsPage(11, QVariantList({1u, 55, 25}));
    EXPECT_EQ(40, board->getPreviousEraserValue());
    EXPECT_EQ(20, board->getPreviousPenValue());
    // A message code of no action changes nothing.
    window.onMessageReceivedFromSettingsPage(13, QVariant(1));
    EXPECT_FALSE(window.Form().applyButton->isEnabled());

    window.onChangesMadeToPages(false);
    QTest::mouseClick(window.Form().applyButton, Qt::LeftButton);
    EXPECT_EQ(-1, board->getPreviousEraserValue());
    EXPECT_EQ(-1, board->getPreviousPenValue());
    EXPECT_FALSE(window.Form().applyButton->isEnabled());

    // An automatic save leaves Apply enabled.
    window.onChangesMadeToPages(true);
    EXPECT_TRUE(window.Form().applyButton->isEnabled());
}

TEST_F(MainWindowStartTest, TheHardwareCommandLineTakesItsTabAndBoard)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(kWindowNamespaceMs);
    // The board settings page the line asked for, by its board and tab (the watch's first call
    // then drops a board that the service does not list, and its entry, again).
    const struct {
        std::vector<std::string> arguments;
        int knownBoard;  // 0: none
        int board;       // of the page, 0 when the select-board page was asked for
        int tab;
    } cases[] = {
        {{"1"}, 0, 0, 0},
        {{"1"}, 4, 4, 7},
        {{"1", "2", "3"}, 0, 3, 2},
        {{"1", "5"}, 4, 4, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.size());
        SCOPED_TRACE(c.knownBoard);
        Tunewell& window = Start(c.arguments);
        const boost::shared_ptr<CZentaBoard> known(new CZentaBoard(c.knownBoard));
        if (c.knownBoard)
            window.BoardList()->addObject(known);
        window.show();
        ASSERT_EQ(2, window.PageHistory().size());
        const CBoardSettingsPage* page = window.findChild<CBoardSettingsPage*>();
        if (c.board == 0) {
            EXPECT_TRUE(window.PageManager().IsPageSelectBoardPage(window.PageHistory()[1].page));
            EXPECT_EQ(nullptr, page);
        } else {
            ASSERT_NE(nullptr, page);
            EXPECT_EQ(c.tab, page->SettingsPage());
            if (!c.knownBoard)
                EXPECT_EQ(c.board, window.PageHistory()[1].boardID);
        }
        m_window.reset();
        m_application.reset();
        m_argv.clear();
    }
}

// Without the service every known board counts as gone; the entry shown stays until the user moves.
TEST_F(MainWindowTest, BoardsThatWentAwayTakeTheirEntriesAndOneBoardTheSelectBoardPage)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(kWindowNamespaceMs);
    const struct {
        const char* name;
        std::vector<std::pair<int, int>> opened;  // page or board settings (board, tab) when the first is 0
        int result;
        std::vector<int> history;
        int index;
        int backs = 0;  // Back clicks before the boards go
    } cases[] = {
        {"a board's two entries, current", {{0, 1}, {0, 1}}, -1, {1, 100}, 1},
        {"a board's entry before the current, one after it", {{0, 2}, {5, 0}, {22, 0}}, -1, {1, 5, 22}, 1, 1},
        {"a board's entry before the current", {{0, 2}, {5, 0}}, -1, {1, 5}, 1},
        {"the select-board page, current", {{100, 0}}, 100, {1}, 0},
        {"the select-board page before the current", {{100, 0}, {5, 0}}, -1, {1, 5}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Tunewell& window = Start({});
        for (int number : {1, 2})
            window.BoardList()->addObject(boost::shared_ptr<CZentaBoard>(new CZentaBoard(number)));
        for (const auto& [page, detail] : c.opened) {
            if (page == 0)
                window.onBoardSelected(UINT(detail), 0);
            else
                window.onPageControlClicked(UINT(page));
        }
        ASSERT_EQ(int(c.opened.size()) + 1, window.PageHistory().size());
        for (int i = 0; i < c.backs; ++i)
            window.on_previousNavButton_clicked();
        EXPECT_EQ(c.result, window.AdjustHistoryPages());
        EXPECT_EQ(c.history, History());
        EXPECT_EQ(c.index, window.HistoryIndex());
        m_window.reset();
        m_application.reset();
        m_argv.clear();
    }
}

TEST_F(MainWindowTest, PagesMessagesEnableTreeItemsAndRepictureABoardAndTheOthersDoNothing)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(kWindowNamespaceMs);
    Tunewell& window = Start({});
    window.show();
    // The start page's item of the tree.
    const unsigned int item = 1;
    const QString title = window.PageManager().TitleForPage(item);
    const CNavigationControl* navigation = window.findChild<CNavigationControl*>();
    ASSERT_NE(nullptr, navigation);
    const auto labelEnabled = [&] {
        for (const QLabel* label : navigation->findChildren<QLabel*>())
            if (label->text() == title)
                return label->isEnabled();
        ADD_FAILURE() << "no item " << title.toStdString();
        return false;
    };
    ASSERT_TRUE(labelEnabled());
    window.onMessageReceivedFromSettingsPage(6, QPoint(0, int(item)));
    EXPECT_FALSE(labelEnabled());
    window.onMessageReceivedFromSettingsPage(6, QPoint(1, int(item)));
    EXPECT_TRUE(labelEnabled());

    const boost::shared_ptr<CZentaBoard> board(new CZentaBoard(1));
    window.BoardList()->addObject(board);
    for (UINT code : {0u, 1u, 10u})
        window.onMessageReceivedFromSettingsPage(code, 1u);
    EXPECT_EQ(0u, board->getBoardImageID());
    EXPECT_EQ(std::vector<int>({1}), History());
    EXPECT_FALSE(window.Form().applyButton->isEnabled());
    // The projection changed: the picture is the model table's again.
    window.onMessageReceivedFromSettingsPage(2, 1u);
    EXPECT_NE(0u, board->getBoardImageID());
    EXPECT_FALSE(window.Form().applyButton->isEnabled());
}

TEST_F(MainWindowStartTest, AGnomeSessionGetsThePlastiqueStyle)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(kWindowNamespaceMs);
    if (!QStyleFactory::keys().contains(QStringLiteral("Plastique"), Qt::CaseInsensitive))
        GTEST_SKIP() << "no Plastique style (qt5-style-plugins)";
    for (const char* session : {"", "this-session"}) {
        SCOPED_TRACE(session);
        setenv("GNOME_DESKTOP_SESSION_ID", session, 1);
        Start({});
        const QString before = QApplication::style()->objectName();
        m_window.reset(new Tunewell());
        EXPECT_EQ(*session ? QStringLiteral("plastique") : before, QApplication::style()->objectName());
        m_window.reset();
        m_application.reset();
        m_argv.clear();
    }
    unsetenv("GNOME_DESKTOP_SESSION_ID");
}

// The window with the shipped start page, shown and active.
Tunewell& ShowActive(Tunewell& window)
{
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window, 10000));
    return window;
}

// The enabled, visible tab stops of the navigation column in reading order: top to bottom, then
// left to right.
std::vector<QWidget*> ColumnEntriesInReadingOrder(const CNavigationControl& navigation)
{
    std::vector<QWidget*> entries;
    for (QClickableUrl* entry : navigation.findChildren<QClickableUrl*>())
        if (entry->isVisible() && entry->isEnabled())
            entries.push_back(entry);
    const auto place = [&](QWidget* w) {
        const QPoint p = w->mapTo(&navigation, QPoint(0, 0));
        return std::make_pair(p.y(), p.x());
    };
    std::sort(entries.begin(), entries.end(), [&](QWidget* a, QWidget* b) { return place(a) < place(b); });
    return entries;
}

TEST_F(MainWindowStartTest, FocusStartsOnTheCurrentEntryAndTabWalksInReadingOrderShowingIt)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(kWindowNamespaceMs);
    shipped_catalogues::Install();
    const struct {
        std::vector<std::string> arguments;
        unsigned int entry;
    } cases[] = {{{}, 1}, {{"8"}, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        Tunewell& window = ShowActive(Start(c.arguments));
        const CNavigationControl* navigation = window.findChild<CNavigationControl*>();
        ASSERT_NE(nullptr, navigation);
        ASSERT_TRUE(navigation->tree()->selection());
        EXPECT_EQ(c.entry, navigation->tree()->selection()->resourceID());
        EXPECT_EQ(navigation->tree()->selection()->label(), QApplication::focusWidget());
        const CPage* page = window.PageHistory()[window.HistoryIndex()].page.get();

        // From the current entry round the whole window back to it.
        std::vector<QWidget*> walk{QApplication::focusWidget()};
        for (int i = 0; i < 200; ++i) {
            QWidget* focused = QApplication::focusWidget();
            ASSERT_NE(nullptr, focused);
            const QImage shown = focused->grab().toImage();
            QTest::keyClick(focused, Qt::Key_Tab);
            ASSERT_NE(focused, QApplication::focusWidget());
            // The window's own stops; a page shows the focus of its widgets itself.
            if (!page->isAncestorOf(focused))
                EXPECT_NE(shown, focused->grab().toImage())
                << focused->metaObject()->className() << " " << focused->objectName().toStdString()
                << " looks the same with and without the focus";
            if (QApplication::focusWidget() == walk.front())
                break;
            walk.push_back(QApplication::focusWidget());
        }
        // The column from its first entry, then the page, then the dialog buttons.
        const std::vector<QWidget*> column = ColumnEntriesInReadingOrder(*navigation);
        ASSERT_GE(column.size(), 10u);
        const auto first = std::find(walk.begin(), walk.end(), column.front());
        ASSERT_NE(walk.end(), first);
        std::rotate(walk.begin(), first, walk.end());
        EXPECT_EQ(column, std::vector<QWidget*>(walk.begin(), walk.begin() + column.size()));
        const Ui_TunewellClass& form = window.Form();
        // Then round to the navigation bar's buttons that are enabled.
        std::vector<QWidget*> last;
        for (QWidget* button : {form.helpButton, form.okButton, form.cancelButton, form.applyButton,
                                form.previousNavButton, form.forwardNavButton})
            if (button->isEnabled())
                last.push_back(button);
        ASSERT_GE(walk.size(), column.size() + last.size());
        EXPECT_EQ(last, std::vector<QWidget*>(walk.end() - last.size(), walk.end()));
        EXPECT_TRUE(page->isAncestorOf(walk[column.size()]));
        EXPECT_TRUE(page->isAncestorOf(walk[walk.size() - last.size() - 1]));
        m_window.reset();
        m_application.reset();
        m_argv.clear();
    }
}

// With the About page's entries open the column outgrows its scroll area; each entry scrolls into
// view, and the column makes room for the scroll bar, which covers none of it, in either direction.
TEST_F(MainWindowStartTest, EveryEntryOfAnOutgrownColumnScrollsIntoViewBesideTheScrollBar)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(kWindowNamespaceMs);
    shipped_catalogues::Install();
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        SCOPED_TRACE(direction == Qt::LeftToRight ? "left to right" : "right to left");
        Tunewell& window = ShowActive(Start({"8"}, direction));
        CNavigationControl* navigation = window.findChild<CNavigationControl*>();
        ASSERT_NE(nullptr, navigation);
        QScrollArea* column = qobject_cast<QScrollArea*>(navigation->parentWidget()->parentWidget());
        ASSERT_NE(nullptr, column);
        EXPECT_GT(navigation->height(), column->viewport()->height());
        ASSERT_TRUE(column->verticalScrollBar()->isVisible());
        EXPECT_LE(navigation->width(), column->viewport()->width()) << "the scroll bar covers the column";
        const std::vector<QWidget*> entries = ColumnEntriesInReadingOrder(*navigation);
        ASSERT_GE(entries.size(), 10u);
        for (QWidget* entry : entries) {
            column->ensureWidgetVisible(entry, 0, 0);
            const QRect shown(entry->mapTo(column->viewport(), QPoint(0, 0)), entry->size());
            EXPECT_GE(shown.top(), 0);
            EXPECT_LE(shown.bottom(), column->viewport()->rect().bottom())
                << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height() << " in "
                << column->viewport()->width() << "x" << column->viewport()->height();
            // A left-to-right entry's room ends at the column's edge; a right-to-left one's text ends
            // at its right.
            const auto* label = qobject_cast<const QLabel*>(entry);
            const int right = window.isRightToLeft() && label
                                  ? shown.x() + label->fontMetrics()
                                                    .boundingRect(QRect(0, 0, label->width(), 1000),
                                                                  Qt::AlignLeft | Qt::TextWordWrap, label->text())
                                                    .width()
                                  : shown.right();
            EXPECT_LE(right, column->viewport()->rect().right()) << (label ? label->text().toStdString() : "");
        }
        for (const QLabel* heading : {navigation->tree()->heading(), navigation->taskList()->heading()}) {
            const QRect shown(heading->mapTo(column->viewport(), QPoint(0, 0)), heading->size());
            EXPECT_GE(shown.left(), 0);
            EXPECT_LE(shown.right(), column->viewport()->rect().right());
        }
        m_window.reset();
        m_application.reset();
        m_argv.clear();
    }
}

TEST_F(MainWindowTest, ReturnEnterAndSpaceOnAnEntryOpenItsPageAsAClickDoes)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(kWindowNamespaceMs);
    shipped_catalogues::Install();
    Tunewell& window = ShowActive(Start({}));
    const CNavigationControl* navigation = window.findChild<CNavigationControl*>();
    ASSERT_NE(nullptr, navigation);
    const auto tree = [&](unsigned int id) {
        return navigation->tree()->FindItem(navigation->tree()->root(), id)->label();
    };
    const auto task = [&](unsigned int id) { return navigation->taskList()->FindItem(id); };
    const struct {
        const char* what;
        QClickableUrl* entry;
        Qt::Key key;
        unsigned int page;
    } cases[] = {
        {"tree, Return", tree(100), Qt::Key_Return, 100},
        {"tree, Enter", tree(5), Qt::Key_Enter, 5},
        {"tree, Space", tree(5), Qt::Key_Space, 5},
        {"task text, Return", task(22)->label(), Qt::Key_Return, 22},
        {"task picture, Return", task(22)->imageLabel(), Qt::Key_Return, 22},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        window.onPageControlClicked(1);
        c.entry->setFocus();
        ASSERT_TRUE(c.entry->hasFocus());
        QTest::keyClick(c.entry, c.key, c.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        const int byKey = History().back();
        window.onPageControlClicked(1);
        QTest::mouseClick(c.entry, Qt::LeftButton);
        EXPECT_EQ(int(c.page), byKey);
        EXPECT_EQ(int(c.page), History().back()) << "the click";
    }
}

TEST_F(MainWindowTest, BackAndForwardNameTheirActions)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(kWindowNamespaceMs);
    Tunewell& window = Start({});
    EXPECT_EQ(QStringLiteral("Back"), window.Form().previousNavButton->toolTip());
    EXPECT_EQ(QStringLiteral("Forward"), window.Form().forwardNavButton->toolTip());
}
