#include "CDeviceFlashEngine.h"

#include <QByteArray>
#include <QMetaObject>

#include <memory>
#include <string>

#include "CBoardToolsLauncher.h"
#include "CDeviceDataHandle.h"
#include "CFirmwareObject.h"
#include "CSerialProtocal2.h"
#include "CZBConnection.h"
#include "DeviceFamily.h"
#include "IZBConnection.h"
#include "SettingsStore.h"

using namespace firmware;

CDeviceFlashEngine* _globalEngine = nullptr;

Q_DECLARE_METATYPE(IZBConnection*)
Q_DECLARE_METATYPE(const TCHAR*)

namespace flash_engine {

constexpr unsigned short kBootModeProductId = 0xFF;
constexpr unsigned short kKnownTypeProductId = 12;
constexpr unsigned char kKnownType = 12;
constexpr int kCameraBlockBytes = 112;
constexpr int kBlockBytes = 240;
constexpr const wchar_t* kSettingsDomain = L"com.korvix.Registry";
constexpr const char* kBoardsKey = "Software\\ZENTA Technologies\\ZENTA Board Drivers";
constexpr const char* kTethronBoardsKey =
    "Software\\ZENTA Technologies\\Tethron\\HKLM\\ZENTA Technologies\\ZENTA Board Drivers";
const char kLastOldBootloader[] = "1.0.0.26";

// A serial text whose first character is U+00FF counts as none.
QString UsbSerial(IZBConnection* connection)
{
    QString serial = connection->GetUSBSerialNumber();
    if (!serial.isEmpty() && serial.at(0) == QChar(0xFF))
        serial.clear();
    return serial;
}

bool SameDeviceType(unsigned char a, unsigned char b)
{
    auto folded = [](unsigned char t) { return t == 0x0C ? 0x53 : t; };
    return folded(a) == folded(b);
}

void AppendBigEndian32(QByteArray& bytes, int value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.append(static_cast<char>((static_cast<unsigned>(value) >> shift) & 0xFF));
}

}  // namespace flash_engine

using namespace flash_engine;

CDeviceFlashEngine::CDeviceFlashEngine(QWidget* parent) : QThread(nullptr), m_pParent(parent)
{
    qRegisterMetaType<IZBConnection*>("IZBConnection*");
    qRegisterMetaType<const TCHAR*>("const TCHAR*");
    _globalEngine = this;
    m_appIdTimer.setSingleShot(true);

    connect(&m_timer, &QTimer::timeout, this, &CDeviceFlashEngine::onTimeout);
    connect(&m_appIdTimer, &QTimer::timeout, this, [this] {
        if (m_bFlashing && m_nStep == STEP_REBOOT)
            queryAppID();
    });
    connect(this, &CDeviceFlashEngine::deviceConnected, this, &CDeviceFlashEngine::onDeviceConnected);
    connect(this, &CDeviceFlashEngine::findDeviceTimeout, this, &CDeviceFlashEngine::onFindDeviceTimeout);
    connect(this, &CDeviceFlashEngine::queryDeviceTypeTimeout, this, &CDeviceFlashEngine::onQueryDeviceTypeTimeout);
    connect(this, &CDeviceFlashEngine::queryDeviceCapabilityTimeout, this,
            &CDeviceFlashEngine::onQueryDeviceCapabilityTimeout);
    connect(this, &CDeviceFlashEngine::queryCameraChannelModeTimeout, this,
            &CDeviceFlashEngine::onQueryCameraChannelModeTimeout);
    connect(this, &CDeviceFlashEngine::queryCameraAddressTimeout, this,
            &CDeviceFlashEngine::onQueryCameraAddressTimeout);
    connect(this, &CDeviceFlashEngine::querySerialNumberTimeout, this,
            &CDeviceFlashEngine::onQuerySerialNumberTimeout);
    connect(this, &CDeviceFlashEngine::queryAppIDTimeout, this, &CDeviceFlashEngine::onQueryAppIDTimeout);
    connect(this, &CDeviceFlashEngine::queryApplicationVersionTimeout, this,
            &CDeviceFlashEngine::onQueryApplicationVersionTimeout);
    connect(this, &CDeviceFlashEngine::queryBootloaderVersionTimeout, this,
            &CDeviceFlashEngine::onQueryBootloaderVersionTimeout);
    connect(this, &CDeviceFlashEngine::queryManufacturingVersionTimeout, this,
            &CDeviceFlashEngine::onQueryManufacturingVersionTimeout);
    connect(this, &CDeviceFlashEngine::queryKernelVersionTimeout, this,
            &CDeviceFlashEngine::onQueryKernelVersionTimeout);
    connect(this, &CDeviceFlashEngine::queryFileSystemVersionTimeout, this,
            &CDeviceFlashEngine::onQueryFileSystemVersionTimeout);
    connect(this, &CDeviceFlashEngine::rebootDeviceTimeout, this, &CDeviceFlashEngine::onRebootDeviceTimeout);
    connect(this, &CDeviceFlashEngine::waitForDriverTimeout, this, &CDeviceFlashEngine::onWaitForDriverTimeout);
    connect(this, &CDeviceFlashEngine::requestFirmwareUpgradeTimeout, this,
            &CDeviceFlashEngine::onRequestFirmwareUpgradeTimeout);
    connect(this, &CDeviceFlashEngine::flashDeviceQueryFilePointerTimeout, this,
            &CDeviceFlashEngine::onFlashDeviceQueryFilePointerTimeout);
    connect(this, &CDeviceFlashEngine::flashDeviceTimeout, this, &CDeviceFlashEngine::onFlashDeviceTimeout);
    connect(this, &CDeviceFlashEngine::queryFlashChecksumTimeout, this,
            &CDeviceFlashEngine::onQueryFlashChecksumTimeout);
    connect(this, &CDeviceFlashEngine::sendPowerOverrideTimeout, this,
            &CDeviceFlashEngine::onSendPowerOverrideTimeout);
}

CDeviceFlashEngine::~CDeviceFlashEngine()
{
    // No callback may reach the engine once it goes.
    m_hal.m_pEnumerator->UnRegisterDeviceNotification();
    if (_globalEngine == this)
        _globalEngine = nullptr;
    quit();
    wait();
}

// --- thread body

