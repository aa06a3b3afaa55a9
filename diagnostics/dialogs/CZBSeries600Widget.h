#pragma once
// Panel of the 350-series boards: screen size, default orientation, firmware update and dual
// calibration, each on the workbench's active board of the moment.
//
// Threads: GUI thread only.

#include <QFrame>

class QGroupBox;
class QHBoxLayout;
class QPushButton;
class QTimer;
class QVBoxLayout;
class CSeries600ScreenSizeDlg;
class CZBDiagUtils;
class CZBDiagWorkbench;
class CZBSDK2Test;

class CZBSeries600Widget : public QFrame {
    Q_OBJECT

public:
    // Built once by the workbench into its central widget; workbench not owned, outlives it.
    CZBSeries600Widget(CZBDiagWorkbench* workbench, QWidget* parent);
    // Enables or disables the Dual Calibration button.
    void EnableVelkaStep(bool enable);

    QPushButton* boardModelBtn() const { return m_boardModelBtn; }
    QPushButton* defaultOrientBtn() const { return m_defaultOrientBtn; }
    QPushButton* flashBtn() const { return m_flashBtn; }
    QPushButton* velkaStepBtn() const { return m_velkaStepBtn; }
    // The manufacturing-mode timer: active from a default orientation to its time-out.
    QTimer* normalModeTimer() const { return m_timer; }

public Q_SLOTS:
    // Opens the screen-size dialog modally.
    void launchScreenSizeDlg();
    // Manufacturing mode on, the timer (re)started, the orientation program started.
    void runDefaultOrient();
    // Starts the calibration window program for the active board.
    void runVelkaStepOrient();
    void runFlashWizard();
    // Manufacturing mode off; stops the timer.
    void setNormalMode();

private:
    CZBDiagWorkbench* m_workbench;
    CZBSDK2Test* m_sdkTest;
    CSeries600ScreenSizeDlg* m_screenSizeDlg = nullptr;  // not owned: deletes itself when closed
    CZBDiagUtils* m_utils;
    QTimer* m_timer;
    QVBoxLayout* m_layout;
    QGroupBox* m_group;
    QHBoxLayout* m_groupLayout;
    QPushButton* m_boardModelBtn;
    QPushButton* m_defaultOrientBtn;
    QPushButton* m_flashBtn;
    QPushButton* m_velkaStepBtn;
};
