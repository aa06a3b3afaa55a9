#include "FamilyProcedures.h"

#include <cstring>
#include <memory>

#include "CCorvexManager.h"
#include "CDeviceSearch.h"
#include "CZBConnection.h"
#include "FPDaemonSupervision.h"
#include "FarpaneProductIds.h"
#include "HalLogProducer.h"
#include "ProductIds.h"
#include "SysfsDiscovery.h"

namespace {

constexpr uint16_t kDraviumPids[] = {0x00C2, 0x0038, 0x00CA, 0x00C3};
constexpr uint16_t kUSBDonglePid = 0x0BB8;
constexpr uint16_t kProlificPid = 0x2303;
constexpr uint16_t kCorvexPid = 0xB000;
constexpr uint16_t kFarpanePid = 0x0069;
constexpr uint16_t kProjectorPid = 0xB001;

// Boards below these hubs get virtual sleep.
constexpr uint16_t kVirtualSleepBoardPids[] = {0x0001, 0x000B};
constexpr unsigned kVirtualSleepHubs[][2] = {{0x0409, 0x005A}, {0x0531, 0x00C1}};

constexpr uint16_t kDongleOddVersion = 0x0003;
constexpr uint16_t kDongleVersion = 0x0300;
constexpr uint16_t kProjectorDefaultVersion = 0x0100;
const char kFarpanePipeMark[] = "fpdervel";

template <size_t N>
bool Contains(const uint16_t (&values)[N], uint16_t value)
{
    for (uint16_t candidate : values) {
        if (candidate == value)
            return true;
    }
    return false;
}

bool IsMakerProduct(const USB_DEVICE_INFO* info, bool (*pidTest)(uint16_t))
{
    return info && info->descriptor.idVendor == kMakerVendorId && pidTest(info->descriptor.idProduct);
}

bool OutputsGiven(const void* a, const void* b, const void* c, const void* d, const void* e)
{
    return a && b && c && d && e;
}

// "bus:device:interface".
CAtlString UsbDevicePath(const USB_DEVICE_INFO& info, int interface)
{
    CAtlString path;
    path.Format(L"%s:%s:%d", CAtlString(info.dirname).GetString(), CAtlString(info.filename).GetString(), interface);
    return path;
}

// The common outputs of the USB device tests.
void TakeIds(const USB_DEVICE_INFO& info, uint16_t version, uint16_t* outVersion, uint16_t* productId,
             uint16_t* usagePage, uint16_t* usage)
{
    *outVersion = version;
    *productId = info.descriptor.idProduct;
    *usagePage = 0;
    *usage = 0;
}

// Creates the connection and hands it over: the callback's result, false when it could not be
// created.
bool Report(ConnectionCallback callback, tagZBCONNECTIONINFO& record)
{
    IZBConnection* connection = CreateIZBConnection(&record);
    return connection ? callback(connection) : false;
}

// The touch-frame connection goes to the callback only while its daemon runs.
bool ReportTouchFrame(ConnectionCallback callback, tagZBCONNECTIONINFO& record)
{
    std::unique_ptr<IZBConnection> connection(CreateIZBConnection(&record));
    if (!connection || !checkFPdaemonRunning(connection.get()))
        return false;
    return callback(connection.release());
}

}  // namespace

tagZBCONNECTIONINFO DeviceRecord(ZB_PRODUCT_FAMILY family, int portType, const CAtlString& path, uint16_t version,
                                 uint16_t productId, bool isHid, bool isUsb)
{
    tagZBCONNECTIONINFO record;
    record.m_eProductFamily = family;
    record.m_nPortType = portType;
    record.m_strDevicePath = path;
    SetFriendlyPortName(record.m_strFriendlyPortName, productId);
    record.m_bIsAutoDetected = true;
    record.m_bIsHID = isHid;
    record.m_bIsUSB = isUsb;
    record.m_nUSBVersion = version;
    record.m_nUSBProductID = productId;
    return record;
}