void CDeviceFlashEngine::run()
{
    auto* channel = new CSerialProtocal2;
    auto* reader = new CDeviceDataHandle(channel);
    connect(channel, &CSerialProtocal2::queryDeviceTypeDone, this, &CDeviceFlashEngine::onQueryDeviceTypeDone);
    connect(channel, &CSerialProtocal2::queryDeviceCapabilityDone, this,
            &CDeviceFlashEngine::onQueryDeviceCapabilityDone);
    connect(channel, &CSerialProtocal2::queryCameraChannelModeDone, this,
            &CDeviceFlashEngine::onQueryCameraChannelModeDone);
    connect(channel, &CSerialProtocal2::queryCameraAddressDone, this,
            &CDeviceFlashEngine::onQueryCameraAddressDone);
    connect(channel, &CSerialProtocal2::querySerialNumberDone, this,
            &CDeviceFlashEngine::onQuerySerialNumberDone);
    connect(channel, &CSerialProtocal2::queryAppIDDone, this, &CDeviceFlashEngine::onQueryAppIDDone);
    connect(channel, &CSerialProtocal2::queryApplicationVersionDone, this,
            &CDeviceFlashEngine::onQueryApplicationVersionDone);
    connect(channel, &CSerialProtocal2::queryBootloaderVersionDone, this,
            &CDeviceFlashEngine::onQueryBootloaderVersionDone);
    connect(channel, &CSerialProtocal2::queryManufacturingVersionDone, this,
            &CDeviceFlashEngine::onQueryManufacturingVersionDone);
    connect(channel, &CSerialProtocal2::queryKernelVersionDone, this,
            &CDeviceFlashEngine::onQueryKernelVersionDone);
    connect(channel, &CSerialProtocal2::queryFileSystemVersionDone, this,
            &CDeviceFlashEngine::onQueryFileSystemVersionDone);
    connect(channel, &CSerialProtocal2::requestFirmwareUpgradeDone, this,
            &CDeviceFlashEngine::onRequestFirmwareUpgradeDone);
    connect(channel, &CSerialProtocal2::requestBootloaderUpgradeDone, this,
            &CDeviceFlashEngine::onConfirmBootloaderFlashDone);
    connect(channel, &CSerialProtocal2::flashFilePointerDone, this,
            &CDeviceFlashEngine::onFlashDeviceQueryFilePointerDone);
    connect(channel, &CSerialProtocal2::flashDataTransferDone, this,
            &CDeviceFlashEngine::onFlashDeviceQueryFilePointerDone);
    connect(channel, &CSerialProtocal2::flashChecksumRequestDone, this, &CDeviceFlashEngine::onFlashDeviceDone);
    connect(channel, &CSerialProtocal2::commandUnsupported, this, &CDeviceFlashEngine::onCommandUnsupported);
    connect(channel, &CSerialProtocal2::requestFirmwareUpgradeTimeout, this,
            &CDeviceFlashEngine::onRequestFirmwareUpgradeTimeout);
    connect(channel, &CSerialProtocal2::flashDeviceQueryFilePointerTimeout, this,
            &CDeviceFlashEngine::onFlashDeviceQueryFilePointerTimeout);
    connect(channel, &CSerialProtocal2::flashDeviceTimeout, this, &CDeviceFlashEngine::onFlashDeviceTimeout);
    connect(channel, &CSerialProtocal2::queryFlashChecksumTimeout, this,
            &CDeviceFlashEngine::onQueryFlashChecksumTimeout);
    connect(channel, &CSerialProtocal2::sendPowerOverrideDone, this, &CDeviceFlashEngine::onSendPowerOverrideDone);
    {
        std::lock_guard<std::recursive_mutex> guard(m_connectionLock);
        m_pChannel = channel;
        m_pReader = reader;
        channel->setTessalyRebootPauseMs(static_cast<unsigned long>(m_timings.tessalyRebootPauseMs));
    }
    m_bChannelReady = true;

    exec();

    m_bChannelReady = false;
    dropConnection(true);
    {
        std::lock_guard<std::recursive_mutex> guard(m_connectionLock);
        m_pChannel = nullptr;
        m_pReader = nullptr;
    }
    delete reader;
    delete channel;
}

// --- connection

void CDeviceFlashEngine::setZBConnection(const CDeviceInformation& device)
{
    std::lock_guard<std::recursive_mutex> guard(m_connectionLock);
    stopDataThreads();
    m_current = device;
    IZBConnection* connection = device.m_pZBConnection;
    if (!m_pChannel || !connection)
        return;
    m_pChannel->setZBConnection(connection);
    const unsigned char type =
        connection->GetUSBProductID() == kKnownTypeProductId ? kKnownType : device.m_ucDeviceType;
    m_pChannel->setCurDeviceType(type, m_pChannel->getTarget());
    m_pReader->setZBConnection(connection);
    m_pReader->start(QThread::InheritPriority);
}

void CDeviceFlashEngine::clearZBConnection(bool close)
{
    dropConnection(close);
}

void CDeviceFlashEngine::stopDataThreads()
{
    std::lock_guard<std::recursive_mutex> guard(m_connectionLock);
    if (m_pReader) {
        m_pReader->setZBConnection(nullptr);
        m_pReader->wait();
    }
    if (m_pChannel)
        m_pChannel->setZBConnection(nullptr);
}

void CDeviceFlashEngine::dropConnection(bool close)
{
    IZBConnection* connection = nullptr;
    {
        std::lock_guard<std::recursive_mutex> guard(m_connectionLock);
        stopDataThreads();
        connection = m_current.m_pZBConnection;
        m_current.m_pZBConnection = nullptr;
    }
    // The reader has stopped and the channel let go: nobody else reaches the connection now.
    if (close && connection) {
        connection->Close();
        pause(m_timings.dropConnectionPauseMs);
        delete connection;
    }
}

void CDeviceFlashEngine::attachConnection(IZBConnection* connection)
{
    std::lock_guard<std::recursive_mutex> guard(m_connectionLock);
    stopDataThreads();
    m_current.m_pZBConnection = connection;
    if (!m_pChannel)
        return;
    m_pChannel->setZBConnection(connection);
    m_pReader->setZBConnection(connection);
    m_pReader->start(QThread::InheritPriority);
}

IZBConnection* CDeviceFlashEngine::currentConnection()
{
    std::lock_guard<std::recursive_mutex> guard(m_connectionLock);
    return m_current.m_pZBConnection;
}

