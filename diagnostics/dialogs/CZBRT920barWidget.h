#pragma once
// Tool bar panel of the RT920 boards: camera tools and the two RT920 dialogs.
//
// Threads: GUI thread only.

#include <QWidget>

class QPushButton;
class CZBDiagWorkbench;

class CZBRT920barWidget : public QWidget {
    Q_OBJECT

public:
    // Built once by the workbench into its central widget; workbench not owned, outlives it.
    CZBRT920barWidget(CZBDiagWorkbench* workbench, QWidget* parent);

protected:
    CZBDiagWorkbench* m_workbench;
};
