// The "Filter Tools" tab against a stand-in service, for what the real service never sends: the
// controller's firmware-filter answer (this board's and parameter's only), Default with the
// firmware filter on, the order of Apply's writes, and model 159 without the service and firmware
// groups.

#include <cmath>

#include "DiagStandIn.h"
#include "CFilterToolsWidget.h"
#include "NetNamespace.h"
#include "SettingsStore.h"

namespace filter_tools_stand_in_test {

using diag_stand_in::DiagStandInTest;
using diag_stand_in::StandInBoard;
using Lines = std::vector<std::string>;

class FilterToolsStandInTest : public DiagStandInTest {
protected:
    CFilterToolsWidget* OpenTab()
    {
        CAdvancedBoardSettingsDlg* dialog = Open();
        ClickTab(dialog, CAdvancedBoardSettingsDlg::FilterToolsTab);
        return dialog->filterToolsWidget();
    }
    // Whether the firmware box shows `on` within the time, with its group following.
    bool FirmwareShows(CFilterToolsWidget* page, bool on)
    {
        return zbtest::EventuallyHandlingEvents(
            [&] { return page->zb6FWFilterChk()->isChecked() == on && page->fwFiltersGrp()->isChecked() == on; },
            diag_stand_in::kWaitMs);
    }
};

RUN_CASES_INSIDE_NET_NAMESPACE(FilterToolsStandInTest);

TEST_F(FilterToolsStandInTest, OnlyThisBoardsFirmwareFilterAnswerSetsTheFirmwareBox)
{
    ASSERT_NO_FATAL_FAILURE(Start(StandInBoard{}));
    CFilterToolsWidget* page = OpenTab();
    ASSERT_FALSE(page->zb6FWFilterChk()->isChecked());
    EXPECT_EQ(page->firmwareFilterValue(), 0);

    // Another board's answer, and another parameter's, change nothing.
    SendHardwareParameter(2, ZBSDK_HWP_HARDWARE_FILTERS, 1.0);
    SendHardwareParameter(1, ZBSDK_HWP_RESISTANCE_Y_2, 1.0);
    Settle(500);
    EXPECT_FALSE(page->zb6FWFilterChk()->isChecked());
    EXPECT_EQ(page->firmwareFilterValue(), 0);

    SendHardwareParameter(1, ZBSDK_HWP_HARDWARE_FILTERS, 1.0);
    ASSERT_TRUE(FirmwareShows(page, true));
    EXPECT_EQ(page->firmwareFilterValue(), 1);
    // A later answer overwrites what the user clicked.
    Click(page->zb6FWFilterChk());
    ASSERT_FALSE(page->zb6FWFilterChk()->isChecked());
    SendHardwareParameter(1, ZBSDK_HWP_HARDWARE_FILTERS, 1.0);
    ASSERT_TRUE(FirmwareShows(page, true));
    SendHardwareParameter(1, ZBSDK_HWP_HARDWARE_FILTERS, 0.0);
    ASSERT_TRUE(FirmwareShows(page, false));
    EXPECT_TRUE(page->zb6FWFilterChk()->isEnabled()) << "an unchecked group leaves the box clickable";

    // An answer that is no number changes nothing; one beyond the integers is on.
    SendHardwareParameter(1, ZBSDK_HWP_HARDWARE_FILTERS, std::nan(""));
    Settle(500);
    EXPECT_FALSE(page->zb6FWFilterChk()->isChecked());
    EXPECT_EQ(page->firmwareFilterValue(), 0);
    SendHardwareParameter(1, ZBSDK_HWP_HARDWARE_FILTERS, 1e12);
    ASSERT_TRUE(FirmwareShows(page, true));
    SendHardwareParameter(1, ZBSDK_HWP_HARDWARE_FILTERS, 0.5);
    ASSERT_TRUE(FirmwareShows(page, false)) << "truncated to 0";
}

TEST_F(FilterToolsStandInTest, DefaultWithTheFirmwareFilterOnAndApplyWritesEveryControlInOrder)
{
    StandInBoard board;
    board.ints = {{8, 1}, {0, 50}, {1, 3}, {2, 50}, {3, 50}, {48, 1}};
    board.mouseAssist = true;
    ASSERT_NO_FATAL_FAILURE(Start(board));
    CFilterToolsWidget* page = OpenTab();
    SendHardwareParameter(1, ZBSDK_HWP_HARDWARE_FILTERS, 1.0);
    ASSERT_TRUE(FirmwareShows(page, true));
    Click(page->zb6FWFilterChk());
    ASSERT_FALSE(page->zb6FWFilterChk()->isChecked());
    Sent();

    Click(page->defaultBtn());
    EXPECT_TRUE(page->edgeFilterChk()->isChecked());
    EXPECT_TRUE(page->headFilterChk()->isChecked());
    for (QCheckBox* box : {page->dragAssistChk(), page->colinearChk(), page->mouseAssistChk(), page->spikeFilterChk()})
        EXPECT_FALSE(box->isChecked()) << box->text().toStdString();
    EXPECT_TRUE(page->zb6FWFilterChk()->isChecked()) << "the controller reported its filter on";
    EXPECT_TRUE(page->fwFiltersGrp()->isChecked());
    EXPECT_TRUE(Sent().empty()) << "nothing written before Apply";

    Click(DialogButton(m_dialog, QDialogButtonBox::Apply));
    EXPECT_EQ(Sent(), (Lines{"int 8=0", "int 0=0", "int 1=0", "int 2=0", "int 3=0", "mouse=0", "int 30=1", "int 4=1",
                             "int 48=0", "hw 0=1"}));
    unsigned long status = 0;
    EXPECT_EQ(GetPreferenceInt(1, CFilterToolsWidget::kQuillonKey, L"PointAvg", -1, status, CAtlString()), 1);
    EXPECT_EQ(GetPreferenceInt(1, CFilterToolsWidget::kQuillonKey, L"DrawAntiAlias", -1, status, CAtlString()), 1);

    // Every control again, whatever changed.
    Click(page->colinearChk());
    Click(DialogButton(m_dialog, QDialogButtonBox::Apply));
    EXPECT_EQ(Sent(), (Lines{"int 8=0", "int 0=50", "int 1=3", "int 2=50", "int 3=50", "mouse=0", "int 30=1",
                             "int 4=1", "int 48=0", "hw 0=1"}));
}

TEST_F(FilterToolsStandInTest, Model159KeepsOnlyTheInkFilters)
{
    StandInBoard board;
    board.model = 159;
    board.ints = {{30, 1}, {4, 1}};
    ASSERT_NO_FATAL_FAILURE(Start(board));
    CAdvancedBoardSettingsDlg* dialog = Open();
    CFilterToolsWidget* page = dialog->filterToolsWidget();
    dialog->tabWidget()->setCurrentIndex(CAdvancedBoardSettingsDlg::FilterToolsTab);
    EXPECT_TRUE(page->quillonFiltersGrp()->isVisible());
    for (QGroupBox* group : {page->zbFiltersGrp(), page->fwFiltersGrp()}) {
        EXPECT_FALSE(group->isVisible()) << group->title().toStdString();
        EXPECT_FALSE(group->isCheckable()) << group->title().toStdString();
    }
    SaveScreenshot(*dialog, "filter-tab-159");

    page->setDefaultValues();
    EXPECT_TRUE(page->inkSmoothingChk()->isChecked());
    for (QCheckBox* box : {page->dragAssistChk(), page->colinearChk(), page->mouseAssistChk(), page->edgeFilterChk(),
                           page->headFilterChk(), page->spikeFilterChk(), page->zb6FWFilterChk()})
        EXPECT_FALSE(box->isChecked()) << box->text().toStdString();
    page->applyChanges();
    EXPECT_EQ(Sent(), (Lines{"int 8=0", "int 0=0", "int 1=0", "int 2=0", "int 3=0", "mouse=0", "int 30=0", "int 4=0",
                             "int 48=0", "hw 0=0"}));
}

}  // namespace filter_tools_stand_in_test
