#pragma once
// The mouse and gesture tab: hover, multitouch and its gestures, touch and hold, pop-up messages,
// touch recognition and the double-click zone with its test area.

#include <QPixmap>

#include "CSettingsPage.h"
#include "SettingsGroups.h"

class QCheckBox;
class QClickableLabel;
class QClickableUrl;
class QFrame;
class QGroupBox;
class QLabel;
class QMouseEvent;
class QPushButton;
class QSlider;
class QStackedWidget;

class Ui_MouseForm {
public:
    QCheckBox* mouseAssistCheckbox;
    QCheckBox* hoverCheckbox;
    QCheckBox* multipleTouchCheckbox;
    QCheckBox* mouseGesturesCheckbox;
    QCheckBox* touchAndHoldCheckbox;
    QCheckBox* popupMessagesCheckbox;
    QCheckBox* penFingerEraserCheckbox;
    QPushButton* penFingerEraserSettingsBtn;
    QClickableUrl* aboutTouchLbl;
    QStackedWidget* stackedWidget;
    QWidget* page;
    QGroupBox* groupBox;
    QSlider* sizeSlider;
    QFrame* line;
    QClickableLabel* zone0;
    QClickableLabel* zone1;
    QClickableLabel* zone2;
    QClickableLabel* zone3;
    QClickableLabel* zone4;
    QClickableLabel* zone5;
    QLabel* label_2;
    QFrame* frame;
    QLabel* testFolder;
    QClickableLabel* clickTest;
    QWidget* page_2;
    QClickableUrl* launchDoubleClickConfig;
    QPushButton* defaultsButton;

    void setupUi(QWidget* form);
};

class CSettingsMouse : public CSettingsPage {
    Q_OBJECT
public:
    CSettingsMouse(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent);

    void SetControlsToSettings() override;
    void EnableAllControls(bool on) override;
    void show() override;
    void LaunchHelp() override;
    using CSettingsPage::SetDefaultSettings;
    void SetDefaultSettings(tag_MOUSE_SETTINGS defaults) override;
    void AdjustControls(ZB_BOARD_TYPE type) override;

    // A filled dark cyan square of w by h outlined in black; unpainted unless both are above 0.
    static QPixmap drawTestAreaImage(int w, int h);

private Q_SLOTS:
    void on_mouseAssistCheckbox_clicked(bool checked);
    void on_hoverCheckbox_clicked(bool checked);
    void on_multipleTouchCheckbox_clicked(bool checked);
    void on_mouseGesturesCheckbox_clicked(bool checked);
    void on_touchAndHoldCheckbox_clicked(bool checked);
    void on_popupMessagesCheckbox_clicked(bool checked);
    void on_penFingerEraserCheckbox_stateChanged(int state);
    void on_penFingerEraserSettingsBtn_clicked(bool checked);
    void on_sizeSlider_valueChanged(int value);
    void on_defaultsButton_clicked();
    void launchDoubleClickConfig();
    void testClick(QMouseEvent* event);
    void aboutTouchHelpClicked();
    void onTestAreaTimer();

private:
    void RetranslateUI();
    void SetFont();
    bool HasRecord() const;
    unsigned char ModelNumber() const;
    void ReadFirmwareVersion();
    // Marks the mouse group, emits SettingsChanged(false) and reports the event with its value.
    void Changed(int event, int value);
    void ResetTestArea();
    void AdjustControlsForOS();
    void AdjustControlsForKraitanOrKoleon();
    void AdjustControlsForKavio();
    void AdjustControlsForSkyquill();
    void AdjustControlsForOrvane();
    void AdjustControlsForDravium();
    void AdjustControlsForRT920();
    void AdjustControlsForFulcra();
    void AdjustControlsForCorvex();
    void AdjustControlsForPellion();
    void AdjustControlsForCalvenne();
    void AdjustControlsForIPJ();
    void AdjustControlsForZBR();

    Ui_MouseForm m_ui;
    tag_MOUSE_SETTINGS m_defaultSettings{};
    bool m_bUpdating = false;
    int m_firmwareMajor = 0;
    int m_firmwareMinor = 0;
    int m_firmwareBuild = 0;
    int m_firmwareFourth = 0;
    bool m_multiTouchBox = true;
};
