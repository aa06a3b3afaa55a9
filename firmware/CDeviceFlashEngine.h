#pragma once
// The updater's one device engine: finds devices through the device layer, holds the connection
// of the device being worked on, and runs one step at a time of the query and flash state machine
// under a single timer, announcing each step with Begin, Done, Timeout and Unsupported signals.
//
// Threads: the engine object belongs to the GUI thread, which runs every slot; its own thread only
// runs an event loop that owns the channel. The channel's signals come from the reader thread and
// arrive queued. The arrival and removal callbacks run on the device layer's notifier threads (and
// on the GUI thread during the first enumeration); they reach the engine through _globalEngine and
// touch only the connection (under m_connectionLock), the step and the flashing flag (atomics).

#include <QList>
#include <QString>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>
#include <mutex>

#include "CAtlString.h"
#include "CDeviceInformation.h"
#include "CHAL.h"
#include "FlashEngineTimings.h"
#include "WinDefs.h"

class CDeviceDataHandle;
class CFirmwareObject;
class CSerialProtocal2;
class IZBConnection;
class QWidget;

class CDeviceFlashEngine : public QThread {
    Q_OBJECT

public:
    // The states of m_nStep.
    enum Step : unsigned {
        STEP_IDLE = 0,
        STEP_FIND_DEVICE = 1,
        STEP_DEVICE_TYPE = 2,
        STEP_DEVICE_CAPABILITY = 3,
        STEP_CAMERA_CHANNEL_MODE = 4,
        STEP_CAMERA_ADDRESS = 5,
        STEP_SERIAL_NUMBER = 6,
        STEP_APP_ID = 7,
        STEP_APPLICATION_VERSION = 8,
        STEP_BOOTLOADER_VERSION = 9,
        STEP_MANUFACTURING_VERSION = 10,
        STEP_POWER_OVERRIDE = 11,
        STEP_REBOOT = 12,
        STEP_WAIT_FOR_DRIVER = 13,
        STEP_UPGRADE_REQUEST = 14,
        STEP_FILE_POINTER = 15,
        STEP_DATA_TRANSFER = 16,
        STEP_CHECKSUM = 17,
        STEP_KERNEL_VERSION = 18,
        STEP_FILE_SYSTEM_VERSION = 19,
    };

    static constexpr int kRetryLimit = 3;
    static constexpr int kSerialBaudRate = 19200;

    // Sets _globalEngine. The thread is not started: the owner starts it with inherited priority.
    explicit CDeviceFlashEngine(QWidget* parent = nullptr);
    // Stops the device notification, ends the event loop and waits for the thread.
    ~CDeviceFlashEngine() override;

    // Stops the reader; copies the record into the current device; attaches the channel and the
    // reader to its connection and starts the reader. The device type of the channel is 12 for a
    // connection of product id 12, else the record's. GUI thread, after channelReady().
    void setZBConnection(const CDeviceInformation& device);
    // Stops the reader; with `close`, closes the connection, pauses and deletes it; the engine
    // forgets it in any case.
    void clearZBConnection(bool close);
    // Detaches the reader, waits for its thread, then detaches the channel.
    void stopDataThreads();
    void setFirmwareObject(CFirmwareObject* image) { m_pMainImage = image; }
    void setAttachedFirmwareObject(CFirmwareObject* image) { m_pAttachedImage = image; }
    void setCameraIDs(int mask) { m_nCameraSelection = mask; }
    // The cameras of the device about to be flashed, as the device-finding page counted them.
    void setCameraCount(int count) { m_nCameraCount = count; }
    void setAttachedDeviceType(unsigned char deviceType) { m_ucAttachedDeviceType = deviceType; }
    void setCurDeviceType(unsigned char deviceType, unsigned char target);
    // Power override of the current device type (0x60, 0x63, 0x64), else sendPowerOverrideUnsupported().
    void sendPowerOverride();
    void sendPowerOverride(unsigned char value);
    void sendRebootIntoApplicationMode();