bool IsDraviumPID(uint16_t pid)
{
    return Contains(kDraviumPids, pid);
}

bool IsUSBDonglePID(uint16_t pid)
{
    return pid == kUSBDonglePid;
}

bool IsProlificPID(uint16_t pid)
{
    return pid == kProlificPid;
}

bool IsCorvexPID(uint16_t pid)
{
    return pid == kCorvexPid;
}

bool IsFarpanePID(uint16_t pid)
{
    return pid == kFarpanePid;
}

bool IsProjectorPID(uint16_t pid)
{
    return pid == kProjectorPid;
}

CAtlString GetCorvexUSBSerialNumber(const CAtlString& path)
{
    return path.Mid(path.ReverseFind(L'_') + 1);
}

void RemoveTrailingWhitespace(char* text)
{
    if (!text)
        return;
    size_t length = std::strlen(text);
    while (length > 0 && (text[length - 1] == ' ' || text[length - 1] == '\t' || text[length - 1] == '\r' ||
                          text[length - 1] == '\n'))
        text[--length] = '\0';
}

// --- protocol 2

bool IsDeviceAProtocol2Device(USB_DEVICE_INFO* info, uint16_t* version, uint16_t* productId, uint16_t* usagePage,
                              uint16_t* usage, CAtlString* serial, CAtlString* friendlyName, CAtlString* modelName,
                              uint16_t* modelTypeId, uint16_t* deviceTypeId, CDeviceList* table)
{
    if (!info || !table || !OutputsGiven(version, productId, usagePage, usage, serial) || !friendlyName ||
        !modelName || !modelTypeId || !deviceTypeId)
        return false;
    CDeviceSearch search;
    search.SetVID(info->descriptor.idVendor);
    search.SetPID(info->descriptor.idProduct);
    search.SetProductFamily(ZB_FAMILY_PROTOCOL2);
    CDevice row;
    if (table->Find(search, row) < 0)
        return false;
    *friendlyName = row.m_strFriendlyName;
    *modelName = row.GetModelName();
    *modelTypeId = row.GetModelTypeID();
    *deviceTypeId = row.GetDeviceTypeID();
    *serial = info->serialNumber;
    TakeIds(*info, info->descriptor.bcdDevice, version, productId, usagePage, usage);
    return true;
}

bool Protocol2EnumProc(ConnectionCallback callback, USB_DEVICE_INFO* info, CDeviceList* table)
{
    uint16_t version = 0, productId = 0, usagePage = 0, usage = 0, modelTypeId = 0, deviceTypeId = 0;
    CAtlString serial, friendlyName, modelName;
    if (!IsDeviceAProtocol2Device(info, &version, &productId, &usagePage, &usage, &serial, &friendlyName, &modelName,
                                  &modelTypeId, &deviceTypeId, table))
        return false;
    tagZBCONNECTIONINFO record =
        DeviceRecord(ZB_FAMILY_PROTOCOL2, ZB_PORT_USB, UsbDevicePath(*info, 0), version, productId, false, true);
    record.m_strFriendlyPortName = friendlyName;
    record.m_strModelName = modelName;
    record.m_nModelTypeID = modelTypeId;
    record.m_nDeviceTypeID = deviceTypeId;
    if (Contains(kVirtualSleepBoardPids, productId)) {
        for (const auto& hub : kVirtualSleepHubs)
            AddVirtualSleepToBoardWithParentVIDPID(record.m_strDevicePath, hub[0], hub[1]);
    }
    return Report(callback, record);
}

bool FindProtocol2DeviceFromDevicePath(ConnectionCallback callback, USB_DEVICE_INFO* info, CDeviceList* table)
{
    return Protocol2EnumProc(callback, info, table);
}

// --- families known by their product id alone

