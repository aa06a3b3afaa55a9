#pragma once
// A USB device driven without a kernel driver, through libusb 0.1: its interface claimed, its
// HID report sizes learnt from the report descriptor, reports moved by interrupt or bulk
// transfers, or by HID class control requests where an endpoint is missing.

#include <atomic>

#include "CAtlString.h"
#include "CPortLabel.h"
#include "IDeviceClock.h"
#include "IUsbBackend.h"

class CUSBPort {
public:
    // Most bytes a read asks for: the caller's buffer holds one more (a report id may be added).
    static constexpr int kMaxReadLength = 2047;
    // Open results besides 0 and the errno of a failed open.
    static constexpr int kNotFound = 2;
    static constexpr int kNotClaimed = 13;
    // The maker's USB dongle: reports without report id.
    static constexpr int kDongleProductId = 3000;

    // How reports are read or written.
    enum class Transfer { Control, Bulk, Interrupt };

    explicit CUSBPort(IUsbBackend& usb = UsbBackendSeam::Current(), IDeviceClock& clock = DeviceClockSeam::Current());
    virtual ~CUSBPort();
    CUSBPort(const CUSBPort&) = delete;
    CUSBPort& operator=(const CUSBPort&) = delete;

    // Opens the device of the path "bus:device:interface" and claims the interface (detaching a
    // kernel driver that holds it), learns the report sizes (at least 1 s) and the endpoints.
    // 0; kNotFound; the errno of a failed open; kNotClaimed.
    int Open(const char* path);
    void Close();
    bool IsOpen() const { return m_bOpen; }

    // One read transfer of GetReadLength() bytes into `buf`, which holds GetReadLength() + 1.
    // Returns the bytes delivered, report id first (added for devices that send none), or the
    // negative libusb result.
    int Read(unsigned char* buf);
    // One write transfer with the report id first (left out for devices that take none); the
    // libusb result.
    int Write(const unsigned char* data, int len);
    // HID SET_REPORT of a feature report (data[0] the report id); the libusb result.
    int SetFeatureReport(const unsigned char* data, int len);

    // Whether the last transfer found the device gone.
    bool IsDeviceGone() const { return m_bDeviceGone; }

    int GetInterfaceNumber() const { return m_nInterface; }
    int GetReadLength() const { return m_nReadLength; }
    int GetInputReportLength() const { return m_nInputReportLength; }
    int GetOutputReportLength() const { return m_nOutputReportLength; }
    Transfer GetReadTransfer() const { return m_readTransfer; }
    Transfer GetWriteTransfer() const { return m_writeTransfer; }
    int GetVendorID() const { return m_nVendorID; }
    int GetProductID() const { return m_nProductID; }

    // The label of raw-data traces; any thread.
    void SetFriendlyPortName(const CAtlString& name) { m_friendlyPortName.Set(name); }
    CAtlString GetFriendlyPortName() const { return m_friendlyPortName.Get(); }

protected:
    // Claims the interface of the opened handle; when a kernel driver holds it, detaches the
    // driver, opens the device again and claims again. The final libusb result.
    int ClaimInterface(struct usb_device* device, int interface);
    // Takes the IN and OUT endpoints of the port's interface (all alternate settings).
    void GetEndpoints(const usb_config_descriptor* config);
    // Reads the HID report descriptor (5 tries, 1 s apart) into the report lengths.
    void QueryReportSizes();

    int USBControlRead(usb_dev_handle* handle, int index, char* buf, int len, int timeoutMs);
    int USBControlWrite(usb_dev_handle* handle, int index, const char* buf, int len, int timeoutMs);

    // Notes a transfer result; a device that is gone ends the I/O thread's reads.
    int Checked(int result);

    IUsbBackend& Usb() { return m_usb; }
    IDeviceClock& Clock() { return m_clock; }
    usb_dev_handle* Handle() const { return m_pHandle; }

private:
    // Whether the device sends and takes its reports without report id.
    bool HasNoReportId() const;
    // Opens and claims under the bus-list lock; 0 or an Open result.
    int OpenDevice(struct usb_device& device);

    IUsbBackend& m_usb;
    IDeviceClock& m_clock;
    int m_nInterface = 0;
    int m_nReadLength = 0;
    int m_nInEndpoint = 0x80;
    int m_nOutEndpoint = 0;
    int m_nInputReportLength = 0;
    int m_nOutputReportLength = 0;
    Transfer m_readTransfer = Transfer::Control;
    Transfer m_writeTransfer = Transfer::Control;
    std::atomic<bool> m_bOpen{false};  // written by the I/O thread, read by any
    std::atomic<bool> m_bDeviceGone{false};  // set by a transfer on any thread
    usb_dev_handle* m_pHandle = nullptr;
    int m_nVendorID = 0;
    int m_nProductID = 0;
    CPortLabel m_friendlyPortName;
};
