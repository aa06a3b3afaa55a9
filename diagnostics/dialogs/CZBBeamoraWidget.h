#pragma once
// Tool bar panel of the interactive projector (model 167): statistics, errors, firmware update, touch detection.
//
// Threads: GUI thread only.

#include <QWidget>

class QPushButton;
class CZBDiagWorkbench;

class CZBBeamoraWidget : public QWidget {
    Q_OBJECT

public:
    // Built once by the workbench into its central widget; workbench not owned, outlives it.
    CZBBeamoraWidget(CZBDiagWorkbench* workbench, QWidget* parent);

protected:
    CZBDiagWorkbench* m_workbench;
};
