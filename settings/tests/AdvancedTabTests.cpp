// The advanced tab: the axis options written to the record, the factory values, and the calibration
// each board family asks for.

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <boost/make_shared.hpp>

#include <memory>

#include "CSettings.h"
#include "CSettingsAdvanced.h"
#include "CZentaBoard.h"
#include "MainWindowStub.h"
#include "SignalWiring.h"
#include "WidgetTest.h"

namespace advanced_tab_test {

class AdvancedTabTest : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        zbsettings::RegisterSignalTypes();
    }

    // A tab made as the page factory makes it, for a board of the type.
    std::unique_ptr<CSettingsAdvanced> Tab(ZB_BOARD_TYPE type)
    {
        m_board->setType(type);
        std::unique_ptr<CSettingsAdvanced> tab(new CSettingsAdvanced(m_board, "Advanced Settings", nullptr));
        tab->setMainWnd(&m_mainWindow);
        tab->SetDefaultSettings(tag_ADVANCED_SETTINGS{false, false, false, false, true});
        tab->AdjustControls(type);
        return tab;
    }

    tag_ADVANCED_SETTINGS Group() const { return m_board->getSettings()->getAdvancedSettings(); }

    // The page and the extra number of each calibrate press.
    static QList<QPair<UINT, UINT>> Requests(const QSignalSpy& spy)
    {
        QList<QPair<UINT, UINT>> requests;
        for (const QList<QVariant>& call : spy)
            requests << qMakePair(call.at(0).toUInt(), call.at(1).toUInt());
        return requests;
    }

    main_window_stub::MainWindowStub m_mainWindow;
    boost::shared_ptr<CZentaBoard> m_board = boost::make_shared<CZentaBoard>(1);
};

TEST_F(AdvancedTabTest, EachFamilyCalibratesItsOwnWay)
{
    const struct {
        ZB_BOARD_TYPE type;
        bool calibrate;
        UINT page, calibration;
    } cases[] = {
        {ZB_BOARD_TYPE_KAVIO, true, 10, 7},    {ZB_BOARD_TYPE_RT920, true, 10, 7},
        {ZB_BOARD_TYPE_PELLION, true, 10, 7},  {ZB_BOARD_TYPE_CORVEX, true, 10, 14},
        {ZB_BOARD_TYPE_FULCRA, true, 10, 13},  {ZB_BOARD_TYPE_BEAMORA60, true, 29, 99},
        {ZB_BOARD_TYPE_ZBR, false, 10, 13},    {ZB_BOARD_TYPE_VELKA, false, 10, 13},
        {ZB_BOARD_TYPE(21), false, 10, 13},
    };
    for (const auto& c : cases) {
        std::unique_ptr<CSettingsAdvanced> tab = Tab(c.type);
        EXPECT_EQ(tab->form().calibrateButton->isEnabled(), c.calibrate) << c.type;
        EXPECT_TRUE(tab->form().autoAdjust->isEnabled()) << c.type;
        QSignalSpy selected(tab.get(), &CSettingsPage::ControlSelected);
        tab->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(tab.get(), 10000));
        // A button left off is reached once every control is turned on.
        if (!c.calibrate)
            tab->EnableAllControls(true);
        QTest::mouseClick(tab->form().calibrateButton, Qt::LeftButton);
        EXPECT_EQ(Requests(selected), (QList<QPair<UINT, UINT>>{qMakePair(c.page, c.calibration)})) << c.type;
    }
    EXPECT_EQ(m_mainWindow.tableOrientStarts, 0);
}

TEST_F(AdvancedTabTest, TheLightCurtainBoardShowsTouchDetection)
{
    std::unique_ptr<CSettingsAdvanced> tab = Tab(ZB_BOARD_TYPE_BEAMORA60);
    EXPECT_EQ(tab->form().calibrateLabel->text(), "Press Touch Detection to optimize the light curtain.");
    EXPECT_EQ(tab->form().groupBox_2->title(), "Touch Detection");
    EXPECT_EQ(tab->form().calibrateButton->text(), "Touch Detection");
    EXPECT_EQ(tab->form().calibrateButton->minimumWidth(), 150);
    EXPECT_EQ(tab->form().calibrateButton->maximumWidth(), 150);
    EXPECT_EQ(tab->form().calibrateLabel->maximumWidth(), 325);
    // Others keep the camera texts.
    std::unique_ptr<CSettingsAdvanced> kavio = Tab(ZB_BOARD_TYPE_KAVIO);
    EXPECT_EQ(kavio->form().groupBox_2->title(), "Kavio Settings");
    EXPECT_EQ(kavio->form().calibrateButton->text(), "Calibrate");
    EXPECT_EQ(kavio->form().swapAxes->text(), "Swap Vertical and Horizontal Axis");
}

TEST_F(AdvancedTabTest, APedagonCannotCalibrateNorAdjustItsAxesAutomatically)
{
    std::unique_ptr<CSettingsAdvanced> tab = Tab(ZB_BOARD_TYPE_PEDAGON);
    EXPECT_FALSE(tab->form().calibrateButton->isEnabled());
    EXPECT_FALSE(tab->form().autoAdjust->isEnabled());
    EXPECT_TRUE(tab->form().swapAxes->isEnabled());
    EXPECT_EQ(tab->calibrationType(), 13u);
}