namespace {

// The device test of a family that takes bcdDevice as its USB version.
bool IsMakerDevice(USB_DEVICE_INFO* info, bool (*pidTest)(uint16_t), uint16_t* version, uint16_t* productId,
                   uint16_t* usagePage, uint16_t* usage, CAtlString* serial)
{
    if (!OutputsGiven(version, productId, usagePage, usage, serial) || !IsMakerProduct(info, pidTest))
        return false;
    TakeIds(*info, info->descriptor.bcdDevice, version, productId, usagePage, usage);
    *serial = info->serialNumber;
    return true;
}

// The USB families whose connection is only a record: test, record, report.
struct SimpleUsbFamily {
    bool (*test)(USB_DEVICE_INFO*, uint16_t*, uint16_t*, uint16_t*, uint16_t*, CAtlString*);
    ZB_PRODUCT_FAMILY family;
    int portType;
    bool isHid;
    bool keepsSerial;  // the test's text becomes the USB serial number
};

bool ReportSimpleUsbDevice(const SimpleUsbFamily& kind, ConnectionCallback callback, USB_DEVICE_INFO* info)
{
    uint16_t version = 0, productId = 0, usagePage = 0, usage = 0;
    CAtlString serial;
    if (!kind.test(info, &version, &productId, &usagePage, &usage, &serial))
        return false;
    tagZBCONNECTIONINFO record =
        DeviceRecord(kind.family, kind.portType, UsbDevicePath(*info, 0), version, productId, kind.isHid, true);
    if (kind.keepsSerial)
        record.m_strUSBSerialNumber = serial;
    return Report(callback, record);
}

}  // namespace

bool IsDeviceADraviumDevice(USB_DEVICE_INFO* info, uint16_t* version, uint16_t* productId, uint16_t* usagePage,
                            uint16_t* usage, CAtlString* serial)
{
    return IsMakerDevice(info, &IsDraviumPID, version, productId, usagePage, usage, serial);
}

bool DraviumEnumProc(ConnectionCallback callback, USB_DEVICE_INFO* info, CDeviceList* /*table*/)
{
    uint16_t version = 0, productId = 0, usagePage = 0, usage = 0;
    CAtlString serial;
    if (!IsDeviceADraviumDevice(info, &version, &productId, &usagePage, &usage, &serial))
        return false;
    const CAtlString first = UsbDevicePath(*info, 0);
    const CAtlString second = UsbDevicePath(*info, 1);

    tagZBCONNECTIONINFO record = DeviceRecord(ZB_FAMILY_PEN_DISPLAY, ZB_PORT_USB, first, version, productId, false, true);
    record.m_strAssociatedDevicePath = second;
    Report(callback, record);

    record.m_eProductFamily = ZB_FAMILY_PEN_DISPLAY_SECOND;
    record.m_strDevicePath = second;
    record.m_strAssociatedDevicePath = first;
    return Report(callback, record);
}

bool FindDraviumDeviceFromDevicePath(ConnectionCallback callback, USB_DEVICE_INFO* info)
{
    return DraviumEnumProc(callback, info, nullptr);
}

bool IsDeviceAUSBDongleDevice(USB_DEVICE_INFO* info, uint16_t* version, uint16_t* productId, uint16_t* usagePage,
                              uint16_t* usage, CAtlString* serial)
{
    if (!IsMakerDevice(info, &IsUSBDonglePID, version, productId, usagePage, usage, serial))
        return false;
    if (info->descriptor.bcdDevice == kDongleOddVersion)
        info->descriptor.bcdDevice = kDongleVersion;
    *version = info->descriptor.bcdDevice;
    return true;
}

bool USBDongleEnumProc(ConnectionCallback callback, USB_DEVICE_INFO* info, CDeviceList* /*table*/)
{
    return ReportSimpleUsbDevice({&IsDeviceAUSBDongleDevice, ZB_FAMILY_LEGACY, ZB_PORT_USB, false, false}, callback, info);
}