CDeviceInformation CDeviceFlashEngine::currentDevice()
{
    std::lock_guard<std::recursive_mutex> guard(m_connectionLock);
    return m_current;
}

int CDeviceFlashEngine::portType()
{
    std::lock_guard<std::recursive_mutex> guard(m_connectionLock);
    return m_current.m_pZBConnection ? m_current.m_pZBConnection->GetPortType() : -1;
}

unsigned short CDeviceFlashEngine::productId()
{
    std::lock_guard<std::recursive_mutex> guard(m_connectionLock);
    return m_current.m_pZBConnection ? m_current.m_pZBConnection->GetUSBProductID() : 0;
}

void CDeviceFlashEngine::setTimings(const FlashEngineTimings& timings)
{
    m_timings = timings;
    std::lock_guard<std::recursive_mutex> guard(m_connectionLock);
    if (m_pChannel)
        m_pChannel->setTessalyRebootPauseMs(static_cast<unsigned long>(m_timings.tessalyRebootPauseMs));
}

void CDeviceFlashEngine::setCurDeviceType(unsigned char deviceType, unsigned char target)
{
    if (m_pChannel)
        m_pChannel->setCurDeviceType(deviceType, target);
}

void CDeviceFlashEngine::startTimer(int ms)
{
    m_timer.start(ms);
}

void CDeviceFlashEngine::pause(int ms) const
{
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}

// --- queries

void CDeviceFlashEngine::startQuery(Step step, void (CDeviceFlashEngine::*begin)(), unsigned char command,
                                    const unsigned char* data, int length)
{
    m_nStep = step;
    Q_EMIT(this->*begin)();
    startTimer(m_timings.queryMs);
    if (m_pChannel)
        m_pChannel->SendSP2Command(command, data, length);
}

void CDeviceFlashEngine::startInfoQuery(Step step, void (CDeviceFlashEngine::*begin)(), unsigned char selector)
{
    startQuery(step, begin, CSerialProtocal2::CMD_DEVICE_INFORMATION, &selector, 1);
}

void CDeviceFlashEngine::queryDeviceType()
{
    startQuery(STEP_DEVICE_TYPE, &CDeviceFlashEngine::queryDeviceTypeBegin, CSerialProtocal2::CMD_SYSTEM_QUERY);
}

void CDeviceFlashEngine::queryDeviceCapability()
{
    startQuery(STEP_DEVICE_CAPABILITY, &CDeviceFlashEngine::queryDeviceCapabilityBegin,
               CSerialProtocal2::CMD_CAPABILITY);
}

void CDeviceFlashEngine::queryCameraChannelMode()
{
    const unsigned char data[] = {0x31, 0x00, 0x0E, 0x01};
    startQuery(STEP_CAMERA_CHANNEL_MODE, &CDeviceFlashEngine::queryCameraChannelModeBegin,
               CSerialProtocal2::CMD_DIAGNOSTIC, data, 4);
}

void CDeviceFlashEngine::queryCameraAddress()
{
    const unsigned char data[] = {0x31, 0x00, 0x0D, 0x01};
    startQuery(STEP_CAMERA_ADDRESS, &CDeviceFlashEngine::queryCameraAddressBegin, CSerialProtocal2::CMD_DIAGNOSTIC,
               data, 4);
}

void CDeviceFlashEngine::querySerialNumber()
{
    startInfoQuery(STEP_SERIAL_NUMBER, &CDeviceFlashEngine::querySerialNumberBegin,
                   CSerialProtocal2::INFO_SERIAL_NUMBER);
}

void CDeviceFlashEngine::queryAppID()
{
    startInfoQuery(STEP_APP_ID, &CDeviceFlashEngine::queryAppIDBegin, CSerialProtocal2::INFO_APP_ID);
}

void CDeviceFlashEngine::queryApplicationVersion()
{
    startInfoQuery(STEP_APPLICATION_VERSION, &CDeviceFlashEngine::queryApplicationVersionBegin,
                   CSerialProtocal2::INFO_APPLICATION_VERSION);
}

void CDeviceFlashEngine::queryBootloaderVersion()
{
    startInfoQuery(STEP_BOOTLOADER_VERSION, &CDeviceFlashEngine::queryBootloaderVersionBegin,
                   CSerialProtocal2::INFO_BOOTLOADER_VERSION);
}

void CDeviceFlashEngine::queryManufacturingVersion()
{
    startInfoQuery(STEP_MANUFACTURING_VERSION, &CDeviceFlashEngine::queryManufacturingVersionBegin,
                   CSerialProtocal2::INFO_MANUFACTURING_VERSION);
}

void CDeviceFlashEngine::queryKernelVersion()
{
    startInfoQuery(STEP_KERNEL_VERSION, &CDeviceFlashEngine::queryKernelVersionBegin,
                   CSerialProtocal2::INFO_KERNEL_VERSION);
}

void CDeviceFlashEngine::queryFileSystemVersion()
{
    startInfoQuery(STEP_FILE_SYSTEM_VERSION, &CDeviceFlashEngine::queryFileSystemVersionBegin,
                   CSerialProtocal2::INFO_FILE_SYSTEM_VERSION);
}

// --- timer and replies

void CDeviceFlashEngine::onTimeout()
{
    m_timer.stop();
    switch (m_nStep.load()) {
    case STEP_FIND_DEVICE: Q_EMIT findDeviceTimeout(); break;
    case STEP_DEVICE_TYPE: Q_EMIT queryDeviceTypeTimeout(); break;
    case STEP_DEVICE_CAPABILITY: Q_EMIT queryDeviceCapabilityTimeout(); break;
    case STEP_CAMERA_CHANNEL_MODE: Q_EMIT queryCameraChannelModeTimeout(); break;
    case STEP_CAMERA_ADDRESS: Q_EMIT queryCameraAddressTimeout(); break;
    case STEP_SERIAL_NUMBER: Q_EMIT querySerialNumberTimeout(); break;
    case STEP_APP_ID: Q_EMIT queryAppIDTimeout(); break;
    case STEP_APPLICATION_VERSION: Q_EMIT queryApplicationVersionTimeout(); break;
    case STEP_BOOTLOADER_VERSION: Q_EMIT queryBootloaderVersionTimeout(); break;
    case STEP_MANUFACTURING_VERSION: Q_EMIT queryManufacturingVersionTimeout(); break;
    case STEP_POWER_OVERRIDE: Q_EMIT sendPowerOverrideTimeout(); break;
    case STEP_REBOOT: Q_EMIT rebootDeviceTimeout(); break;
    case STEP_WAIT_FOR_DRIVER: Q_EMIT waitForDriverTimeout(); break;
    case STEP_UPGRADE_REQUEST: Q_EMIT requestFirmwareUpgradeTimeout(0); break;
    case STEP_FILE_POINTER: Q_EMIT flashDeviceQueryFilePointerTimeout(0); break;
    case STEP_DATA_TRANSFER: Q_EMIT flashDeviceTimeout(0); break;
    case STEP_CHECKSUM: Q_EMIT queryFlashChecksumTimeout(0); break;
    case STEP_KERNEL_VERSION: Q_EMIT queryKernelVersionTimeout(); break;
    case STEP_FILE_SYSTEM_VERSION: Q_EMIT queryFileSystemVersionTimeout(); break;
    default: break;
    }
}

