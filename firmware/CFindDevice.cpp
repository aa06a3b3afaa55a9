#include "CFindDevice.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include "CDeviceFlashEngine.h"
#include "CDeviceFlashWizardQt.h"
#include "CFirmwareCheck.h"
#include "CIntroPage.h"
#include "CPellionWarningPage.h"
#include "DeviceFamily.h"
#include "FirmwareVersions.h"
#include "CSerialProtocal2.h"
#include "IZBConnection.h"

using namespace firmware;

namespace CFindDeviceLocal {

constexpr unsigned char kThreePartType = 0x01;
constexpr unsigned char kTypeWithoutQuery = 0x0C;
constexpr unsigned char kExtenderDeviceType = 0x42;
constexpr unsigned char kAsicKey = 0x65;
constexpr unsigned short kProductIdAny = 0xFF;
constexpr int kGiveUpCount = 3;
const char kNoSerial[] = "FFFFFFFFFF";
const char kNoVersion[] = "0.0.0.0";

enum Column { MODEL = 0, UPDATE = 1, CURRENT = 2, AVAILABLE = 3, SERIAL = 4, KIND = 5,
              DEVICE_INDEX = 6, FILE_INDEX = 7, CAMERA_INDEX = 8, KIND_VALUE = 9 };

// A USB serial number, empty when unknown or filled with 0xFF.
QString usableSerial(const QString& serial)
{
    if (serial.isEmpty() || serial.at(0) == QChar(0xFF))
        return QString();
    return serial;
}

QString connectionSerial(IZBConnection* connection)
{
    return connection ? QString(connection->GetUSBSerialNumber()) : QString();
}

QString connectionPath(IZBConnection* connection)
{
    return connection ? QString(connection->GetDevicePath()) : QString();
}

int hidden(const QTreeWidgetItem* item, int column)
{
    return item->data(column, Qt::DisplayRole).toInt();
}

}  // namespace CFindDeviceLocal

using namespace CFindDeviceLocal;

FindDeviceTimings CFindDevice::s_defaultTimings;

CFindDevice::CFindDevice(CDeviceFlashWizardQt* owner)
    : CPage(owner), m_timings(s_defaultTimings), m_modelNames(owner->getDeviceModelMap()), m_bAllVersions(owner->m_bForce)
{
    m_pDeviceTree = new QTreeWidget(this);
    m_pDeviceTree->setColumnCount(6);
    m_pDeviceTree->setHeaderLabels({"Model", "Update", "Current\nVersion", "Available\nVersion", "Serial\nNumber",
                                    "Firmware\nType"});
    m_pDeviceTree->setWordWrap(true);
    fitColumns();
    m_pDeviceTree->setFixedHeight(220);

    m_lblStatus = new QLabel(tr("Scanning for connected devices. Please wait..."), this);
    m_lblDetail = new QLabel(QString(), this);
    m_lblDetail->setWordWrap(true);
    m_pBox = new QVBoxLayout(this);
    m_pBox->addWidget(m_pDeviceTree);
    m_pBox->addSpacing(15);
    m_pBox->addWidget(m_lblStatus);
    m_pBox->addSpacing(10);
    m_pBox->addWidget(m_lblDetail);
    m_pBox->addStretch(1);

    CDeviceFlashEngine* e = engine();
    if (e) {
        connect(e, &CDeviceFlashEngine::findDeviceTimeout, this, &CFindDevice::onFindDeviceTimeout);
        connect(e, &CDeviceFlashEngine::deviceConnected, this, &CFindDevice::deviceConnected);
        connect(e, qOverload<IZBConnection*>(&CDeviceFlashEngine::deviceDisconnected), this,
                qOverload<IZBConnection*>(&CFindDevice::deviceDisconnected));
        connect(e, qOverload<const TCHAR*>(&CDeviceFlashEngine::deviceDisconnected), this,
                qOverload<const TCHAR*>(&CFindDevice::deviceDisconnected));
        connect(e, &CDeviceFlashEngine::queryDeviceTypeDone, this, &CFindDevice::onQueryDeviceTypeDone);
        connect(e, &CDeviceFlashEngine::queryDeviceTypeTimeout, this, &CFindDevice::onQueryDeviceTypeTimeout);
        connect(e, &CDeviceFlashEngine::queryDeviceCapabilityDone, this, &CFindDevice::onQueryDeviceCapabilityDone);
        connect(e, &CDeviceFlashEngine::queryDeviceCapabilityTimeout, this,
                &CFindDevice::onQueryDeviceCapabilityTimeout);
        connect(e, &CDeviceFlashEngine::queryCameraChannelModeDone, this, &CFindDevice::onQueryCameraChannelModeDone);
        connect(e, &CDeviceFlashEngine::queryCameraChannelModeTimeout, this,
                &CFindDevice::onQueryCameraChannelModeTimeout);
        connect(e, &CDeviceFlashEngine::queryCameraAddressDone, this, &CFindDevice::onQueryCameraAddressDone);
        connect(e, &CDeviceFlashEngine::queryCameraAddressTimeout, this, &CFindDevice::onQueryCameraAddressTimeout);
        connect(e, &CDeviceFlashEngine::queryCameraAddressUnsupported, this,
                &CFindDevice::onQueryCameraAddressUnsupported);
        connect(e, &CDeviceFlashEngine::querySerialNumberDone, this, &CFindDevice::onQuerySerialNumberDone);
        connect(e, &CDeviceFlashEngine::querySerialNumberTimeout, this, &CFindDevice::onQuerySerialNumberTimeout);
        connect(e, &CDeviceFlashEngine::querySerialNumberUnsupported, this,
                &CFindDevice::onQuerySerialNumberUnsupported);
        connect(e, &CDeviceFlashEngine::queryAppIDDone, this, &CFindDevice::onQueryAppIDDone);
        connect(e, &CDeviceFlashEngine::queryAppIDTimeout, this, &CFindDevice::onQueryAppIDTimeout);
        connect(e, &CDeviceFlashEngine::queryAppIDUnsupported, this, &CFindDevice::onQueryAppIDUnsupported);
        connect(e, &CDeviceFlashEngine::queryBootloaderVersionDone, this, &CFindDevice::onQueryBootloaderVerDone);
        connect(e, &CDeviceFlashEngine::queryBootloaderVersionTimeout, this, &CFindDevice::onQueryBootloaderVerTimeout);
        connect(e, &CDeviceFlashEngine::queryBootloaderVersionUnsupported, this,
                &CFindDevice::onQueryBootloaderVerUnsupported);
        connect(e, &CDeviceFlashEngine::queryApplicationVersionDone, this, &CFindDevice::onQueryFirmwareVerDone);
        connect(e, &CDeviceFlashEngine::queryApplicationVersionTimeout, this, &CFindDevice::onQueryFirmwareVerTimeout);
        connect(e, &CDeviceFlashEngine::queryApplicationVersionUnsupported, this,
                &CFindDevice::onQueryFirmwareVerUnsupported);
        connect(e, &CDeviceFlashEngine::queryManufacturingVersionDone, this,
                &CFindDevice::onQueryManufacturingVerDone);
        connect(e, &CDeviceFlashEngine::queryManufacturingVersionTimeout, this,
                &CFindDevice::onQueryManufacturingVerTimeout);
        connect(e, &CDeviceFlashEngine::queryManufacturingVersionUnsupported, this,
                &CFindDevice::onQueryManufacturingVerUnsupported);
        connect(e, &CDeviceFlashEngine::queryKernelVersionDone, this, &CFindDevice::onQueryKernelVerDone);
        connect(e, &CDeviceFlashEngine::queryKernelVersionTimeout, this, &CFindDevice::onQueryKernelVerTimeout);
        connect(e, &CDeviceFlashEngine::queryKernelVersionUnsupported, this,
                &CFindDevice::onQueryKernelVerUnsupported);
        connect(e, &CDeviceFlashEngine::queryFileSystemVersionDone, this, &CFindDevice::onQueryFileSystemVerDone);
        connect(e, &CDeviceFlashEngine::queryFileSystemVersionTimeout, this,
                &CFindDevice::onQueryFileSystemVerTimeout);
        connect(e, &CDeviceFlashEngine::queryFileSystemVersionUnsupported, this,
                &CFindDevice::onQueryFileSystemVerUnsupported);
    }
    connect(m_pDeviceTree, &QTreeWidget::itemClicked, this, &CFindDevice::processDeviceItem);

    m_sNextButtonText = m_pOwner->m_pNextButton->text();
    m_pOwner->m_pBackButton->setEnabled(false);
    m_pOwner->m_pNextButton->setEnabled(false);
    m_pOwner->m_pCancelButton->setEnabled(true);
    m_pOwner->m_pCancelButton->setDefault(true);
    m_pOwner->m_pCancelButton->setFocus();
    m_pOwner->m_pNextButton->setDefault(false);

    auto* shortcut = new QShortcut(QKeySequence("Ctrl+Shift+F"), m_pOwner);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, &CFindDevice::enableAllVersions);
    // The shortcut belongs to the window but ends with the page.
    connect(this, &QObject::destroyed, shortcut, &QObject::deleteLater);

    // Timed on the page: a page replaced before the search starts leaves no search behind.
    if (e)
        QTimer::singleShot(m_timings.findDeviceDelayMs, this, [this] { engine()->findDevice(); });
    if (m_pOwner->m_bAutoMode) {
        m_pOwner->m_pBackButton->hide();
        m_pOwner->m_pNextButton->hide();
    }
}

