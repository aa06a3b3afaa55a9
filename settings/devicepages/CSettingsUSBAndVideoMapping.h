#pragma once
// The USB and video mapping tab: the video input each of a display's three USB touch connections
// follows; choosing one that another connection has swaps the two.

#include <QStringList>

#include "CSettingsPage.h"
#include "SettingsGroups.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;

class Ui_USBAndVideoMappingForm {
public:
    QLabel* titleLabel = nullptr;
    QWidget* layoutWidget[kUsbPortCount] = {};
    QGridLayout* gridLayout[kUsbPortCount] = {};
    QLabel* usb1TitleLabel = nullptr;
    QLabel* usb2TitleLabel = nullptr;
    QLabel* usb3TitleLabel = nullptr;
    QLabel* usb1ImageLabel = nullptr;
    QLabel* usb2ImageLabel = nullptr;
    QLabel* usb3ImageLabel = nullptr;
    QLabel* usb1Label = nullptr;
    QLabel* usb2Label = nullptr;
    QLabel* usb3Label = nullptr;
    QComboBox* usb1ComboBox = nullptr;
    QComboBox* usb2ComboBox = nullptr;
    QComboBox* usb3ComboBox = nullptr;
    QPushButton* defaultsPushButton = nullptr;

    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);
};

class CSettingsUSBAndVideoMapping : public CSettingsPage {
    Q_OBJECT
public:
    CSettingsUSBAndVideoMapping(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent);

    void SetControlsToSettings() override;
    void EnableAllControls(bool on) override;
    void LaunchHelp() override {}
    using CSettingsPage::SetDefaultSettings;
    void SetDefaultSettings(tag_USB_AND_VIDEO_MAPPING_SETTINGS defaults) override;

    const Ui_USBAndVideoMappingForm& form() const { return ui; }

private Q_SLOTS:
    void on_defaultsButton_clicked();
    void onUsb1ComboBoxCurrentIndexChanged(int);
    void onUsb2ComboBoxCurrentIndexChanged(int);
    void onUsb3ComboBoxCurrentIndexChanged(int);

private:
    void RetranslateUI();
    void SetFont();
    void InitUSBPorts();
    void LoadComboBoxStrings();
    void InitComboBoxes();
    void SetComboBoxStrings();
    void UpdateUsbSettings();
    // Connection n took the entry its list shows now.
    void PortChanged(int n);
    QComboBox* ComboBox(int n) const;

    Ui_USBAndVideoMappingForm ui;
    QStringList m_texts;
    tag_USB_AND_VIDEO_MAPPING_SETTINGS m_defaults = {};
    int m_ports[kUsbPortCount] = {};
};