bool FindUSBDongleDeviceFromDevicePath(ConnectionCallback callback, USB_DEVICE_INFO* info)
{
    return USBDongleEnumProc(callback, info, nullptr);
}

bool IsDeviceAProlificDevice(USB_DEVICE_INFO* info, uint16_t* version, uint16_t* productId, uint16_t* usagePage,
                             uint16_t* usage, CAtlString* serial)
{
    return IsMakerDevice(info, &IsProlificPID, version, productId, usagePage, usage, serial);
}

bool ProlificEnumProc(ConnectionCallback callback, USB_DEVICE_INFO* info, CDeviceList* /*table*/)
{
    return ReportSimpleUsbDevice({&IsDeviceAProlificDevice, ZB_FAMILY_LEGACY, ZB_PORT_PROLIFIC, false, false}, callback,
                                 info);
}

bool FindProlificDeviceFromDevicePath(ConnectionCallback callback, USB_DEVICE_INFO* info)
{
    return ProlificEnumProc(callback, info, nullptr);
}

bool IsDeviceAProjectorDevice(USB_DEVICE_INFO* info, uint16_t* version, uint16_t* productId, uint16_t* usagePage,
                              uint16_t* usage, CAtlString* serial)
{
    if (!IsMakerDevice(info, &IsProjectorPID, version, productId, usagePage, usage, serial))
        return false;
    if (*version == 0)
        *version = kProjectorDefaultVersion;
    RemoveTrailingWhitespace(info->serialNumber);
    *serial = info->serialNumber;
    return true;
}

bool ProjectorEnumProc(ConnectionCallback callback, USB_DEVICE_INFO* info, CDeviceList* /*table*/)
{
    return ReportSimpleUsbDevice({&IsDeviceAProjectorDevice, ZB_FAMILY_PROJECTOR, ZB_PORT_USB, true, true}, callback,
                                 info);
}

bool FindProjectorDeviceFromDevicePath(ConnectionCallback callback, USB_DEVICE_INFO* info)
{
    return ProjectorEnumProc(callback, info, nullptr);
}

// --- camera board

namespace {

// Whether the camera is the one of its pair whose camera path sorts first (ignoring case); gives
// both camera paths. False when either path is missing.
bool IsFirstCameraOfPair(const USB_DEVICE_INFO& info, CAtlString& own, CAtlString& sibling)
{
    return FindCorvexDevicePathFromBusAndDevNumber_sysfs(info.dirname, info.filename, own) &&
           FindCorvexSiblingDevicePathFromBusAndDevNumber_sysfs(info.dirname, info.filename, sibling) &&
           own.CompareNoCase(sibling) < 0;
}

}  // namespace

bool IsDeviceACorvexDevice(USB_DEVICE_INFO* info, uint16_t* version, uint16_t* productId, uint16_t* usagePage,
                           uint16_t* usage, CAtlString* serial)
{
    CAtlString own, sibling;
    if (!IsMakerDevice(info, &IsCorvexPID, version, productId, usagePage, usage, serial) ||
        !IsFirstCameraOfPair(*info, own, sibling))
        return false;
    *serial = own;
    return true;
}

bool CorvexEnumProc(ConnectionCallback callback, USB_DEVICE_INFO* info, CDeviceList* /*table*/)
{
    uint16_t version = 0, productId = 0, usagePage = 0, usage = 0;
    CAtlString serial, own, sibling;
    if (!IsMakerDevice(info, &IsCorvexPID, &version, &productId, &usagePage, &usage, &serial) ||
        !IsFirstCameraOfPair(*info, own, sibling))
        return false;
    CCorvexManager::GetLogProducer()->SetLogConsumer(halLogProducer_G.GetLogConsumer());
    tagZBCONNECTIONINFO record = DeviceRecord(ZB_FAMILY_CAMERA, ZB_PORT_CAMERA, own, version, productId, true, false);
    record.m_strAssociatedDevicePath = sibling;
    record.m_strUSBSerialNumber = GetCorvexUSBSerialNumber(own);
    return Report(callback, record);
}

