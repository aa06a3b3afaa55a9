#pragma once
// Tool bar panel of the RT920 pen display: camera tools for the active board and the camera
// settings and version dialogs. Every button reads the active board at its press.
//
// Threads: GUI thread only.

#include <QFrame>

class CRT920RegisterDlg;
class CRT920VersionDlg;
class CZBDiagUtils;
class CZBDiagWorkbench;
class QGridLayout;
class QGroupBox;
class QPushButton;
class QVBoxLayout;

class CZBRT920barWidget : public QFrame {
    Q_OBJECT

public:
    // Built once by the workbench into its central widget; workbench not owned, outlives it.
    CZBRT920barWidget(CZBDiagWorkbench* workbench, QWidget* parent);

    QPushButton* systemTestButton() const { return m_systemTestBtn; }
    QPushButton* viewButton() const { return m_viewBtn; }
    QPushButton* versionButton() const { return m_versionBtn; }
    QPushButton* registersButton() const { return m_registersBtn; }
    QPushButton* calibrationButton() const { return m_calibrationBtn; }
    QPushButton* trackerButton() const { return m_trackerBtn; }
    QGroupBox* groupBox() const { return m_groupBox; }

public Q_SLOTS:
    void runView();
    void launchVersionDlg();
    void launchRegisterDlg();
    void runCalibration();
    void runTracker();

private:
    CZBDiagWorkbench* m_workbench;
    CZBDiagUtils* m_utils;
    int m_boardNumber = 0;
    CRT920RegisterDlg* m_registerDlg = nullptr;
    CRT920VersionDlg* m_versionDlg = nullptr;
    QVBoxLayout* m_layout = nullptr;
    QGridLayout* m_gridLayout = nullptr;
    QGroupBox* m_groupBox = nullptr;
    QPushButton* m_systemTestBtn = nullptr;
    QPushButton* m_viewBtn = nullptr;
    QPushButton* m_versionBtn = nullptr;
    QPushButton* m_registersBtn = nullptr;
    QPushButton* m_calibrationBtn = nullptr;
    QPushButton* m_trackerBtn = nullptr;
};