bool CDeviceFlashEngine::acceptDone(Step step)
{
    if (m_nStep != step)
        return false;
    m_timer.stop();
    m_nRetryCount = 0;
    return true;
}

void CDeviceFlashEngine::onQueryDeviceTypeDone(unsigned char ucDeviceType, unsigned char ucSecondaryType,
                                               int nNumOfCameras)
{
    if (m_nStep != STEP_DEVICE_TYPE)
        return;
    const bool flashing = m_bFlashing;
    if (flashing && productId() == kBootModeProductId && m_pChannel &&
        IsPellionClassicFamilyBasedOnDeviceType(m_pChannel->getCurDeviceType()) &&
        (ucSecondaryType != m_ucAttachedDeviceType || nNumOfCameras != m_nCameraCount)) {
        // The boot loader of the older units lists its cameras only after a while.
        if (m_nRetryCount < m_nRetryLimit) {
            ++m_nRetryCount;
            pause(m_timings.classicRepeatPauseMs);
            queryDeviceType();
        } else {
            endFlash(false, m_nLastCameraMask);
        }
        return;
    }
    m_timer.stop();
    m_nRetryCount = 0;
    if (!(flashing && IsACPDevice(m_current.m_ucDeviceType)))
        m_ucAttachedDeviceType = ucSecondaryType;
    m_nCameraCount = nNumOfCameras;
    Q_EMIT queryDeviceTypeDone(ucDeviceType, ucSecondaryType, nNumOfCameras);
    if (!m_bFlashing)
        return;
    if (m_current.m_bPellionASIC) {
        m_current.m_ucDeviceType = ucDeviceType;
    } else if (!SameDeviceType(ucDeviceType, m_current.m_ucDeviceType)) {
        endFlash(false, m_nLastCameraMask);
        return;
    }
    queryAppID();
}

void CDeviceFlashEngine::onQueryDeviceCapabilityDone(unsigned char ucDeviceType, unsigned char ucSecondaryType,
                                                     bool bPellionASIC)
{
    if (!acceptDone(STEP_DEVICE_CAPABILITY))
        return;
    if (IsPellionFamilyBasedOnDeviceType(ucDeviceType))
        m_current.m_bPellionASIC = bPellionASIC;
    Q_EMIT queryDeviceCapabilityDone(ucDeviceType, ucSecondaryType, bPellionASIC);
}

void CDeviceFlashEngine::onQueryCameraChannelModeDone(unsigned char ucCameraBitmask)
{
    if (acceptDone(STEP_CAMERA_CHANNEL_MODE))
        Q_EMIT queryCameraChannelModeDone(ucCameraBitmask);
}

void CDeviceFlashEngine::onQueryCameraAddressDone(unsigned char ucCameraBitmask)
{
    if (acceptDone(STEP_CAMERA_ADDRESS))
        Q_EMIT queryCameraAddressDone(ucCameraBitmask);
}

void CDeviceFlashEngine::onQuerySerialNumberDone(QString sSerialNumber)
{
    if (acceptDone(STEP_SERIAL_NUMBER))
        Q_EMIT querySerialNumberDone(sSerialNumber);
}

void CDeviceFlashEngine::onQueryAppIDDone(int nAppID, unsigned char ucDeviceType, unsigned char ucDeviceNumber)
{
    if (m_nStep != STEP_APP_ID)
        return;
    m_timer.stop();
    // A device still in its application repeats the reboot, which counts on with the retries.
    const bool rebootAgain = m_bFlashing && nAppID != 0;
    if (!rebootAgain)
        m_nRetryCount = 0;
    Q_EMIT queryAppIDDone(nAppID);
    if (IsPellionFamilyBasedOnCameraType(ucDeviceType) && nAppID != 0)
        m_nCamerasInApplication |= ucDeviceNumber;
    else
        m_current.m_nAppID = nAppID;
    if (!m_bFlashing)
        return;
    if (rebootAgain)
        Q_EMIT rebootDeviceTimeout();
    else
        RebootDeviceDone();
}

void CDeviceFlashEngine::onQueryApplicationVersionDone(int iMajor, int iMinor, int iBuild, int iPatch)
{
    if (acceptDone(STEP_APPLICATION_VERSION))
        Q_EMIT queryApplicationVersionDone(iMajor, iMinor, iBuild, iPatch);
}

void CDeviceFlashEngine::onQueryBootloaderVersionDone(int iMajor, int iMinor, int iBuild, int iPatch)
{
    if (acceptDone(STEP_BOOTLOADER_VERSION))
        Q_EMIT queryBootloaderVersionDone(iMajor, iMinor, iBuild, iPatch);
}

void CDeviceFlashEngine::onQueryManufacturingVersionDone(int iMajor, int iMinor, int iBuild, int iPatch)
{
    if (acceptDone(STEP_MANUFACTURING_VERSION))
        Q_EMIT queryManufacturingVersionDone(iMajor, iMinor, iBuild, iPatch);
}

void CDeviceFlashEngine::onQueryKernelVersionDone(int iMajor, int iMinor, int iBuild, int iPatch)
{
    if (acceptDone(STEP_KERNEL_VERSION))
        Q_EMIT queryKernelVersionDone(iMajor, iMinor, iBuild, iPatch);
}

