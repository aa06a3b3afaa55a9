#pragma once
// Firmware versions, checksums and serial numbers of a camera-based board's master, cameras,
// board and (but for the models 153, 157, 165, 168) display tool bar. "Update" clears the table
// and starts a timer that sends one step of requests per tick (ten steps, 1 s apart, 3 s from the
// serial numbers on but for those four models), each only while its check box is checked; after
// the sequence every tick asks the cameras again for what is still "0", until the table is
// complete or more than 9 rounds were spent, then "Update" comes back. Deletes itself when closed.
//
// Threads: GUI thread only; the timer, the answer slots and the 160 ms pauses between camera
// requests all run in it.

#include <QDialog>

#include "ZBSDKEnums.h"

class QCheckBox;
class QDialogButtonBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QVBoxLayout;
class CZBDiagWorkbench;
class CZBSDK2Diag;

class CKavioVersionDialog : public QDialog {
    Q_OBJECT

public:
    // The six fields of a row, in column order.
    enum Column { AppVersion, BootVersion, MfgVersion, AppChecksum, BootChecksum, SerialNumber, ColumnCount };
    // The display tool bar's four fields.
    enum TunewellField { TunewellAppVersion, TunewellBootVersion, TunewellAppChecksum, TunewellBootChecksum,
                         TunewellFieldCount };
    static constexpr int kRows = 5;  // the master, then cameras 0 to 3

    // workbench not owned, outlives the dialog. Reads the model and camera system type; sends nothing.
    CKavioVersionDialog(CZBDiagWorkbench* workbench, QWidget* parent);
    ~CKavioVersionDialog() override;

    // Whether the model is one of 153, 157, 165, 168 (no display tool bar).
    bool isLargeModel() const;
    unsigned char modelNumber() const { return m_modelNumber; }
    int stepCounter() const { return m_stepCounter; }
    int roundCounter() const { return m_roundCounter; }
    // A stored version number: row 0 to 4, column AppVersion to MfgVersion, place 0 to 3; -1 outside.
    int versionNumber(int row, Column firmware, int place) const;

    // Null outside the table.
    QLineEdit* valueBox(int row, Column column) const;
    QLabel* rowLabel(int row) const;
    QLineEdit* boardSerialBox() const { return m_boardSerial; }
    // Null for the four models.
    QLineEdit* tunewellBox(TunewellField field) const;
    QCheckBox* tunewellCheck() const { return m_tunewellCheck; }
    QCheckBox* versionsCheck() const { return m_versionsCheck; }
    QCheckBox* checksumsCheck() const { return m_checksumsCheck; }
    QCheckBox* serialsCheck() const { return m_serialsCheck; }
    QPushButton* updateButton() const { return m_updateBtn; }
    QPushButton* closeButton() const { return m_closeBtn; }
    QTimer* requestTimer() const { return m_timer; }

    void setItemsFromSystemType(int type);
    // Sleeps ms milliseconds (not at all for 0) and returns 1.
    int tsleep(unsigned long ms);

public Q_SLOTS:
    void updateValues();
    void getAllItems();
    bool isCompleteText();
    bool isCompleteKavioVersionsText();
    bool isCompleteKavioChecksumsText();
    bool isCompleteKavioSerialNumbersText();
    void setKavioFwVersions(int target, unsigned char kind, int first, int second);
    void setKavioFwChecksums(int target, unsigned char kind, unsigned long checksum);
    void setKavioCamSerialNumsA(int target, char* text, int length);
    void setQBarFwVersions(unsigned char kind, int first, int second);
    void setQBarFwChecksums(unsigned char kind, unsigned long checksum);
    void setFirmwareChecksums(int target, unsigned char kind, char* text);

private:
    void initUI();
    QLineEdit* newField(int width);
    void createSignalSlot();
    void initEditBoxes();
    void getTunewellFwVersions(int which);
    void getTunewellChecksums();
    void getKavioFwVersions(KAVIO_TARGET target);
    void getKavioChecksums(KAVIO_TARGET target);
    void getKavioCamSerialNumber(KAVIO_TARGET target);
    // The request for targets 0 to 3, 160 ms apart.
    void askCameras(void (CKavioVersionDialog::*request)(KAVIO_TARGET));
    // The row of an answer's target; -1 for none.
    static int rowOfTarget(int target);
    void setChecksumText(QLineEdit* application, QLineEdit* bootLoader, unsigned char kind, const QString& text);
    bool anyZero(Column first, Column last) const;

    CZBDiagWorkbench* m_workbench;
    CZBSDK2Diag* m_sdkDiag = nullptr;
    QObject* m_handler = nullptr;
    int m_boardNumber = 0;
    unsigned char m_modelNumber = 0;
    int m_systemType = 0;
    int m_versions[kRows][3][4] = {};
    int m_stepCounter = 0;
    int m_roundCounter = 0;
    QTimer* m_timer = nullptr;

    QVBoxLayout* m_mainLayout = nullptr;
    QLabel* m_rowLabel[kRows] = {};
    QLineEdit* m_value[kRows][ColumnCount] = {};
    QLineEdit* m_boardSerial = nullptr;
    QLineEdit* m_tunewell[TunewellFieldCount] = {};
    QCheckBox* m_tunewellCheck = nullptr;
    QCheckBox* m_versionsCheck = nullptr;
    QCheckBox* m_checksumsCheck = nullptr;
    QCheckBox* m_serialsCheck = nullptr;
    QDialogButtonBox* m_buttonBox = nullptr;
    QPushButton* m_updateBtn = nullptr;
    QPushButton* m_closeBtn = nullptr;
};
