#include "CUSBPort.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "FarpaneProductIds.h"
#include "HidReportDescriptor.h"
#include "TraceBuffer.h"
#include "UsbDiscovery.h"

namespace {

constexpr int kInterfaceBusy = -EBUSY;
constexpr int kReportDescriptorTries = 5;
constexpr uint64_t kReportDescriptorPauseMs = 1000;
constexpr int kReportDescriptorSize = 4096;
constexpr int kUsbControlTimeoutMs = 10000;
// libusb 0.1 waits without limit for a time-out of 0; writes get a finite one.
constexpr int kWriteTimeoutMs = 1000;
constexpr int kFastReadProductId = 255;
constexpr int kFastReadTimeoutMs = 10;
constexpr int kReadTimeoutMs = 45;

// Standard GET_DESCRIPTOR of the interface's HID report descriptor.
constexpr int kStandardInterfaceIn = 0x81;
constexpr int kGetDescriptor = 6;
constexpr int kReportDescriptorValue = 0x2200;
// HID class requests.
constexpr int kUsbClassInterfaceIn = 0xA1;
constexpr int kUsbClassInterfaceOut = 0x21;
constexpr int kGetReport = 1;
constexpr int kSetReport = 9;
constexpr int kInputReport = 0x0100;
constexpr int kOutputReport = 0x0200;
constexpr int kFeatureReport = 0x0300;

constexpr int kEndpointIn = 0x80;
constexpr int kTransferTypeMask = 0x03;
constexpr int kTransferBulk = 2;
constexpr int kTransferInterrupt = 3;
constexpr int kPacketSizeMask = 0x07FF;

}  // namespace

CUSBPort::CUSBPort(IUsbBackend& usb, IDeviceClock& clock) : m_usb(usb), m_clock(clock)
{
}

CUSBPort::~CUSBPort()
{
    Close();
}

int CUSBPort::Open(const char* path)
{
    Close();
    m_nReadLength = 0;
    m_nInEndpoint = kEndpointIn;
    m_nOutEndpoint = 0;
    m_nInputReportLength = 0;
    m_nOutputReportLength = 0;
    m_readTransfer = Transfer::Control;
    m_writeTransfer = Transfer::Control;
    m_bDeviceGone = false;

    int result = kNotFound;
    // The library's record is used under the bus-list lock only: a rescan may free it.
    const bool found = VisitDeviceFromBusAndDevNumber(
        path, &m_nInterface, [&](struct usb_device& device) { result = OpenDevice(device); }, m_usb);
    if (!found || result != 0)
        return found ? result : kNotFound;
    QueryReportSizes();
    m_bOpen = true;
    return 0;
}

int CUSBPort::OpenDevice(struct usb_device& device)
{
    m_nVendorID = device.descriptor.idVendor;
    m_nProductID = device.descriptor.idProduct;
    m_pHandle = m_usb.Open(&device);
    if (!m_pHandle)
        return errno ? errno : EIO;
    if (ClaimInterface(&device, m_nInterface) < 0) {
        if (m_pHandle)
            m_usb.Close(m_pHandle);
        m_pHandle = nullptr;
        return kNotClaimed;
    }
    GetEndpoints(device.config);
    return 0;
}

int CUSBPort::ClaimInterface(struct usb_device* device, int interface)
{
    int result = m_usb.ClaimInterface(m_pHandle, interface);
    if (result != kInterfaceBusy)
        return result;
    m_usb.DetachKernelDriver(m_pHandle, interface);
    m_usb.Close(m_pHandle);
    m_pHandle = m_usb.Open(device);
    if (!m_pHandle)
        return -ENODEV;
    return m_usb.ClaimInterface(m_pHandle, interface);
}

void CUSBPort::QueryReportSizes()
{
    char descriptor[kReportDescriptorSize];
    int result = -1;
    for (int attempt = 0; attempt < kReportDescriptorTries && result < 0; ++attempt) {
        std::fprintf(stderr, "usb control err = %s\n", m_usb.StrError());
        m_clock.SleepMs(kReportDescriptorPauseMs);
        result = m_usb.ControlMsg(m_pHandle, kStandardInterfaceIn, kGetDescriptor, kReportDescriptorValue, m_nInterface,
                                  descriptor, kReportDescriptorSize, kUsbControlTimeoutMs);
    }
    if (result > 0)
        ParseHidReportDescriptor(reinterpret_cast<unsigned char*>(descriptor), std::min(result, kReportDescriptorSize),
                                 m_nInputReportLength, m_nOutputReportLength);
    std::fprintf(stderr, "hid report size in=%i, out=%i\n", m_nInputReportLength, m_nOutputReportLength);
}