CFindDevice::~CFindDevice()
{
    // The connections the page still holds are its own: those of the records, the stack and the
    // device under query. The one handed on by Next has left the records already.
    forgetDroppedCurrentConnection();
    QList<IZBConnection*> owned;
    {
        std::lock_guard<std::recursive_mutex> pendingGuard(m_pendingLock);
        std::lock_guard<std::recursive_mutex> listGuard(m_listLock);
        auto own = [&](IZBConnection* connection) {
            if (connection && !owned.contains(connection))
                owned.append(connection);
        };
        for (const DevicePair& pair : m_deviceList)
            own(pair.first.m_pZBConnection);
        for (IZBConnection* connection : m_pendingConnections)
            own(connection);
        own(m_pCurrentConnection);
        m_deviceList.clear();
        m_attachedDevices.clear();
        m_attachedFirmware.clear();
        m_pendingConnections.clear();
        m_pCurrentConnection = nullptr;
    }
    if (owned.isEmpty())
        return;
    if (engine() && owned.contains(engine()->currentConnection()))
        engine()->clearZBConnection(false);
    for (IZBConnection* connection : owned)
        releaseConnection(connection);
}

void CFindDevice::fitColumns()
{
    // The given widths at the least; a header or cell that needs more widens its column and the
    // table scrolls sideways, so no text is cut off.
    const int widths[] = {120, 55, 70, 70, 80, 70};
    for (int column = 0; column < 6; ++column) {
        m_pDeviceTree->resizeColumnToContents(column);
        if (m_pDeviceTree->columnWidth(column) < widths[column])
            m_pDeviceTree->setColumnWidth(column, widths[column]);
    }
}

void CFindDevice::releaseConnection(IZBConnection* connection)
{
    connection->Close();
    QThread::msleep(static_cast<unsigned long>(m_timings.closePauseMs));
    delete connection;
}

bool CFindDevice::forgetDroppedCurrentConnection()
{
    // Outside a flash the engine closes and deletes the connection it was given when a device in
    // boot mode arrives. The device under query then has no connection left: its records go
    // without anything being read through the pointer, and the device ends as a give-up.
    IZBConnection* const current = m_pCurrentConnection;
    if (!current || !engine())
        return false;
    {
        std::lock_guard<std::recursive_mutex> guard(m_listLock);
        bool handed = false;
        for (const DevicePair& pair : m_deviceList)
            handed = handed || pair.first.m_pZBConnection == current;
        if (!handed || engine()->currentConnection() == current)
            return false;
        for (int i = m_deviceList.size() - 1; i >= 0; --i)
            if (m_deviceList[i].first.m_pZBConnection == current)
                m_deviceList.removeAt(i);
        for (int i = m_attachedDevices.size() - 1; i >= 0; --i)
            if (m_attachedDevices[i].first == current)
                m_attachedDevices.removeAt(i);
        for (int i = m_attachedFirmware.size() - 1; i >= 0; --i)
            if (m_attachedFirmware[i].first == current)
                m_attachedFirmware.removeAt(i);
    }
    m_pCurrentConnection = nullptr;
    m_bFollowUpPending = false;
    m_bScanOK = false;
    m_lblDetail->setText(tr("Unable to communicate with the device. Trying the next device..."));
    return true;
}

CDeviceFlashEngine* CFindDevice::engine() const { return m_pOwner->m_pFlashEngine; }

void CFindDevice::deferred(int ms, void (CFindDevice::*slot)())
{
    QTimer::singleShot(ms, this, slot);
}

// --- version helpers

QString CFindDevice::ConvertVerToString(int iMajor, int iMinor, int iBuild, int iPatch) const
{
    const bool threePart = !m_deviceList.isEmpty() && m_deviceList.last().first.m_ucDeviceType == kThreePartType;
    return VersionString(iMajor, iMinor, iBuild, iPatch, threePart);
}

int CFindDevice::CompareVersions(const QString& a, const QString& b) { return CompareVersionStrings(a, b); }

int CFindDevice::searchLatestFirmware(const QString& current, const QList<CFirmwareObject*>& files,
                                      CFirmwareObject::FirmwareType kind)
{
    return SearchLatestFirmware(current, files, kind);
}

QString CFindDevice::GetFirmwareTypeVersion(const CDeviceInformation& record, CFirmwareObject::FirmwareType kind)
{
    return FirmwareTypeVersion(record, kind);
}

QList<CFirmwareObject*> CFindDevice::GetAttachedDeviceFirmwareListByConnection(IZBConnection* connection)
{
    std::lock_guard<std::recursive_mutex> guard(m_listLock);
    for (const AttachedFirmwarePair& pair : m_attachedFirmware)
        if (pair.first == connection)
            return pair.second;
    return {};
}

bool CFindDevice::isRequiredAttachedFirmwareTypeExist(IZBConnection* connection, CFirmwareObject::FirmwareType kind)
{
    for (const CFirmwareObject* file : GetAttachedDeviceFirmwareListByConnection(connection))
        if (file && file->m_eFirmwareType == kind)
            return true;
    return false;
}

void CFindDevice::DeleteAttachedDeviceFirmwareListByConnection(IZBConnection* connection)
{
    std::lock_guard<std::recursive_mutex> guard(m_listLock);
    for (int i = m_attachedFirmware.size() - 1; i >= 0; --i)
        if (m_attachedFirmware[i].first == connection)
            m_attachedFirmware.removeAt(i);
}

QList<CFirmwareObject*> CFindDevice::firmwareFor(const CDeviceInformation& record) const
{
    const bool asicKey = record.m_bPellionASIC && record.m_ucDeviceType != 0x64 && record.m_ucDeviceType != 0x6B;
    return m_pOwner->determineSupportedFirmware(asicKey ? kAsicKey : record.m_ucDeviceType);
}

// --- arrivals and the start of a device

void CFindDevice::deviceConnected(IZBConnection* connection)
{
    if (!connection)
        return;
    const bool dropped = forgetDroppedCurrentConnection();
    // An arrival is the page's to keep or to release.
    auto ignore = [&] {
        releaseConnection(connection);
        if (dropped)
            queryNextDevice();
    };
    if (!m_pOwner->m_sDevicePath.isEmpty() && !connectionPath(connection).contains(m_pOwner->m_sDevicePath)) {
        ignore();
        return;
    }
    const unsigned short p = connection->GetUSBProductID();
    bool accepted = true;
    if (p != kProductIdAny) {
        if (p != 0)
            m_bProductSeen = true;
        if (!IsPellionXTFamilyBasedOnPID(p) &&
            m_pOwner->determineSupportedFirmware(static_cast<unsigned char>(p & 0xFF)).isEmpty()) {
            if (p == 0)
                // A board on a serial line reports no product id: its device type answer decides.
                accepted = connection->GetPortType() == ZB_PORT_SERIAL;
            else if (p == 0x60)
                accepted = !m_pOwner->determineSupportedFirmware(kAsicKey).isEmpty();
        }
    }
    if (!accepted) {
        ignore();
        return;
    }
    std::lock_guard<std::recursive_mutex> guard(m_pendingLock);
    if (!m_pCurrentConnection) {
        m_pCurrentConnection = connection;
        deferred(m_timings.queryDelayMs, &CFindDevice::queryDeviceInfo);
    } else {
        m_pendingConnections.append(connection);
    }
}

