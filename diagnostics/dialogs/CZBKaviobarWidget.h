#pragma once
// Tool bar panel of the camera-based boards: camera tools, versions, registers, reset and system type.
//
// Threads: GUI thread only.

#include <QWidget>

class QPushButton;
class CZBDiagWorkbench;

class CZBKaviobarWidget : public QWidget {
    Q_OBJECT

public:
    // Built once by the workbench into its central widget; workbench not owned, outlives it.
    CZBKaviobarWidget(CZBDiagWorkbench* workbench, QWidget* parent);
    // The "System Type" and "Enumeration" buttons; "Enumeration" starts disabled.
    QPushButton* systemTypeBtn() const { return m_systemTypeBtn; }
    QPushButton* enumerationBtn() const { return m_enumerationBtn; }

protected:
    CZBDiagWorkbench* m_workbench;
    QPushButton* m_systemTypeBtn;
    QPushButton* m_enumerationBtn;
};
