#pragma once
// The device-finding page. It lets the flash engine look for devices, takes each arriving
// connection through a filter, queries the devices one at a time (device type, family steps,
// serial number, application id, the five versions, each also of every camera), keeps a record
// per device with the image files that fit it, and shows them in a table with one row per device
// and firmware kind and a child row per camera. The check marks (or the automatic choice) become
// the next page.
//
// Threads: every slot runs on the GUI thread; the engine brings arrivals and removals there.
// m_pendingLock guards the pending stack and m_listLock the device and attached lists; where
// both are held, m_pendingLock is taken first.

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

#include <mutex>

#include "CDeviceInformation.h"
#include "CFirmwareObject.h"
#include "CPage.h"
#include "WinDefs.h"

class CDeviceFlashEngine;
class IZBConnection;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

// The page's own periods in milliseconds; tests shorten them.
struct FindDeviceTimings {
    int findDeviceDelayMs = 500;  // from construction to the engine's search
    int queryDelayMs = 1000;      // from a first arrival to its query
    int clickDelayMs = 100;       // automatic clicks of Next and Cancel
    int closePauseMs = 100;       // between closing and deleting a connection
};

class CFindDevice : public CPage {
    Q_OBJECT

public:
    typedef QPair<CDeviceInformation, QList<CFirmwareObject*>> DevicePair;
    typedef QPair<IZBConnection*, QList<CDeviceInformation>> AttachedDevicesPair;
    typedef QPair<IZBConnection*, QList<CFirmwareObject*>> AttachedFirmwarePair;

    explicit CFindDevice(CDeviceFlashWizardQt* owner);
    ~CFindDevice() override;

    CPage* onNextButton() override;
    CPage* onPreviousButton() override;
    void clickCancelBtn() override;

    // Version helpers. ConvertVerToString uses the three-part form when the last listed record is
    // of device type 0x01.
    QString ConvertVerToString(int iMajor, int iMinor, int iBuild, int iPatch) const;
    static int CompareVersions(const QString& a, const QString& b);
    static int searchLatestFirmware(const QString& current, const QList<CFirmwareObject*>& files,
                                    CFirmwareObject::FirmwareType kind);
    static QString GetFirmwareTypeVersion(const CDeviceInformation& record, CFirmwareObject::FirmwareType kind);

    // The camera image list of the first pair of a connection (a copy), or empty.
    QList<CFirmwareObject*> GetAttachedDeviceFirmwareListByConnection(IZBConnection* connection);
    bool isRequiredAttachedFirmwareTypeExist(IZBConnection* connection, CFirmwareObject::FirmwareType kind);
    // Removes every camera image pair of the connection.
    void DeleteAttachedDeviceFirmwareListByConnection(IZBConnection* connection);

    // The periods a page copies at construction.
    static FindDeviceTimings s_defaultTimings;
    FindDeviceTimings m_timings;

    // Lists (guarded as the header says).
    QList<DevicePair> m_deviceList;
    QList<AttachedDevicesPair> m_attachedDevices;
    QList<AttachedFirmwarePair> m_attachedFirmware;
    QList<IZBConnection*> m_pendingConnections;  // a stack: the back is the top
    QList<unsigned char> m_cameraAddresses;
    QStringList m_cameraVersions;
    int m_nCameraIDs = 0;

    // Query state.
    IZBConnection* m_pCurrentConnection = nullptr;
    unsigned char m_ucCurrentDeviceType = 0;
    unsigned char m_ucSecondaryDeviceType = 0;
    int m_nNumOfCameras = 0;
    unsigned char m_ucQueryDeviceType = 0;
    int m_nCameraIndex = 0;
    bool m_bFollowUpPending = false;
    int m_nRetryCount = 0;
    bool m_bScanOK = true;
    bool m_bProductSeen = false;
    bool m_bAllCamerasTogether = false;

    // Table and selection.
    QTreeWidget* m_pDeviceTree;
    QLabel* m_lblStatus;
    QLabel* m_lblDetail;
    QVBoxLayout* m_pBox;
    QString m_sNextButtonText;
    QMap<unsigned char, QString> m_modelNames;
    bool m_bAllVersions;
    int m_nSelectedDevice = -1;
    int m_nSelectedFirmware = -1;
    int m_nSelectedAttachedFirmware = -1;
    int m_nSelectedKind = -1;
    QTreeWidgetItem* m_pAutoSelectItem = nullptr;

    std::recursive_mutex m_pendingLock;  // guards m_pendingConnections
    std::recursive_mutex m_listLock;     // guards m_deviceList, m_attachedDevices, m_attachedFirmware

public Q_SLOTS:
    void refreshTable();
    void processDeviceItem(QTreeWidgetItem* item, int column);
    void enableAllVersions();

