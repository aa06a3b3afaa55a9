// The USB and video mapping tab, made as a factory that listed it would make it: the entries that
// name the other connections, the swap, and controls on only for a map read from the display.

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>

#include <boost/make_shared.hpp>

#include <memory>

#include "CDefaultManager.h"
#include "CSettings.h"
#include "CSettingsUSBAndVideoMapping.h"
#include "CZentaBoard.h"
#include "WidgetTest.h"

namespace mapping_tab_test {

// As a page factory makes a tab: the board, a title, the group's factory record.
std::unique_ptr<CSettingsUSBAndVideoMapping> MakeTab(const boost::shared_ptr<CZentaBoard>& board)
{
    std::unique_ptr<CSettingsUSBAndVideoMapping> tab(
        new CSettingsUSBAndVideoMapping(board, "USB and Video Mapping", nullptr));
    tab->SetDefaultSettings(CDefaultManager().getDefaultUsbAndVideoSettings(board));
    return tab;
}

QStringList Entries(const QComboBox& list)
{
    QStringList entries;
    for (int i = 0; i < list.count(); ++i)
        entries << list.itemText(i);
    return entries;
}

class MappingTabTest : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        m_tab = MakeTab(m_board);
    }

    // The map (0, 1, 3) as the display reported it, shown.
    void Show(bool received = true)
    {
        CSettings& record = *m_board->getSettings();
        record.setUsbPort(USB_PORT_1, _ZBSDK_VIDEO_PORT_TYPE(0));
        record.setUsbPort(USB_PORT_2, _ZBSDK_VIDEO_PORT_TYPE(1));
        record.setUsbPort(USB_PORT_3, _ZBSDK_VIDEO_PORT_TYPE(3));
        record.setUsbPortChanged(false);
        record.setUsbPortReceivedSettingsFromHardware(received);
        m_tab->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_tab.get(), 10000));
    }

    std::vector<int> Map() const
    {
        const tag_USB_AND_VIDEO_MAPPING_SETTINGS group = m_board->getSettings()->getUsbPortSettings();
        return {group.VideoInput[0], group.VideoInput[1], group.VideoInput[2]};
    }
    const Ui_USBAndVideoMappingForm& Form() const { return m_tab->form(); }

    // A pick from the list's pop-up: one change of the current entry.
    static void Choose(QComboBox* list, int entry) { list->setCurrentIndex(entry); }

    boost::shared_ptr<CZentaBoard> m_board = boost::make_shared<CZentaBoard>(1);
    std::unique_ptr<CSettingsUSBAndVideoMapping> m_tab;
};

TEST_F(MappingTabTest, EachListNamesTheConnectionsThatHoldItsInputs)
{
    Show();
    EXPECT_EQ(Entries(*Form().usb1ComboBox), (QStringList{"VGA", "RGB/HV (Switch with USB 2)", "HDMI 1",
                                                          "HDMI 2 (Switch with USB 3)", "DisplayPort", "DVI"}));
    EXPECT_EQ(Entries(*Form().usb2ComboBox), (QStringList{"VGA (Switch with USB 1)", "RGB/HV", "HDMI 1",
                                                          "HDMI 2 (Switch with USB 3)", "DisplayPort", "DVI"}));
    EXPECT_EQ(Entries(*Form().usb3ComboBox), (QStringList{"VGA (Switch with USB 1)", "RGB/HV (Switch with USB 2)",
                                                          "HDMI 1", "HDMI 2", "DisplayPort", "DVI"}));
    EXPECT_EQ(Form().usb3ComboBox->currentIndex(), 3);
    EXPECT_EQ(Form().usb1TitleLabel->text(), "USB 1 - Room Computer");
    EXPECT_EQ(Form().usb3Label->text(), "(Side panel)");
    EXPECT_EQ(Form().defaultsPushButton->text(), "Defaults");
    EXPECT_FALSE(m_board->getSettings()->usbPortChanged()) << "filling marks nothing";
}

TEST_F(MappingTabTest, TakingAnotherConnectionsInputSwapsTheTwo)
{
    Show();
    QSignalSpy changed(m_tab.get(), &CSettingsPage::SettingsChanged);
    Choose(Form().usb1ComboBox, 3);
    EXPECT_EQ(Map(), (std::vector<int>{3, 1, 0}));
    EXPECT_EQ(Form().usb3ComboBox->currentIndex(), 0);
    EXPECT_EQ(Form().usb1ComboBox->itemText(0), "VGA (Switch with USB 3)");
    EXPECT_TRUE(m_board->getSettings()->usbPortChanged());
    ASSERT_EQ(changed.count(), 1);
    EXPECT_FALSE(changed.at(0).at(0).toBool());
}

TEST_F(MappingTabTest, AnUnusedInputChangesOnlyItsConnection)
{
    Show();
    QSignalSpy changed(m_tab.get(), &CSettingsPage::SettingsChanged);
    Choose(Form().usb2ComboBox, 5);
    EXPECT_EQ(Map(), (std::vector<int>{0, 5, 3}));
    EXPECT_EQ(Form().usb1ComboBox->itemText(5), "DVI (Switch with USB 2)");
    EXPECT_EQ(Form().usb1ComboBox->itemText(1), "RGB/HV");
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(MappingTabTest, DefaultsGiveTheFactoryMap)
{
    Show();
    Choose(Form().usb1ComboBox, 4);
    QSignalSpy changed(m_tab.get(), &CSettingsPage::SettingsChanged);
    QTest::mouseClick(Form().defaultsPushButton, Qt::LeftButton);
    EXPECT_EQ(Map(), (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(Form().usb1ComboBox->currentIndex(), 0);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(MappingTabTest, AMapNotReadFromTheDisplayIsShownButLocked)
{
    for (QWidget* widget : std::initializer_list<QWidget*>{Form().usb1ComboBox, Form().usb2ComboBox,
                                                           Form().usb3ComboBox, Form().defaultsPushButton})
        EXPECT_FALSE(widget->isEnabled()) << "after construction";
    Show(false);
    EXPECT_EQ(Form().usb2ComboBox->currentIndex(), 1);
    for (QWidget* widget : std::initializer_list<QWidget*>{Form().usb1ComboBox, Form().usb2ComboBox,
                                                           Form().usb3ComboBox, Form().defaultsPushButton})
        EXPECT_FALSE(widget->isEnabled()) << widget->objectName().toStdString();
    m_board->getSettings()->setUsbPortReceivedSettingsFromHardware(true);
    m_tab->SetControlsToSettings();
    EXPECT_TRUE(Form().usb1ComboBox->isEnabled());
    EXPECT_TRUE(Form().defaultsPushButton->isEnabled());
}

}  // namespace mapping_tab_test
