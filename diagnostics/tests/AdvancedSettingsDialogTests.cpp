// The advanced board-settings dialog as the user meets it against a stand-in service: the tab it
// opens on and the tabs it enables by model, Apply following the flag of the tab on show, OK
// applying the changed tabs first to last, Cancel applying nothing, an answer of the service
// marking the tab on show, and Help.

#include <QLabel>
#include <QTabBar>
#include <QSignalSpy>

#include <algorithm>

#include "DiagStandIn.h"
#include "CFilterToolsWidget.h"
#include "COrientCalWidget.h"
#include "CZBDiagUtils.h"
#include "NetNamespace.h"
#include "WidgetChecks.h"

namespace advanced_settings_dialog_test {

using diag_stand_in::DiagStandInTest;
using diag_stand_in::StandInBoard;
using diag_stand_in::kWaitMs;

class AdvancedSettingsDialogTest : public DiagStandInTest {
protected:
    // Whether a write of the form "<prefix>..." was sent.
    static bool Holds(const std::vector<std::string>& writes, const std::string& prefix)
    {
        return std::any_of(writes.begin(), writes.end(),
                           [&](const std::string& write) { return write.rfind(prefix, 0) == 0; });
    }
    static size_t IndexOf(const std::vector<std::string>& writes, const std::string& write)
    {
        return std::find(writes.begin(), writes.end(), write) - writes.begin();
    }
};

RUN_CASES_INSIDE_NET_NAMESPACE(AdvancedSettingsDialogTest);

TEST_F(AdvancedSettingsDialogTest, OpensOnTheTabOfTheModelWithTheTabsItHasEnabled)
{
    const struct {
        int model;
        int current;
        std::vector<bool> enabled;
    } cases[] = {
        {128, 0, {true, true, false, true}},  {133, 0, {true, true, false, true}},
        {143, 1, {false, true, true, true}},  // an Orvane board
        {152, 1, {false, true, true, true}},  {154, 1, {false, true, true, true}},
        // Every tab disabled: the tab bar is left on the last one it moved to.
        {159, 3, {false, false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("model " + std::to_string(c.model));
        m_workbench.reset();
        m_window.reset();
        m_server.reset();
        StandInBoard board;
        board.model = c.model;
        ASSERT_NO_FATAL_FAILURE(Start(board));
        m_window->move(100, 80);
        CAdvancedBoardSettingsDlg* dialog = Open();
        QTabWidget* tabs = dialog->tabWidget();
        ASSERT_EQ(tabs->count(), 4);
        EXPECT_EQ(tabs->tabText(0), "Points Per Second");
        EXPECT_EQ(tabs->tabText(1), "Calibrate / Veraze");
        EXPECT_EQ(tabs->tabText(2), "ZB6 Mode Switch");
        EXPECT_EQ(tabs->tabText(3), "Filter Tools");
        EXPECT_EQ(dialog->windowTitle(), "Edit Advanced Board Settings");
        for (int index = 0; index < 4; ++index) {
            EXPECT_EQ(tabs->isTabEnabled(index), c.enabled[index]) << "tab " << index;
            EXPECT_EQ(tabs->widget(index)->isEnabled(), c.enabled[index]) << "page " << index;
        }
        EXPECT_EQ(tabs->currentIndex(), c.current);
        EXPECT_EQ(dialog->currentTabIndex(), tabs->currentIndex()) << "every move passed the slot";
        EXPECT_FALSE(DialogButton(dialog, QDialogButtonBox::Apply)->isEnabled());
        EXPECT_TRUE(DialogButton(dialog, QDialogButtonBox::Help)->isVisible());
        EXPECT_EQ(dialog->minimumHeight(), dialog->maximumHeight()) << "the height is fixed";
        for (int index = 0; index < 4; ++index)
            EXPECT_TRUE(tabs->tabBar()->rect().contains(tabs->tabBar()->tabRect(index)))
                << "the title of tab " << index << " is whole";
        for (int index = 0; index < 4; ++index) {
            if (!c.enabled[index])
                continue;
            tabs->setCurrentIndex(index);
            EXPECT_EQ(zbtest::CutOffTexts(*dialog).join("\n").toStdString(), "") << "tab " << index;
            SaveScreenshot(*dialog, "advanced-settings-" + std::to_string(c.model) + "-tab" + std::to_string(index));
        }
        delete dialog;
    }
}

TEST_F(AdvancedSettingsDialogTest, IsCentredOnItsParentAndDeletedWhenClosed)
{
    ASSERT_NO_FATAL_FAILURE(Start(StandInBoard{}));
    m_window->setGeometry(100, 80, 800, 600);
    QPointer<CAdvancedBoardSettingsDlg> dialog = new CAdvancedBoardSettingsDlg(m_workbench.get(), m_window.get());
    EXPECT_EQ(dialog->x(), m_window->x() + m_window->width() / 2 - 200);
    EXPECT_EQ(dialog->y(), m_window->y() + m_window->height() / 2 - 190);
    EXPECT_TRUE(dialog->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_GT(dialog->minimumWidth(), 0);
    EXPECT_TRUE(dialog->tabWidget()->usesScrollButtons());
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.data()));
    dialog->close();
    ASSERT_TRUE(Gone(dialog));
}

TEST_F(AdvancedSettingsDialogTest, ApplyFollowsTheChangedFlagOfTheTabOnShow)
{
    StandInBoard board;
    board.ints = {{42, 5}, {44, 20}};
    ASSERT_NO_FATAL_FAILURE(Start(board));
    CAdvancedBoardSettingsDlg* dialog = Open();
    QAbstractButton* apply = DialogButton(dialog, QDialogButtonBox::Apply);
    ASSERT_EQ(dialog->currentTabIndex(), 1);
    ASSERT_TRUE(Sent().empty()) << "reading writes nothing";

    Click(dialog->orientCalWidget()->overlappedChk());
    EXPECT_TRUE(apply->isEnabled());
    EXPECT_TRUE(dialog->isTabChanged(1));

    // To a tab with nothing pending and back.
    ClickTab(dialog, 3);
    EXPECT_EQ(dialog->currentTabIndex(), 3);
    EXPECT_EQ(dialog->previousTabIndex(), 1);
    EXPECT_FALSE(apply->isEnabled());
    ClickTab(dialog, 1);
    EXPECT_TRUE(apply->isEnabled());
    EXPECT_TRUE(Sent().empty()) << "nothing written before Apply";

    Click(apply);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"allow80 0", "int 42=5", "int 44=20", "int 49=1", "int 55=1"}))
        << "the calibration tab alone";
    EXPECT_FALSE(apply->isEnabled());
    EXPECT_FALSE(dialog->isTabChanged(1));
    EXPECT_TRUE(dialog->isVisible());

    // An unmarked tab's Apply writes nothing.
    ClickTab(dialog, 3);
    EXPECT_FALSE(apply->isEnabled());
    dialog->applyBtnClicked();
    EXPECT_TRUE(Sent().empty());
}

