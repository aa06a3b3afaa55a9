#pragma once
// The connected-board table in the workbench's central widget: follows the workbench's
// boardListChanged() (the rows) and boardStatusChanged() (the icons).
//
// Threads: GUI thread only.

#include <QWidget>

class CZBDiagWorkbench;

class CZBSettingWidget : public QWidget {
    Q_OBJECT

public:
    // workbench not owned; outlives the table.
    CZBSettingWidget(CZBDiagWorkbench* workbench, QWidget* parent);

public Q_SLOTS:
    void updateIconForTableWidget();
    void updateListForTableWidget();

private:
    CZBDiagWorkbench* m_workbench;
};