bool FindCorvexDeviceFromDevicePath(ConnectionCallback callback, USB_DEVICE_INFO* info)
{
    return CorvexEnumProc(callback, info, nullptr);
}

// --- touch frame

bool IsDeviceAFarpaneDeviceUSB(USB_DEVICE_INFO* info, uint16_t* version, uint16_t* productId, uint16_t* usagePage,
                               uint16_t* usage, CAtlString* serial)
{
    if (!OutputsGiven(version, productId, usagePage, usage, serial) || !info ||
        info->descriptor.idVendor != kMakerVendorId ||
        !(IsFarpanePID(info->descriptor.idProduct) || IsFarpaneDriverlessPID(info->descriptor.idProduct)))
        return false;
    TakeIds(*info, 0, version, productId, usagePage, usage);
    serial->Empty();
    return true;
}

bool FarpaneDeviceUSBEnumProc(ConnectionCallback callback, USB_DEVICE_INFO* info, CDeviceList* /*table*/)
{
    uint16_t version = 0, productId = 0, usagePage = 0, usage = 0;
    CAtlString serial;
    if (!IsDeviceAFarpaneDeviceUSB(info, &version, &productId, &usagePage, &usage, &serial))
        return false;
    const bool served = IsFarpanePID(productId);
    CAtlString path;
    if (served)
        path = GetFPDevicePipeNames();
    else
        path = UsbDevicePath(*info, 1);
    tagZBCONNECTIONINFO record = DeviceRecord(ZB_FAMILY_TOUCH_FRAME, served ? ZB_PORT_TOUCH_FRAME : ZB_PORT_USB, path,
                                           version, productId, false, true);
    return ReportTouchFrame(callback, record);
}

bool IsDeviceAFarpaneDevice(const char* path, uint16_t* version, uint16_t* productId, uint16_t* usagePage,
                            uint16_t* usage, CAtlString* serial)
{
    if (!OutputsGiven(version, productId, usagePage, usage, serial) || !path || !std::strstr(path, kFarpanePipeMark))
        return false;
    *version = 0;
    *productId = kFarpanePid;
    *usagePage = 0;
    *usage = 0;
    serial->Empty();
    return true;
}

bool FarpaneDeviceEnumProc(ConnectionCallback callback, const char* path)
{
    uint16_t version = 0, productId = 0, usagePage = 0, usage = 0;
    CAtlString serial;
    if (!IsDeviceAFarpaneDevice(path, &version, &productId, &usagePage, &usage, &serial))
        return false;
    tagZBCONNECTIONINFO record = DeviceRecord(ZB_FAMILY_TOUCH_FRAME, ZB_PORT_TOUCH_FRAME, CAtlString(path), version,
                                           productId, true, true);
    return ReportTouchFrame(callback, record);
}

bool FindFarpaneDeviceFromDevicePath(ConnectionCallback callback, const char* path, USB_DEVICE_INFO* info)
{
    FarpaneDeviceEnumProc(callback, path);
    return info ? FarpaneDeviceUSBEnumProc(callback, info, nullptr) : false;
}

// --- serial port

bool SerialEnumProc(ConnectionCallback callback, const char* path, CDeviceList* /*table*/)
{
    if (!path)
        return true;
    tagZBCONNECTIONINFO record = DeviceRecord(ZB_FAMILY_LEGACY, ZB_PORT_SERIAL, CAtlString(path), 0, 0, false, false);
    record.m_strFriendlyPortName = path;
    IZBConnection* connection = CreateIZBConnection(&record);
    return connection ? callback(connection) : true;
}

bool FindSerialDeviceFromDevicePath(ConnectionCallback callback, const char* path)
{
    return SerialEnumProc(callback, path, nullptr);
}
