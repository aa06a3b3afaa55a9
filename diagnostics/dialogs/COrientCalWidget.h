#pragma once
// The "Calibrate / Veraze" tab of the advanced board-settings dialog: the board's permission
// for 80-point orientation, the two point-acceptance settings of calibration, the overlapped
// board mode and, by model, fine bezel finding (150) and the wall panel position (149); starts
// the wall calibration of the orientation program.
//
// Apply writes, in order: the 80-point permission (refusing it drops a precision of 5 to 1),
// for model 150 the bezel points (3 unticked; ticked keeps a stored number other than 3, else
// 7), the stable and change points (a field without a complete integer writes nothing and the
// stored value stays), for model 149 the position when it moved, and the overlapped mode with
// the resizable orientation.
//
// Threads: GUI thread only.

#include "CSettingTabComponentWidget.h"

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class CPositionSpinBox;
class CZBSDK2BoardSettings;

class COrientCalWidget : public CSettingTabComponentWidget {
    Q_OBJECT

public:
    COrientCalWidget(CZBDiagWorkbench* workbench, CAdvancedBoardSettingsDlg* dialog, QWidget* parent);

    void applyChanges() override;

    // The bezel points 150 stores when its box is ticked over a stored 3.
    static constexpr int kFineBezelPoints = 7;
    static constexpr int kDefaultBezelPoints = 3;

    unsigned char modelNumber() const { return m_model; }
    QCheckBox* allow80PointChk() const { return m_allow80PointChk; }
    // Null unless the model is 150.
    QCheckBox* fineBezelChk() const { return m_fineBezelChk; }
    QCheckBox* overlappedChk() const { return m_overlappedChk; }
    QPushButton* wallCalibrationBtn() const { return m_wallCalibrationBtn; }
    QPushButton* wallWizardBtn() const { return m_wallWizardBtn; }
    QPushButton* defaultsBtn() const { return m_defaultsBtn; }
    QLineEdit* stablePointsEdit() const { return m_stablePointsEdit; }
    QLineEdit* changePointsEdit() const { return m_changePointsEdit; }
    // Null unless the model is 149.
    CPositionSpinBox* positionSpin() const { return m_positionSpin; }

public Q_SLOTS:
    // Shows the defaults of the model; writes nothing.
    void setDefaultValues();
    // Starts the orientation program's wall calibration (type 13) for the active board.
    void runCalibration();
    void runLargeWallWizard();

private:
    void init();
    void initUI();
    void displayValues();
    void connectControls();
    bool hasCalibrationFields() const;
    unsigned int readSetting(int setting) const;
    void writeSetting(int setting, int value) const;

    CZBSDK2BoardSettings* m_boardSettings = nullptr;
    unsigned char m_model = 0;
    int m_bezelPoints = 0;
    int m_stablePoints = 0;
    int m_changePoints = 0;
    int m_panelIndex = -1;
    int m_overlapped = 0;

    QGroupBox* m_precisionGrp = nullptr;
    QCheckBox* m_allow80PointChk = nullptr;
    QCheckBox* m_fineBezelChk = nullptr;
    QCheckBox* m_overlappedChk = nullptr;
    QPushButton* m_wallCalibrationBtn = nullptr;
    QPushButton* m_wallWizardBtn = nullptr;
    QPushButton* m_defaultsBtn = nullptr;
    QGroupBox* m_calibrationGrp = nullptr;
    QLabel* m_stablePointsLbl = nullptr;
    QLineEdit* m_stablePointsEdit = nullptr;
    QLabel* m_changePointsLbl = nullptr;
    QLineEdit* m_changePointsEdit = nullptr;
    QLabel* m_positionLbl = nullptr;
    CPositionSpinBox* m_positionSpin = nullptr;
    QGridLayout* m_layout = nullptr;
};
