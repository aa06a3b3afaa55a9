#pragma once
// Panel of the camera-bar boards: a row of buttons opening the camera-bar dialogs and tools.
//
// Threads: GUI thread only.

#include <QWidget>

class QPushButton;
class CZBDiagWorkbench;

class CZBBellagonWidget : public QWidget {
    Q_OBJECT

public:
    // Built once by the workbench into its central widget; workbench not owned, outlives it.
    CZBBellagonWidget(CZBDiagWorkbench* workbench, QWidget* parent);

protected:
    CZBDiagWorkbench* m_workbench;
};
