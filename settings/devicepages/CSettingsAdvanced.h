#pragma once
// The advanced tab: the board's axis options and the calibration that fits its family.

#include "CSettingsPage.h"
#include "SettingsGroups.h"

class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

class Ui_AdvancedForm {
public:
    QVBoxLayout* vboxLayout = nullptr;
    QGroupBox* groupBox = nullptr;
    QVBoxLayout* axisLayout = nullptr;
    QLabel* calibrateLabel_2 = nullptr;
    QCheckBox* swapAxes = nullptr;
    QCheckBox* flipHorizontal = nullptr;
    QCheckBox* autoAdjust = nullptr;
    QCheckBox* flipVertical = nullptr;
    QHBoxLayout* defaultsLayout = nullptr;
    QPushButton* defaultsButton = nullptr;
    QGroupBox* groupBox_2 = nullptr;
    QHBoxLayout* calibrateLayout = nullptr;
    QLabel* calibrateLabel = nullptr;
    QPushButton* calibrateButton = nullptr;

    void setupUi(QWidget* form);
};

class CSettingsAdvanced : public CSettingsPage {
    Q_OBJECT
public:
    CSettingsAdvanced(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent);

    void SetControlsToSettings() override;
    void EnableAllControls(bool on) override;
    void LaunchHelp() override;
    using CSettingsPage::SetDefaultSettings;
    void SetDefaultSettings(tag_ADVANCED_SETTINGS defaults) override;
    void AdjustControls(ZB_BOARD_TYPE type) override;

    // Never chosen by a board type.
    void AdjustControlsForLargeWall();
    void AdjustControlsForTable617i();

    const Ui_AdvancedForm& form() const { return ui; }
    UINT calibrationType() const { return m_calibrationType; }

Q_SIGNALS:
    void SettingsChanged(bool bAutoSave = false);

private Q_SLOTS:
    void on_swapAxes_clicked(bool checked);
    void on_flipHorizontal_clicked(bool checked);
    void on_flipVertical_clicked(bool checked);
    void on_autoAdjust_clicked(bool checked);
    void on_defaultsButton_clicked();
    void on_calibrateButton_clicked();

private:
    void RetranslateUI();
    void SetFont();
    // Marks the group, tells the frame and reports the event.
    void AxisChanged(int event, bool checked);
    void DisableAxisControls();

    void AdjustControlsForKavio();
    void AdjustControlsForRT920();
    void AdjustControlsForPedagon();
    void AdjustControlsForFulcra();
    void AdjustControlsForCorvex();
    void AdjustControlsForPellion();
    void AdjustControlsForTessaly();
    void AdjustControlsForZENTATable();
    void AdjustControlsForZBR();

    Ui_AdvancedForm ui;
    tag_ADVANCED_SETTINGS m_defaults = {};
    UINT m_calibrationType = 13;
};
