// The points-per-second and mode-switch tabs inside the advanced board-settings dialog, against
// the real service and simulated controllers: the tab a model opens on, edits marking the tab
// on show, the dialog's Apply writing the tab's value, and the answers of the service marking
// the tab on show when they arrive.

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>

#include <vector>

#include "CAdvancedBoardSettingsDlg.h"
#include "CPointsPerSecondWidget.h"
#include "CZB6ModeSwitchWidget.h"
#include "SimulatedDiagBoard.h"

namespace advanced_tabs_dialog_test {

using zbtest::LoggedFrame;

class AdvancedTabsDialogTest : public SimulatedDiagBoardTest {
protected:
    void Open()
    {
        m_dialog = new CAdvancedBoardSettingsDlg(m_workbench.get(), m_window.get());
        m_dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dialog));
    }
    QPushButton* Apply() const { return m_dialog->buttonBox()->button(QDialogButtonBox::Apply); }
    void TearDown() override
    {
        delete m_dialog.data();
        SimulatedDiagBoardTest::TearDown();
    }
    QPointer<CAdvancedBoardSettingsDlg> m_dialog;
};

TEST_F(AdvancedTabsDialogTest, AnOlderBoardOpensOnPointsPerSecondAndApplyWritesTheDefault)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartLegacy(LegacyController(128), 128));
    CZBSDK2BoardSettings* settings = m_workbench->ZBSDK2BoardSettings();
    settings->ZBSDKSetBoardIntSetting(ZBSDK_BIS_POINTS_PER_SECOND, 1, 6);
    ASSERT_TRUE(Within([&] { return settings->ZBSDKGetBoardIntSetting(ZBSDK_BIS_POINTS_PER_SECOND, 1) == 6u; }));
    ASSERT_NO_FATAL_FAILURE(Open());
    CPointsPerSecondWidget* page = m_dialog->pointsPerSecondWidget();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(m_dialog->tabWidget()->currentIndex(), int(CAdvancedBoardSettingsDlg::PointsPerSecondTab));
    EXPECT_EQ(page->slider()->value(), 6);
    SaveScreenshot(*m_dialog, "advanced-settings-points-per-second");

    page->slider()->setFocus();
    QTest::keyClick(page->slider(), Qt::Key_Left);
    EXPECT_FALSE(Apply()->isEnabled()) << "keys do not mark the tab";

    QTest::mouseClick(page->defaultButton(), Qt::LeftButton);
    ASSERT_TRUE(Apply()->isEnabled());
    QTest::mouseClick(Apply(), Qt::LeftButton);
    EXPECT_FALSE(Apply()->isEnabled());
    EXPECT_TRUE(Within([&] { return settings->ZBSDKGetBoardIntSetting(ZBSDK_BIS_POINTS_PER_SECOND, 1) == 4u; }));

    // Cancel applies nothing: a key-moved slider is not even pending.
    QTest::keyClick(page->slider(), Qt::Key_Right);
    QTest::mouseClick(m_dialog->buttonBox()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    EXPECT_TRUE(Within([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return m_dialog.isNull();
    }));
    EXPECT_EQ(settings->ZBSDKGetBoardIntSetting(ZBSDK_BIS_POINTS_PER_SECOND, 1), 4u);
}

TEST_F(AdvancedTabsDialogTest, TheModeSwitchTabOfAResistiveBoardFillsMarksAndApplies)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    zbtest::Protocol2Profile profile = zbtest::QuickStandardProtocol2Profile(0x0B);
    profile.modeSwitchThresholds[0] = {600, 250};
    ASSERT_NO_FATAL_FAILURE(StartProtocol2(profile, 152));
    ASSERT_NO_FATAL_FAILURE(Open());
    CZB6ModeSwitchWidget* page = m_dialog->modeSwitchWidget();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(m_dialog->tabWidget()->currentIndex(), int(CAdvancedBoardSettingsDlg::OrientCalTab));
    EXPECT_TRUE(m_dialog->tabWidget()->isTabEnabled(CAdvancedBoardSettingsDlg::ModeSwitchTab));

    // The answers arrive while the calibration tab is on show: that tab is marked.
    ASSERT_TRUE(Within([&] { return page->fingerEraserEdit()->text() == "250"; })) << m_simulator->Log().Text();
    EXPECT_EQ(page->penFingerEdit()->text(), "600");
    EXPECT_TRUE(m_dialog->isTabChanged(CAdvancedBoardSettingsDlg::OrientCalTab));
    EXPECT_FALSE(m_dialog->isTabChanged(CAdvancedBoardSettingsDlg::ModeSwitchTab));

    m_dialog->tabWidget()->setCurrentIndex(CAdvancedBoardSettingsDlg::ModeSwitchTab);
    EXPECT_FALSE(Apply()->isEnabled());
    page->penFingerEdit()->selectAll();
    QTest::keyClicks(page->penFingerEdit(), "700");
    ASSERT_TRUE(Apply()->isEnabled());
    SaveScreenshot(*m_dialog, "advanced-settings-mode-switch");
    QTest::mouseClick(Apply(), Qt::LeftButton);
    const auto set = [](const LoggedFrame& f) {
        return f.IsFrom(0x33) && f.payload == std::vector<uint8_t>{3, 0x02, 0xBC, 0x00, 0xFA};
    };
    EXPECT_TRUE(m_simulator->Log().WaitForCount(set, 1, kWaitMs)) << m_simulator->Log().Text();
}

}  // namespace advanced_tabs_dialog_test
