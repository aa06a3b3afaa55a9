#pragma once
// Panel of the camera-bar boards: a row of buttons, each opening a dialog on the workbench's
// active board of the moment or starting one of the suite's tools. Every dialog is made anew on
// each press, runs modally and deletes itself when closed.
//
// Threads: GUI thread only.

#include <QFrame>

class QGridLayout;
class QGroupBox;
class QPushButton;
class QVBoxLayout;
class CErrorsDlg;
class CRT920RegisterDlg;
class CRT920VersionDlg;
class CZBDiagUtils;
class CZBDiagWorkbench;

class CZBBellagonWidget : public QFrame {
    Q_OBJECT

public:
    // Built once by the workbench into its central widget; workbench not owned, outlives it.
    CZBBellagonWidget(CZBDiagWorkbench* workbench, QWidget* parent);

    QPushButton* errorsBtn() const { return m_errorsBtn; }
    QPushButton* viewBtn() const { return m_viewBtn; }
    QPushButton* versionBtn() const { return m_versionBtn; }
    QPushButton* registersBtn() const { return m_registersBtn; }
    QPushButton* calibrationBtn() const { return m_calibrationBtn; }
    QPushButton* trackerBtn() const { return m_trackerBtn; }
    QPushButton* pencilBtn() const { return m_pencilBtn; }

public Q_SLOTS:
    void runView();
    void launchErrorsDlg();
    void launchVersionDlg();
    void launchRegisterDlg();
    void runCalibration();
    void runTracker();
    void launchPencilDlg();

private:
    CZBDiagWorkbench* m_workbench;
    CErrorsDlg* m_errorsDlg = nullptr;          // the last ones opened; not owned, never read
    CRT920VersionDlg* m_versionDlg = nullptr;
    CRT920RegisterDlg* m_registerDlg = nullptr;
    CZBDiagUtils* m_utils;
    int m_launchBoard = 0;
    QVBoxLayout* m_layout;
    QGroupBox* m_group;
    QGridLayout* m_grid;
    QPushButton* m_errorsBtn;
    QPushButton* m_viewBtn;
    QPushButton* m_versionBtn;
    QPushButton* m_registersBtn;
    QPushButton* m_calibrationBtn;
    QPushButton* m_trackerBtn;
    QPushButton* m_pencilBtn;
};
