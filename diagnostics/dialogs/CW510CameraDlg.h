#pragma once
// "W510 Camera Information": serial number, firmware version, frame rate, start row, gain and
// exposure of both cameras of a two-camera board, asked through the service one item per timer
// tick and filled in as the answers arrive (at any time, also after the sequence ended).
//
// Threads: GUI thread only.

#include <QDialog>

class QDialogButtonBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class CZBDiagWorkbench;
class CZBSDK2Diag;
class CZBSDK2Test;

class CW510CameraDlg : public QDialog {
    Q_OBJECT

public:
    // Workbench not owned, outlives the dialog; the dialog deletes itself when closed.
    CW510CameraDlg(CZBDiagWorkbench* workbench, QWidget* parent);
    ~CW510CameraDlg() override;

    // Boxes of camera 0 (left) or 1 (right).
    QLineEdit* serialNumberBox(int camera) const { return m_serialEdit[camera]; }
    QLineEdit* firmwareBox(int camera) const { return m_firmwareEdit[camera]; }
    QLineEdit* frameRateBox(int camera) const { return m_frameRateEdit[camera]; }
    QLineEdit* videoSubTypeBox(int camera) const { return m_videoSubTypeEdit[camera]; }
    QLineEdit* startRowBox(int camera) const { return m_startRowEdit[camera]; }
    QLineEdit* gainBox(int camera) const { return m_gainEdit[camera]; }
    QLineEdit* exposureBox(int camera) const { return m_exposureEdit[camera]; }
    QPushButton* refreshButton() const { return m_refreshBtn; }
    QPushButton* closeButton() const { return m_closeBtn; }

public Q_SLOTS:
    void updateValues();
    void getAllItems();
    void setW510CamSerialNumsA(int iTarget, char* szSerialNum, int iStrLength);
    void setW510FwVersions(int iTarget, unsigned char ucSector, int iMajor, int iMinor);
    void processDataFromController(int nMessage, unsigned char* pBuff, int nLen);

private:
    void initUI();
    void initEditBoxes();
    void createSignalSlot();
    void getSensorSettings(unsigned char item);
    void getW510CamSerialNumber();
    void getW510CamFirmwareVersion();
    void setSensorValues(unsigned char* bytes, int count);

    CZBDiagWorkbench* m_workbench;
    CZBSDK2Diag* m_diag = nullptr;
    CZBSDK2Test* m_test = nullptr;
    QObject* m_sink = nullptr;
    int m_boardNumber = 0;
    unsigned char m_step = 0;
    QTimer* m_timer = nullptr;
    int m_version[12] = {};
    QGridLayout* m_layout = nullptr;
    QGroupBox* m_group[2] = {};
    QGridLayout* m_groupLayout[2] = {};
    QLabel* m_serialLabel[2] = {};
    QLineEdit* m_serialEdit[2] = {};
    QLabel* m_firmwareLabel[2] = {};
    QLineEdit* m_firmwareEdit[2] = {};
    QLabel* m_frameRateLabel[2] = {};
    QLineEdit* m_videoSubTypeEdit[2] = {};
    QLabel* m_videoSubTypeLabel[2] = {};
    QLineEdit* m_frameRateEdit[2] = {};
    QLabel* m_startRowLabel[2] = {};
    QLineEdit* m_startRowEdit[2] = {};
    QLabel* m_gainLabel[2] = {};
    QLineEdit* m_gainEdit[2] = {};
    QLabel* m_exposureLabel[2] = {};
    QLineEdit* m_exposureEdit[2] = {};
    QDialogButtonBox* m_buttonBox = nullptr;
    QPushButton* m_refreshBtn = nullptr;
    QPushButton* m_closeBtn = nullptr;
};
