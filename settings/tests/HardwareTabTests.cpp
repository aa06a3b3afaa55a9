// The hardware tab: the board's model name, connection rows, status sentence and picture,
// battery and disconnect button, filled from hand-built records of each family, and the installed
// software version.

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest/QTest>

#include <boost/make_shared.hpp>

#include <memory>
#include <utility>
#include <vector>

#include "CResourceManager.h"
#include "CSettings.h"
#include "CSettingsHardware.h"
#include "CZentaBoard.h"
#include "QBatteryWidget.h"
#include "SettingsGroups.h"
#include "SettingsStore.h"
#include "TabHelpTest.h"
#include "WidgetTest.h"

namespace hardware_tab_test {

struct HardwareTab {
    explicit HardwareTab(int type = 3, ZB_BOARD_CONNECTION_TYPE connection = ZB_CONNECTION_USB, int model = 152)
        : board(boost::make_shared<CZentaBoard>(ZB_BOARD_TYPE(type)))
    {
        board->setSettings(boost::make_shared<CSettings>());
        board->setBoardNumber(4);
        CSettings& s = *board->getSettings();
        s.setHardwareBoardType(L"ZENTA Board 800");
        s.setHardwareModelNumber(static_cast<unsigned char>(model));
        s.setHardwareFirmwareVersion(L"1.9.83");
        s.setHardwareSerialNumber(L"SN-0042");
        s.setHardwareConnectionType(connection);
        s.setHardwareBoardStatus(ZB_BOARD_STATUS(0));
        s.setHardwareBatteryStatus(-1);
        s.setProductID(L"0x000B");
        s.setUSBDongleVersion(L"2.1");
        s.setCOMPortName(L"/dev/ttyS1");
        tab = std::make_unique<CSettingsHardware>(board, "Hardware", nullptr);
        tab->AdjustControls(ZB_BOARD_TYPE(type));
    }
    CSettings& settings() { return *board->getSettings(); }
    QString Text(const char* name) const { return tab->findChild<QLabel*>(name)->text(); }
    bool Hidden(const char* name) const { return tab->findChild<QWidget*>(name)->isHidden(); }
    QImage Picture(const char* name) const { return tab->findChild<QLabel*>(name)->pixmap()->toImage(); }
    QString Fill()
    {
        tab->SetControlsToSettings();
        return Text("label_2");
    }