void CFindDevice::queryDeviceInfo()
{
    if (!m_pCurrentConnection)
        return;
    CDeviceInformation record;
    record.m_pZBConnection = m_pCurrentConnection;
    record.m_sUSBSerialNumber = usableSerial(connectionSerial(m_pCurrentConnection));
    record.m_sSerialNumber = record.m_sUSBSerialNumber.isEmpty() ? QString(kNoSerial)
                                                                 : record.m_sUSBSerialNumber.trimmed();
    {
        std::lock_guard<std::recursive_mutex> guard(m_listLock);
        m_deviceList.append(DevicePair(record, {}));
    }
    engine()->setZBConnection(record);
    if (!record.m_sUSBSerialNumber.isEmpty())
        m_lblStatus->setText(tr("Querying information for device %1. Please wait...").arg(record.m_sSerialNumber));
    else
        m_lblStatus->setText(tr("Found device. Please wait..."));
    m_lblDetail->clear();

    const unsigned short p = m_pCurrentConnection->GetUSBProductID();
    if (IsPellionXTFamilyBasedOnPID(p)) {
        onQueryDeviceTypeDone(kExtenderDeviceType, 0, -1);
    } else if (p == kTypeWithoutQuery) {
        onQueryDeviceTypeDone(kTypeWithoutQuery, 0, 0);
    } else {
        m_lblDetail->setText(tr("Querying device type..."));
        engine()->queryDeviceType();
    }
}

bool CFindDevice::answerExpected()
{
    std::lock_guard<std::recursive_mutex> guard(m_listLock);
    return m_pCurrentConnection && !m_deviceList.isEmpty() &&
           m_deviceList.last().first.m_pZBConnection == m_pCurrentConnection;
}

// --- answers of the family steps

void CFindDevice::onQueryDeviceTypeDone(unsigned char t, unsigned char s, int n)
{
    if (!answerExpected())
        return;
    m_ucQueryDeviceType = t;
    m_nCameraIndex = 0;
    engine()->setCurDeviceType(t, 0);
    if (t == kExtenderDeviceType) {
        if (n == -1 && s == 0) {
            if (m_pOwner->determineSupportedFirmware(kExtenderDeviceType).isEmpty()) {
                m_bFollowUpPending = true;
                m_lblDetail->setText(tr("Querying device type..."));
                engine()->queryDeviceType();
                return;
            }
            n = 0;
        } else if (m_bFollowUpPending) {
            m_bFollowUpPending = false;
            {
                std::lock_guard<std::recursive_mutex> guard(m_listLock);
                m_deviceList.removeLast();
            }
            m_pCurrentConnection = nullptr;
            queryNextDevice();
            return;
        }
    }
    m_bFollowUpPending = false;
    m_ucCurrentDeviceType = t;
    m_ucSecondaryDeviceType = s;
    m_nRetryCount = 0;
    m_nNumOfCameras = n;
    {
        std::lock_guard<std::recursive_mutex> guard(m_listLock);
        m_deviceList.last().first.m_ucDeviceType = t;
        if (IsPellionFamilyBasedOnDeviceAndCameraType(t, s) && n > 0) {
            QList<CDeviceInformation> cameras;
            for (int i = 0; i < n; ++i) {
                CDeviceInformation camera;
                camera.m_pZBConnection = m_pCurrentConnection;
                camera.m_ucDeviceType = s;
                cameras.append(camera);
            }
            while (m_cameraVersions.size() < n)
                m_cameraVersions.append(kNoVersion);
            m_attachedDevices.append(AttachedDevicesPair(m_pCurrentConnection, cameras));
            m_attachedFirmware.append(AttachedFirmwarePair(m_pCurrentConnection, m_pOwner->determineSupportedFirmware(s)));
        }
    }
    if (IsPellionFamilyBasedOnDeviceType(t)) {
        engine()->setCurDeviceType(t, 0);
        if (t == 0x63 || m_pCurrentConnection->GetUSBProductID() == kProductIdAny) {
            m_lblDetail->setText(tr("Querying camera channel mode..."));
            engine()->queryCameraChannelMode();
        } else {
            m_lblDetail->setText(tr("Querying device capability..."));
            engine()->queryDeviceCapability();
        }
        return;
    }
    querySerialOrAppId();
}

void CFindDevice::querySerialOrAppId()
{
    bool hasSerial = false;
    {
        std::lock_guard<std::recursive_mutex> guard(m_listLock);
        hasSerial = !m_deviceList.last().first.m_sUSBSerialNumber.isEmpty();
    }
    if (hasSerial) {
        m_lblDetail->setText(tr("Querying application ID..."));
        engine()->setCurDeviceType(m_ucCurrentDeviceType, 0);
        engine()->queryAppID();
    } else {
        m_lblDetail->setText(tr("Querying device serial number..."));
        engine()->querySerialNumber();
    }
}

void CFindDevice::onQueryDeviceCapabilityDone(unsigned char t, unsigned char, bool asic)
{
    if (!answerExpected())
        return;
    m_ucQueryDeviceType = t;
    m_ucCurrentDeviceType = t;
    engine()->setCurDeviceType(t, 0);
    m_nRetryCount = 0;
    {
        std::lock_guard<std::recursive_mutex> guard(m_listLock);
        if (IsPellionFamilyBasedOnDeviceType(t)) {
            m_deviceList.last().first.m_bPellionASIC = asic;
            if (asic)
                DeleteAttachedDeviceFirmwareListByConnection(m_pCurrentConnection);
        }
    }
    m_lblDetail->setText(tr("Querying camera channel mode..."));
    m_nCameraIndex = 0;
    engine()->queryCameraChannelMode();
}

void CFindDevice::onQueryCameraChannelModeDone(unsigned char m)
{
    if (!answerExpected())
        return;
    m_nRetryCount = 0;
    m_bAllCamerasTogether = false;
    const bool cameras = IsPellionFamilyBasedOnDeviceAndCameraType(m_ucCurrentDeviceType, m_ucSecondaryDeviceType) &&
                         m_nNumOfCameras > 0;
    if (m == 2) {
        if (!cameras) {
            querySerialOrAppId();
            return;
        }
        m_lblDetail->setText(tr("Querying address(es) of other connected device(s)..."));
        m_nCameraIndex = 0;
        engine()->setCurDeviceType(m_ucCurrentDeviceType, 0);
        engine()->queryCameraAddress();
        return;
    }
    if (m == 1) {
        m_bAllCamerasTogether = true;
        const int count = qBound(0, m_nNumOfCameras, 8);
        onQueryCameraAddressDone(static_cast<unsigned char>((1u << count) - 1u));
        return;
    }
    {
        std::lock_guard<std::recursive_mutex> guard(m_listLock);
        for (int i = m_attachedDevices.size() - 1; i >= 0; --i) {
            QList<CDeviceInformation>& records = m_attachedDevices[i].second;
            for (int j = records.size() - 1; j >= 0; --j)
                if (IsPellionFamilyBasedOnCameraType(records[j].m_ucDeviceType))
                    records.removeAt(j);
            if (records.isEmpty())
                m_attachedDevices.removeAt(i);
        }
        DeleteAttachedDeviceFirmwareListByConnection(m_deviceList.last().first.m_pZBConnection);
    }
    m_ucSecondaryDeviceType = 0;
    m_nNumOfCameras = 0;
    querySerialOrAppId();
}

void CFindDevice::onQueryCameraAddressDone(unsigned char mask)
{
    if (!answerExpected())
        return;
    m_nRetryCount = 0;
    for (int i = 0; i < 8 && m_cameraAddresses.size() < m_nNumOfCameras; ++i)
        if (mask & (1u << i))
            m_cameraAddresses.append(static_cast<unsigned char>(1u << i));
    std::lock_guard<std::recursive_mutex> guard(m_listLock);
    if (m_deviceList.last().first.m_sUSBSerialNumber.isEmpty()) {
        m_lblDetail->setText(tr("Querying device serial number..."));
        engine()->querySerialNumber();
    } else if (deviceHasCameras()) {
        m_lblDetail->setText(tr("Querying serial number(s) of other connected device(s)..."));
        m_ucQueryDeviceType = m_ucSecondaryDeviceType;
        m_nCameraIndex = 0;
        engine()->setCurDeviceType(m_ucSecondaryDeviceType, m_cameraAddresses.first());
        engine()->querySerialNumber();
        m_bFollowUpPending = true;
    } else {
        m_lblDetail->setText(tr("Querying application ID..."));
        engine()->setCurDeviceType(m_ucCurrentDeviceType, 0);
        engine()->queryAppID();
    }
}