    // The arrival and removal callbacks handed to the enumerator; any thread.
    static bool ZBAddedProcedure(IZBConnection* connection);
    static bool ZBRemovedProcedure(IZBConnection* connection);
    // The arrival test: opens, checks family and port, sets a serial line's rate, then
    // HandleSP2Arrival. A refused connection is closed and deleted. Any thread.
    bool addZBConnection(IZBConnection* connection);
    bool HandleSP2Arrival(IZBConnection* connection);
    // Removal notices; a matching connection during a flash ends it (successfully in step 17).
    // The pointer a notice carries stays valid until its queued receivers in the GUI thread ran.
    bool removeZBConnection(IZBConnection* connection);
    void removeZBConnection(const TCHAR* path);
    // Asks the enumerator for the device at `path`, reported through ZBAddedProcedure.
    void findZBConnection(const CAtlString& path);
    // The serial boards of the settings store: LoadNewBoard(1), (2)... until one answers non-zero.
    int LoadSerialBoardList();
    int LoadNewBoard(int number);

    // Replaces the periods (GUI thread, while no step runs).
    void setTimings(const FlashEngineTimings& timings);
    const FlashEngineTimings& timings() const { return m_timings; }
    // Whether the thread body has made the channel and the reader.
    bool channelReady() const { return m_bChannelReady.load(); }
    CSerialProtocal2* channel() const { return m_pChannel; }
    unsigned step() const { return m_nStep.load(); }
    bool isFlashing() const { return m_bFlashing.load(); }
    IZBConnection* currentConnection();
    CDeviceInformation currentDevice();
    CHAL& deviceLayer() { return m_hal; }
    QWidget* parentWindow() const { return m_pParent; }

public Q_SLOTS:
    void findDevice();
    void queryDeviceType();
    void queryDeviceCapability();
    void queryCameraChannelMode();
    void queryCameraAddress();
    void querySerialNumber();
    void queryAppID();
    void queryApplicationVersion();
    void queryBootloaderVersion();
    void queryManufacturingVersion();
    void queryKernelVersion();
    void queryFileSystemVersion();
    void flashDevice();
    void onDeviceConnected(IZBConnection* connection);

Q_SIGNALS:
    void findDeviceBegin();
    void findDeviceTimeout();
    void deviceConnected(IZBConnection* pZBConnection);
    void deviceDisconnected(IZBConnection* pZBConnection);
    void deviceDisconnected(const TCHAR* sDeviceName);
    void queryDeviceTypeBegin();
    void queryDeviceTypeDone(unsigned char ucDeviceType, unsigned char ucSecondaryType, int nNumOfCameras);
    void queryDeviceTypeTimeout();
    void queryDeviceCapabilityBegin();
    void queryDeviceCapabilityDone(unsigned char ucDeviceType, unsigned char ucSecondaryType, bool bPellionASIC);
    void queryDeviceCapabilityTimeout();
    void queryCameraChannelModeBegin();
    void queryCameraChannelModeDone(unsigned char ucCameraBitmask);
    void queryCameraChannelModeTimeout();
    void queryCameraAddressBegin();
    void queryCameraAddressDone(unsigned char ucCameraBitmask);
    void queryCameraAddressTimeout();
    void queryCameraAddressUnsupported();
    void querySerialNumberBegin();
    void querySerialNumberDone(QString sSerialNumber);
    void querySerialNumberTimeout();
    void querySerialNumberUnsupported();
    void queryAppIDBegin();
    void queryAppIDDone(int nAppID);
    void queryAppIDTimeout();
    void queryAppIDUnsupported();
    void queryApplicationVersionBegin();
    void queryApplicationVersionDone(int iMajor, int iMinor, int iBuild, int iPatch);
    void queryApplicationVersionTimeout();
    void queryApplicationVersionUnsupported();
    void queryBootloaderVersionBegin();
    void queryBootloaderVersionDone(int iMajor, int iMinor, int iBuild, int iPatch);
    void queryBootloaderVersionTimeout();
    void queryBootloaderVersionUnsupported();
    void queryManufacturingVersionBegin();
    void queryManufacturingVersionDone(int iMajor, int iMinor, int iBuild, int iPatch);
    void queryManufacturingVersionTimeout();
    void queryManufacturingVersionUnsupported();
    void queryKernelVersionBegin();
    void queryKernelVersionDone(int iMajor, int iMinor, int iBuild, int iPatch);
    void queryKernelVersionTimeout();
    void queryKernelVersionUnsupported();
    void queryFileSystemVersionBegin();
    void queryFileSystemVersionDone(int iMajor, int iMinor, int iBuild, int iPatch);
    void queryFileSystemVersionTimeout();
    void queryFileSystemVersionUnsupported();
    void rebootDeviceBegin();
    void rebootDeviceTimeout();
    void rebootDeviceDone();
    void waitForDriverBegin();
    void waitForDriverTimeout();
    void waitForDriverDone();
    void requestFirmwareUpgradeBegin();
    void confirmBootloaderFlashBegin();
    void requestFirmwareUpgradeTimeout(unsigned char ucCameraMask);
    void requestFirmwareUpgradeDone();
    void flashDeviceBegin();
    void parseFirmwareFailed();
    void flashDeviceQueryFilePointerBegin(unsigned char ucDeviceType);
    void flashDeviceQueryFilePointerTimeout(unsigned char ucCameraMask);
    void flashDeviceQueryFilePointerDone();
    void flashDeviceTimeout(unsigned char ucCameraMask);
    void flashDeviceProgress(int nPercent);
    void queryFlashChecksumBegin();
    void queryFlashChecksumTimeout(unsigned char ucCameraMask);
    void queryFlashChecksumDone();
    void flashDeviceDone(bool bSuccess, int iDeviceAddr);
    void sendPowerOverrideUnsupported();
    void sendPowerOverrideTimeout();
    void sendPowerOverrideDone();

protected:
    void run() override;

private Q_SLOTS:
    void onTimeout();
    void onQueryDeviceTypeDone(unsigned char ucDeviceType, unsigned char ucSecondaryType, int nNumOfCameras);
    void onQueryDeviceCapabilityDone(unsigned char ucDeviceType, unsigned char ucSecondaryType, bool bPellionASIC);
    void onQueryCameraChannelModeDone(unsigned char ucCameraBitmask);
    void onQueryCameraAddressDone(unsigned char ucCameraBitmask);
    void onQuerySerialNumberDone(QString sSerialNumber);
    void onQueryAppIDDone(int nAppID, unsigned char ucDeviceType, unsigned char ucDeviceNumber);
    void onQueryApplicationVersionDone(int iMajor, int iMinor, int iBuild, int iPatch);
    void onQueryBootloaderVersionDone(int iMajor, int iMinor, int iBuild, int iPatch);
    void onQueryManufacturingVersionDone(int iMajor, int iMinor, int iBuild, int iPatch);
    void onQueryKernelVersionDone(int iMajor, int iMinor, int iBuild, int iPatch);
    void onQueryFileSystemVersionDone(int iMajor, int iMinor, int iBuild, int iPatch);
    void onRequestFirmwareUpgradeDone();
    void onConfirmBootloaderFlashDone();
    void onFlashDeviceQueryFilePointerDone(int nAddress);
    void onFlashDeviceDone(bool bSuccess, int iDeviceAddr);
    void onCommandUnsupported(unsigned char ucCommand);
    void onSendPowerOverrideDone();

