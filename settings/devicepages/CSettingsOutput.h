#pragma once
// The video output tab: the arrangement of the computer's displays in rows and columns, shared by
// every board through the main window, and orientation over several displays.

#include "CSettingsPage.h"
#include "SettingsGroups.h"

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpinBox;
class QVBoxLayout;
class QDesktopGrid;

class Ui_OutputForm {
public:
    QVBoxLayout* vboxLayout = nullptr;
    QGroupBox* groupBox = nullptr;
    QHBoxLayout* groupLayout = nullptr;
    QGridLayout* gridLayout = nullptr;
    QLabel* label_2 = nullptr;
    QLabel* columnsLabel = nullptr;
    QSpinBox* columnsSpinBox = nullptr;
    QLabel* rowsLabel = nullptr;
    QSpinBox* rowsSpinBox = nullptr;
    QDesktopGrid* desktopGrid = nullptr;
    QLabel* desktopLabel = nullptr;
    QCheckBox* multipleDisplayCheckbox = nullptr;
    QHBoxLayout* defaultsLayout = nullptr;
    QPushButton* defaultsButton = nullptr;

    void setupUi(QWidget* form);
};

class CSettingsOutput : public CSettingsPage {
    Q_OBJECT
public:
    CSettingsOutput(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent);

    void SetControlsToSettings() override;
    void EnableAllControls(bool on) override;
    void LaunchHelp() override;
    using CSettingsPage::SetDefaultSettings;
    void SetDefaultSettings(tag_VIDEO_OUTPUT_SETTINGS defaults) override;
    void AdjustControls(ZB_BOARD_TYPE type) override;

    const Ui_OutputForm& form() const { return ui; }

private Q_SLOTS:
    void setDefaults();
    void overrideVideoOutputClicked();
    void orientMultipleDisplaysClicked();
    void spinBoxValueChanged(int);

private:
    void RetranslateUI();
    void SetFont();
    void SetBuddies();
    void AdjustControlsForPedagon();
    // Message 4, upon which the main window gives every board this arrangement, then the change.
    void ArrangementChanged();

    Ui_OutputForm ui;
    tag_VIDEO_OUTPUT_SETTINGS m_defaults = {};
    bool m_bUpdating = false;
};
