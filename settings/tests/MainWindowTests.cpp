// The main window in process under the suite's X server: its form, right to left, the command
// line, the page history with a modal page, and how it ends (the exit recorded, not taken).

#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "CBoardList.h"
#include "CPage.h"
#include "CSettings.h"
#include "CZentaBoard.h"
#include "PageTestSupport.h"
#include "Tunewell.h"
#include "XvfbFixture.h"

namespace main_window_test {

std::vector<int> g_exits;

void RecordExit(int status)
{
    g_exits.push_back(status);
}

// The application with a command line of its own, then the window.
class MainWindowTest : public zbtest::XvfbTest {
protected:
    void SetUp() override
    {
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
    std::unique_ptr<QApplication> m_application;
    std::unique_ptr<Tunewell> m_window;
};

}  // namespace main_window_test

using namespace main_window_test;

TEST_F(MainWindowTest, OneFixedWindowTitledAndCentredOnTheStartPage)
{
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

TEST_F(MainWindowTest, RightToLeftPutsTheColumnAtTheRight)
{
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
    Tunewell& window = Start({});
    window.show();
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_EQ(std::vector<int>({1}), g_exits);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(MainWindowTest, AddUsbBoardEndsWithZeroWhereverItStands)
{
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

TEST_F(MainWindowTest, CommandLineSelectsThePage)
{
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
    Tunewell& window = Start({});
    window.show();
    window.onPageControlClicked(5);
    window.onCustomizeBoardPageSelected(24, 2, 0);
    ASSERT_EQ(3, window.PageHistory().size());
    const boost::shared_ptr<CPage> modal = window.PageHistory()[2].page;
    ASSERT_TRUE(modal->IsModal());
    EXPECT_TRUE(modal->isVisible());
    EXPECT_EQ(QRect(0, 33, 751, 518), modal->geometry());
    EXPECT_FALSE(window.Form().okButton->isVisible());
    EXPECT_FALSE(window.Form().pageViewFrame->isVisible());

    window.on_childModalPage_exited(true);
    EXPECT_TRUE(window.Form().applyButton->isEnabled());
    EXPECT_EQ(1, window.HistoryIndex());
    EXPECT_TRUE(window.Form().okButton->isVisible());
    EXPECT_FALSE(modal->isVisible());
    QTest::mouseClick(window.Form().forwardNavButton, Qt::LeftButton);
    EXPECT_TRUE(modal->isVisible());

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
