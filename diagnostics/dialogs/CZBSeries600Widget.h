#pragma once
// Panel of the 350-series boards: screen size, default orientation, firmware update and dual calibration.
//
// Threads: GUI thread only.

#include <QWidget>

class QPushButton;
class CZBDiagWorkbench;

class CZBSeries600Widget : public QWidget {
    Q_OBJECT

public:
    // Built once by the workbench into its central widget; workbench not owned, outlives it.
    CZBSeries600Widget(CZBDiagWorkbench* workbench, QWidget* parent);
    // Enables or disables the corner-touch orientation step (Dual Calibration) button.
    void EnableVelkaStep(bool enable);
    QPushButton* velkaStepBtn() const { return m_velkaStepBtn; }

protected:
    CZBDiagWorkbench* m_workbench;
    QPushButton* m_velkaStepBtn;
};