void CUSBPort::GetEndpoints(const usb_config_descriptor* config)
{
    if (!config || !config->interface)
        return;
    for (int i = 0; i < config->bNumInterfaces; ++i) {
        const usb_interface& interface = config->interface[i];
        for (int a = 0; a < interface.num_altsetting && interface.altsetting; ++a) {
            const usb_interface_descriptor& setting = interface.altsetting[a];
            if (setting.bInterfaceNumber != m_nInterface || setting.bNumEndpoints == 0 || !setting.endpoint)
                continue;
            for (int e = 0; e < setting.bNumEndpoints; ++e) {
                const usb_endpoint_descriptor& endpoint = setting.endpoint[e];
                const int type = endpoint.bmAttributes & kTransferTypeMask;
                const bool known = type == kTransferBulk || type == kTransferInterrupt;
                const Transfer transfer = type == kTransferBulk ? Transfer::Bulk : Transfer::Interrupt;
                if (endpoint.bEndpointAddress & kEndpointIn) {
                    m_nInEndpoint = endpoint.bEndpointAddress;
                    m_nReadLength = std::min(endpoint.wMaxPacketSize & kPacketSizeMask, kMaxReadLength);
                    if (known)
                        m_readTransfer = transfer;
                } else {
                    m_nOutEndpoint = endpoint.bEndpointAddress;
                    if (known)
                        m_writeTransfer = transfer;
                }
            }
        }
    }
}

void CUSBPort::Close()
{
    if (m_bOpen && m_pHandle) {
        m_usb.ReleaseInterface(m_pHandle, m_nInterface);
        m_usb.Close(m_pHandle);
    }
    m_pHandle = nullptr;
    m_bOpen = false;
}

bool CUSBPort::HasNoReportId() const
{
    return m_nProductID == kDongleProductId || IsFarpaneDriverlessPID(static_cast<uint16_t>(m_nProductID));
}

int CUSBPort::Checked(int result)
{
    if (result == -ENODEV || result == -ESHUTDOWN)
        m_bDeviceGone = true;
    return result;
}

int CUSBPort::Read(unsigned char* buf)
{
    if (!m_bOpen || !buf)
        return -EINVAL;
    const int timeout = m_nProductID == kFastReadProductId ? kFastReadTimeoutMs : kReadTimeoutMs;
    char* bytes = reinterpret_cast<char*>(buf);
    int n = 0;
    switch (m_readTransfer) {
    case Transfer::Control:
        n = USBControlRead(m_pHandle, m_nInterface, bytes, m_nReadLength, timeout);
        break;
    case Transfer::Bulk:
        n = m_usb.BulkRead(m_pHandle, m_nInEndpoint, bytes, m_nReadLength, timeout);
        break;
    case Transfer::Interrupt:
        n = m_usb.InterruptRead(m_pHandle, m_nInEndpoint, bytes, m_nReadLength, timeout);
        break;
    }
    if (Checked(n) < 0)
        return n;
    n = std::min(n, m_nReadLength);
    if (m_nProductID == kDongleProductId) {
        // The dongle's report id is not settled; it is delivered as 0.
        if (n >= 2)
            std::memmove(buf + 1, buf, static_cast<size_t>(n - 2));
        n = std::max(n - 1, 0);
        if (n > 0)
            buf[0] = 0;
    } else if (IsFarpaneDriverlessPID(static_cast<uint16_t>(m_nProductID))) {
        std::memmove(buf + 1, buf, static_cast<size_t>(n));
        buf[0] = 0;
        ++n;
    }
    if (n > 0)
        TraceBuffer(buf, n, true, m_nProductID, GetFriendlyPortName());
    return n;
}

int CUSBPort::Write(const unsigned char* data, int len)
{
    if (!m_bOpen || !data || len < 1)
        return -EINVAL;
    if (HasNoReportId()) {
        ++data;
        --len;
    }
    TraceBuffer(data, len, false, m_nProductID, GetFriendlyPortName());
    const char* bytes = reinterpret_cast<const char*>(data);
    int result = 0;
    switch (m_writeTransfer) {
    case Transfer::Control:
        result = USBControlWrite(m_pHandle, m_nInterface, bytes, len, kWriteTimeoutMs);
        break;
    case Transfer::Bulk:
        result = m_usb.BulkWrite(m_pHandle, m_nOutEndpoint, bytes, len, kWriteTimeoutMs);
        break;
    case Transfer::Interrupt:
        result = m_usb.InterruptWrite(m_pHandle, m_nOutEndpoint, bytes, len, kWriteTimeoutMs);
        break;
    }
    return Checked(result);
}

int CUSBPort::SetFeatureReport(const unsigned char* data, int len)
{
    if (!m_bOpen || !data || len < 1)
        return -EINVAL;
    // libusb takes the bytes of an OUT request as char* but does not change them.
    return Checked(m_usb.ControlMsg(m_pHandle, kUsbClassInterfaceOut, kSetReport, kFeatureReport + data[0], m_nInterface,
                                    const_cast<char*>(reinterpret_cast<const char*>(data)), len, kUsbControlTimeoutMs));
}

int CUSBPort::USBControlRead(usb_dev_handle* handle, int index, char* buf, int len, int timeoutMs)
{
    const int reportId = len > 0 ? static_cast<unsigned char>(buf[0]) : 0;
    return m_usb.ControlMsg(handle, kUsbClassInterfaceIn, kGetReport, kInputReport + reportId, index, buf, len, timeoutMs);
}

int CUSBPort::USBControlWrite(usb_dev_handle* handle, int index, const char* buf, int len, int timeoutMs)
{
    const int reportId = len > 0 ? static_cast<unsigned char>(buf[0]) : 0;
    return m_usb.ControlMsg(handle, kUsbClassInterfaceOut, kSetReport, kOutputReport + reportId, index,
                            const_cast<char*>(buf), len, timeoutMs);
}