void CDeviceFlashEngine::onQueryFileSystemVersionDone(int iMajor, int iMinor, int iBuild, int iPatch)
{
    if (acceptDone(STEP_FILE_SYSTEM_VERSION))
        Q_EMIT queryFileSystemVersionDone(iMajor, iMinor, iBuild, iPatch);
}

void CDeviceFlashEngine::onCommandUnsupported(unsigned char ucCommand)
{
    m_timer.stop();
    if (ucCommand == CSerialProtocal2::CMD_DEVICE_INFORMATION) {
        switch (m_nStep.load()) {
        case STEP_SERIAL_NUMBER: Q_EMIT querySerialNumberUnsupported(); break;
        case STEP_APP_ID: Q_EMIT queryAppIDUnsupported(); break;
        case STEP_APPLICATION_VERSION: Q_EMIT queryApplicationVersionUnsupported(); break;
        case STEP_BOOTLOADER_VERSION: Q_EMIT queryBootloaderVersionUnsupported(); break;
        case STEP_MANUFACTURING_VERSION: Q_EMIT queryManufacturingVersionUnsupported(); break;
        case STEP_KERNEL_VERSION: Q_EMIT queryKernelVersionUnsupported(); break;
        case STEP_FILE_SYSTEM_VERSION: Q_EMIT queryFileSystemVersionUnsupported(); break;
        default: break;
        }
    } else if (ucCommand == CSerialProtocal2::CMD_POWER_OVERRIDE) {
        Q_EMIT sendPowerOverrideUnsupported();
    } else {
        onTimeout();
    }
}

// --- query time-outs: repeated only during a flash

void CDeviceFlashEngine::retryQueryWhileFlashing(void (CDeviceFlashEngine::*query)())
{
    if (!m_bFlashing)
        return;
    if (m_nRetryCount < m_nRetryLimit) {
        ++m_nRetryCount;
        (this->*query)();
    } else {
        endFlash(false, m_nLastCameraMask);
    }
}

void CDeviceFlashEngine::onFindDeviceTimeout() { retryQueryWhileFlashing(&CDeviceFlashEngine::findDevice); }
void CDeviceFlashEngine::onQueryDeviceTypeTimeout() { retryQueryWhileFlashing(&CDeviceFlashEngine::queryDeviceType); }
void CDeviceFlashEngine::onQueryDeviceCapabilityTimeout()
{
    retryQueryWhileFlashing(&CDeviceFlashEngine::queryDeviceCapability);
}
void CDeviceFlashEngine::onQueryCameraChannelModeTimeout()
{
    retryQueryWhileFlashing(&CDeviceFlashEngine::queryCameraChannelMode);
}
void CDeviceFlashEngine::onQueryCameraAddressTimeout()
{
    retryQueryWhileFlashing(&CDeviceFlashEngine::queryCameraAddress);
}
void CDeviceFlashEngine::onQuerySerialNumberTimeout()
{
    retryQueryWhileFlashing(&CDeviceFlashEngine::querySerialNumber);
}
void CDeviceFlashEngine::onQueryAppIDTimeout() { retryQueryWhileFlashing(&CDeviceFlashEngine::queryAppID); }
void CDeviceFlashEngine::onQueryApplicationVersionTimeout()
{
    retryQueryWhileFlashing(&CDeviceFlashEngine::queryApplicationVersion);
}
void CDeviceFlashEngine::onQueryBootloaderVersionTimeout()
{
    retryQueryWhileFlashing(&CDeviceFlashEngine::queryBootloaderVersion);
}
void CDeviceFlashEngine::onQueryManufacturingVersionTimeout()
{
    retryQueryWhileFlashing(&CDeviceFlashEngine::queryManufacturingVersion);
}
void CDeviceFlashEngine::onQueryKernelVersionTimeout()
{
    retryQueryWhileFlashing(&CDeviceFlashEngine::queryKernelVersion);
}
void CDeviceFlashEngine::onQueryFileSystemVersionTimeout()
{
    retryQueryWhileFlashing(&CDeviceFlashEngine::queryFileSystemVersion);
}

// --- the flash

void CDeviceFlashEngine::flashDevice()
{
    if (m_bFlashing || !currentConnection())
        return;
    Q_EMIT flashDeviceBegin();
    m_bFlashing = true;
    m_nRetryCount = 0;
    m_nBlockRetryCount = 0;
    m_nLastCameraMask = 0;
    rebootDevice();
}

void CDeviceFlashEngine::rebootDevice()
{
    m_nStep = STEP_REBOOT;
    Q_EMIT rebootDeviceBegin();
    if (m_current.m_nAppID == 0 && m_nCamerasInApplication == 0) {
        // Already in its boot loader.
        RebootDeviceDone();
        return;
    }
    startTimer(m_timings.rebootMs);
    if (m_pChannel) {
        m_pChannel->setCurDeviceType(m_current.m_ucDeviceType, 0);
        const unsigned char argument = CSerialProtocal2::REBOOT_TO_BOOTLOADER;
        m_pChannel->SendSP2Command(CSerialProtocal2::CMD_REBOOT, &argument, 1);
    }
    // A USB device leaves the bus and comes back through the arrival handling.
    if (portType() == ZB_PORT_SERIAL)
        m_appIdTimer.start(m_timings.rebootAppIdPauseMs);
}

void CDeviceFlashEngine::onRebootDeviceTimeout()
{
    if (!m_bFlashing)
        return;
    if (m_nRetryCount < m_nRetryLimit) {
        ++m_nRetryCount;
        rebootDevice();
    } else {
        endFlash(false, m_nLastCameraMask);
    }
}

void CDeviceFlashEngine::RebootDeviceDone()
{
    m_timer.stop();
    m_appIdTimer.stop();
    m_nRetryCount = 0;
    Q_EMIT rebootDeviceDone();
    CFirmwareObject* image = nullptr;
    if (m_pAttachedImage && m_nCameraSelection > 0) {
        image = m_pAttachedImage;
        m_bFlashingAttached = true;
        m_ucTypeBeingFlashed = m_ucAttachedDeviceType;
        unsigned char target = static_cast<unsigned char>(m_nCameraSelection);
        if (IsACPDevice(m_ucAttachedDeviceType)) {
            m_nCameraSelection = 0;
            target = 0;
            if (m_pMainImage && m_pChannel)
                m_pChannel->setRebootAfterChecksum(false);
        }
        setCurDeviceType(m_ucAttachedDeviceType, target);
    } else {
        image = m_pMainImage;
        m_bFlashingAttached = false;
        m_ucTypeBeingFlashed = m_current.m_ucDeviceType;
        setCurDeviceType(m_current.m_ucDeviceType, 0);
        if (IsACPDevice(m_current.m_ucDeviceType) && m_pChannel)
            m_pChannel->setRebootAfterChecksum(true);
    }
    m_pImageInFlash = image;
    if (!image || !image->loadResource()) {
        Q_EMIT parseFirmwareFailed();
        endFlash(false, m_nLastCameraMask);
        return;
    }
    requestFirmwareUpgrade();
}