// --- the camera loop

int CFindDevice::addressedCameraCount()
{
    std::lock_guard<std::recursive_mutex> guard(m_listLock);
    if (m_attachedDevices.isEmpty() || m_deviceList.isEmpty() ||
        m_attachedDevices.last().first != m_deviceList.last().first.m_pZBConnection)
        return 0;
    return qMin(qMin(m_nNumOfCameras, m_attachedDevices.last().second.size()), m_cameraAddresses.size());
}

bool CFindDevice::deviceHasCameras()
{
    return IsPellionFamilyBasedOnDeviceAndCameraType(m_ucCurrentDeviceType, m_ucSecondaryDeviceType) &&
           m_nNumOfCameras >= 1 && addressedCameraCount() >= 1;
}

void CFindDevice::storeAnswer(CDeviceInformation& record, Answer answer, const QString& text, int number,
                              bool mainDevice)
{
    switch (answer) {
    case Answer::Serial:
        processSerialNumber(&record, text);
        break;
    case Answer::AppId:
        record.m_nAppID = number;
        break;
    case Answer::Bootloader:
        record.m_sBootloaderVersion = text;
        break;
    case Answer::Application:
        record.m_sApplicationVersion = text;
        if (mainDevice)
            m_deviceList.last().second = firmwareFor(record);
        m_bScanOK = true;
        break;
    case Answer::Manufacturing:
        record.m_sManufacturingVersion = text;
        m_bScanOK = true;
        break;
    }
}

void CFindDevice::repeatQuery(Answer answer)
{
    switch (answer) {
    case Answer::Serial:
        engine()->querySerialNumber();
        break;
    case Answer::AppId:
        engine()->queryAppID();
        break;
    case Answer::Bootloader:
        engine()->queryBootloaderVersion();
        break;
    case Answer::Application:
        engine()->queryApplicationVersion();
        break;
    case Answer::Manufacturing:
        engine()->queryManufacturingVersion();
        break;
    }
}

bool CFindDevice::cameraLoop(Answer answer, const QString& text, int number)
{
    m_nRetryCount = 0;
    std::lock_guard<std::recursive_mutex> guard(m_listLock);
    if (!IsPellionFamilyBasedOnCameraType(m_ucQueryDeviceType)) {
        CDeviceInformation& record = m_deviceList.last().first;
        storeAnswer(record, answer, text, number, true);
        if (deviceHasCameras()) {
            m_ucQueryDeviceType = m_ucSecondaryDeviceType;
            m_nCameraIndex = -1;
            m_bFollowUpPending = true;
        }
    }
    if (IsPellionFamilyBasedOnCameraType(m_ucQueryDeviceType)) {
        const int cameras = addressedCameraCount();
        if (m_nCameraIndex >= 0 && m_nCameraIndex < cameras)
            storeAnswer(m_attachedDevices.last().second[m_nCameraIndex], answer, text, number, false);
        if (m_nCameraIndex < cameras - 1) {
            ++m_nCameraIndex;
            engine()->setCurDeviceType(m_ucQueryDeviceType, m_cameraAddresses[m_nCameraIndex]);
            repeatQuery(answer);
            return false;
        }
        m_bFollowUpPending = false;
    }
    m_nCameraIndex = 0;
    m_ucQueryDeviceType = m_ucCurrentDeviceType;
    engine()->setCurDeviceType(m_ucCurrentDeviceType, 0);
    return true;
}

void CFindDevice::processSerialNumber(CDeviceInformation* record, const QString& reported)
{
    record->m_sUSBSerialNumber = reported;
    CSerialProtocal2* channel = engine()->channel();
    if (channel && channel->getBMarker()) {
        record->m_sUSBSerialNumber = m_pCurrentConnection ? connectionSerial(m_pCurrentConnection)
                                                          : engine()->currentDevice().m_sUSBSerialNumber;
    }
    record->m_sUSBSerialNumber = usableSerial(record->m_sUSBSerialNumber);
    record->m_sSerialNumber = usableSerial(reported).isEmpty() ? QString(kNoSerial) : reported.trimmed();
}

void CFindDevice::onQuerySerialNumberDone(const QString& sSerialNumber)
{
    if (!answerExpected() || !cameraLoop(Answer::Serial, sSerialNumber, 0))
        return;
    QString shown;
    {
        std::lock_guard<std::recursive_mutex> guard(m_listLock);
        shown = m_deviceList.last().first.m_sSerialNumber;
    }
    m_lblStatus->setText(tr("Querying information for device %1. Please wait...").arg(shown));
    m_lblDetail->setText(tr("Querying application ID..."));
    engine()->queryAppID();
}

void CFindDevice::onQueryAppIDDone(int nAppID)
{
    if (!answerExpected() || !cameraLoop(Answer::AppId, QString(), nAppID))
        return;
    m_lblDetail->setText(tr("Querying bootloader firmware version..."));
    engine()->queryBootloaderVersion();
}

void CFindDevice::onQueryBootloaderVerDone(int iMajor, int iMinor, int iBuild, int iPatch)
{
    if (!answerExpected() ||
        !cameraLoop(Answer::Bootloader, ConvertVerToString(iMajor, iMinor, iBuild, iPatch), 0))
        return;
    m_lblDetail->setText(tr("Querying application firmware version..."));
    engine()->queryApplicationVersion();
}

void CFindDevice::onQueryFirmwareVerDone(int iMajor, int iMinor, int iBuild, int iPatch)
{
    if (!answerExpected() ||
        !cameraLoop(Answer::Application, ConvertVerToString(iMajor, iMinor, iBuild, iPatch), 0))
        return;
    m_lblDetail->setText(tr("Querying manufacturing firmware version..."));
    engine()->queryManufacturingVersion();
}

void CFindDevice::onQueryManufacturingVerDone(int iMajor, int iMinor, int iBuild, int iPatch)
{
    if (!answerExpected() ||
        !cameraLoop(Answer::Manufacturing, ConvertVerToString(iMajor, iMinor, iBuild, iPatch), 0))
        return;
    if (m_ucQueryDeviceType == kExtenderDeviceType && m_ucCurrentDeviceType == kExtenderDeviceType) {
        CDeviceInformation behind;
        behind.m_pZBConnection = m_pCurrentConnection;
        {
            std::lock_guard<std::recursive_mutex> guard(m_listLock);
            m_deviceList.append(DevicePair(behind, {}));
        }
        m_lblDetail->setText(tr("Querying device type..."));
        engine()->queryDeviceType();
        m_bFollowUpPending = true;
        return;
    }
    m_lblDetail->setText(tr("Querying file system firmware version..."));
    engine()->queryFileSystemVersion();
}

void CFindDevice::onQueryFileSystemVerDone(int iMajor, int iMinor, int iBuild, int iPatch)
{
    if (!answerExpected())
        return;
    m_nRetryCount = 0;
    {
        std::lock_guard<std::recursive_mutex> guard(m_listLock);
        m_deviceList.last().first.m_sFileSystemVersion = ConvertVerToString(iMajor, iMinor, iBuild, iPatch);
    }
    m_lblDetail->setText(tr("Querying kernel firmware version..."));
    engine()->queryKernelVersion();
}

void CFindDevice::onQueryKernelVerDone(int iMajor, int iMinor, int iBuild, int iPatch)
{
    if (!answerExpected())
        return;
    m_nRetryCount = 0;
    {
        std::lock_guard<std::recursive_mutex> guard(m_listLock);
        DevicePair& last = m_deviceList.last();
        CDeviceInformation& record = last.first;
        record.m_sKernelVersion = ConvertVerToString(iMajor, iMinor, iBuild, iPatch);
        if (IsACPDevice(record.m_ucDeviceType) && !record.m_sFileSystemVersion.isEmpty()) {
            m_cameraVersions.append(record.m_sKernelVersion);
            m_cameraAddresses.append(1);
            m_attachedDevices.append(AttachedDevicesPair(record.m_pZBConnection, {record}));
            m_attachedFirmware.append(AttachedFirmwarePair(record.m_pZBConnection, last.second));
        }
    }
    m_pCurrentConnection = nullptr;
    queryNextDevice();
}

// --- unsupported answers