    void onFindDeviceTimeout();
    void deviceConnected(IZBConnection* connection);
    void deviceDisconnected(IZBConnection* connection);
    void deviceDisconnected(const TCHAR* path);
    void onQueryDeviceTypeDone(unsigned char ucDeviceType, unsigned char ucSecondaryDeviceType, int nNumOfCameras);
    void onQueryDeviceTypeTimeout();
    void onQueryDeviceCapabilityDone(unsigned char ucDeviceType, unsigned char ucSecondaryDeviceType, bool bPellionASIC);
    void onQueryDeviceCapabilityTimeout();
    void onQueryCameraChannelModeDone(unsigned char ucCameraChannelMode);
    void onQueryCameraChannelModeTimeout();
    void onQueryCameraAddressDone(unsigned char ucCameraBitmask);
    void onQueryCameraAddressTimeout();
    void onQueryCameraAddressUnsupported();
    void onQuerySerialNumberDone(const QString& sSerialNumber);
    void onQuerySerialNumberTimeout();
    void onQuerySerialNumberUnsupported();
    void onQueryAppIDDone(int nAppID);
    void onQueryAppIDTimeout();
    void onQueryAppIDUnsupported();
    void onQueryBootloaderVerDone(int iMajor, int iMinor, int iBuild, int iPatch);
    void onQueryBootloaderVerTimeout();
    void onQueryBootloaderVerUnsupported();
    void onQueryFirmwareVerDone(int iMajor, int iMinor, int iBuild, int iPatch);
    void onQueryFirmwareVerTimeout();
    void onQueryFirmwareVerUnsupported();
    void onQueryManufacturingVerDone(int iMajor, int iMinor, int iBuild, int iPatch);
    void onQueryManufacturingVerTimeout();
    void onQueryManufacturingVerUnsupported();
    void onQueryKernelVerDone(int iMajor, int iMinor, int iBuild, int iPatch);
    void onQueryKernelVerTimeout();
    void onQueryKernelVerUnsupported();
    void onQueryFileSystemVerDone(int iMajor, int iMinor, int iBuild, int iPatch);
    void onQueryFileSystemVerTimeout();
    void onQueryFileSystemVerUnsupported();

    void queryDeviceInfo();
    void queryNextDevice();

public:
    void removeCurrentDeviceFromList();
    void processSerialNumber(CDeviceInformation* record, const QString& reported);
    void CreateTreeItem(int deviceIndex, CFirmwareObject::FirmwareType kind);
    QTreeWidgetItem* createTreeItemFromDevice(int deviceIndex, int firmwareIndex, const CDeviceInformation& record,
                                              CFirmwareObject* file, CFirmwareObject::FirmwareType kind,
                                              QTreeWidgetItem* parent);
    void addChildrenToTree(IZBConnection* connection, QTreeWidgetItem* parent, int firmwareIndex,
                           CFirmwareObject::FirmwareType kind);

private:
    // Which record an answer belongs to: the main device or a camera.
    enum class Answer { Serial, AppId, Bootloader, Application, Manufacturing };

    CDeviceFlashEngine* engine() const;
    // True when an answer may be taken: a device is under query and it is the last listed pair.
    bool answerExpected();
    // The serial-or-id choice after the family steps.
    void querySerialOrAppId();
    // Stores a main or camera answer and asks the next camera or returns true when the next kind is
    // due for the main device.
    bool cameraLoop(Answer answer, const QString& text, int number);
    void storeAnswer(CDeviceInformation& record, Answer answer, const QString& text, int number, bool mainDevice);
    // Re-sends the same query to the camera now addressed.
    void repeatQuery(Answer answer);
    // The cameras that can be asked: records of the last pair that have an address.
    int addressedCameraCount();
    bool deviceHasCameras();
    // Time-out of any query but the capability's.
    void queryTimedOut(const char* retryText, void (CDeviceFlashEngine::*query)());
    void giveUpCurrentDevice();
    // The departed current connection ends its device; nothing is closed or deleted here.
    void dropDepartedCurrentDevice(IZBConnection* departed);
    void setRetryState();
    void setButtonsForSelection();
    void automaticEndOfScan();
    void closeConnectionPairs(IZBConnection* keep);
    // Column widths: the page's own, or more where a text needs it.
    void fitColumns();
    // Closes and deletes a connection of the page.
    void releaseConnection(IZBConnection* connection);
    // Releases the connections of records a removal took, once each, but for the departed object
    // and the current connection.
    void releaseListedConnections(QList<IZBConnection*> gone, IZBConnection* departed);
    // True when the engine has dropped the connection of the device under query; its records are
    // then gone and no connection is current.
    bool forgetDroppedCurrentConnection();
    QList<CFirmwareObject*> firmwareFor(const CDeviceInformation& record) const;
    void deferred(int ms, void (CFindDevice::*slot)());
};
