#pragma once
// Tool bar panel of the camera-based boards: eight buttons that start the camera image viewer,
// the tracker view and the orientation program (calibration, enumeration) for the active board
// of the moment, or open a fresh modal version, register, reset or system-type dialog.
// "Enumeration" starts disabled; the workbench enables it and "System Type" through the two
// accessors.
//
// Threads: GUI thread only.

#include <QFrame>

class QGroupBox;
class QGridLayout;
class QPushButton;
class QVBoxLayout;
class CZBDiagUtils;
class CZBDiagWorkbench;

class CZBKaviobarWidget : public QFrame {
    Q_OBJECT

public:
    // Built once by the workbench into its central widget; workbench not owned, outlives it.
    CZBKaviobarWidget(CZBDiagWorkbench* workbench, QWidget* parent);
    // The "System Type" and "Enumeration" buttons.
    QPushButton* systemTypeBtn() const { return m_systemTypeBtn; }
    QPushButton* enumerationBtn() const { return m_enumerationBtn; }

    QPushButton* viewBtn() const { return m_viewBtn; }
    QPushButton* versionBtn() const { return m_versionBtn; }
    QPushButton* registersBtn() const { return m_registersBtn; }
    QPushButton* resetBtn() const { return m_resetBtn; }
    QPushButton* calibrationBtn() const { return m_calibrationBtn; }
    QPushButton* trackerBtn() const { return m_trackerBtn; }

public Q_SLOTS:
    void launchKavioVersionDlg();
    void launchKavioRegisterDlg();
    void launchKavioResetDlg();
    void launchKavioSysTypeDlg();
    void runView();
    void runCalibration();
    void runEnumeration();
    void runTracker();

private:
    void initUI();
    QPushButton* addButton(const QString& text, int row, int column, const char* slot);

    CZBDiagWorkbench* m_workbench;
    CZBDiagUtils* m_utils = nullptr;
    QVBoxLayout* m_mainLayout = nullptr;
    QGroupBox* m_group = nullptr;
    QGridLayout* m_grid = nullptr;
    QPushButton* m_viewBtn = nullptr;
    QPushButton* m_versionBtn = nullptr;
    QPushButton* m_registersBtn = nullptr;
    QPushButton* m_systemTypeBtn = nullptr;
    QPushButton* m_resetBtn = nullptr;
    QPushButton* m_calibrationBtn = nullptr;
    QPushButton* m_trackerBtn = nullptr;
    QPushButton* m_enumerationBtn = nullptr;
};
