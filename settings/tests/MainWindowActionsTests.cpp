// What the main window does for its pages, in process without a service: the settings one board
// shares with all, the orientation question and the programs it starts (stub programs).

#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "CBoardList.h"
#include "MainWindowDialogs.h"
#include "CSettings.h"
#include "CZentaBoard.h"
#include "ClientServicePort.h"
#include "LauncherTestSupport.h"
#include "NetNamespace.h"
#include "QtTestApplication.h"
#include "Tunewell.h"
#include "WindowInNamespaceTest.h"
#include "XvfbFixture.h"

namespace main_window_actions_test {

// Inside, no other test's window is found; the window's SDK client is told of a port that refuses
// it, so the window runs as with no service.
constexpr int kActionsNamespaceMs = 120000;

using window_in_namespace::g_exits;

class MainWindowActionsTest : public window_in_namespace::WindowInNamespaceTest<QtTestApplication> {
protected:
    void SetUpInside() override
    {
        m_application = std::make_unique<QtTestApplication>("xcb", "Tunewell");
        m_window = std::make_unique<Tunewell>();
    }

    // Boards 1 to count, each with its record, of `type`.
    void AddBoards(int count, int type = 0)
    {
        for (int number = 1; number <= count; ++number) {
            const boost::shared_ptr<CZentaBoard> board(new CZentaBoard(number));
            board->setType(ZB_BOARD_TYPE(type));
            m_window->BoardList()->addObject(board);
        }
    }
    boost::shared_ptr<CSettings> Record(int board) const
    {
        return m_window->BoardList()->objectWithIdentifier(board)->getSettings();
    }

    main_window_dialogs::Answering m_dialogs;
    zbtest::ClientServicePort m_noService;
};


TEST_F(MainWindowActionsTest, OneBoardsVideoOutputIsSharedByAll)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(kActionsNamespaceMs);
    const struct {
        const char* name;
        bool override;
        bool multiple;
        bool otherMultiple;  // board 1's several-displays box before
        bool enabled;        // the override's availability on every board after
        bool multipleAfter;  // board 1's several-displays box after
    } cases[] = {
        {"plain", false, false, false, true, false},
        {"another board orients several displays", false, false, true, false, true},
        {"several displays", false, true, false, false, false},
        {"override", true, false, true, true, false},
    };
    AddBoards(3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int board = 1; board <= 3; ++board) {
            Record(board)->setVideoOutputChanged(false);
            Record(board)->setVideoOutputOrientMultipleDisplays(board == 1 && c.otherMultiple);
        }
        Record(2)->setVideoOutputNumberColumns(2);
        Record(2)->setVideoOutputNumberRows(3);
        Record(2)->setVideoOutputOverrideVideoOutput(c.override);
        Record(2)->setVideoOutputOrientMultipleDisplays(c.multiple);
        m_window->onMessageReceivedFromSettingsPage(4, 2u);
        for (int board = 1; board <= 3; ++board) {
            const tag_VIDEO_OUTPUT_SETTINGS output = Record(board)->getVideoOutputSettings();
            EXPECT_EQ(2.0f, output.NumberColumns) << board;
            EXPECT_EQ(3.0f, output.NumberRows) << board;
            EXPECT_EQ(c.override, output.OverrideVideoOutput) << board;
            EXPECT_EQ(c.enabled, output.OverrideVideoOutputEnabled) << board;
            EXPECT_TRUE(output.Changed) << board;
        }
        EXPECT_EQ(c.multipleAfter, Record(1)->getVideoOutputSettings().OrientMultipleDisplays);
    }
    EXPECT_FALSE(m_window->Form().applyButton->isEnabled());
}

TEST_F(MainWindowActionsTest, PopUpAndTouchAndHoldChoicesAreSharedByAll)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(kActionsNamespaceMs);
    AddBoards(3);
    for (int board = 1; board <= 3; ++board) {
        Record(board)->setMouseEnablePopupMessages(board != 2);
        Record(board)->setMouseEnableTouchAndHold(board == 3);
        Record(board)->setMouseChanged(false);
    }
    m_window->onMessageReceivedFromSettingsPage(8, 2u);
    for (int board = 1; board <= 3; ++board) {
        EXPECT_FALSE(Record(board)->getMouseSettings().EnablePopupMessages) << board;
        EXPECT_TRUE(Record(board)->getMouseSettings().Changed) << board;
        EXPECT_EQ(board == 3, Record(board)->getMouseSettings().EnableTouchAndHold) << board;
    }
    m_window->onMessageReceivedFromSettingsPage(9, 3u);
    for (int board = 1; board <= 3; ++board)
        EXPECT_TRUE(Record(board)->getMouseSettings().EnableTouchAndHold) << board;
    // An unknown board changes nothing.
    m_window->onMessageReceivedFromSettingsPage(8, 7u);
    EXPECT_FALSE(Record(1)->getMouseSettings().EnablePopupMessages);
    EXPECT_FALSE(m_window->Form().applyButton->isEnabled());
}

