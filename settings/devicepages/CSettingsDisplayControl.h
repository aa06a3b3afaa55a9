#pragma once
// The display control tab: the projector's maker and model, the serial port of the display control,
// the sleep delay and standby; Remove hands the board number to the main window.

#include "CAtlString.h"
#include "CSettingsPage.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QTimeEdit;
class QVBoxLayout;

class Ui_DisplayForm {
public:
    QVBoxLayout* vboxLayout = nullptr;
    QGridLayout* gridLayout = nullptr;
    QLabel* manufacturerLabel = nullptr;
    QComboBox* manufacturerComboBox = nullptr;
    QPushButton* removeButton = nullptr;
    QLabel* projectorLabel = nullptr;
    QComboBox* projectorComboBox = nullptr;
    QLabel* comPortLabel = nullptr;
    QComboBox* comPortComboBox = nullptr;
    QGroupBox* groupBox = nullptr;
    QGridLayout* groupLayout = nullptr;
    QLabel* initiateLabel = nullptr;
    QTimeEdit* timeEdit = nullptr;
    QLabel* sleepLabel = nullptr;
    QCheckBox* activateStandbyCheckBox = nullptr;

    void setupUi(QWidget* form);
};

class CSettingsDisplayControl : public CSettingsPage {
    Q_OBJECT
public:
    CSettingsDisplayControl(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent);

    void SetControlsToSettings() override;
    void EnableAllControls(bool on) override;
    void show() override;

    const Ui_DisplayForm& form() const { return ui; }

    // The maker and model lists have no entries on this platform.
    void InitializeCompanyComboBox() {}
    void InitializeProjectorComboBox(int) {}
    void InitializeComPortComboBox();
    void InitializeSleepTime(int seconds);

    void SelectCompanyComboBox(CAtlString name);
    void SelectCompanyComboBox(int id);
    void SelectProjectorComboBox(CAtlString name);
    void SelectProjectorComboBox(int id);
    void SelectComPortComboBox(int port);
    void EnableAutoStandby(bool on);

private Q_SLOTS:
    void on_manufacturerComboBox_currentIndexChanged(int index);
    void on_projectorComboBox_currentIndexChanged(int index);
    void on_comPortComboBox_currentIndexChanged(int index);
    void on_timeEdit_editingFinished();
    void on_activateStandbyCheckBox_stateChanged(int state);
    void on_removeButton_clicked();

private:
    void RetranslateUI();
    void SetFont();
    void SetBuddies();
    bool HasRecord() const;
    // After a store: the group is marked changed.
    void Stored();

    Ui_DisplayForm ui;
    bool m_bUpdating = false;
};
