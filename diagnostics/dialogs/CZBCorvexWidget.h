#pragma once
// Panel of the two-camera boards: viewer, camera information, frame rate, exposure and factory parameters.
//
// Threads: GUI thread only.

#include <QWidget>

class QPushButton;
class CZBDiagWorkbench;

class CZBCorvexWidget : public QWidget {
    Q_OBJECT

public:
    // Built once by the workbench into its central widget; workbench not owned, outlives it.
    CZBCorvexWidget(CZBDiagWorkbench* workbench, QWidget* parent);
    // The exposure button ("Settings"), created disabled.
    QPushButton* CorvexExposureBtn() const { return m_exposureBtn; }

protected:
    CZBDiagWorkbench* m_workbench;
    QPushButton* m_exposureBtn;
};
