// The mode-switch tab against the real service and a simulated resistive controller (model 152
// answers its thresholds as 33, model 154 as A1): the page's query fills both fields, Apply sends
// a pair only when both fields are whole numbers inside their ranges, and what it sends is what
// the controller's frame log holds.

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "CAdvancedBoardSettingsDlg.h"
#include "CZB6ModeSwitchWidget.h"
#include "CZBSDK2Diag.h"
#include "SimulatedDiagBoard.h"

namespace mode_switch_service_test {

using zbtest::LoggedFrame;
using Bytes = std::vector<uint8_t>;

struct Controller {
    const char* name;
    uint8_t deviceType;
    unsigned char model;
    uint8_t command;
    Bytes prefix;  // before the kind byte
};

const Controller kControllers[] = {
    {"model_152", 0x0B, 152, 0x33, {}},
    {"model_154", 0x61, 154, 0xA1, {0x61, 0x00, 0x00}},
};

class ModeSwitchServiceTest : public SimulatedDiagBoardTest, public ::testing::WithParamInterface<Controller> {
protected:
    void Start(uint16_t penFinger, uint16_t fingerEraser)
    {
        const Controller& c = GetParam();
        zbtest::Protocol2Profile profile = zbtest::QuickStandardProtocol2Profile(c.deviceType);
        profile.thresholdsOnA1 = c.command == 0xA1;
        profile.modeSwitchThresholds[0] = {penFinger, fingerEraser};
        ASSERT_NO_FATAL_FAILURE(StartProtocol2(profile, c.model));
    }
    // A page on a dialog of the workbench, as the dialog builds it.
    void OpenPage()
    {
        m_page.reset();
        m_dialog.reset();
        m_dialog = std::make_unique<QDialogHolder>(new CAdvancedBoardSettingsDlg(m_workbench.get(), m_window.get()));
        m_page = std::make_unique<CZB6ModeSwitchWidget>(m_workbench.get(), m_dialog->dialog, nullptr);
        m_page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_page.get()));
    }
    static void Type(QLineEdit* field, const QString& text)
    {
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }
    // The pairs the controller was told so far, as numbers.
    std::vector<std::pair<int, int>> PairsSet()
    {
        const Controller& c = GetParam();
        std::vector<std::pair<int, int>> pairs;
        const size_t at = c.prefix.size();
        for (const LoggedFrame& f : m_simulator->Log().Entries())
            if (f.IsFrom(c.command) && f.payload.size() == at + 5 && f.payload[at] == 3)
                pairs.emplace_back(f.payload[at + 1] << 8 | f.payload[at + 2], f.payload[at + 3] << 8 | f.payload[at + 4]);
        return pairs;
    }
    bool PairsBecome(const std::vector<std::pair<int, int>>& pairs)
    {
        return zbtest::Eventually([&] { return PairsSet() == pairs; }, kWaitMs);
    }
    void TearDown() override
    {
        m_page.reset();
        m_dialog.reset();
        SimulatedDiagBoardTest::TearDown();
    }

    // The dialog deletes itself when closed; here it is never shown and goes with the case.
    struct QDialogHolder {
        explicit QDialogHolder(CAdvancedBoardSettingsDlg* d) : dialog(d) {}
        ~QDialogHolder() { delete dialog; }
        CAdvancedBoardSettingsDlg* dialog;
    };
    std::unique_ptr<QDialogHolder> m_dialog;
    std::unique_ptr<CZB6ModeSwitchWidget> m_page;
};

TEST_P(ModeSwitchServiceTest, TheControllersThresholdsFillTheFieldsAndOnlyAcceptablePairsAreSent)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(Start(600, 250));
    ASSERT_NO_FATAL_FAILURE(OpenPage());
    QLineEdit* penFinger = m_page->penFingerEdit();
    QLineEdit* fingerEraser = m_page->fingerEraserEdit();
    ASSERT_TRUE(Within([&] { return penFinger->text() == "600" && fingerEraser->text() == "250"; }))
        << m_simulator->Log().Text();
    SaveScreenshot(*m_page, std::string("mode-switch-tab-") + GetParam().name);
    // Filled answers are changes of the tab on show.
    CAdvancedBoardSettingsDlg* dialog = m_dialog->dialog;
    EXPECT_TRUE(dialog->isTabChanged(dialog->currentTabIndex()));

    m_page->applyChanges();
    ASSERT_TRUE(PairsBecome({{600, 250}})) << m_simulator->Log().Text();

    struct Step {
        const char* penFinger;
        const char* fingerEraser;
        bool sent;
    };
    const Step steps[] = {
        {"351", "100", true},  {"350", "100", false}, {"351", "", false},
        {"1101", "200", false}, {"1100", "351", false}, {"1100", "350", true},
        {"abc", "350", false},
    };
    std::vector<std::pair<int, int>> expected{{600, 250}};
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.penFinger) + " / " + step.fingerEraser);
        Type(penFinger, step.penFinger);
        Type(fingerEraser, step.fingerEraser);
        m_page->applyChanges();
        if (step.sent)
            expected.emplace_back(QString(step.penFinger).toInt(), QString(step.fingerEraser).toInt());
    }
    // The last pair sent arrives after every pair before it: nothing else went out between.
    EXPECT_TRUE(PairsBecome(expected)) << m_simulator->Log().Text();
}

TEST_P(ModeSwitchServiceTest, AReportedThresholdOutsideItsRangeIsShownAndNotSentUntilCorrected)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(Start(1200, 250));
    ASSERT_NO_FATAL_FAILURE(OpenPage());
    ASSERT_TRUE(Within([&] { return m_page->penFingerEdit()->text() == "1200"; })) << m_simulator->Log().Text();
    EXPECT_EQ(m_page->fingerEraserEdit()->text(), "250");
    m_page->applyChanges();
    Type(m_page->penFingerEdit(), "1000");
    m_page->applyChanges();
    EXPECT_TRUE(PairsBecome({{1000, 250}})) << m_simulator->Log().Text();

    // A page built again reads what the controller keeps now.
    ASSERT_NO_FATAL_FAILURE(OpenPage());
    EXPECT_TRUE(Within([&] { return m_page->penFingerEdit()->text() == "1000"; })) << m_simulator->Log().Text();
}

INSTANTIATE_TEST_SUITE_P(Resistive, ModeSwitchServiceTest, ::testing::ValuesIn(kControllers),
                         [](const ::testing::TestParamInfo<Controller>& info) { return info.param.name; });

}  // namespace mode_switch_service_test