void CDeviceFlashEngine::requestFirmwareUpgrade()
{
    startTimer(m_timings.upgradeRequestMs);
    m_nStep = STEP_UPGRADE_REQUEST;
    Q_EMIT requestFirmwareUpgradeBegin();
    const unsigned char data[] = {static_cast<unsigned char>(CFirmwareObject::kindBit(m_pImageInFlash->m_eFirmwareType)),
                                  static_cast<unsigned char>(m_pImageInFlash->m_bNormalImage ? 1 : 0)};
    if (m_pChannel)
        m_pChannel->SendSP2Command(CSerialProtocal2::CMD_UPGRADE_REQUEST, data, 2);
}

void CDeviceFlashEngine::onConfirmBootloaderFlashDone()
{
    Q_EMIT confirmBootloaderFlashBegin();
    if (m_nStep != STEP_UPGRADE_REQUEST || !m_pImageInFlash)
        return;
    startTimer(m_timings.bootloaderConfirmMs);
    const unsigned char normal = m_pImageInFlash->m_bNormalImage ? 1 : 0;
    if (m_pChannel)
        m_pChannel->SendSP2Command(CSerialProtocal2::CMD_BOOTLOADER_UPGRADE, &normal, 1);
}

void CDeviceFlashEngine::onRequestFirmwareUpgradeDone()
{
    if (!acceptDone(STEP_UPGRADE_REQUEST) || !m_pImageInFlash)
        return;
    Q_EMIT requestFirmwareUpgradeDone();
    m_nBytesSent = 0;
    m_nFilePointer = m_pImageInFlash->getInitialOffset();
    m_nBlockRetryCount = 0;
    flashDeviceQueryFilePointer();
}

void CDeviceFlashEngine::onRequestFirmwareUpgradeTimeout(unsigned char ucCameraMask)
{
    if (!m_bFlashing || m_nStep != STEP_UPGRADE_REQUEST)
        return;
    if (ucCameraMask)
        m_nLastCameraMask = ucCameraMask;
    if (m_nRetryCount < m_nRetryLimit) {
        ++m_nRetryCount;
        requestFirmwareUpgrade();
    } else {
        endFlash(false, m_nLastCameraMask);
    }
}

void CDeviceFlashEngine::flashDeviceQueryFilePointer()
{
    m_nStep = STEP_FILE_POINTER;
    startTimer(m_timings.filePointerMs);
    Q_EMIT flashDeviceQueryFilePointerBegin(m_ucTypeBeingFlashed);
    m_nNextPointer = m_nFilePointer;
    if (m_nFilePointer < 0) {
        endFlash(false, m_nLastCameraMask);
        return;
    }
    QByteArray pointer;
    AppendBigEndian32(pointer, m_nFilePointer);
    if (m_pChannel)
        m_pChannel->SendSP2Command(CSerialProtocal2::CMD_FILE_POINTER,
                                   reinterpret_cast<const unsigned char*>(pointer.constData()), pointer.size());
}

void CDeviceFlashEngine::onFlashDeviceQueryFilePointerTimeout(unsigned char ucCameraMask)
{
    if (!m_bFlashing || m_nStep != STEP_FILE_POINTER)
        return;
    if (ucCameraMask)
        m_nLastCameraMask = ucCameraMask;
    if (m_nRetryCount < m_nRetryLimit) {
        ++m_nRetryCount;
        flashDeviceQueryFilePointer();
    } else {
        endFlash(false, m_nLastCameraMask);
    }
}

void CDeviceFlashEngine::onFlashDeviceQueryFilePointerDone(int nAddress)
{
    const unsigned step = m_nStep;
    if ((step != STEP_FILE_POINTER && step != STEP_DATA_TRANSFER) || !m_pImageInFlash)
        return;
    m_timer.stop();
    m_nRetryCount = 0;
    CFirmwareObject& image = *m_pImageInFlash;
    if (IsTessalyDevice(static_cast<unsigned char>(image.m_usDeviceType)))
        m_nBlockRetryCount = 0;
    m_nStep = STEP_DATA_TRANSFER;
    Q_EMIT flashDeviceQueryFilePointerDone();
    startTimer(m_timings.dataTransferMs);

    const int unit = image.m_nAddressUnit > 0 ? image.m_nAddressUnit : 1;
    const int block =
        (IsPellionFamilyBasedOnCameraType(static_cast<unsigned char>(image.m_usDeviceType)) ? kCameraBlockBytes
                                                                                              : kBlockBytes) /
        unit;
    const int previous = m_nFilePointer;
    const int expected = m_nNextPointer;
    m_nFilePointer = nAddress;
    if (expected > previous + block) {
        // The image goes on after a gap: move the device's pointer there.
        m_nFilePointer = expected;
        flashDeviceQueryFilePointer();
        return;
    }
    if (nAddress != expected) {
        endFlash(false, m_nLastCameraMask);
        return;
    }
    QByteArray data;
    m_nNextPointer = image.getData(m_nFilePointer, block, data);
    if (data.isEmpty()) {
        queryFlashChecksum();
        return;
    }
    const int percent = image.m_nDataByteCount > 0
                            ? static_cast<int>(static_cast<long long>(m_nBytesSent) * 100 / image.m_nDataByteCount)
                            : 0;
    Q_EMIT flashDeviceProgress(percent);
    if (m_pChannel)
        m_pChannel->SendSP2Command(CSerialProtocal2::CMD_DATA_TRANSFER,
                                   reinterpret_cast<const unsigned char*>(data.constData()), data.size());
    m_nBytesSent += data.size();
    m_nLastBlockSize = data.size();
}

