#pragma once
// "Reset Kavio Components": resets all cameras or the chosen ones, then the master controller,
// one raw camera command 0xB0 per part (0 to 3 a camera, 4 all, 8 the master). Asks the master
// for its application firmware version when it opens: from version 2 on the reset mode byte is
// 0xFF, before (or while no answer came) 0x00. Deletes itself when closed.
//
// Threads: GUI thread only; the version answer is delivered directly by the sink.

#include <QDialog>

class QCheckBox;
class QDialogButtonBox;
class CZBDiagWorkbench;
class CZBSDK2Diag;

class CKavioResetDlg : public QDialog {
    Q_OBJECT

public:
    // workbench not owned, outlives the dialog. Asks for the master's firmware versions.
    CKavioResetDlg(CZBDiagWorkbench* workbench, QWidget* parent);

    int versionNumber() const { return m_versionNumber; }
    QCheckBox* masterBox() const { return m_masterBox; }
    QCheckBox* allCamerasBox() const { return m_allCamerasBox; }
    // Null outside 0 to 3.
    QCheckBox* cameraBox(int camera) const;
    QDialogButtonBox* buttonBox() const { return m_buttonBox; }

public Q_SLOTS:
    void setKavioFwVersions(int target, unsigned char kind, int first, int second);
    void enableAllCameras(int state);
    void resetCameras();

private:
    void initUI();
    void sendReset(unsigned char part);

    CZBDiagWorkbench* m_workbench;
    CZBSDK2Diag* m_sdkDiag = nullptr;
    QObject* m_handler = nullptr;
    int m_boardNumber = 0;
    int m_systemType = 0;
    int m_versionNumber = 0;
    QCheckBox* m_masterBox = nullptr;
    QCheckBox* m_allCamerasBox = nullptr;
    QCheckBox* m_cameraBox[4] = {};
    QDialogButtonBox* m_buttonBox = nullptr;
};