    void onFindDeviceTimeout();
    void onQueryDeviceTypeTimeout();
    void onQueryDeviceCapabilityTimeout();
    void onQueryCameraChannelModeTimeout();
    void onQueryCameraAddressTimeout();
    void onQuerySerialNumberTimeout();
    void onQueryAppIDTimeout();
    void onQueryApplicationVersionTimeout();
    void onQueryBootloaderVersionTimeout();
    void onQueryManufacturingVersionTimeout();
    void onQueryKernelVersionTimeout();
    void onQueryFileSystemVersionTimeout();
    void onRebootDeviceTimeout();
    void onWaitForDriverTimeout();
    void onRequestFirmwareUpgradeTimeout(unsigned char ucCameraMask);
    void onFlashDeviceQueryFilePointerTimeout(unsigned char ucCameraMask);
    void onFlashDeviceTimeout(unsigned char ucCameraMask);
    void onQueryFlashChecksumTimeout(unsigned char ucCameraMask);
    void onSendPowerOverrideTimeout();

private:
    // The flash steps after the start.
    void rebootDevice();
    void RebootDeviceDone();
    void requestFirmwareUpgrade();
    void flashDeviceQueryFilePointer();
    void queryFlashChecksum();
    void waitForDriver();
    // Step, Begin signal, timer and the query's command.
    void startQuery(Step step, void (CDeviceFlashEngine::*begin)(), unsigned char command,
                    const unsigned char* data = nullptr, int length = 0);
    // Step, Begin signal, timer and a device information query with `selector`.
    void startInfoQuery(Step step, void (CDeviceFlashEngine::*begin)(), unsigned char selector);
    // A query time-out during a flash: repeat `query` below the retry limit, else fail the flash.
    void retryQueryWhileFlashing(void (CDeviceFlashEngine::*query)());
    // Stops the timer and zeroes the retry count when the step is `step`; false otherwise.
    bool acceptDone(Step step);
    // Step 10: both ends of a flash.
    void endFlash(bool success, int value);
    void reportFlashEnd(bool success, int value);
    // Ends a flash from any thread, in the GUI thread.
    void endFlashFromRemoval();
    // Releases `object` once the receivers in the engine's thread of the signals emitted so far
    // ran: a removal notice's pointer stays valid for them. Any thread.
    void keepUntilQueuedReceiversRan(std::shared_ptr<const void> object);
    // Takes the connection away under the lock, stops the reader, detaches the channel, and with
    // `close` closes, pauses and deletes it. Any thread.
    void dropConnection(bool close);
    void attachConnection(IZBConnection* connection);
    int portType();
    unsigned short productId();
    void startTimer(int ms);
    void pause(int ms) const;