void CDeviceFlashEngine::onFlashDeviceTimeout(unsigned char ucCameraMask)
{
    if (!m_bFlashing || m_nStep != STEP_DATA_TRANSFER)
        return;
    if (ucCameraMask)
        m_nLastCameraMask = ucCameraMask;
    if (m_nRetryCount >= m_nRetryLimit || m_nBlockRetryCount >= m_nRetryLimit) {
        endFlash(false, m_nLastCameraMask);
        return;
    }
    ++m_nBlockRetryCount;
    ++m_nRetryCount;
    m_nBytesSent -= m_nLastBlockSize;
    m_nLastBlockSize = 0;
    flashDeviceQueryFilePointer();
}

void CDeviceFlashEngine::queryFlashChecksum()
{
    // Every device type has a timer here, so that a lost reply cannot hang the flash.
    startTimer(IsACPDevice(m_current.m_ucDeviceType) ? m_timings.acpChecksumMs : m_timings.dataTransferMs);
    m_nStep = STEP_CHECKSUM;
    Q_EMIT queryFlashChecksumBegin();
    const unsigned char kind =
        static_cast<unsigned char>(CFirmwareObject::kindBit(m_pImageInFlash->m_eFirmwareType));
    if (m_pChannel)
        m_pChannel->SendSP2Command(CSerialProtocal2::CMD_CHECKSUM, &kind, 1);
}

void CDeviceFlashEngine::onQueryFlashChecksumTimeout(unsigned char ucCameraMask)
{
    if (!m_bFlashing || m_nStep != STEP_CHECKSUM)
        return;
    if (ucCameraMask)
        m_nLastCameraMask = ucCameraMask;
    if (m_nRetryCount < m_nRetryLimit) {
        ++m_nRetryCount;
        queryFlashChecksum();
    } else {
        endFlash(false, m_nLastCameraMask);
    }
}

void CDeviceFlashEngine::onFlashDeviceDone(bool bSuccess, int)
{
    // The checksum reply ends the flash in whatever step it comes.
    if (m_bFlashing)
        endFlash(bSuccess, bSuccess ? 0 : m_nLastCameraMask);
}

void CDeviceFlashEngine::endFlash(bool success, int value)
{
    if (m_bFlashingAttached) {
        m_bFlashing = false;
        if (success) {
            m_bFlashingAttached = false;
            m_ucTypeBeingFlashed = m_current.m_ucDeviceType;
            setCurDeviceType(m_current.m_ucDeviceType, 0);
            m_nCameraCount = 0;
            m_nCameraSelection = 0;
            m_nCamerasInApplication = 0;
            if (m_pAttachedImage)
                m_pAttachedImage->m_file.close();
        }
        if (m_pMainImage) {
            if (success) {
                flashDevice();
                return;
            }
        } else if (success) {
            sendRebootIntoApplicationMode();
            Q_EMIT flashDeviceProgress(100);
            dropConnection(true);
        }
        reportFlashEnd(success, value);
        return;
    }
    if (success) {
        Q_EMIT flashDeviceProgress(100);
        dropConnection(true);
        if (m_pMainImage)
            m_pMainImage->m_file.close();
    }
    reportFlashEnd(success, value);
}

void CDeviceFlashEngine::reportFlashEnd(bool success, int value)
{
    m_nStep = STEP_IDLE;
    m_bFlashing = false;
    m_timer.stop();
    m_appIdTimer.stop();
    m_nRetryCount = 0;
    Q_EMIT queryFlashChecksumDone();
    Q_EMIT flashDeviceDone(success, value);
}

void CDeviceFlashEngine::endFlashFromRemoval()
{
    const bool success = m_nStep == STEP_CHECKSUM;
    QMetaObject::invokeMethod(
        this,
        [this, success] {
            if (m_bFlashing)
                endFlash(success, success ? 0 : m_nLastCameraMask);
        },
        Qt::AutoConnection);
}

// --- power override, reboot into the application, driver wait

void CDeviceFlashEngine::sendPowerOverride()
{
    switch (m_current.m_ucDeviceType) {
    case 0x60: sendPowerOverride(0x57); break;
    case 0x63: sendPowerOverride(0x59); break;
    case 0x64: sendPowerOverride(0x5C); break;
    default: Q_EMIT sendPowerOverrideUnsupported(); break;
    }
}

void CDeviceFlashEngine::sendPowerOverride(unsigned char value)
{
    m_nStep = STEP_POWER_OVERRIDE;
    startTimer(m_timings.powerOverrideMs);
    const unsigned char data[] = {value, 0, 1};
    if (m_pChannel)
        m_pChannel->SendSP2Command(CSerialProtocal2::CMD_POWER_OVERRIDE, data, 3);
}

void CDeviceFlashEngine::onSendPowerOverrideDone()
{
    if (acceptDone(STEP_POWER_OVERRIDE))
        Q_EMIT sendPowerOverrideDone();
}

void CDeviceFlashEngine::onSendPowerOverrideTimeout()
{
    if (m_nRetryCount < m_nRetryLimit) {
        ++m_nRetryCount;
        sendPowerOverride();
    } else {
        reportFlashEnd(false, 0);
    }
}

void CDeviceFlashEngine::sendRebootIntoApplicationMode()
{
    const unsigned char argument = CSerialProtocal2::REBOOT_TO_APPLICATION;
    if (m_pChannel)
        m_pChannel->SendSP2Command(CSerialProtocal2::CMD_REBOOT, &argument, 1);
}

void CDeviceFlashEngine::waitForDriver()
{
    const bool newerBootloader = QString(kLastOldBootloader) < m_current.m_sBootloaderVersion;
    startTimer(newerBootloader ? m_timings.waitForDriverLongMs : m_timings.waitForDriverMs);
    m_nStep = STEP_WAIT_FOR_DRIVER;
    Q_EMIT waitForDriverBegin();
    dropConnection(true);
}

void CDeviceFlashEngine::onWaitForDriverTimeout()
{
    if (m_nStep != STEP_WAIT_FOR_DRIVER)
        return;
    m_timer.stop();
    m_nRetryCount = 0;
    Q_EMIT waitForDriverDone();
    findDevice();
}

// --- devices coming and going

void CDeviceFlashEngine::findDevice()
{
    m_nStep = STEP_FIND_DEVICE;
    Q_EMIT findDeviceBegin();
    if (m_bFlashing) {
        pause(m_timings.findDevicePauseMs);
        if (m_bFlashing)
            startTimer(m_timings.findDeviceFlashingMs);
    } else {
        startTimer(m_timings.findDeviceMs);
        LoadSerialBoardList();
    }
    m_hal.m_pEnumerator->RegisterDeviceNotification(&CDeviceFlashEngine::ZBAddedProcedure,
                                                    &CDeviceFlashEngine::ZBRemovedProcedure);
}