void CFindDevice::onQueryCameraAddressUnsupported()
{
    m_nRetryCount = kGiveUpCount;
    onQueryCameraAddressTimeout();
}
void CFindDevice::onQuerySerialNumberUnsupported() { onQuerySerialNumberDone(QString()); }
void CFindDevice::onQueryAppIDUnsupported()
{
    m_nRetryCount = kGiveUpCount;
    onQueryAppIDTimeout();
}
void CFindDevice::onQueryBootloaderVerUnsupported() { onQueryBootloaderVerDone(0, 0, 0, 0); }
void CFindDevice::onQueryFirmwareVerUnsupported() { onQueryFirmwareVerDone(0, 0, 0, 0); }
void CFindDevice::onQueryManufacturingVerUnsupported() { onQueryManufacturingVerDone(0, 0, 0, 0); }
void CFindDevice::onQueryKernelVerUnsupported() { onQueryKernelVerDone(0, 0, 0, 0); }
void CFindDevice::onQueryFileSystemVerUnsupported() { onQueryFileSystemVerDone(0, 0, 0, 0); }

// --- time-outs

void CFindDevice::queryTimedOut(const char* retryText, void (CDeviceFlashEngine::*query)())
{
    if (!answerExpected())
        return;
    ++m_nRetryCount;
    if (m_nRetryCount < kGiveUpCount) {
        m_lblDetail->setText(tr(retryText));
        (engine()->*query)();
        return;
    }
    giveUpCurrentDevice();
}

void CFindDevice::giveUpCurrentDevice()
{
    m_bScanOK = false;
    m_lblDetail->setText(tr("Unable to communicate with the device. Trying the next device..."));
    removeCurrentDeviceFromList();
    queryNextDevice();
}

void CFindDevice::onQueryDeviceTypeTimeout()
{
    queryTimedOut(QT_TR_NOOP("Unable to determine the device type. Retrying..."), &CDeviceFlashEngine::queryDeviceType);
}

void CFindDevice::onQueryDeviceCapabilityTimeout()
{
    if (!answerExpected())
        return;
    ++m_nRetryCount;
    if (m_nRetryCount < kGiveUpCount) {
        m_lblDetail->setText(tr("Unable to query the device's capability. Retrying..."));
        engine()->queryDeviceCapability();
        return;
    }
    m_lblDetail->setText(tr("Unable to query the device's capability. Trying querying the device's address."));
    engine()->queryCameraChannelMode();
}

void CFindDevice::onQueryCameraChannelModeTimeout()
{
    queryTimedOut(QT_TR_NOOP("Unable to determine the device's address. Retrying..."),
                  &CDeviceFlashEngine::queryCameraChannelMode);
}
void CFindDevice::onQueryCameraAddressTimeout()
{
    queryTimedOut(QT_TR_NOOP("Unable to determine the device's address. Retrying..."),
                  &CDeviceFlashEngine::queryCameraAddress);
}
void CFindDevice::onQuerySerialNumberTimeout()
{
    queryTimedOut(QT_TR_NOOP("Unable to determine the device's serial number. Retrying..."),
                  &CDeviceFlashEngine::querySerialNumber);
}
void CFindDevice::onQueryAppIDTimeout()
{
    queryTimedOut(QT_TR_NOOP("Unable to determine the application ID. Retrying..."), &CDeviceFlashEngine::queryAppID);
}
void CFindDevice::onQueryBootloaderVerTimeout()
{
    queryTimedOut(QT_TR_NOOP("Unable to determine the bootloader firmware version. Retrying..."),
                  &CDeviceFlashEngine::queryBootloaderVersion);
}
void CFindDevice::onQueryFirmwareVerTimeout()
{
    queryTimedOut(QT_TR_NOOP("Unable to determine the application firmware version. Retrying..."),
                  &CDeviceFlashEngine::queryApplicationVersion);
}
void CFindDevice::onQueryManufacturingVerTimeout()
{
    queryTimedOut(QT_TR_NOOP("Unable to determine the manufacturing firmware version. Retrying..."),
                  &CDeviceFlashEngine::queryManufacturingVersion);
}
void CFindDevice::onQueryFileSystemVerTimeout()
{
    queryTimedOut(QT_TR_NOOP("Unable to determine the filesystem firmware version. Retrying..."),
                  &CDeviceFlashEngine::queryFileSystemVersion);
}
void CFindDevice::onQueryKernelVerTimeout()
{
    queryTimedOut(QT_TR_NOOP("Unable to determine the kernel firmware version. Retrying..."),
                  &CDeviceFlashEngine::queryKernelVersion);
}

void CFindDevice::removeCurrentDeviceFromList()
{
    if (forgetDroppedCurrentConnection())
        return;
    std::lock_guard<std::recursive_mutex> guard(m_listLock);
    IZBConnection* const current = m_pCurrentConnection;
    for (int i = 0; i < m_attachedDevices.size(); ++i)
        if (m_attachedDevices[i].first == current) {
            m_attachedDevices.removeAt(i);
            break;
        }
    for (int i = 0; i < m_attachedFirmware.size(); ++i)
        if (m_attachedFirmware[i].first == current) {
            m_attachedFirmware.removeAt(i);
            break;
        }
    int first = -1;
    for (int i = 0; i < m_deviceList.size() && first < 0; ++i)
        if (m_deviceList[i].first.m_pZBConnection == current)
            first = i;
    if (first < 0)
        return;
    engine()->clearZBConnection(false);
    current->Close();
    QThread::msleep(static_cast<unsigned long>(m_timings.closePauseMs));
    for (int i = m_deviceList.size() - 1; i > first; --i)
        if (m_deviceList[i].first.m_pZBConnection == current)
            m_deviceList.removeAt(i);
    delete current;
    m_deviceList.removeAt(first);
    m_pCurrentConnection = nullptr;
}

// --- the end of a device and of the scan

void CFindDevice::queryNextDevice()
{
    {
        std::lock_guard<std::recursive_mutex> pendingGuard(m_pendingLock);
        std::lock_guard<std::recursive_mutex> listGuard(m_listLock);
        engine()->clearZBConnection(false);
        m_pCurrentConnection = nullptr;
        if (!m_pendingConnections.isEmpty()) {
            m_pCurrentConnection = m_pendingConnections.takeLast();
            deferred(0, &CFindDevice::queryDeviceInfo);
            return;
        }
        if (m_bScanOK) {
            if (m_deviceList.isEmpty()) {
                m_bScanOK = false;
                if (m_bProductSeen) {
                    m_lblStatus->setText(tr("No firmware upgrades required."));
                    m_lblDetail->setText(tr("Make sure the correct firmware file is installed."));
                    m_pOwner->m_nResultCode = 1;
                } else {
                    m_lblStatus->setText(tr("No ZENTA products found"));
                    m_lblDetail->setText(tr("Check your ZENTA product's computer and power connections."));
                }
            } else {
                m_lblStatus->setText(tr("Select a ZENTA interactive product to upgrade."));
                m_lblDetail->clear();
            }
        } else {
            m_lblStatus->setText(tr("Errors occurred while retrieving device information."));
            m_lblDetail->setText(tr("Close this application, power cycle the device and then run the ZENTA "
                                    "Firmware Upgrade Wizard again."));
        }
    }
    if (!m_bScanOK) {
        setRetryState();
        return;
    }
    refreshTable();
    m_pOwner->m_pNextButton->setText(m_sNextButtonText);
    m_pOwner->m_pBackButton->setEnabled(true);
    automaticEndOfScan();
}

void CFindDevice::setRetryState()
{
    m_pOwner->m_pNextButton->setText(tr("Retry"));
    m_pOwner->m_pBackButton->setEnabled(true);
    m_pOwner->m_pNextButton->setEnabled(true);
    m_pOwner->m_pNextButton->setDefault(true);
    m_pOwner->m_pNextButton->setFocus();
    if (m_pOwner->m_bQuiet)
        QTimer::singleShot(m_timings.clickDelayMs, m_pOwner->m_pCancelButton, [this] {
            m_pOwner->m_pCancelButton->animateClick();
        });
    m_pOwner->m_pCancelButton->setDefault(false);
}

