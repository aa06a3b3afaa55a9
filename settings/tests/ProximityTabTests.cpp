// The proximity tab: the on box and its row, the spin box's range, the factory values and filling
// without writing.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <boost/make_shared.hpp>

#include "CSettings.h"
#include "CSettingsProximity.h"
#include "CZentaBoard.h"
#include "WidgetTest.h"

namespace proximity_tab_test {

class ProximityTabTest : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        Record(60, true, false);
        m_tab.reset(new CSettingsProximity(m_board, "Proximity Settings", nullptr));
        m_tab->SetDefaultSettings(tag_PROXIMITY_SETTINGS{10, true, true, false});
        m_tab->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_tab.get(), 10000));
    }

    void Record(int minutes, bool on, bool changed)
    {
        m_board->getSettings()->setProximitySettings({static_cast<uint8_t>(minutes), on, changed, false});
    }
    tag_PROXIMITY_SETTINGS Group() const { return m_board->getSettings()->getProximitySettings(); }
    const Ui_ProximityForm& Form() const { return m_tab->form(); }
    bool RowEnabled() const
    {
        return Form().reEnableTime->isEnabled() && Form().label->isEnabled() && Form().label_2->isEnabled();
    }
    bool RowDisabled() const
    {
        return !Form().reEnableTime->isEnabled() && !Form().label->isEnabled() && !Form().label_2->isEnabled();
    }

    boost::shared_ptr<CZentaBoard> m_board = boost::make_shared<CZentaBoard>(1);
    std::unique_ptr<CSettingsProximity> m_tab;
};

TEST_F(ProximityTabTest, TheFormShowsTheRecordUnderItsTexts)
{
    EXPECT_EQ(m_tab->objectName(), "ProximityForm");
    EXPECT_EQ(m_tab->size(), QSize(554, 334));
    EXPECT_EQ(Form().reEnableTime->value(), 60);
    EXPECT_TRUE(Form().enableCheckBox->isChecked());
    EXPECT_EQ(Form().enableCheckBox->text(), "Turn on the proximity feature");
    EXPECT_EQ(Form().label->text(), "Minimum sleep time:");
    EXPECT_EQ(Form().label_2->text(), "minutes");
    EXPECT_EQ(Form().defaultsButton->text(), "Defaults");
    EXPECT_TRUE(Form().label_Introduction->text().startsWith("The proximity feature enables"));
    EXPECT_EQ(Form().label->font().pixelSize(), 11);
    EXPECT_EQ(Picture(*m_tab).pixelColor(540, 320), QColor(Qt::white));
}

TEST_F(ProximityTabTest, TheOnBoxTurnsItsRowOnAndOffAndMarksTheGroup)
{
    QSignalSpy changed(m_tab.get(), &CSettingsPage::SettingsChanged);
    QTest::mouseClick(Form().enableCheckBox, Qt::LeftButton, {}, QPoint(5, 10));
    EXPECT_FALSE(Group().IsOn);
    EXPECT_TRUE(Group().Changed);
    EXPECT_TRUE(RowDisabled());
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toBool(), false);

    QTest::mouseClick(Form().enableCheckBox, Qt::LeftButton, {}, QPoint(5, 10));
    EXPECT_TRUE(Group().IsOn);
    EXPECT_TRUE(RowEnabled());
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(ProximityTabTest, TheSpinBoxTakesOneTo240Minutes)
{
    const struct {
        const char* typed;
        int shown;
    } cases[] = {{"1", 1}, {"240", 240}, {"0", 60}, {"241", 24}};
    for (const auto& c : cases) {
        Record(60, true, false);
        m_tab->SetControlsToSettings();
        QLineEdit* edit = Form().reEnableTime->findChild<QLineEdit*>();
        ASSERT_TRUE(edit);
        edit->selectAll();
        QTest::keyClicks(Form().reEnableTime, c.typed);
        QTest::keyClick(Form().reEnableTime, Qt::Key_Return);
        EXPECT_EQ(Form().reEnableTime->value(), c.shown) << c.typed;
        EXPECT_EQ(Group().ReEnableTimeOut, c.shown) << c.typed;
    }
}

TEST_F(ProximityTabTest, DefaultsTurnTheFeatureOnWithTenMinutes)
{
    Record(60, false, false);
    m_tab->SetControlsToSettings();
    ASSERT_TRUE(RowDisabled());
    QSignalSpy changed(m_tab.get(), &CSettingsPage::SettingsChanged);
    QTest::mouseClick(Form().defaultsButton, Qt::LeftButton);
    EXPECT_EQ(Group().ReEnableTimeOut, 10);
    EXPECT_TRUE(Group().IsOn);
    EXPECT_TRUE(Group().Changed);
    EXPECT_TRUE(Form().enableCheckBox->isChecked());
    EXPECT_TRUE(RowEnabled());
    EXPECT_EQ(Form().reEnableTime->value(), 10);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(ProximityTabTest, FillingLeavesTheRecordAndItsMarkAlone)
{
    Record(200, false, false);
    QSignalSpy changed(m_tab.get(), &CSettingsPage::SettingsChanged);
    m_tab->show();
    EXPECT_EQ(Form().reEnableTime->value(), 200);
    EXPECT_FALSE(Form().enableCheckBox->isChecked());
    EXPECT_TRUE(RowDisabled());
    EXPECT_EQ(Group().ReEnableTimeOut, 200);
    EXPECT_FALSE(Group().Changed);
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(ProximityTabTest, WithoutARecordTheControlsKeepTheirFormValues)
{
    CSettingsProximity none(boost::shared_ptr<CZentaBoard>(), "Proximity Settings", nullptr);
    EXPECT_EQ(none.form().reEnableTime->value(), 10);
    EXPECT_FALSE(none.form().enableCheckBox->isChecked());
    QSignalSpy changed(&none, &CSettingsPage::SettingsChanged);
    none.form().enableCheckBox->click();
    none.form().defaultsButton->click();
    EXPECT_EQ(changed.count(), 0);
    m_tab->EnableAllControls(false);
    for (QWidget* widget : std::initializer_list<QWidget*>{Form().enableCheckBox, Form().reEnableTime, Form().label,
                                                           Form().label_2, Form().label_Introduction,
                                                           Form().defaultsButton})
        EXPECT_FALSE(widget->isEnabled()) << widget->objectName().toStdString();
}

}  // namespace proximity_tab_test
