#pragma once
// The hardware tab: what the program knows of one board, its status and its connection, and the
// serial board's disconnect button.

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "CDeviceList.h"
#include "CSettingsPage.h"
#include "SettingsGroups.h"
#include "ZBSDKTypes.h"

class QBatteryWidget;

class Ui_HardwareForm {
public:
    QLabel* label;
    QLabel* label_2;
    QLabel* boardTypeLabel;
    QLabel* boardType;
    QLabel* portImage;
    QLabel* hardwareModelLabel;
    QLabel* hardwareModel;
    QLabel* productIDLabel;
    QLabel* productID;
    QLabel* connectTypeLabel;
    QLabel* connectType;
    QLabel* firmwareVersionLabel;
    QLabel* firmwareVersion;
    QPushButton* disconnectButton;
    QLabel* softwareVersionLabel;
    QLabel* softwareVersion;
    QLabel* serialNumberLabel;
    QLabel* serialNumber;
    QLabel* batteryStatusLabel;
    QBatteryWidget* batteryWidget;

    void setupUi(QWidget* form);
};

class CSettingsHardware : public CSettingsPage {
    Q_OBJECT
public:
    CSettingsHardware(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent);

    void SetControlsToSettings() override;
    void EnableAllControls(bool) override {}
    void LaunchHelp() override;
    void AdjustControls(ZB_BOARD_TYPE type) override;

private Q_SLOTS:
    void on_disconnectButton_clicked();

private:
    void RetranslateUI();
    void SetFont();
    QString convertModelNumberToString(unsigned char model);
    void setConnectionImage(ZB_BOARD_CONNECTION_TYPE type);
    QString setStatusMessage(int status);
    QPixmap setStatusIcon(ZB_BOARD_STATUS status);
    void AdjustControlsForSkyquill();
    void AdjustControlsForZENTATable();
    // A table whose orientation program has no window.
    bool TableWithoutOrientation() const;

    Ui_HardwareForm m_ui;
    bool m_isTable = false;
    CDeviceList m_deviceList;
};
