#pragma once
// A libusb 0.1 backend for tests: buses and devices with their descriptors, scripted input for
// the IN transfers, a HID report descriptor, the line coding and control lines of a USB-serial
// adapter, and a record of every call. Waiting transfers wait on the given clock.

#include <condition_variable>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "IDeviceClock.h"
#include "IUsbBackend.h"

namespace devtest {

class CFakeUsbBackend : public IUsbBackend {
public:
    struct Endpoint {
        uint8_t address;
        uint8_t attributes;  // transfer type in the low two bits
        uint16_t maxPacketSize;
    };
    struct DeviceSpec {
        std::string bus = "001";
        std::string file = "004";
        uint16_t vendorId = 0x0B8C;
        uint16_t productId = 0x0001;
        int interfaceNumber = 0;
        std::vector<Endpoint> endpoints;
        std::vector<unsigned char> reportDescriptor;  // empty: the request stalls
        bool kernelDriverBound = false;               // claiming fails busy until detached
        int openErrno = 0;                            // usb_open fails with it
        int claimResult = 0;                          // result of an unhindered claim
    };
    struct Call {
        std::string name;  // "Open", "Close", "Claim", "Release", "Detach", "Control",
                           // "BulkRead", "BulkWrite", "InterruptRead", "InterruptWrite"
        int target;        // endpoint, interface, or the request type of a control request
        int request;
        int value;
        int index;
        std::vector<unsigned char> data;  // bytes sent
        int size;
        int timeoutMs;
    };
    // Called with each write (bulk, interrupt or SET_REPORT); may queue input.
    typedef std::function<void(const std::vector<unsigned char>& written)> WriteResponder;

    static constexpr int kBulk = 2;
    static constexpr int kInterrupt = 3;

    explicit CFakeUsbBackend(IDeviceClock& clock);
    ~CFakeUsbBackend() override;

    void AddDevice(const DeviceSpec& spec);
    void RemoveDevice(const std::string& bus, const std::string& file);
    // The next IN transfer delivers these bytes (the next ones what it had no room for).
    void QueueInput(const std::vector<unsigned char>& bytes);
    // Every transfer fails with -ENODEV from now on.
    void Unplug();
    void SetWriteResponder(WriteResponder responder);
    // The adapter's line coding (7 bytes) and the last control-line state set.
    std::vector<unsigned char> LineCoding();
    void SetLineCoding(const std::vector<unsigned char>& coding);
    // GET_LINE_CODING answers one stop bit and no parity, whatever was set (as some adapters do).
    void SetReadsBackNoParity(bool noParity);

    std::vector<Call> Calls();
    std::vector<Call> Calls(const std::string& name);
    bool WaitForCalls(const std::string& name, size_t count, int timeoutMs);
    int OpenHandles();

    int FindBusses() override;
    int FindDevices() override;
    usb_bus* GetBusses() override;
    usb_dev_handle* Open(struct usb_device* device) override;
    int Close(usb_dev_handle* handle) override;
    int ClaimInterface(usb_dev_handle* handle, int interface) override;
    int ReleaseInterface(usb_dev_handle* handle, int interface) override;
    int DetachKernelDriver(usb_dev_handle* handle, int interface) override;
    int GetStringSimple(usb_dev_handle* handle, int index, char* buffer, size_t length) override;
    int ControlMsg(usb_dev_handle* handle, int requestType, int request, int value, int index, char* bytes, int size,
                   int timeoutMs) override;
    int BulkRead(usb_dev_handle* handle, int endpoint, char* bytes, int size, int timeoutMs) override;
    int BulkWrite(usb_dev_handle* handle, int endpoint, const char* bytes, int size, int timeoutMs) override;
    int InterruptRead(usb_dev_handle* handle, int endpoint, char* bytes, int size, int timeoutMs) override;
    int InterruptWrite(usb_dev_handle* handle, int endpoint, const char* bytes, int size, int timeoutMs) override;
    const char* StrError() override { return "fake error"; }

private:
    struct Device;
    struct Handle {
        Device* device;
    };

    void Record(Call call);
    int ReadInput(const std::string& name, int target, char* bytes, int size, int timeoutMs);
    int WriteOutput(const std::string& name, int target, int request, int value, int index, const char* bytes, int size,
                    int timeoutMs);
    Device* Find(const std::string& bus, const std::string& file);
    // Links the present devices into the library's lists; the caller holds m_lock.
    void Relink();

    IDeviceClock& m_clock;
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::list<std::unique_ptr<Device>> m_devices;  // guarded by m_lock
    std::list<usb_bus> m_busses;                   // guarded by m_lock
    usb_bus* m_firstBus = nullptr;
    int m_pendingChanges = 0;
    std::deque<std::vector<unsigned char>> m_input;
    bool m_readsBackNoParity = false;
    std::vector<unsigned char> m_lineCoding{0x80, 0x25, 0, 0, 0, 0, 8};  // 9600 8N1
    bool m_unplugged = false;
    WriteResponder m_responder;
    std::vector<Call> m_calls;
    int m_openHandles = 0;
};

}  // namespace devtest