void CFindDevice::onFindDeviceTimeout()
{
    m_pOwner->m_pBackButton->setEnabled(true);
    m_pOwner->m_pNextButton->setText(tr("Retry"));
    m_pOwner->m_pNextButton->setEnabled(true);
    m_pOwner->m_pNextButton->setDefault(true);
    m_pOwner->m_pNextButton->setFocus();
    m_pOwner->m_pCancelButton->setDefault(false);
    m_bScanOK = false;
    {
        std::lock_guard<std::recursive_mutex> guard(m_listLock);
        if (!m_deviceList.isEmpty()) {
            m_lblStatus->setText(tr("Found incompatible hardware."));
            m_lblDetail->setText(tr("At least one interactive product was found, but it doesn't match the selected "
                                    "type of hardware."));
        } else if (m_bProductSeen) {
            m_lblStatus->setText(tr("No firmware upgrades required."));
            m_lblDetail->setText(tr("Make sure the correct firmware file is installed."));
            m_pOwner->m_nResultCode = 1;
        } else {
            m_lblStatus->setText(tr("No ZENTA products found"));
            m_lblDetail->setText(tr("Check your ZENTA product's computer and power connections."));
        }
    }
    if (m_pOwner->m_bQuiet)
        QTimer::singleShot(m_timings.clickDelayMs, m_pOwner->m_pCancelButton, [this] {
            m_pOwner->m_pCancelButton->animateClick();
        });
}

// --- removals

void CFindDevice::deviceDisconnected(IZBConnection* departed)
{
    if (!departed)
        return;
    const bool dropped = forgetDroppedCurrentConnection();
    {
        std::lock_guard<std::recursive_mutex> guard(m_pendingLock);
        if (m_pendingConnections.removeAll(departed) > 0) {
            if (dropped)
                queryNextDevice();
            return;
        }
    }
    const QString serial = connectionSerial(departed);
    const unsigned short productId = departed->GetUSBProductID();
    const bool hadRecord = answerExpected();
    QList<IZBConnection*> gone;
    {
        std::lock_guard<std::recursive_mutex> guard(m_listLock);
        // The same object always matches: a departed connection is deleted after this notice.
        auto matches = [&](IZBConnection* connection) {
            if (connection == departed)
                return true;
            if (!serial.isEmpty())
                return connectionSerial(connection) == serial;
            return connection->GetUSBProductID() == productId;
        };
        for (int i = m_deviceList.size() - 1; i >= 0; --i)
            if (matches(m_deviceList[i].first.m_pZBConnection)) {
                gone.append(m_deviceList[i].first.m_pZBConnection);
                m_deviceList.removeAt(i);
            }
        auto sameSerial = [&](IZBConnection* connection) {
            return connection == departed || gone.contains(connection) || connectionSerial(connection) == serial;
        };
        for (int i = m_attachedDevices.size() - 1; i >= 0; --i)
            if (sameSerial(m_attachedDevices[i].first))
                m_attachedDevices.removeAt(i);
        for (int i = m_attachedFirmware.size() - 1; i >= 0; --i)
            if (sameSerial(m_attachedFirmware[i].first))
                m_attachedFirmware.removeAt(i);
    }
    releaseListedConnections(gone, departed);
    if (m_pCurrentConnection && (departed == m_pCurrentConnection || (hadRecord && !answerExpected()))) {
        dropDepartedCurrentDevice(departed);
        return;
    }
    refreshTable();
    if (dropped)
        queryNextDevice();
}

void CFindDevice::releaseListedConnections(QList<IZBConnection*> gone, IZBConnection* departed)
{
    // The records that a removal took held connections of the page; the departed object is the
    // device layer's and the current connection is ended by its own path.
    QList<IZBConnection*> released;
    for (IZBConnection* connection : gone)
        if (connection && connection != departed && connection != m_pCurrentConnection &&
            !released.contains(connection))
            released.append(connection);
    for (IZBConnection* connection : released)
        releaseConnection(connection);
}

void CFindDevice::deviceDisconnected(const TCHAR* path)
{
    if (!path)
        return;
    const QString departed = QString::fromWCharArray(path);
    auto samePath = [&](IZBConnection* connection) {
        return connectionPath(connection).compare(departed, Qt::CaseInsensitive) == 0;
    };
    const bool dropped = forgetDroppedCurrentConnection();
    IZBConnection* pending = nullptr;
    {
        std::lock_guard<std::recursive_mutex> guard(m_pendingLock);
        for (int i = m_pendingConnections.size() - 1; i >= 0 && !pending; --i)
            if (samePath(m_pendingConnections[i]))
                pending = m_pendingConnections.takeAt(i);
    }
    if (pending) {
        // The notice carries no connection object: the one on the stack is the page's.
        releaseConnection(pending);
        if (dropped)
            queryNextDevice();
        return;
    }
    bool removed = false;
    QList<IZBConnection*> gone;
    const bool hadRecord = answerExpected();
    {
        std::lock_guard<std::recursive_mutex> guard(m_listLock);
        for (int i = m_attachedDevices.size() - 1; i >= 0; --i)
            if (samePath(m_attachedDevices[i].first)) {
                m_attachedDevices.removeAt(i);
                removed = true;
            }
        for (int i = m_attachedFirmware.size() - 1; i >= 0; --i)
            if (samePath(m_attachedFirmware[i].first)) {
                m_attachedFirmware.removeAt(i);
                removed = true;
            }
        for (int i = m_deviceList.size() - 1; i >= 0; --i)
            if (samePath(m_deviceList[i].first.m_pZBConnection)) {
                gone.append(m_deviceList[i].first.m_pZBConnection);
                m_deviceList.removeAt(i);
                removed = true;
            }
    }
    releaseListedConnections(gone, nullptr);
    if (m_pCurrentConnection && (samePath(m_pCurrentConnection) || (hadRecord && !answerExpected()))) {
        dropDepartedCurrentDevice(nullptr);
        return;
    }
    if (removed || dropped)
        refreshTable();
    if (dropped)
        queryNextDevice();
}

void CFindDevice::dropDepartedCurrentDevice(IZBConnection* departed)
{
    // The removal took the record of the device under query: its queries end as a give-up, and
    // its answers still on the way find no device to write into.
    IZBConnection* const current = m_pCurrentConnection;
    engine()->clearZBConnection(false);
    m_pCurrentConnection = nullptr;
    if (current != departed) {
        // Not the object the device layer deletes: ours to release.
        current->Close();
        QThread::msleep(static_cast<unsigned long>(m_timings.closePauseMs));
        delete current;
    }
    m_bFollowUpPending = false;
    m_bScanOK = false;
    m_lblDetail->setText(tr("Unable to communicate with the device. Trying the next device..."));
    queryNextDevice();
}

// --- the table

void CFindDevice::refreshTable()
{
    {
        std::lock_guard<std::recursive_mutex> guard(m_listLock);
        m_pDeviceTree->clear();
        m_pAutoSelectItem = nullptr;
        for (int i = 0; i < m_deviceList.size(); ++i) {
            const CDeviceInformation r = m_deviceList[i].first;
            const QList<CFirmwareObject*> files = m_deviceList[i].second;
            IZBConnection* const connection = r.m_pZBConnection;
            const bool acp = IsACPDevice(r.m_ucDeviceType);
            if (!m_bAllVersions) {
                for (int kind = CFirmwareObject::BOOTLOADER; kind <= CFirmwareObject::FILESYSTEM; ++kind) {
                    if (kind == CFirmwareObject::KERNEL && acp &&
                        isRequiredAttachedFirmwareTypeExist(connection, CFirmwareObject::FILESYSTEM))
                        continue;
                    CreateTreeItem(i, static_cast<CFirmwareObject::FirmwareType>(kind));
                }
                continue;
            }
            const QList<CFirmwareObject*> cameraFiles = GetAttachedDeviceFirmwareListByConnection(connection);
            for (int j = 0; j < files.size(); ++j) {
                const CFirmwareObject::FirmwareType k = files[j]->m_eFirmwareType;
                if (k == CFirmwareObject::NONE)
                    continue;
                QTreeWidgetItem* row = nullptr;
                if (!(acp && k == CFirmwareObject::KERNEL &&
                      isRequiredAttachedFirmwareTypeExist(connection, CFirmwareObject::FILESYSTEM)))
                    row = createTreeItemFromDevice(i, j, r, files[j], k, nullptr);
                CFirmwareObject::FirmwareType cameraKind = CFirmwareObject::NONE;
                if (IsPellionFamilyBasedOnDeviceType(r.m_ucDeviceType) && isRequiredAttachedFirmwareTypeExist(connection, k))
                    cameraKind = k;
                else if (acp && k == CFirmwareObject::FILESYSTEM &&
                         isRequiredAttachedFirmwareTypeExist(connection, CFirmwareObject::KERNEL))
                    cameraKind = CFirmwareObject::KERNEL;
                if (cameraKind == CFirmwareObject::NONE)
                    continue;
                bool first = true;
                for (int c = 0; c < cameraFiles.size(); ++c) {
                    if (cameraFiles[c]->m_eFirmwareType != cameraKind)
                        continue;
                    if (!first || !row)
                        row = createTreeItemFromDevice(i, j, r, files[j], k, nullptr);
                    first = false;
                    addChildrenToTree(connection, row, c, cameraKind);
                }
            }
        }
    }
    fitColumns();
    QTreeWidgetItem* const chosen = m_pAutoSelectItem;
    if (m_pOwner->m_bAutoMode || !m_pOwner->m_sDevicePath.isEmpty()) {
        if (chosen) {
            if (m_pOwner->m_bAutoMode || !m_pOwner->m_bForce)
                chosen->setCheckState(UPDATE, Qt::Checked);
            processDeviceItem(chosen, UPDATE);
        } else {
            m_lblStatus->setText(tr("No firmware upgrades required."));
            m_lblDetail->setText(tr("Make sure the correct firmware file is installed."));
        }
    }
}

