// The "Filter Tools" tab against the real service with a simulated model-143 board: stored
// filters shown as boxes and groups, clicks on groups and boxes, Default, and Apply writing every
// control, read back by a client of its own, from the service's settings and from the ink
// preferences.

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

#include <map>
#include <string>
#include <vector>

#include "CAdvancedBoardSettingsDlg.h"
#include "CFilterToolsWidget.h"
#include "CZB6ModeSwitchWidget.h"
#include "CZBSDK2.h"
#include "DiagClicks.h"
#include "SettingsStore.h"
#include "SimulatedDiagBoard.h"

namespace filter_tools_service_test {

constexpr unsigned char kModel = 143;

// The service's own filters as stored: int settings by number, and mouse assist.
struct ServiceFilters {
    std::map<int, unsigned int> ints;
    bool mouseAssist = false;
};

class FilterToolsServiceTest : public SimulatedDiagBoardTest {
protected:
    // Stores the filters (every other service filter off) through the workbench's client and
    // waits until the service reads them back so.
    void Store(const ServiceFilters& filters)
    {
        CZBSDK2BoardSettings* settings = m_workbench->ZBSDK2BoardSettings();
        std::map<int, unsigned int> all;
        for (int setting : {8, 0, 1, 2, 3, 30, 4, 48}) {
            const auto found = filters.ints.find(setting);
            all[setting] = found == filters.ints.end() ? 0 : found->second;
        }
        for (const auto& [setting, value] : all)
            settings->ZBSDKSetBoardIntSetting(ZBSDK_BOARD_INT_SETTING(setting), 1, value);
        settings->ZBSDKSetBoardIsMouseAssistOn(1, filters.mouseAssist);
        ASSERT_TRUE(Within([&] { return Holds(*settings, all); })) << Log();
    }

    // Whether the service answers every int setting with its value.
    static bool Holds(CZBSDK2BoardSettings& settings, const std::map<int, unsigned int>& values)
    {
        for (const auto& [setting, value] : values)
            if (settings.ZBSDKGetBoardIntSetting(ZBSDK_BOARD_INT_SETTING(setting), 1) != value)
                return false;
        return true;
    }

    // A new dialog on the filter tab, clicked to once the mode-switch page holds the board's
    // thresholds: that answer fills its fields, and a field changing marks whichever tab is on
    // show, so arriving after the click it would mark the filter tab.
    CFilterToolsWidget* OpenTab()
    {
        delete m_dialog.data();
        m_dialog = new CAdvancedBoardSettingsDlg(m_workbench.get(), m_window.get());
        m_dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_dialog.data()));
        CZB6ModeSwitchWidget* modeSwitch = m_dialog->modeSwitchWidget();
        EXPECT_TRUE(Within([&] {
            return !modeSwitch->penFingerEdit()->text().isEmpty() && !modeSwitch->fingerEraserEdit()->text().isEmpty();
        })) << Log();
        diag_clicks::ClickTab(m_dialog->tabWidget(), CAdvancedBoardSettingsDlg::FilterToolsTab);
        EXPECT_EQ(m_dialog->currentTabIndex(), CAdvancedBoardSettingsDlg::FilterToolsTab);
        return m_dialog->filterToolsWidget();
    }

    static void Click(QCheckBox* box) { diag_clicks::Click(box); }
    static void ClickGroup(QGroupBox* group) { diag_clicks::ClickGroup(group); }

    // The six boxes of the service group, checked ("1") or not ("0"), in reading order.
    static std::string ServiceBoxes(CFilterToolsWidget* page)
    {
        std::string states;
        for (QCheckBox* box : {page->dragAssistChk(), page->colinearChk(), page->mouseAssistChk(),
                               page->edgeFilterChk(), page->headFilterChk(), page->spikeFilterChk()})
            states += box->isChecked() ? '1' : '0';
        return states;
    }
    static bool AllEnabled(CFilterToolsWidget* page)
    {
        for (QCheckBox* box : {page->dragAssistChk(), page->colinearChk(), page->mouseAssistChk(),
                               page->edgeFilterChk(), page->headFilterChk(), page->spikeFilterChk()})
            if (!box->isEnabled())
                return false;
        return true;
    }

    // How often the service has logged being given int setting "<n> = <value>." for board 1.
    size_t Heard(const std::string& write) const
    {
        return zbtest::Count(Log(), "ZBSDK Set board 1 int setting " + write);
    }

    static int Preference(const wchar_t* name)
    {
        unsigned long status = 0;
        return GetPreferenceInt(1, CFilterToolsWidget::kQuillonKey, name, -1, status, CAtlString());
    }
    static std::string StoredByService(const char* name)
    {
        std::string value;
        return shelltest::ReadServiceValue("Board1", name, &value) ? value : "absent";
    }

    void TearDown() override
    {
        delete m_dialog.data();
        SimulatedDiagBoardTest::TearDown();
    }

    QPointer<CAdvancedBoardSettingsDlg> m_dialog;
};