TEST_F(MainWindowActionsTest, OrientationAsksAboutUnappliedChangesAndWritesTheThreeGroupsOnYes)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(kActionsNamespaceMs);
    const std::string orient = Stub("drivers/bin/Veraze");
    AddBoards(2);
    m_window->onChangesMadeToPages(false);
    Record(2)->setVideoOutputChanged(true);
    Record(2)->setAdvancedSettingsChanged(true);

    m_dialogs.answer = QMessageBox::No;
    m_window->onCustomizeBoardPageSelected(10, 2, 7);
    ASSERT_EQ(1, m_dialogs.questions.size());
    EXPECT_EQ(QStringLiteral("Would you like your changes to be applied for the orientation?"),
              m_dialogs.questions[0]);
    EXPECT_TRUE(Record(2)->getVideoOutputSettings().Changed);
    EXPECT_TRUE(Record(2)->getAdvancedSettings().Changed);
    EXPECT_EQ(Calls(1), std::vector<launchertest::Call>({{orient, "7", "2"}}));

    m_dialogs.answer = QMessageBox::Yes;
    m_window->onCustomizeBoardPageSelected(10, 2, 7);
    EXPECT_EQ(2, m_dialogs.questions.size());
    EXPECT_FALSE(Record(2)->getVideoOutputSettings().Changed);
    EXPECT_FALSE(Record(2)->getAdvancedSettings().Changed);
    EXPECT_FALSE(Record(2)->getOrientSettings().Changed);
    EXPECT_EQ(Calls(1), std::vector<launchertest::Call>({{orient, "7", "2"}}));
    EXPECT_TRUE(m_window->Form().applyButton->isEnabled());

    // Nothing changed: no question; the finger touch detection is type 20.
    m_window->onCustomizeBoardPageSelected(29, 2, 0);
    EXPECT_EQ(Calls(1), std::vector<launchertest::Call>({{orient, "20", "2"}}));
    EXPECT_EQ(2, m_dialogs.questions.size());
}

TEST_F(MainWindowActionsTest, TheTreesOrientationTakesTheFirstBoardOrNoneAndTheTableStartsNothing)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(kActionsNamespaceMs);
    const std::string orient = Stub("drivers/bin/Veraze");
    const std::string wizard = Stub("drivers/bin/Linkmedic");
    m_window->onPageControlClicked(10);
    EXPECT_EQ(Calls(1), std::vector<launchertest::Call>({{orient, "0", "-1"}}));
    AddBoards(1);
    m_window->onPageControlClicked(10);
    EXPECT_EQ(Calls(1), std::vector<launchertest::Call>({{orient, "0", "1"}}));
    m_window->onPageControlClicked(11);
    EXPECT_EQ(Calls(1), std::vector<launchertest::Call>({launchertest::Call{wizard}}));

    m_window->BoardList()->objectAtIndex(0)->setType(ZB_BOARD_TYPE(18));
    const std::vector<int> history = {m_window->HistoryIndex()};
    m_window->onCustomizeBoardPageSelected(10, 1, 0);
    EXPECT_FALSE(m_window->launchTableOrient());
    EXPECT_TRUE(QMetaObject::invokeMethod(m_window.get(), "launchTableOrient"));
    m_window->onPageControlClicked(25);
    EXPECT_TRUE(Calls(0).empty());
    EXPECT_EQ(history, std::vector<int>({m_window->HistoryIndex()}));
    EXPECT_TRUE(g_exits.empty());
}

TEST_F(MainWindowActionsTest, CommandLinesStartTheOrientationTheWizardAndTheLanguageSetup)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(kActionsNamespaceMs);
    const std::string orient = Stub("drivers/bin/Veraze");
    const std::string wizard = Stub("drivers/bin/Linkmedic");
    Setting(L"Software\\ZENTA Technologies\\Language Setup", L"Path", m_root + "/language");
    const std::string language = Stub("language/bin/languagesetup");
    m_window.reset();
    m_application.reset();
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    const struct {
        const char* argument;
        std::string program;
        size_t words;  // the program and its arguments
    } cases[] = {{"2", orient, 3}, {"3", wizard, 1}, {"6", language, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        char name[] = "Tunewell";
        std::string argument = c.argument;
        int argc = 2;
        char* argv[] = {name, &argument[0], nullptr};
        QApplication application(argc, argv);
        Tunewell window;
        window.show();
        const std::vector<launchertest::Call> calls = Calls(1);
        ASSERT_EQ(1u, calls.size());
        EXPECT_EQ(c.program, calls[0][0]);
        EXPECT_EQ(c.words, calls[0].size());
        if (c.program == orient)
            EXPECT_EQ(launchertest::Call({orient, "0", "-1"}), calls[0]) << "no board: board -1";
    }
    EXPECT_TRUE(g_exits.empty());
}

}  // namespace main_window_actions_test
