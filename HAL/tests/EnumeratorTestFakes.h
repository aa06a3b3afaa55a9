#pragma once
// Fakes and helpers of the enumerator and hot-plug tests: a libusb fake with release numbers and
// serial texts, scripted udev events, a scripted Bluetooth adapter and slate names, a sysfs tree
// of USB devices and cameras, and a recorder of the connections handed to the callbacks.

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "BluetoothDiscovery.h"
#include "DeviceTestSupport.h"
#include "FakeUsbBackend.h"
#include "IBluetoothHci.h"
#include "IBluetoothNameReader.h"
#include "IUdev.h"
#include "IZBConnection.h"
#include "TestClocks.h"

namespace devtest {

// The vendor id of the boards.
constexpr uint16_t kMaker = 0x0B8C;

struct FakeUdevChannel;

// The libusb fake with a release number (bcdDevice) and a serial-number string per device, and
// a one-shot hook run when the bus list is next read (inside the scan, under its lock).
class CBoardUsbBackend : public CFakeUsbBackend {
public:
    CBoardUsbBackend() : CFakeUsbBackend(m_clock) {}

    // Adds a device of this vendor and product on bus `bus`, device file `file`.
    void AddBoard(const std::string& bus, const std::string& file, uint16_t vendorId, uint16_t productId,
                  uint16_t bcdDevice = 0x0100, const std::string& serial = "");
    void OnNextBusWalk(std::function<void()> hook);
    // How often the bus list was read (counted once the hook has run).
    int BusWalks();

    usb_bus* GetBusses() override;
    usb_dev_handle* Open(struct usb_device* device) override;
    int GetStringSimple(usb_dev_handle* handle, int index, char* buffer, size_t length) override;

private:
    struct Extra {
        uint16_t bcdDevice;
        std::string serial;
    };

    CManualClock m_clock;
    std::mutex m_extraLock;
    std::map<std::string, Extra> m_extras;                  // by "bus:file"; guarded by m_extraLock
    std::map<usb_dev_handle*, std::string> m_openSerials;  // guarded by m_extraLock
    std::function<void()> m_hook;                           // guarded by m_extraLock
    int m_walks = 0;                                        // guarded by m_extraLock
};

// udev events scripted by the test, delivered to every monitor made since.
class CFakeUdev : public IUdev {
public:
    // Monitors made from now on fail (null) or work.
    void SetAvailable(bool available) { m_available = available; }
    // One event for the device node.
    void Emit(const std::string& node);
    int MonitorsMade();

    std::unique_ptr<IUdevMonitor> CreateUsbMonitor() override;

private:
    std::atomic<bool> m_available{true};
    std::mutex m_lock;
    std::vector<std::shared_ptr<FakeUdevChannel>> m_channels;  // guarded by m_lock
};

// One Bluetooth adapter (id 0) with scripted inquiry answers and connections.
class CFakeBluetoothHci : public IBluetoothHci {
public:
    // Adapter 0 is present and up; its inquiry answers with these slates (class 0x000580).
    void SetSlates(const std::vector<std::string>& addresses);
    // Adapters that are up, each with its connected addresses.
    void SetConnections(const std::map<int, std::vector<std::string>>& connections);
    void SetPresent(bool present) { m_present = present; }
    // How often the list of up adapters was read: once at the start of each removal check.
    int ConnectionChecks();

    int GetRoute() override { return m_present ? 0 : -1; }
    int Inquiry(int adapter, int length, std::vector<BluetoothInquiryAnswer>& answers) override;
    std::vector<int> UpAdapters() override;
    int GetConnections(int adapter, int maxCount, std::vector<std::string>& addresses) override;

private:
    std::mutex m_lock;
    bool m_present = false;
    std::vector<std::string> m_slates;                       // guarded by m_lock
    std::map<int, std::vector<std::string>> m_connections;  // guarded by m_lock
    int m_checks = 0;                                        // guarded by m_lock
};

// Remote names by address; any other address fails to answer.
class CFakeNameReader : public IBluetoothNameReader {
public:
    void SetName(const std::string& address, const std::string& name);
    Result ReadRemoteName(const char* address, int timeoutMs, std::string& name) override;

private:
    std::mutex m_lock;
    std::map<std::string, std::string> m_names;  // guarded by m_lock
};

// sysfs of USB devices below the device tree: /sys/devices/pci0000:00/usb<bus>/<name>...
class CSysfsBuilder {
public:
    explicit CSysfsBuilder(CDeviceTree& tree) : m_tree(tree) {}

    // A USB device folder named `name` (e.g. "1-1.2": its hub is "1-1") with its attributes;
    // returns its system path.
    std::string AddUsbDevice(const std::string& name, int busnum, int devnum, const std::string& idVendor,
                             const std::string& idProduct, const std::string& serial = "");
    // A video4linux class device `video` on interface 0 of the USB device `name`.
    void AddCamera(const std::string& name, const std::string& video);
    // A camera pair behind hub "1-1" on bus 1: "1-1.1" (device 6, video0, serial `firstSerial`)
    // and "1-1.2" (device 5, video2, serial "AAA").
    void AddCameraPair(const std::string& firstSerial = "BBB");
    // A "usb" class device `entry` on interface 0 of the USB device `name`.
    void AddUsbClassDevice(const std::string& name, const std::string& entry);

private:
    std::string DevicePath(const std::string& name) const;
    void AddClassDevice(const std::string& name, const std::string& className, const std::string& entry);

    CDeviceTree& m_tree;
};

// What a callback was handed: the connection's record.
struct ReportedConnection {
    ZB_PRODUCT_FAMILY family;
    int portType;
    std::string path;
    std::string friendlyName;
    std::string serial;
    std::string associatedPath;
    bool isAutoDetected;
    bool isHid;
    bool isUsb;
    uint16_t version;
    uint16_t productId;
};

// The connections handed to the arrival and removal callbacks (deleted after they are noted).
class CConnectionRecorder {
public:
    CConnectionRecorder();
    ~CConnectionRecorder();

    static bool Arrival(IZBConnection* connection);
    static bool Removal(IZBConnection* connection);
    // Notes the arrival and answers false, so that later procedures are tried.
    static bool RefusingArrival(IZBConnection* connection);

    std::vector<ReportedConnection> Arrivals();
    std::vector<ReportedConnection> Removals();
    // Waits until at least this many arrivals and removals came, up to `timeoutMs`.
    bool WaitFor(size_t arrivals, size_t removals, int timeoutMs);

private:
    static bool Note(IZBConnection* connection, bool arrival);
};

// Every seam of discovery replaced for the object's lifetime: a device tree with its sysfs, the
// libusb fake, scripted udev, a Bluetooth adapter without slates and remote names; the slate
// list starts empty. Declare it before the enumerator, which must go first.
struct CDiscoverySeams {
    CDiscoverySeams();

    CDeviceTree tree;
    CSysfsBuilder sysfs{tree};
    CBoardUsbBackend usb;
    UsbBackendSeam::CScopedOverride usbOverride{usb};
    CFakeUdev udev;
    UdevSeam::CScopedOverride udevOverride{udev};
    CFakeBluetoothHci hci;
    BluetoothHciSeam::CScopedOverride hciOverride{hci};
    CFakeNameReader names;
    BluetoothNameReaderSeam::CScopedOverride namesOverride{names};
    CManualClock clock;
    DeviceClockSeam::CScopedOverride clockOverride{clock};
};

// Paths of the reported connections, in order.
std::vector<std::string> Paths(const std::vector<ReportedConnection>& connections);

// CPU time the process used so far, in milliseconds.
double ProcessCpuMs();

}  // namespace devtest
