#pragma once
// Firmware versions, checksums, serial numbers and hardware versions of a camera board's master
// controller and its two cameras, read one request per timer tick. The camera bars (models 144
// and 155) get hardware versions by device-information queries; other models (the pen display)
// get the cameras' firmware checksums out of their lens-parameter answers. Asks nothing until
// "Update"; deletes itself when closed.
//
// Threads: GUI thread only; the event sink's signals are delivered directly.

#include <QDialog>

#include "ZBSDKEnums.h"

class CZBDiagWorkbench;
class CZBSDK2AllHandlerImp;
class CZBSDK2Diag;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QVBoxLayout;

class CRT920VersionDlg : public QDialog {
    Q_OBJECT

public:
    // workbench not owned, outlives the dialog. Reads the active board's model once.
    CRT920VersionDlg(CZBDiagWorkbench* workbench, QWidget* parent);
    ~CRT920VersionDlg() override;

    unsigned char modelNumber() const { return m_modelNumber; }
    QLineEdit* applicationVersionBox() const { return m_appVersion; }
    QLineEdit* bootloaderVersionBox() const { return m_bootVersion; }
    QLineEdit* manufacturingVersionBox() const { return m_mfgVersion; }
    QLineEdit* applicationChecksumBox() const { return m_appChecksum; }
    QLineEdit* bootloaderChecksumBox() const { return m_bootChecksum; }
    QLineEdit* manufacturingChecksumBox() const { return m_mfgChecksum; }
    // Null for models other than 144 and 155.
    QLineEdit* hardwareVersionBox() const { return m_hwVersion; }
    QLineEdit* serialNumberBox() const { return m_serial; }
    // "Checksum", or "Hardware Version" for the camera bars.
    QLabel* cameraFirstLabel(int camera) const { return camera == 0 || camera == 1 ? m_camFirstLabel[camera] : nullptr; }
    QLineEdit* cameraFirstBox(int camera) const { return camera == 0 || camera == 1 ? m_camFirst[camera] : nullptr; }
    QLineEdit* cameraSerialBox(int camera) const { return camera == 0 || camera == 1 ? m_camSerial[camera] : nullptr; }
    QPushButton* updateButton() const { return m_updateBtn; }
    QPushButton* closeButton() const { return m_closeBtn; }
    QTimer* requestTimer() const { return m_timer; }

public Q_SLOTS:
    void updateValues();
    void getAllItems();
    void setRT920FwVersions(int iTarget, unsigned char ucSector, int iMajor, int iMinor);
    void setRT920MasterFwChecksums(int iTarget, unsigned char ucSector, unsigned long ulChecksum);
    void setRT920CamFwChecksums(int nMessage, unsigned char* pBuff, int nLen);
    void setRT920CamSerialNumsA(int iTarget, char* szSerialNum, int iStrLength);
    void setDeviceHardwareVersionA(int iTarget, const char* szHardwareVersion);

private:
    bool isCameraBar() const;
    void getHardwareVersions(KAVIO_TARGET target);
    void getRT920CamSerialNumber(KAVIO_TARGET target);
    void createSignalSlot();
    void initUI();
    void initEditBoxes();

    CZBDiagWorkbench* m_workbench;
    CZBSDK2Diag* m_sdkDiag = nullptr;
    CZBSDK2AllHandlerImp* m_handler = nullptr;
    unsigned char m_modelNumber = 0;
    int m_boardNumber = 0;
    QTimer* m_timer = nullptr;
    int m_counter = 0;

    QVBoxLayout* m_mainLayout = nullptr;
    QGroupBox* m_masterBox = nullptr;
    QGridLayout* m_masterGrid = nullptr;
    QLineEdit* m_appVersion = nullptr;
    QLineEdit* m_bootVersion = nullptr;
    QLineEdit* m_mfgVersion = nullptr;
    QLineEdit* m_appChecksum = nullptr;
    QLineEdit* m_bootChecksum = nullptr;
    QLineEdit* m_mfgChecksum = nullptr;
    QLineEdit* m_hwVersion = nullptr;
    QLineEdit* m_serial = nullptr;
    QGroupBox* m_cameraBox[2] = {};
    QGridLayout* m_cameraGrid[2] = {};
    QLabel* m_camFirstLabel[2] = {};
    QLineEdit* m_camFirst[2] = {};
    QLineEdit* m_camSerial[2] = {};
    QHBoxLayout* m_buttonLayout = nullptr;
    QPushButton* m_updateBtn = nullptr;
    QPushButton* m_closeBtn = nullptr;
};
