#pragma once
// "System Type" of a camera-based board: how many cameras it has (2, 3 or 4) and whether it runs
// in three-camera support mode. Opens on the type the service reports (a blocking read) and asks
// for the support mode, whose later answer sets the check box; OK stores the count in the
// workbench and the service and sends the mode, Cancel stores nothing. Deletes itself when closed.
//
// Threads: GUI thread only.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QVBoxLayout;
class CZBDiagWorkbench;
class CZBSDK2BoardSettings;

class CKavioSysTypeDlg : public QDialog {
    Q_OBJECT

public:
    // workbench not owned, outlives the dialog. Reads the active board and its system type.
    CKavioSysTypeDlg(CZBDiagWorkbench* workbench, QWidget* parent);

    int cameraCount() const { return m_cameraCount; }
    QComboBox* typeBox() const { return m_typeBox; }
    QCheckBox* supportModeBox() const { return m_supportModeBox; }
    QDialogButtonBox* buttonBox() const { return m_buttonBox; }

public Q_SLOTS:
    void getCurrentIndex(int index);
    void setCameraSystem();
    void setZBSDK3CameraSupportMode(bool on);

private:
    void initUI();

    CZBDiagWorkbench* m_workbench;
    CZBSDK2BoardSettings* m_sdkBoardSettings = nullptr;
    QObject* m_handler = nullptr;
    int m_boardNumber = 0;
    int m_cameraCount = 0;
    QVBoxLayout* m_mainLayout = nullptr;
    QLabel* m_explanation = nullptr;
    QComboBox* m_typeBox = nullptr;
    QCheckBox* m_supportModeBox = nullptr;
    QDialogButtonBox* m_buttonBox = nullptr;
};