bool CDeviceFlashEngine::ZBAddedProcedure(IZBConnection* connection)
{
    CDeviceFlashEngine* engine = _globalEngine;
    if (!engine) {
        delete connection;
        return true;
    }
    const bool flashing = engine->isFlashing();
    const bool taken = engine->addZBConnection(connection);
    return !(taken && flashing);
}

bool CDeviceFlashEngine::ZBRemovedProcedure(IZBConnection* connection)
{
    CDeviceFlashEngine* engine = _globalEngine;
    if (!engine || !connection) {
        delete connection;
        return true;
    }
    engine->removeZBConnection(connection);
    engine->keepUntilQueuedReceiversRan(std::shared_ptr<IZBConnection>(connection));
    return true;
}

void CDeviceFlashEngine::keepUntilQueuedReceiversRan(std::shared_ptr<const void> object)
{
    // Queued behind the notice's calls into the engine's thread, where its receivers live.
    QMetaObject::invokeMethod(this, [object] {}, Qt::QueuedConnection);
}

bool CDeviceFlashEngine::addZBConnection(IZBConnection* connection)
{
    if (!connection)
        return false;
    if (connection->Open() != 0) {
        delete connection;
        return false;
    }
    const bool serialLine = connection->GetPortType() == ZB_PORT_SERIAL;
    if (connection->GetProductFamily() != ZB_FAMILY_PROTOCOL2 && !serialLine) {
        connection->Close();
        delete connection;
        return false;
    }
    if (serialLine)
        connection->SetPortBaudRate(kSerialBaudRate, 8, 0, 0);
    if (!HandleSP2Arrival(connection)) {
        connection->Close();
        delete connection;
        return false;
    }
    return true;
}

bool CDeviceFlashEngine::HandleSP2Arrival(IZBConnection* connection)
{
    const QString serial = UsbSerial(connection);
    const bool bootMode = connection->GetUSBProductID() == kBootModeProductId;
    QString currentSerial;
    {
        std::lock_guard<std::recursive_mutex> guard(m_connectionLock);
        currentSerial = m_current.m_sUSBSerialNumber;
    }
    if (m_nStep == STEP_WAIT_FOR_DRIVER || (m_bFlashing && serial != currentSerial)) {
        // Only the device back in its boot loader is taken.
        if (!serial.isEmpty() || !bootMode)
            return false;
        dropConnection(true);
    } else if (bootMode) {
        dropConnection(true);
    }
    Q_EMIT deviceConnected(connection);
    return true;
}

void CDeviceFlashEngine::onDeviceConnected(IZBConnection* connection)
{
    if (!m_bFlashing || !connection)
        return;
    if (connection->GetProductFamily() != ZB_FAMILY_PROTOCOL2 && connection->GetPortType() != ZB_PORT_SERIAL)
        return;
    {
        std::lock_guard<std::recursive_mutex> guard(m_connectionLock);
        if (m_current.m_pZBConnection)
            return;
        const QString serial = UsbSerial(connection);
        const bool same = serial == m_current.m_sUSBSerialNumber;
        const bool backInBootLoader = serial.isEmpty() && connection->GetUSBProductID() == kBootModeProductId;
        if (!same && !backInBootLoader)
            return;
        attachConnection(connection);
    }
    queryDeviceType();
}

bool CDeviceFlashEngine::removeZBConnection(IZBConnection* connection)
{
    Q_EMIT deviceDisconnected(connection);
    if (!m_bFlashing || !connection || connection != currentConnection())
        return false;
    // The caller deletes the object: the engine lets go of it first.
    dropConnection(false);
    endFlashFromRemoval();
    return true;
}

void CDeviceFlashEngine::removeZBConnection(const TCHAR* path)
{
    if (!path) {
        Q_EMIT deviceDisconnected(path);
        return;
    }
    // Queued receivers read the text after the caller's buffer may be gone: they get a copy that
    // lives until they ran.
    const auto copy = std::make_shared<const std::wstring>(path);
    Q_EMIT deviceDisconnected(copy->c_str());
    keepUntilQueuedReceiversRan(copy);
    if (!m_bFlashing)
        return;
    QString current;
    {
        // An arrival on another thread may drop the connection meanwhile.
        std::lock_guard<std::recursive_mutex> guard(m_connectionLock);
        if (!m_current.m_pZBConnection)
            return;
        current = m_current.m_pZBConnection->GetDevicePath();
    }
    if (current.compare(QString::fromStdWString(*copy), Qt::CaseInsensitive) == 0)
        endFlashFromRemoval();
}

void CDeviceFlashEngine::findZBConnection(const CAtlString& path)
{
    m_hal.m_pEnumerator->FindZBConnection(&CDeviceFlashEngine::ZBAddedProcedure, path);
}

int CDeviceFlashEngine::LoadSerialBoardList()
{
    int number = 1;
    while (LoadNewBoard(number) == 0)
        ++number;
    return number - 1;
}

int CDeviceFlashEngine::LoadNewBoard(int number)
{
    const bool tethron = IsTethronStarted();
    const int scope = tethron ? 1 : 0;
    const CAtlString key(QString("%1\\Board%2").arg(tethron ? kTethronBoardsKey : kBoardsKey).arg(number));
    unsigned long status = 0;
    const int isUsb = GetPreferenceInt(scope, key, L"IsUSB", 0, status, kSettingsDomain);
    const CAtlString path = GetPreferenceString(scope, key, L"DevicePath", CAtlString(), status, kSettingsDomain);
    if (isUsb != 0 || status != 0)
        return static_cast<int>(status);
    if (path.Find(L"ttyS") >= 0) {
        const CAtlString friendly = GetPreferenceString(scope, key, L"FriendlyPortName", path, status, kSettingsDomain);
        tagZBCONNECTIONINFO record;
        record.m_nPortType = ZB_PORT_SERIAL;
        record.m_strDevicePath = path;
        record.m_strFriendlyPortName = friendly;
        if (IZBConnection* connection = CreateIZBConnection(&record))
            ZBAddedProcedure(connection);
    }
    return static_cast<int>(status);
}