TEST_F(AdvancedSettingsDialogTest, OkAppliesTheChangedTabsInTabOrderAndCancelNone)
{
    ASSERT_NO_FATAL_FAILURE(Start(StandInBoard{}));

    // OK with nothing pending writes nothing and closes.
    QPointer<CAdvancedBoardSettingsDlg> dialog = Open();
    Click(DialogButton(dialog, QDialogButtonBox::Ok));
    ASSERT_TRUE(Gone(dialog));
    EXPECT_TRUE(Sent().empty());

    // Changes on tab 3, then on tab 1: tab 1 is written first.
    dialog = Open();
    ClickTab(dialog, 3);
    Click(dialog->filterToolsWidget()->headFilterChk());
    ClickTab(dialog, 1);
    Click(dialog->orientCalWidget()->overlappedChk());
    Click(DialogButton(dialog, QDialogButtonBox::Ok));
    ASSERT_TRUE(Gone(dialog));
    const std::vector<std::string> written = Sent();
    ASSERT_LT(IndexOf(written, "int 55=1"), written.size());
    ASSERT_LT(IndexOf(written, "int 4=1"), written.size()) << "the head filter";
    EXPECT_LT(IndexOf(written, "int 55=1"), IndexOf(written, "int 8=0")) << "calibration before filters";
    EXPECT_EQ(written.back(), "hw 0=0");

    // Cancel, the window's close button and Escape apply no pending change.
    for (const char* way : {"Cancel", "close", "Escape"}) {
        dialog = Open();
        ClickTab(dialog, 3);
        Click(dialog->filterToolsWidget()->headFilterChk());
        ClickTab(dialog, 1);
        Click(dialog->orientCalWidget()->overlappedChk());
        if (way == std::string("Cancel"))
            Click(DialogButton(dialog, QDialogButtonBox::Cancel));
        else if (way == std::string("close"))
            dialog->close();
        else
            QTest::keyClick(dialog, Qt::Key_Escape);
        ASSERT_TRUE(Gone(dialog)) << way;
        EXPECT_TRUE(Sent().empty()) << way;
    }
}

TEST_F(AdvancedSettingsDialogTest, AnAnswerFillingAControlMarksTheTabOnShow)
{
    ASSERT_NO_FATAL_FAILURE(Start(StandInBoard{}));
    CAdvancedBoardSettingsDlg* dialog = Open();
    ASSERT_EQ(dialog->currentTabIndex(), 1);
    ASSERT_FALSE(dialog->filterToolsWidget()->zb6FWFilterChk()->isChecked());

    SendHardwareParameter(1, ZBSDK_HWP_HARDWARE_FILTERS, 1.0);
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents(
        [&] { return dialog->filterToolsWidget()->zb6FWFilterChk()->isChecked(); }, kWaitMs));
    EXPECT_TRUE(dialog->isTabChanged(1)) << "the tab on show, not the filter tab";
    EXPECT_FALSE(dialog->isTabChanged(3));
    EXPECT_TRUE(DialogButton(dialog, QDialogButtonBox::Apply)->isEnabled());
}

TEST_F(AdvancedSettingsDialogTest, HelpOpensTheOnlineHelpAndWithoutUtilitiesNothing)
{
    const std::string opener = Stub("path/xdg-open");
    ASSERT_NO_FATAL_FAILURE(Start(StandInBoard{}));
    CAdvancedBoardSettingsDlg* dialog = Open();
    Click(DialogButton(dialog, QDialogButtonBox::Help));
    EXPECT_EQ(Calls(1), (std::vector<launchertest::Call>{{opener, CZBDiagUtils::helpPageAddress().toStdString()}}));
    EXPECT_TRUE(dialog->isVisible()) << "Help leaves the dialog open";
    delete dialog;

    // A dialog without a workbench has no utility object.
    dialog = Open(false);
    Click(DialogButton(dialog, QDialogButtonBox::Help));
    Settle(500);
    EXPECT_TRUE(Records().empty());
    EXPECT_TRUE(dialog->isVisible());
}

}  // namespace advanced_settings_dialog_test