    QWidget* m_pParent;
    CHAL m_hal;
    CDeviceInformation m_current;  // m_pZBConnection and m_sUSBSerialNumber guarded by m_connectionLock
    CFirmwareObject* m_pImageInFlash = nullptr;
    CFirmwareObject* m_pMainImage = nullptr;
    CFirmwareObject* m_pAttachedImage = nullptr;
    CDeviceDataHandle* m_pReader = nullptr;
    std::atomic<unsigned> m_nStep{STEP_IDLE};
    QTimer m_timer;
    std::atomic<bool> m_bFlashing{false};
    int m_nBytesSent = 0;
    int m_nLastBlockSize = 0;
    int m_nFilePointer = 0;
    int m_nNextPointer = 0;
    int m_nRetryCount = 0;
    int m_nBlockRetryCount = 0;
    int m_nRetryLimit = kRetryLimit;
    int m_nCameraCount = 0;
    unsigned char m_ucAttachedDeviceType = 0;
    bool m_bFlashingAttached = false;
    unsigned char m_ucTypeBeingFlashed = 0;
    int m_nCameraSelection = 0;
    int m_nCamerasInApplication = 0;
    CSerialProtocal2* m_pChannel = nullptr;

    FlashEngineTimings m_timings;
    QTimer m_appIdTimer;        // single shot: the application id asked after a serial reboot
    int m_nLastCameraMask = 0;  // value of the last camera mismatch, passed on at the end
    std::atomic<bool> m_bChannelReady{false};
    // Guards the current connection and the reader's attachment: arrivals on notifier threads
    // drop the connection while the GUI thread uses it.
    std::recursive_mutex m_connectionLock;
};

// The engine the device layer's callbacks reach; set by the engine's constructor.
extern CDeviceFlashEngine* _globalEngine;
