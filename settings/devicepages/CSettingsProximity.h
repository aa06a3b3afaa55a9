#pragma once
// The proximity tab: the motion sensor that wakes the board and its minimum sleep time.

#include "CSettingsPage.h"
#include "SettingsGroups.h"

class QCheckBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpinBox;
class QWidget;

class Ui_ProximityForm {
public:
    QLabel* label_Introduction = nullptr;
    QCheckBox* enableCheckBox = nullptr;
    QFrame* line = nullptr;
    QFrame* line_3 = nullptr;
    QWidget* layoutWidget = nullptr;
    QHBoxLayout* reEnableTimeLayout = nullptr;
    QLabel* label = nullptr;
    QSpinBox* reEnableTime = nullptr;
    QLabel* label_2 = nullptr;
    QWidget* layoutWidget1 = nullptr;
    QHBoxLayout* defaultsLayout = nullptr;
    QPushButton* defaultsButton = nullptr;

    void setupUi(QWidget* form);
};

class CSettingsProximity : public CSettingsPage {
    Q_OBJECT
public:
    CSettingsProximity(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent);

    void SetControlsToSettings() override;
    void EnableAllControls(bool on) override;
    void LaunchHelp() override;

    using CSettingsPage::SetDefaultSettings;
    // Keeps the factory record the Defaults button writes.
    void SetDefaultSettings(tag_PROXIMITY_SETTINGS defaults);

    const Ui_ProximityForm& form() const { return ui; }

private Q_SLOTS:
    void on_enableCheckBox_clicked(bool checked);
    void on_reEnableTime_valueChanged(int minutes);
    void on_defaultsButton_clicked();

private:
    void RetranslateUI();
    void SetFont();
    void UpdateReEnableTimeBox();
    bool HasRecord() const;

    Ui_ProximityForm ui;
    bool m_bUpdating = false;
    tag_PROXIMITY_SETTINGS m_defaults = {};
};