TEST_F(FilterToolsServiceTest, StoredFiltersShowGroupsFollowDefaultAndApplyWritesEveryControl)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartProtocol2(zbtest::QuickStandardProtocol2Profile(0x01), kModel));
    // The service logs every setting it is given.
    m_workbench->setTraceFlags(0x21);

    // Nothing stored for the ink filters, no service filter on.
    ASSERT_NO_FATAL_FAILURE(Store({}));
    CFilterToolsWidget* page = OpenTab();
    EXPECT_TRUE(page->inkSmoothingChk()->isChecked());
    EXPECT_TRUE(page->antiAliasingChk()->isChecked());
    EXPECT_TRUE(page->quillonFiltersGrp()->isChecked());
    EXPECT_EQ(ServiceBoxes(page), "000000");
    EXPECT_FALSE(page->zbFiltersGrp()->isChecked());
    EXPECT_TRUE(AllEnabled(page)) << "an unchecked group leaves its boxes clickable";
    EXPECT_FALSE(page->zb6FWFilterChk()->isChecked()) << "the service sends no firmware answer";
    EXPECT_FALSE(page->fwFiltersGrp()->isChecked());
    EXPECT_TRUE(page->zb6FWFilterChk()->isEnabled());
    EXPECT_FALSE(m_dialog->isTabChanged(CAdvancedBoardSettingsDlg::FilterToolsTab)) << "reading marks nothing";
    SaveScreenshot(*m_dialog, "filter-tab-143");

    // A box turns its group on alone; the group's own check box moves all six.
    Click(page->headFilterChk());
    EXPECT_TRUE(page->zbFiltersGrp()->isChecked());
    EXPECT_EQ(ServiceBoxes(page), "000010");
    EXPECT_TRUE(m_dialog->isTabChanged(CAdvancedBoardSettingsDlg::FilterToolsTab));
    ClickGroup(page->zbFiltersGrp());
    EXPECT_FALSE(page->zbFiltersGrp()->isChecked());
    EXPECT_EQ(ServiceBoxes(page), "000000");
    EXPECT_TRUE(AllEnabled(page));
    ClickGroup(page->zbFiltersGrp());
    EXPECT_EQ(ServiceBoxes(page), "111111");
    ClickGroup(page->quillonFiltersGrp());
    EXPECT_FALSE(page->inkSmoothingChk()->isChecked());
    EXPECT_FALSE(page->antiAliasingChk()->isChecked());
    EXPECT_TRUE(page->inkSmoothingChk()->isEnabled());
    Click(page->zb6FWFilterChk());
    EXPECT_TRUE(page->fwFiltersGrp()->isChecked());
    Click(page->zb6FWFilterChk());
    EXPECT_FALSE(page->fwFiltersGrp()->isChecked());
    EXPECT_TRUE(page->zb6FWFilterChk()->isEnabled());
    EXPECT_EQ(m_workbench->ZBSDK2BoardSettings()->ZBSDKGetBoardIntSetting(ZBSDK_BIS_HEAD_REJECTION, 1), 0u)
        << "nothing written before Apply";

    const struct {
        const char* label;
        ServiceFilters stored;
        const char* boxes;
        bool groupChecked;
    } shown[] = {
        {"collinear 50, 3, 0, 50", {{{0, 50}, {1, 3}, {2, 0}, {3, 50}}, false}, "000000", false},
        {"collinear 50, 3, 50, 50", {{{0, 50}, {1, 3}, {2, 50}, {3, 50}}, false}, "010000", true},
        {"spike filter only", {{{48, 1}}, false}, "000001", true},
        {"drag assist, mouse assist, edge", {{{8, 1}, {30, 1}}, true}, "101100", true},
    };
    for (const auto& c : shown) {
        SCOPED_TRACE(c.label);
        ASSERT_NO_FATAL_FAILURE(Store(c.stored));
        page = OpenTab();
        EXPECT_EQ(ServiceBoxes(page), c.boxes);
        EXPECT_EQ(page->zbFiltersGrp()->isChecked(), c.groupChecked);
        EXPECT_TRUE(AllEnabled(page));
    }

    // Both ink filters stored off: their group opens unchecked with both boxes clickable.
    WritePreferenceInt(1, CFilterToolsWidget::kQuillonKey, L"PointAvg", 0, CAtlString());
    WritePreferenceInt(1, CFilterToolsWidget::kQuillonKey, L"DrawAntiAlias", 0, CAtlString());
    page = OpenTab();
    EXPECT_FALSE(page->quillonFiltersGrp()->isChecked());
    EXPECT_FALSE(page->inkSmoothingChk()->isChecked());
    EXPECT_TRUE(page->inkSmoothingChk()->isEnabled());
    EXPECT_TRUE(page->antiAliasingChk()->isEnabled());

    // Default: ink on, edge and head on, the other service filters off, no firmware filter.
    QTest::mouseClick(page->defaultBtn(), Qt::LeftButton);
    EXPECT_TRUE(page->inkSmoothingChk()->isChecked());
    EXPECT_TRUE(page->antiAliasingChk()->isChecked());
    EXPECT_TRUE(page->quillonFiltersGrp()->isChecked());
    EXPECT_EQ(ServiceBoxes(page), "000110");
    EXPECT_FALSE(page->zb6FWFilterChk()->isChecked());
    EXPECT_TRUE(m_dialog->isTabChanged(CAdvancedBoardSettingsDlg::FilterToolsTab));
    EXPECT_EQ(Preference(L"PointAvg"), 0) << "nothing written before Apply";

    // Apply writes every control: the service hears each write, and a client of its own and the
    // service's settings file read every one back.
    Click(page->antiAliasingChk());
    Click(page->colinearChk());
    Click(page->mouseAssistChk());
    const std::vector<std::string> writes = {"8 = 0.", "0 = 50.", "1 = 3.", "2 = 50.", "3 = 50.", "30 = 1.", "4 = 1.",
                                             "48 = 0."};
    std::vector<size_t> before;
    for (const std::string& write : writes)
        before.push_back(Heard(write));
    QTest::mouseClick(m_dialog->buttonBox()->button(QDialogButtonBox::Apply), Qt::LeftButton);
    for (size_t i = 0; i < writes.size(); ++i)
        EXPECT_TRUE(Within([&] { return Heard(writes[i]) > before[i]; })) << writes[i];
    {
        CZBSDK2 own(true);
        CZBSDK2BoardSettings settings(&own);
        const std::map<int, unsigned int> expected = {{8, 0}, {0, 50}, {1, 3}, {2, 50}, {3, 50}, {30, 1}, {4, 1}, {48, 0}};
        EXPECT_TRUE(Within([&] { return settings.ZBSDKGetBoardIsMouseAssistOn(1) && Holds(settings, expected); }))
            << Log();
        for (const auto& [setting, value] : expected)
            EXPECT_EQ(settings.ZBSDKGetBoardIntSetting(ZBSDK_BOARD_INT_SETTING(setting), 1), value)
                << "int setting " << setting;
    }
    const std::map<std::string, std::string> file = {{"DragAssistEnable", "0"},
                                                     {"Colinear Threshold", "50"},
                                                     {"Dead Zone", "3"},
                                                     {"Point 1 Timeout", "50"},
                                                     {"Point 2 Timeout", "50"},
                                                     {"Head Rejection", "1"},
                                                     {"EdgeOrientEnable", "1"},
                                                     {"SpikeFilterEnable", "0"},
                                                     {"BMOUSEASSISTON", "1"}};
    const auto fileHolds = [&] {
        for (const auto& [name, value] : file)
            if (StoredByService(name.c_str()) != value)
                return false;
        return true;
    };
    EXPECT_TRUE(Within(fileHolds));
    for (const auto& [name, value] : file)
        EXPECT_EQ(StoredByService(name.c_str()), value) << name;
    EXPECT_EQ(Preference(L"PointAvg"), 1);
    EXPECT_EQ(Preference(L"DrawAntiAlias"), 0);
    EXPECT_FALSE(m_dialog->isTabChanged(CAdvancedBoardSettingsDlg::FilterToolsTab));

    // The collinear filter off writes four zeros.
    Click(page->colinearChk());
    before.clear();
    for (int setting : {0, 1, 2, 3})
        before.push_back(Heard(std::to_string(setting) + " = 0."));
    QTest::mouseClick(m_dialog->buttonBox()->button(QDialogButtonBox::Apply), Qt::LeftButton);
    for (int setting : {0, 1, 2, 3})
        EXPECT_TRUE(Within([&] { return Heard(std::to_string(setting) + " = 0.") > before[setting]; })) << setting;
    EXPECT_TRUE(Within([&] { return StoredByService("Colinear Threshold") == "0"; }));
}

}  // namespace filter_tools_service_test
