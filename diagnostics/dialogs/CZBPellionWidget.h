#pragma once
// Panel of the large camera-board family (models 153, 157, 165, 168).
//
// Threads: GUI thread only.

#include <QWidget>

class QPushButton;
class CZBDiagWorkbench;

class CZBPellionWidget : public QWidget {
    Q_OBJECT

public:
    // Built once by the workbench into its central widget; workbench not owned, outlives it.
    CZBPellionWidget(CZBDiagWorkbench* workbench, QWidget* parent);
    // Enables or disables the proximity test button.
    void setProximityTestBtnEnabled(bool enable);
    QPushButton* proximityTestBtn() const { return m_proximityTestBtn; }

protected:
    CZBDiagWorkbench* m_workbench;
    QPushButton* m_proximityTestBtn;
};