void CFindDevice::CreateTreeItem(int deviceIndex, CFirmwareObject::FirmwareType kind)
{
    const CDeviceInformation r = m_deviceList[deviceIndex].first;
    const QList<CFirmwareObject*> files = m_deviceList[deviceIndex].second;
    const int x = searchLatestFirmware(GetFirmwareTypeVersion(r, kind), files, kind);
    if (x == -2)
        return;
    QTreeWidgetItem* row = createTreeItemFromDevice(deviceIndex, x, r, x >= 0 ? files[x] : nullptr, kind, nullptr);
    IZBConnection* const connection = r.m_pZBConnection;
    if (IsPellionFamilyBasedOnDeviceType(r.m_ucDeviceType) && isRequiredAttachedFirmwareTypeExist(connection, kind))
        addChildrenToTree(connection, row, -1, kind);
    else if (IsACPDevice(r.m_ucDeviceType) && kind == CFirmwareObject::FILESYSTEM &&
             isRequiredAttachedFirmwareTypeExist(connection, CFirmwareObject::KERNEL))
        addChildrenToTree(connection, row, -1, CFirmwareObject::KERNEL);
}

QTreeWidgetItem* CFindDevice::createTreeItemFromDevice(int deviceIndex, int firmwareIndex,
                                                       const CDeviceInformation& record, CFirmwareObject* file,
                                                       CFirmwareObject::FirmwareType kind, QTreeWidgetItem* parent)
{
    QTreeWidgetItem* row = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_pDeviceTree);
    if (!parent && (m_pOwner->m_bAutoMode || !m_pOwner->m_sDevicePath.isEmpty()))
        m_pAutoSelectItem = row;
    row->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    row->setCheckState(UPDATE, Qt::Unchecked);
    const unsigned char modelKey =
        record.m_ucDeviceType == 0x60 && record.m_bPellionASIC ? kAsicKey : record.m_ucDeviceType;
    row->setText(MODEL, m_modelNames.value(modelKey));
    if (kind == CFirmwareObject::NONE && firmwareIndex >= 0 && file)
        kind = file->m_eFirmwareType;
    const QString current = GetFirmwareTypeVersion(record, kind);
    row->setText(CURRENT, current);
    QString available;
    if (firmwareIndex == -1)
        available = tr("Up-to-date");
    else if (m_bAllVersions)
        available = file ? file->m_sVersion : QString();
    else if (file)
        available = file->m_sVersion == current ? tr("Up-to-date") : file->m_sVersion;
    row->setText(AVAILABLE, available);
    row->setText(SERIAL, record.m_sSerialNumber);
    row->setText(KIND, kindName(kind));
    row->setData(DEVICE_INDEX, Qt::DisplayRole, deviceIndex);
    row->setData(FILE_INDEX, Qt::DisplayRole, firmwareIndex);
    row->setData(KIND_VALUE, Qt::DisplayRole, static_cast<int>(kind));
    return row;
}

void CFindDevice::addChildrenToTree(IZBConnection* connection, QTreeWidgetItem* parent, int firmwareIndex,
                                    CFirmwareObject::FirmwareType kind)
{
    const AttachedDevicesPair* pair = nullptr;
    for (const AttachedDevicesPair& candidate : m_attachedDevices)
        if (candidate.first == connection) {
            pair = &candidate;
            break;
        }
    if (!pair)
        return;
    const QList<CFirmwareObject*> cameraFiles = GetAttachedDeviceFirmwareListByConnection(connection);
    const int device = hidden(parent, DEVICE_INDEX);
    for (int j = 0; j < pair->second.size(); ++j) {
        const CDeviceInformation& camera = pair->second[j];
        int x = firmwareIndex;
        if (firmwareIndex == -1)
            x = searchLatestFirmware(GetFirmwareTypeVersion(camera, kind), cameraFiles, kind);
        CFirmwareObject* file = x >= 0 && x < cameraFiles.size() ? cameraFiles[x] : nullptr;
        QTreeWidgetItem* row = createTreeItemFromDevice(device, x, camera, file, kind, parent);
        row->setData(CAMERA_INDEX, Qt::DisplayRole, j);
        if (m_ucCurrentDeviceType == 0x58)
            row->setFlags(row->flags() & ~Qt::ItemIsEnabled);
        // A camera the address answer did not name cannot be addressed: listed, never checked.
        if (j >= m_cameraAddresses.size()) {
            row->setFlags(row->flags() & ~Qt::ItemIsUserCheckable);
            row->setData(UPDATE, Qt::CheckStateRole, QVariant());
        }
    }
}

// --- the selection

void CFindDevice::processDeviceItem(QTreeWidgetItem* item, int column)
{
    if (!item || column != UPDATE)
        return;
    const Qt::CheckState s = item->checkState(UPDATE);
    QTreeWidgetItem* const P = item->parent();
    const int d = hidden(item, DEVICE_INDEX);
    const int x = hidden(item, FILE_INDEX);
    const int k = hidden(item, KIND_VALUE);
    auto cameraChecks = [this](int c) {
        return c >= 0 && c < m_cameraAddresses.size();
    };
    auto setVersion = [this](int c, const QString& version) {
        while (m_cameraVersions.size() <= c)
            m_cameraVersions.append(kNoVersion);
        m_cameraVersions[c] = version;
    };
    QTreeWidgetItem* handled = item;
    if (!P || m_bAllCamerasTogether) {
        if (s == Qt::Checked) {
            m_nSelectedDevice = d;
            m_nSelectedKind = k;
            if (!P)
                m_nSelectedFirmware = x;
        } else if (!(P && P->checkState(UPDATE) == Qt::Checked)) {
            m_nSelectedDevice = m_nSelectedFirmware = m_nSelectedKind = -1;
        }
        if (P)
            handled = P;
        if (handled->childCount() == 0) {
            m_nSelectedAttachedFirmware = -1;
        } else {
            bool cameraFamily = false;
            {
                std::lock_guard<std::recursive_mutex> guard(m_listLock);
                if (m_nSelectedDevice >= 0 && m_nSelectedDevice < m_deviceList.size()) {
                    const unsigned char type = m_deviceList[m_nSelectedDevice].first.m_ucDeviceType;
                    cameraFamily = IsPellionFamilyBasedOnDeviceType(type) || type == 0x58;
                }
            }
            if (s == Qt::Checked && cameraFamily)
                m_nCameraIDs = 0;
            for (int i = 0; i < handled->childCount(); ++i) {
                QTreeWidgetItem* child = handled->child(i);
                const int c = hidden(child, CAMERA_INDEX);
                if (!cameraChecks(c))
                    continue;
                child->setCheckState(UPDATE, s);
                if (s == Qt::Checked && cameraFamily) {
                    m_nCameraIDs |= m_cameraAddresses[c];
                    setVersion(c, child->text(CURRENT));
                    if (hidden(child, FILE_INDEX) >= -1)
                        m_nSelectedAttachedFirmware = hidden(child, FILE_INDEX);
                }
            }
            if (s != Qt::Checked) {
                m_nSelectedAttachedFirmware = -1;
                m_nCameraIDs = 0;
                for (int c = 0; c < m_nNumOfCameras && c < m_cameraVersions.size(); ++c)
                    m_cameraVersions[c] = kNoVersion;
            }
        }
    } else {
        const int j = hidden(item, CAMERA_INDEX);
        if (!(item->flags() & Qt::ItemIsEnabled) || !(item->flags() & Qt::ItemIsUserCheckable) || !cameraChecks(j))
            return;
        if (s == Qt::Checked) {
            if (d != m_nSelectedDevice || k != m_nSelectedKind) {
                m_nSelectedDevice = d;
                m_nSelectedKind = k;
                m_nCameraIDs = 0;
            }
            if (P->checkState(UPDATE) != Qt::Checked)
                m_nSelectedFirmware = -1;
            m_nSelectedAttachedFirmware = x;
            setVersion(j, item->text(CURRENT));
            m_nCameraIDs |= m_cameraAddresses[j];
        } else {
            setVersion(j, kNoVersion);
            m_nCameraIDs &= ~m_cameraAddresses[j];
            if (m_nCameraIDs == 0) {
                m_nSelectedAttachedFirmware = -1;
                if (P->checkState(UPDATE) != Qt::Checked)
                    m_nSelectedDevice = m_nSelectedFirmware = -1;
            }
        }
    }

    // Every other row is unchecked.
    for (QTreeWidgetItemIterator it(m_pDeviceTree); *it; ++it) {
        QTreeWidgetItem* row = *it;
        const bool keep = row == handled || row == P || (P && row->parent() == P) || row->parent() == handled;
        if (!keep && (row->flags() & Qt::ItemIsUserCheckable))
            row->setCheckState(UPDATE, Qt::Unchecked);
    }

    m_pDeviceTree->hide();
    m_pDeviceTree->show();
    setButtonsForSelection();
}

