#include "CZBEnumerator.h"

#include <vector>

#include "CExceptionBase.h"
#include "CZBConnection.h"
#include "FamilyProcedures.h"
#include "HalLogProducer.h"
#include "SysfsDiscovery.h"
#include "UsbBusScan.h"

namespace {

const wchar_t kEnumeratorLog[] = L"HAL/Unix/CZBEnumerator";

typedef bool (*UsbProcedure)(ConnectionCallback callback, USB_DEVICE_INFO* info, CDeviceList* table);

// The full scan's order.
const UsbProcedure kScanOrder[] = {
    &Protocol2EnumProc, &DraviumEnumProc,          &USBDongleEnumProc, &CorvexEnumProc,
    &FarpaneDeviceUSBEnumProc, &ProjectorEnumProc, &ProlificEnumProc,
};

// The lookup's order: the pen display before protocol 2, the adapter before the dongle.
const UsbProcedure kLookupOrder[] = {
    &DraviumEnumProc, &Protocol2EnumProc, &ProlificEnumProc, &USBDongleEnumProc, &CorvexEnumProc,
};

template <size_t N>
bool FirstThatReports(const UsbProcedure (&order)[N], ConnectionCallback callback, USB_DEVICE_INFO& info,
                      CDeviceList& table)
{
    for (UsbProcedure procedure : order) {
        // Only the protocol-2 procedure reads the table; the others get it and ignore it.
        if (procedure(callback, &info, &table))
            return true;
    }
    return false;
}

}  // namespace

IZBEnumerator* CreateIZBEnumerator()
{
    return new CZBEnumerator;
}

CZBEnumerator::CZBEnumerator()
{
    m_deviceList.InitWithAllDevices();
}

CZBEnumerator::~CZBEnumerator()
{
    UnRegisterDeviceNotification();
    WaitForSkyquillSearches();
}

bool CZBEnumerator::EnumerateZBConnections(ConnectionCallback callback)
{
    ScanAndReport(callback, nullptr);
    return true;
}

void CZBEnumerator::ScanAndReport(ConnectionCallback callback, DeviceEntryList* baseline)
{
    std::vector<USB_DEVICE_INFO> records;
    ScanUsbBuses(&records, baseline);
    for (USB_DEVICE_INFO& info : records)
        FirstThatReports(kScanOrder, callback, info, m_deviceList);
    FindSkyquillDevices(callback);
}

void CZBEnumerator::FindZBConnection(ConnectionCallback callback, CAtlString path)
{
    const CAtlStringA narrowPath(path);
    if (path.Find(L"ttyS") >= 0) {
        FindSerialDeviceFromDevicePath(callback, narrowPath.GetString());
        return;
    }
    USB_DEVICE_INFO info{};
    int interface = 0;
    const bool found = FindDeviceInfoFromBusAndDevNumber(narrowPath.GetString(), &info, &interface);
    if (found && FirstThatReports(kLookupOrder, callback, info, m_deviceList))
        return;
    if (FindFarpaneDeviceFromDevicePath(callback, narrowPath.GetString(), found ? &info : nullptr))
        return;
    if (found && ProjectorEnumProc(callback, &info, nullptr))
        return;
    FindSkyquillDevices(callback);
}

void CZBEnumerator::FindAllSerialPorts(ConnectionCallback callback)
{
    EnumerateSerialPorts(callback, &SerialEnumProc);
}

bool CZBEnumerator::DoZBConnectionHaveParentsWithThisVIDPID(CAtlString path, unsigned int vendorId,
                                                           unsigned int productId)
{
    return DoParentsContainThisVIDPID(path, vendorId, productId);
}

void CZBEnumerator::RemoveZBConnection(ConnectionCallback removal, CAtlString path)
{
    tagZBCONNECTIONINFO record = DeviceRecord(ZB_FAMILY_LEGACY, ZB_PORT_HID, path, 0, 0, true, true);
    record.m_strFriendlyPortName = path;
    if (IZBConnection* connection = CreateIZBConnection(&record))
        removal(connection);
}

void CZBEnumerator::RegisterDeviceNotification(ConnectionCallback arrival, ConnectionCallback removal)
{
    auto deviceNotifier = std::make_unique<CDeviceNotifier>(this, arrival, removal);
    deviceNotifier->Listen();
    DeviceEntryList baseline;
    ScanAndReport(arrival, &baseline);
    UnRegisterDeviceNotification();

    deviceNotifier->SetBaseline(std::move(baseline));
    m_pDeviceNotifier = std::move(deviceNotifier);
    StartNotifier(m_pDeviceNotifier);
    m_pBtRemovalNotifier = std::make_unique<CBtRemovalNotifier>(this, arrival, removal);
    StartNotifier(m_pBtRemovalNotifier);
}

template <class Notifier>
void CZBEnumerator::StartNotifier(std::unique_ptr<Notifier>& notifier)
{
    try {
        notifier->Start();
    } catch (const CExceptionBase& error) {
        halLogProducer_G.SendLog(kEnumeratorLog, __LINE__, 1, L"Device notifier thread could not be started (%d)",
                                 error.GetErrorCode());
        notifier.reset();
    }
}

void CZBEnumerator::UnRegisterDeviceNotification()
{
    // The destructors stop and join threads that were started.
    m_pDeviceNotifier.reset();
    m_pBtRemovalNotifier.reset();
}