TEST_F(AdvancedTabTest, TheTableOnlyCalibratesAndStartsItsOwnOrientation)
{
    std::unique_ptr<CSettingsAdvanced> tab = Tab(ZB_BOARD_TYPE_TABLE);
    tab->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tab.get(), 10000));
    for (QWidget* widget : std::initializer_list<QWidget*>{tab->form().groupBox, tab->form().defaultsButton,
                                                           tab->form().swapAxes, tab->form().flipHorizontal,
                                                           tab->form().flipVertical, tab->form().autoAdjust,
                                                           tab->form().calibrateLabel_2})
        EXPECT_FALSE(widget->isEnabled()) << widget->objectName().toStdString();
    EXPECT_TRUE(tab->form().calibrateButton->isEnabled());
    QSignalSpy selected(tab.get(), &CSettingsPage::ControlSelected);
    QTest::mouseClick(tab->form().calibrateButton, Qt::LeftButton);
    EXPECT_EQ(m_mainWindow.tableOrientStarts, 1);
    EXPECT_EQ(Requests(selected), (QList<QPair<UINT, UINT>>{qMakePair(10u, 13u)}));
    // Without a main window the request still goes out.
    tab->setMainWnd(nullptr);
    QTest::mouseClick(tab->form().calibrateButton, Qt::LeftButton);
    EXPECT_EQ(m_mainWindow.tableOrientStarts, 1);
    EXPECT_EQ(selected.count(), 2);
}

TEST_F(AdvancedTabTest, EachBoxWritesItsOptionAndMarksTheGroup)
{
    std::unique_ptr<CSettingsAdvanced> tab = Tab(ZB_BOARD_TYPE_KAVIO);
    m_board->getSettings()->setAdvancedSettings({false, false, false, false, false});
    tab->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tab.get(), 10000));
    QSignalSpy changed(tab.get(), SIGNAL(SettingsChanged(bool)));
    const struct {
        QCheckBox* box;
        bool tag_ADVANCED_SETTINGS::*field;
    } cases[] = {{tab->form().swapAxes, &tag_ADVANCED_SETTINGS::SwapVerticalAndHorizontal},
                 {tab->form().flipHorizontal, &tag_ADVANCED_SETTINGS::FlipHorizontal},
                 {tab->form().flipVertical, &tag_ADVANCED_SETTINGS::FlipVertical},
                 {tab->form().autoAdjust, &tag_ADVANCED_SETTINGS::AutoAdjustAxis}};
    int signals = 0;
    for (const auto& c : cases) {
        m_board->getSettings()->setAdvancedSettingsChanged(false);
        QTest::mouseClick(c.box, Qt::LeftButton, {}, QPoint(5, c.box->height() / 2));
        EXPECT_TRUE(Group().*c.field) << c.box->objectName().toStdString();
        EXPECT_TRUE(Group().Changed);
        ASSERT_EQ(changed.count(), ++signals);
        EXPECT_FALSE(changed.last().at(0).toBool());
        QTest::mouseClick(c.box, Qt::LeftButton, {}, QPoint(5, c.box->height() / 2));
        EXPECT_FALSE(Group().*c.field) << c.box->objectName().toStdString();
        ASSERT_EQ(changed.count(), ++signals);
    }
}

TEST_F(AdvancedTabTest, DefaultsClearAllFourWithOneSignal)
{
    std::unique_ptr<CSettingsAdvanced> tab = Tab(ZB_BOARD_TYPE_KAVIO);
    m_board->getSettings()->setAdvancedSettings({true, true, true, true, false});
    m_board->getSettings()->setAdvancedSettingsChanged(false);
    tab->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tab.get(), 10000));
    ASSERT_TRUE(tab->form().swapAxes->isChecked());
    QSignalSpy changed(tab.get(), SIGNAL(SettingsChanged(bool)));
    QTest::mouseClick(tab->form().defaultsButton, Qt::LeftButton);
    const tag_ADVANCED_SETTINGS group = Group();
    EXPECT_FALSE(group.SwapVerticalAndHorizontal || group.FlipHorizontal || group.FlipVertical || group.AutoAdjustAxis);
    EXPECT_TRUE(group.Changed);
    for (QCheckBox* box : {tab->form().swapAxes, tab->form().flipHorizontal, tab->form().flipVertical,
                           tab->form().autoAdjust})
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
    ASSERT_EQ(changed.count(), 1);
    EXPECT_FALSE(changed.at(0).at(0).toBool());
}

TEST_F(AdvancedTabTest, FillingEmitsNothingAndMarksNothing)
{
    std::unique_ptr<CSettingsAdvanced> tab = Tab(ZB_BOARD_TYPE_KAVIO);
    m_board->getSettings()->setAdvancedSettings({true, false, true, false, false});
    m_board->getSettings()->setAdvancedSettingsChanged(false);
    QSignalSpy changed(tab.get(), SIGNAL(SettingsChanged(bool)));
    QSignalSpy selected(tab.get(), &CSettingsPage::ControlSelected);
    tab->show();
    EXPECT_TRUE(tab->form().swapAxes->isChecked());
    EXPECT_FALSE(tab->form().flipHorizontal->isChecked());
    EXPECT_TRUE(tab->form().flipVertical->isChecked());
    EXPECT_FALSE(tab->form().autoAdjust->isChecked());
    EXPECT_FALSE(Group().Changed);
    EXPECT_EQ(changed.count() + selected.count(), 0);
    // Without a record the boxes stay as they are.
    m_board->setSettings(boost::shared_ptr<CSettings>());
    tab->SetControlsToSettings();
    EXPECT_TRUE(tab->form().swapAxes->isChecked());
}

}  // namespace advanced_tab_test
