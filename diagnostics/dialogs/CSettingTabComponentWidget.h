#pragma once
// Base of the advanced board-settings dialog's tab pages: binds a page to the workbench, to the
// dialog holding it and to the board active when the page was built (every setting the page
// reads or writes belongs to that board, even if another board is chosen later).
//
// Threads: GUI thread only.

#include <QWidget>

class CAdvancedBoardSettingsDlg;
class CZBDiagWorkbench;

class CSettingTabComponentWidget : public QWidget {
    Q_OBJECT

public:
    // workbench and dialog are not owned and outlive the page.
    CSettingTabComponentWidget(CZBDiagWorkbench* workbench, CAdvancedBoardSettingsDlg* dialog,
                               QWidget* parent);
    // Writes the page's pending changes to the board; nothing in the base.
    virtual void applyChanges();

    int boardNumber() const { return m_boardNumber; }

protected:
    CZBDiagWorkbench* m_workbench;
    CAdvancedBoardSettingsDlg* m_dialog;
    int m_boardNumber;
};
