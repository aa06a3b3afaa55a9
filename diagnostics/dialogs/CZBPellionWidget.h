#pragma once
// Panel of the large camera-board family (models 153, 157, 165, 168): eleven buttons that reset
// the controller, query its errors, enumerate its cameras, ask for its statistics, open the
// register, version and proximity dialogs and start the viewer, tracker, orientation program and
// firmware updater for the workbench's active board. The register dialog is the ASIC one when the
// board is of the family and has reported the ASIC camera implementation. On a board outside the
// family (no device type) Reset and Errors send nothing and Calibration + Enum only starts the
// orientation program.
//
// Threads: GUI thread only.

#include <QFrame>

class QGridLayout;
class QGroupBox;
class QPushButton;
class QVBoxLayout;
class CKavioVersionDialog;
class CPellionRegisterDlg;
class CProximityDetectDlg;
class CZBDiagUtils;
class CZBDiagWorkbench;

class CZBPellionWidget : public QFrame {
    Q_OBJECT

public:
    // The buttons, in member order.
    enum Button {
        ViewBtn,
        CalibrationBtn,
        TrackerBtn,
        StatisticsBtn,
        EnumerationBtn,
        VersionBtn,
        ErrorsBtn,
        ResetBtn,
        RegistersBtn,
        ProximityTestBtn,
        FlashBtn,
        ButtonCount
    };

    // Built once by the workbench into its central widget; workbench not owned, outlives it.
    CZBPellionWidget(CZBDiagWorkbench* workbench, QWidget* parent);
    // Enables or disables the proximity test button (enabled until the first call).
    void setProximityTestBtnEnabled(bool enable);

    // The device type of the family member: 0x60, 0x63, 0x64, 0x6B for models 153, 157, 165, 168;
    // false for any other model.
    static bool deviceTypeOfModel(unsigned char model, unsigned char* type);

    QPushButton* button(Button which) const { return m_buttons[which]; }
    QPushButton* proximityTestBtn() const { return m_buttons[ProximityTestBtn]; }
    QGroupBox* groupBox() const { return m_groupBox; }
    // The dialogs while they run; null otherwise.
    CPellionRegisterDlg* registerDialog() const { return m_registerDlg; }
    CProximityDetectDlg* proximityDialog() const { return m_proximityDlg; }

private Q_SLOTS:
    void runView();
    void runCalibration();
    void runTracker();
    void runStatistics();
    void runEnumeration();
    void launchVersionDlg();
    void runErrors();
    void runReset();
    void runRegisters();
    void runFlashWizard();
    void runProximityTest();

private:
    void initUI();
    void createSignalSlot();
    // The active board's model number, as an unsigned byte.
    unsigned char activeModel() const;
    // Sends the bytes to the board as one controller packet.
    void sendToController(unsigned char* bytes, int count);

    CZBDiagWorkbench* m_workbench;
    CZBDiagUtils* m_utils;
    int m_boardNumber = 0;
    CKavioVersionDialog* m_versionDlg = nullptr;
    CPellionRegisterDlg* m_registerDlg = nullptr;
    CProximityDetectDlg* m_proximityDlg = nullptr;
    QVBoxLayout* m_layout = nullptr;
    QGroupBox* m_groupBox = nullptr;
    QGridLayout* m_grid = nullptr;
    QPushButton* m_buttons[ButtonCount] = {};
};