    boost::shared_ptr<CZentaBoard> board;
    std::unique_ptr<CSettingsHardware> tab;
};

QImage Image(int id)
{
    return QPixmap(CResourceManager::LoadImageFromID(id)).toImage();
}

class HardwareTabTest : public WidgetTest {};

TEST_F(HardwareTabTest, AUsbBoardShowsNoConnectionRowButATableShowsItsCameraAndProjector)
{
    HardwareTab usb;
    EXPECT_EQ(usb.tab->objectName(), "HardwareForm");
    usb.Fill();
    EXPECT_TRUE(usb.Hidden("connectTypeLabel"));
    EXPECT_TRUE(usb.Hidden("connectType"));
    EXPECT_TRUE(usb.Hidden("disconnectButton"));
    EXPECT_EQ(usb.Text("productIDLabel"), "USB Product ID:");
    EXPECT_EQ(usb.Text("productID"), "0x000B");
    EXPECT_EQ(usb.Text("boardType"), "ZENTA Board 800");
    EXPECT_EQ(usb.Text("firmwareVersion"), "1.9.83");
    EXPECT_EQ(usb.Text("serialNumber"), "SN-0042");
    EXPECT_EQ(usb.Picture("portImage"), Image(172));

    HardwareTab table(18);
    table.Fill();
    EXPECT_FALSE(table.Hidden("connectTypeLabel"));
    EXPECT_FALSE(table.Hidden("connectType"));
    EXPECT_EQ(table.Text("productIDLabel"), "Camera: ");
    EXPECT_EQ(table.Text("connectTypeLabel"), "Projector: ");
    EXPECT_EQ(table.Text("connectType"), "2.1");
}

TEST_F(HardwareTabTest, TheSoftwareVersionIsTheInstalledDriversVersionOrNotAvailable)
{
    {
        HardwareTab bare;
        EXPECT_EQ(bare.Text("softwareVersionLabel"), "Software Version: ");
        EXPECT_EQ(bare.Text("softwareVersion"), "Not available");
    }
    WritePreferenceString(0, L"Software\\ZENTA Technologies\\ZENTA Board Drivers\\Install Information",
                          L"Drivers Version", L"11.0.379.1", L"");
    HardwareTab installed;
    EXPECT_EQ(installed.Text("softwareVersion"), "11.0.379.1");
}

TEST_F(HardwareTabTest, EachConnectionHasItsRowsPictureAndOnlySerialTheDisconnectButton)
{
    const struct {
        ZB_BOARD_CONNECTION_TYPE connection;
        const char* productID;
        const char* caption;
        const char* detail;
        const char* firmware;
        int picture;  // 0: hidden
        bool disconnect;
    } cases[] = {
        {ZB_CONNECTION_SERIAL, "---", "COM Port:", "/dev/ttyS1", "1.9.83", 171, true},
        {ZB_CONNECTION_BLUETOOTH, "0x000B", "Bluetooth:", "2.1", "1.9.83", 170, false},
        {ZB_CONNECTION_FIREWIRE, "0x000B", "USB Version:", "", "---", 174, false},
        {ZB_CONNECTION_NONE, "", "USB Version:", "", "1.9.83", 0, false},
    };
    for (const auto& c : cases) {
        HardwareTab hardware(3, c.connection);
        hardware.Fill();
        EXPECT_EQ(hardware.Text("productID"), c.productID) << c.connection;
        EXPECT_EQ(hardware.Text("connectTypeLabel"), c.caption) << c.connection;
        EXPECT_EQ(hardware.Text("connectType"), c.detail) << c.connection;
        EXPECT_EQ(hardware.Text("firmwareVersion"), c.firmware) << c.connection;
        EXPECT_EQ(hardware.Hidden("portImage"), c.picture == 0) << c.connection;
        if (c.picture)
            EXPECT_EQ(hardware.Picture("portImage"), Image(c.picture)) << c.connection;
        EXPECT_EQ(hardware.Hidden("disconnectButton"), !c.disconnect) << c.connection;
    }
    // A type beyond the table leaves the picture and the button as they were.
    HardwareTab serial(3, ZB_CONNECTION_SERIAL);
    serial.Fill();
    serial.settings().setHardwareConnectionType(ZB_BOARD_CONNECTION_TYPE(9));
    serial.Fill();
    EXPECT_FALSE(serial.Hidden("disconnectButton"));
    EXPECT_EQ(serial.Picture("portImage"), Image(171));
}

TEST_F(HardwareTabTest, DisconnectAsksTheMainWindowToDisableTheBoard)
{
    HardwareTab serial(3, ZB_CONNECTION_SERIAL);
    serial.Fill();
    std::vector<std::pair<UINT, int>> asked;
    QObject::connect(serial.tab.get(), &CSettingsPage::MessageToMain,
                     [&asked](UINT id, QVariant data) { asked.emplace_back(id, data.toInt()); });
    QSignalSpy changed(serial.tab.get(), SIGNAL(SettingsChanged(bool)));
    QTest::mouseClick(serial.tab->findChild<QPushButton*>("disconnectButton"), Qt::LeftButton);
    EXPECT_EQ(asked, (std::vector<std::pair<UINT, int>>{{3u, 4}}));
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(HardwareTabTest, TheModelIsNamedByTheDeviceListThenTheTable)
{
    const struct {
        int model;
        bool asic;
        const char* name;
    } cases[] = {
        {152, false, "ZBD350 (QC9D)"}, {153, false, "ZBX520 (QC14)"}, {153, true, "ZBX520 (QC15)"},
        {157, true, "ZBID 4260i (QC14)"}, {64, false, "QT310"}, {200, false, "---"}, {141, false, "---"},
    };
    for (const auto& c : cases) {
        HardwareTab hardware(3, ZB_CONNECTION_USB, c.model);
        hardware.settings().setHardwareIsASIC(c.asic);
        hardware.Fill();
        EXPECT_EQ(hardware.Text("hardwareModel"), c.name) << c.model;
    }
}

TEST_F(HardwareTabTest, RightToLeftMovesTheClosingBracketToTheFront)
{
    HardwareTab hardware(3, ZB_CONNECTION_USB, 153);
    hardware.tab->setLayoutDirection(Qt::RightToLeft);
    hardware.Fill();
    EXPECT_EQ(hardware.Text("hardwareModel"), "(ZBX520 (QC14");
    HardwareTab plain(3, ZB_CONNECTION_USB, 64);
    plain.tab->setLayoutDirection(Qt::RightToLeft);
    plain.Fill();
    EXPECT_EQ(plain.Text("hardwareModel"), "QT310");
}

TEST_F(HardwareTabTest, TheBatteryShowsForSlatesOnlyAndANegativeStateLeavesIt)
{
    HardwareTab board;
    EXPECT_TRUE(board.Hidden("batteryWidget"));
    EXPECT_TRUE(board.Hidden("batteryStatusLabel"));
    EXPECT_FALSE(board.Hidden("disconnectButton"));

    HardwareTab slate(2, ZB_CONNECTION_BLUETOOTH);
    EXPECT_FALSE(slate.Hidden("batteryWidget"));
    EXPECT_FALSE(slate.Hidden("batteryStatusLabel"));
    EXPECT_EQ(slate.Text("batteryStatusLabel"), "Battery Status:");
    auto* gauge = slate.tab->findChild<QBatteryWidget*>("batteryWidget");
    slate.settings().setHardwareBatteryStatus(3);
    slate.Fill();
    EXPECT_EQ(gauge->GetBattery(), 3);
    slate.settings().setHardwareBatteryStatus(-1);
    slate.Fill();
    EXPECT_EQ(gauge->GetBattery(), 3);
    slate.settings().setHardwareBatteryStatus(0);
    slate.Fill();
    EXPECT_EQ(gauge->GetBattery(), 0);
}

TEST_F(HardwareTabTest, TheStatusSentenceAndPictureFollowTheStatusAndFamily)
{
    const struct {
        int type, status;
        int sentence;  // 0: empty
        int picture;
    } cases[] = {
        {3, -2, 311, 260}, {3, -1, 310, 262}, {3, -3, 0, 260},   {3, 0, 300, 261},  {7, 0, 330, 261},
        {3, 1, 301, 260},  {7, 1, 331, 260},  {3, 2, 302, 260},  {3, 5, 305, 260},  {3, 6, 306, 263},
        {7, 6, 333, 263},  {3, 8, 308, 260},  {7, 9, 336, 260},  {8, 11, 319, 260}, {12, 11, 320, 260},
        {3, 11, 316, 260}, {3, 13, 321, 265}, {3, 10, 313, 260}, {7, 12, 337, 260}, {3, 20, 313, 260},
    };
    for (const auto& c : cases) {
        HardwareTab hardware(c.type);
        hardware.settings().setHardwareBoardStatus(ZB_BOARD_STATUS(c.status));
        EXPECT_EQ(hardware.Fill(), c.sentence ? CResourceManager::LoadStringFromID(c.sentence) : QString())
            << c.type << " " << c.status;
        EXPECT_EQ(hardware.Picture("label"), Image(c.picture)) << c.type << " " << c.status;
    }
}

TEST_F(HardwareTabTest, ATableWithoutItsOrientationProgramSaysSoWhateverItsStatus)
{
    for (int status : {0, 6, 13}) {
        HardwareTab table(18);
        table.settings().setHardwareBoardStatus(ZB_BOARD_STATUS(status));
        EXPECT_EQ(table.Fill(), "ZENTA Touch Service is not running.") << status;
        EXPECT_EQ(table.Picture("label"), Image(260)) << status;
    }
}

TEST_F(HardwareTabTest, WithoutABoardOrRecordTheLabelsStayEmpty)
{
    CSettingsHardware empty(boost::shared_ptr<CZentaBoard>(), "Hardware", nullptr);
    empty.SetControlsToSettings();
    EXPECT_TRUE(empty.findChild<QLabel*>("boardType")->text().isEmpty());
    EXPECT_TRUE(empty.findChild<QLabel*>("label_2")->text().isEmpty());
    EXPECT_EQ(empty.findChild<QLabel*>("boardTypeLabel")->text(), "ZENTA Board Type:");
    EXPECT_EQ(empty.findChild<QPushButton*>("disconnectButton")->text(), "Disconnect");
    empty.EnableAllControls(false);
    EXPECT_TRUE(empty.isEnabled());

    boost::shared_ptr<CZentaBoard> bare = boost::make_shared<CZentaBoard>(ZB_BOARD_TYPE(3));
    bare->setSettings(boost::shared_ptr<CSettings>());
    CSettingsHardware tab(bare, "Hardware", nullptr);
    tab.SetControlsToSettings();
    EXPECT_TRUE(tab.findChild<QLabel*>("hardwareModel")->text().isEmpty());
}

class HardwareTabHelpTest : public tab_help_test::TabHelpTest {};

TEST_F(HardwareTabHelpTest, HelpOpensTheHardwareTopic)
{
    EXPECT_EQ(TopicOpened([] {
        HardwareTab hardware;
        hardware.tab->LaunchHelp();
    }), "TWChangingHardwareSettings");
}

}  // namespace hardware_tab_test
