// The display control tab, made as a factory that listed it would make it: the fixed port list, the
// sleep delay as a time of day, standby only with a maker, and Remove's message.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimeEdit>

#include <boost/make_shared.hpp>

#include <memory>

#include "CSettings.h"
#include "CSettingsDisplayControl.h"
#include "CZentaBoard.h"
#include "SettingsGroups.h"
#include "SignalWiring.h"
#include "WidgetTest.h"

namespace display_control_tab_test {

// As a page factory makes a tab: the board and a title.
std::unique_ptr<CSettingsDisplayControl> MakeTab(const boost::shared_ptr<CZentaBoard>& board)
{
    return std::unique_ptr<CSettingsDisplayControl>(new CSettingsDisplayControl(board, "Display Control", nullptr));
}

class DisplayControlTabTest : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        zbsettings::RegisterSignalTypes();
        m_tab = MakeTab(m_board);
    }

    void Show(int port, int delay, const char* manufacturer, bool standby = false, bool installed = false)
    {
        CSettings& record = *m_board->getSettings();
        record.setControllerPort(port);
        record.setControllerDelayTime(delay);
        record.setControllerManufacturer(CAtlString(manufacturer));
        record.setControllerIsActivateStandby(standby);
        record.setControllerIsInstalled(installed);
        record.setControllerSettingsChanged(false);
        m_tab->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_tab.get(), 10000));
    }

    tag_CONTROLLER_SETTINGS Group() const { return m_board->getSettings()->getControllerSettings(); }
    const Ui_DisplayForm& Form() const { return m_tab->form(); }

    boost::shared_ptr<CZentaBoard> m_board = boost::make_shared<CZentaBoard>(2);
    std::unique_ptr<CSettingsDisplayControl> m_tab;
};

TEST_F(DisplayControlTabTest, ThePortListIsFixed)
{
    const QComboBox& ports = *Form().comPortComboBox;
    ASSERT_EQ(ports.count(), 256);
    EXPECT_EQ(ports.itemText(0), "");
    EXPECT_EQ(ports.itemData(0).toInt(), -1);
    EXPECT_EQ(ports.itemText(1), "COM1");
    EXPECT_EQ(ports.itemData(1).toInt(), 1);
    EXPECT_EQ(ports.itemText(255), "COM255");
    EXPECT_EQ(ports.itemData(255).toInt(), 255);
    EXPECT_EQ(Form().manufacturerComboBox->count(), 0);
    EXPECT_EQ(Form().projectorComboBox->count(), 0);
    EXPECT_FALSE(Form().removeButton->isEnabled());
    EXPECT_EQ(Form().removeButton->text(), "Remove");
    EXPECT_EQ(Form().timeEdit->time(), QTime(0, 2, 0));
}

TEST_F(DisplayControlTabTest, APortIsShownAndStoredByNumberAndName)
{
    Show(7, 120, "");
    EXPECT_EQ(Form().comPortComboBox->currentText(), "COM7");
    EXPECT_FALSE(Group().Changed) << "filling stores nothing";
    QSignalSpy changed(m_tab.get(), &CSettingsPage::SettingsChanged);
    Form().comPortComboBox->setCurrentIndex(12);
    EXPECT_EQ(Group().Port, 12);
    EXPECT_EQ(QString(Group().PortName), "COM12");
    EXPECT_TRUE(Group().Changed);
    Form().comPortComboBox->setCurrentIndex(0);
    EXPECT_EQ(Group().Port, 0);
    EXPECT_EQ(QString(Group().PortName), "");
    EXPECT_EQ(changed.count(), 2);
    // A port no entry carries shows the first entry.
    Show(300, 120, "");
    EXPECT_EQ(Form().comPortComboBox->currentIndex(), 0);
}

TEST_F(DisplayControlTabTest, TheDelayIsATimeOfDay)
{
    Show(0, 3725, "Acme");
    EXPECT_EQ(Form().timeEdit->text(), "1:02:05");
    QSignalSpy changed(m_tab.get(), &CSettingsPage::SettingsChanged);
    Form().timeEdit->setFocus();
    Form().timeEdit->setTime(QTime(0, 10, 0));
    QTest::keyClick(Form().timeEdit, Qt::Key_Return);
    EXPECT_EQ(Group().DelayTime, 600);
    EXPECT_TRUE(Group().Changed);
    EXPECT_EQ(changed.count(), 1);
    // A day or more is no time of day: the edit keeps what it showed.
    Show(0, 86400, "Acme");
    EXPECT_EQ(Form().timeEdit->text(), "0:10:00");
}

TEST_F(DisplayControlTabTest, StandbyNeedsAMaker)
{
    Show(0, 120, "");
    EXPECT_FALSE(Form().activateStandbyCheckBox->isEnabled());
    EXPECT_FALSE(Form().timeEdit->isEnabled());
    Show(0, 120, "Acme");
    EXPECT_TRUE(Form().activateStandbyCheckBox->isEnabled());
    EXPECT_TRUE(Form().timeEdit->isEnabled());
    QSignalSpy changed(m_tab.get(), &CSettingsPage::SettingsChanged);
    QTest::mouseClick(Form().activateStandbyCheckBox, Qt::LeftButton, {}, QPoint(5, 7));
    EXPECT_TRUE(Group().IsActivateStandby);
    EXPECT_TRUE(Group().Changed);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(DisplayControlTabTest, FillingStoresNothingAndSaysNothing)
{
    QSignalSpy changed(m_tab.get(), &CSettingsPage::SettingsChanged);
    Show(9, 300, "Acme", true, true);
    EXPECT_TRUE(Form().activateStandbyCheckBox->isChecked());
    EXPECT_EQ(Form().comPortComboBox->currentText(), "COM9");
    EXPECT_FALSE(Group().Changed);
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(DisplayControlTabTest, RemoveSendsTheBoardNumber)
{
    Show(0, 120, "", false, true);
    ASSERT_TRUE(Form().removeButton->isEnabled());
    QSignalSpy messages(m_tab.get(), &CSettingsPage::MessageToMain);
    QTest::mouseClick(Form().removeButton, Qt::LeftButton);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.at(0).at(0).toUInt(), 1u);
    EXPECT_EQ(messages.at(0).at(1).toInt(), 2);
    // Without a board nothing is sent.
    std::unique_ptr<CSettingsDisplayControl> none = MakeTab(boost::shared_ptr<CZentaBoard>());
    QSignalSpy noMessages(none.get(), &CSettingsPage::MessageToMain);
    none->EnableAllControls(true);
    none->form().removeButton->click();
    EXPECT_EQ(noMessages.count(), 0);
}

}  // namespace display_control_tab_test