void CFindDevice::setButtonsForSelection()
{
    QPushButton* next = m_pOwner->m_pNextButton;
    QPushButton* cancel = m_pOwner->m_pCancelButton;
    if (m_nSelectedDevice == -1) {
        m_lblDetail->clear();
        next->setEnabled(false);
        cancel->setDefault(true);
        cancel->setFocus();
    } else if (m_nSelectedFirmware != -1 || m_nSelectedAttachedFirmware != -1) {
        m_lblDetail->clear();
        next->setEnabled(true);
        next->setDefault(true);
        next->setFocus();
        cancel->setDefault(false);
    } else {
        m_lblDetail->setText(tr("This device's firmware is up-to-date. No update necessary."));
        next->setEnabled(false);
        cancel->setDefault(true);
        cancel->setFocus();
    }
}

void CFindDevice::enableAllVersions()
{
    m_pBox->setStretchFactor(m_pDeviceTree, 5);
    m_pOwner->setMinimumSize(705, 420);
    m_pOwner->setMaximumSize(QApplication::desktop()->size());
    m_bAllVersions = true;
    refreshTable();
    if (m_pOwner->m_bAutoMode && m_pAutoSelectItem)
        QTimer::singleShot(m_timings.clickDelayMs, m_pOwner->m_pNextButton, [this] { m_pOwner->m_pNextButton->click(); });
}

void CFindDevice::automaticEndOfScan()
{
    if (!m_pOwner->m_bAutoMode)
        return;
    QPushButton* next = m_pOwner->m_pNextButton;
    QPushButton* cancel = m_pOwner->m_pCancelButton;
    const int delay = m_timings.clickDelayMs;
    if (m_pAutoSelectItem) {
        QTimer::singleShot(delay, next, [next] { next->click(); });
        const QString available = m_pAutoSelectItem->text(AVAILABLE);
        const bool upToDate = available == tr("Up-to-date") || available == m_pAutoSelectItem->text(CURRENT);
        if (!upToDate)
            return;
        if (m_pOwner->m_bForce && m_pAutoSelectItem->checkState(UPDATE) == Qt::Checked) {
            // What the window's Ctrl+Shift+F shortcut runs.
            enableAllVersions();
            return;
        }
        m_pOwner->m_nResultCode = 1;
        if (m_pOwner->m_bQuiet)
            QTimer::singleShot(delay, cancel, [cancel] { cancel->click(); });
        return;
    }
    if (!m_pOwner->m_bQuiet)
        return;
    if (m_lblStatus->text() == tr("No firmware upgrades required."))
        m_pOwner->m_nResultCode = 1;
    QTimer::singleShot(delay, cancel, [cancel] { cancel->click(); });
}

// --- page flow

CPage* CFindDevice::onNextButton()
{
    if (!m_bScanOK) {
        m_lblStatus->setText(tr("Scanning for connected devices. Please wait..."));
        m_lblDetail->clear();
        m_pOwner->m_pNextButton->setEnabled(false);
        m_pOwner->m_pCancelButton->setDefault(true);
        m_pOwner->m_pCancelButton->setFocus();
        m_nRetryCount = 0;
        QTimer::singleShot(0, engine(), &CDeviceFlashEngine::findDevice);
        return nullptr;
    }
    for (int c = m_cameraVersions.size() - 1; c >= 0; --c)
        if (m_cameraAddresses.isEmpty() || c >= m_cameraAddresses.size() || !(m_cameraAddresses[c] & m_nCameraIDs))
            m_cameraVersions.removeAt(c);
    engine()->clearZBConnection(false);

    CDeviceInformation r;
    QList<CFirmwareObject*> files;
    {
        std::lock_guard<std::recursive_mutex> guard(m_listLock);
        if (m_nSelectedDevice < 0 || m_nSelectedDevice >= m_deviceList.size())
            return nullptr;
        r = m_deviceList[m_nSelectedDevice].first;
        files = m_deviceList[m_nSelectedDevice].second;
    }
    IZBConnection* const selected = r.m_pZBConnection;
    const QList<CFirmwareObject*> cameraFiles = GetAttachedDeviceFirmwareListByConnection(selected);
    CFirmwareObject* main =
        m_nSelectedFirmware >= 0 && m_nSelectedFirmware < files.size() ? files[m_nSelectedFirmware] : nullptr;
    CFirmwareObject* attached = m_nSelectedAttachedFirmware >= 0 && m_nSelectedAttachedFirmware < cameraFiles.size()
                                    ? cameraFiles[m_nSelectedAttachedFirmware]
                                    : nullptr;
    CPage* page = nullptr;
    if (m_nSelectedAttachedFirmware == -1) {
        if (IsPellionFamilyBasedOnDeviceType(r.m_ucDeviceType) && !r.m_bPellionASIC && !m_pOwner->m_bAutoMode)
            page = new CPellionWarningPage(m_pOwner, r, main, m_nCameraIDs, m_cameraVersions, nullptr);
        else
            page = new CFirmwareCheck(m_pOwner, r, main, m_nCameraIDs, m_cameraVersions, nullptr);
    } else {
        page = new CFirmwareCheck(m_pOwner, r, m_nSelectedFirmware == -1 ? nullptr : main, m_nCameraIDs,
                                  m_cameraVersions, attached);
    }

    engine()->setCurDeviceType(r.m_ucDeviceType, 0);
    int cameras = 0;
    unsigned char attachedType = 0;
    {
        std::lock_guard<std::recursive_mutex> guard(m_listLock);
        for (int i = m_attachedDevices.size() - 1; i >= 0; --i)
            if (m_attachedDevices[i].first == selected) {
                cameras = m_attachedDevices[i].second.size();
                if (cameras > 0)
                    attachedType = m_attachedDevices[i].second.first().m_ucDeviceType;
                break;
            }
    }
    engine()->setCameraCount(cameras);
    engine()->setAttachedDeviceType(attachedType);
    closeConnectionPairs(selected);
    return page;
}

void CFindDevice::closeConnectionPairs(IZBConnection* keep)
{
    std::lock_guard<std::recursive_mutex> guard(m_listLock);
    while (!m_deviceList.isEmpty()) {
        IZBConnection* const connection = m_deviceList.takeFirst().first.m_pZBConnection;
        if (connection == keep || !connection)
            continue;
        connection->Close();
        QThread::msleep(static_cast<unsigned long>(m_timings.closePauseMs));
        for (int i = m_deviceList.size() - 1; i >= 0; --i)
            if (m_deviceList[i].first.m_pZBConnection == connection)
                m_deviceList.removeAt(i);
        delete connection;
    }
}

CPage* CFindDevice::onPreviousButton()
{
    m_pOwner->m_pNextButton->setText(m_sNextButtonText);
    clickCancelBtn();
    return new CIntroPage(m_pOwner, m_pOwner->getConnectedBoardModelList());
}

void CFindDevice::clickCancelBtn()
{
    forgetDroppedCurrentConnection();
    if (engine())
        engine()->clearZBConnection(false);
    closeConnectionPairs(nullptr);
}
