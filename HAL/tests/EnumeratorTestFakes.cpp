#include "EnumeratorTestFakes.h"

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>

namespace devtest {

// --- libusb with release numbers and serial texts

void CBoardUsbBackend::AddBoard(const std::string& bus, const std::string& file, uint16_t vendorId,
                                uint16_t productId, uint16_t bcdDevice, const std::string& serial)
{
    {
        std::lock_guard<std::mutex> lock(m_extraLock);
        m_extras[bus + ":" + file] = {bcdDevice, serial};
    }
    DeviceSpec spec;
    spec.bus = bus;
    spec.file = file;
    spec.vendorId = vendorId;
    spec.productId = productId;
    AddDevice(spec);
}

void CBoardUsbBackend::OnNextBusWalk(std::function<void()> hook)
{
    std::lock_guard<std::mutex> lock(m_extraLock);
    m_hook = std::move(hook);
}

int CBoardUsbBackend::BusWalks()
{
    std::lock_guard<std::mutex> lock(m_extraLock);
    return m_walks;
}

usb_bus* CBoardUsbBackend::GetBusses()
{
    usb_bus* first = CFakeUsbBackend::GetBusses();
    std::function<void()> hook;
    {
        std::lock_guard<std::mutex> lock(m_extraLock);
        hook.swap(m_hook);
        for (usb_bus* bus = first; bus; bus = bus->next) {
            for (struct usb_device* device = bus->devices; device; device = device->next) {
                auto extra = m_extras.find(std::string(bus->dirname) + ":" + device->filename);
                if (extra == m_extras.end())
                    continue;
                device->descriptor.bcdDevice = extra->second.bcdDevice;
                device->descriptor.iSerialNumber = extra->second.serial.empty() ? 0 : 3;
            }
        }
    }
    if (hook)
        hook();
    std::lock_guard<std::mutex> lock(m_extraLock);
    ++m_walks;
    return first;
}

usb_dev_handle* CBoardUsbBackend::Open(struct usb_device* device)
{
    usb_dev_handle* handle = CFakeUsbBackend::Open(device);
    if (handle && device && device->bus) {
        std::lock_guard<std::mutex> lock(m_extraLock);
        auto extra = m_extras.find(std::string(device->bus->dirname) + ":" + device->filename);
        m_openSerials[handle] = extra == m_extras.end() ? "" : extra->second.serial;
    }
    return handle;
}

int CBoardUsbBackend::GetStringSimple(usb_dev_handle* handle, int index, char* buffer, size_t length)
{
    std::lock_guard<std::mutex> lock(m_extraLock);
    auto serial = m_openSerials.find(handle);
    if (index == 0 || serial == m_openSerials.end() || serial->second.empty() || length == 0)
        return -EPIPE;
    std::snprintf(buffer, length, "%s", serial->second.c_str());
    m_openSerials.erase(serial);
    return static_cast<int>(std::strlen(buffer));
}

// --- udev

// The events of one monitor: a node queue and a pipe with one byte per waiting event.
struct FakeUdevChannel {
    FakeUdevChannel()
    {
        if (pipe2(pipe, O_CLOEXEC | O_NONBLOCK) != 0)
            pipe[0] = pipe[1] = -1;
    }
    ~FakeUdevChannel()
    {
        close(pipe[0]);
        close(pipe[1]);
    }

    std::mutex lock;
    std::deque<std::string> nodes;  // guarded by lock
    int pipe[2];
    bool open = true;  // guarded by lock; false once the monitor is gone
};

namespace {

class CFakeUdevMonitor : public IUdevMonitor {
public:
    explicit CFakeUdevMonitor(std::shared_ptr<FakeUdevChannel> channel) : m_channel(std::move(channel)) {}
    ~CFakeUdevMonitor() override
    {
        std::lock_guard<std::mutex> lock(m_channel->lock);
        m_channel->open = false;
    }
    int Descriptor() const override { return m_channel->pipe[0]; }
    bool Receive(std::string& node) override
    {
        std::lock_guard<std::mutex> lock(m_channel->lock);
        char byte = 0;
        if (m_channel->nodes.empty() || read(m_channel->pipe[0], &byte, 1) != 1)
            return false;
        node = m_channel->nodes.front();
        m_channel->nodes.pop_front();
        return true;
    }

private:
    std::shared_ptr<FakeUdevChannel> m_channel;
};

}  // namespace

void CFakeUdev::Emit(const std::string& node)
{
    std::lock_guard<std::mutex> lock(m_lock);
    for (auto& channel : m_channels) {
        std::lock_guard<std::mutex> channelLock(channel->lock);
        if (!channel->open)
            continue;
        channel->nodes.push_back(node);
        const char byte = 1;
        if (write(channel->pipe[1], &byte, 1) != 1)
            channel->nodes.pop_back();
    }
}

int CFakeUdev::MonitorsMade()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return static_cast<int>(m_channels.size());
}

std::unique_ptr<IUdevMonitor> CFakeUdev::CreateUsbMonitor()
{
    if (!m_available)
        return nullptr;
    auto channel = std::make_shared<FakeUdevChannel>();
    if (channel->pipe[0] < 0)
        return nullptr;
    std::lock_guard<std::mutex> lock(m_lock);
    m_channels.push_back(channel);
    return std::make_unique<CFakeUdevMonitor>(channel);
}

// --- Bluetooth

void CFakeBluetoothHci::SetSlates(const std::vector<std::string>& addresses)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_present = true;
    m_slates = addresses;
}

void CFakeBluetoothHci::SetConnections(const std::map<int, std::vector<std::string>>& connections)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_connections = connections;
}

int CFakeBluetoothHci::Inquiry(int /*adapter*/, int /*length*/, std::vector<BluetoothInquiryAnswer>& answers)
{
    std::lock_guard<std::mutex> lock(m_lock);
    answers.clear();
    for (const std::string& address : m_slates)
        answers.push_back({address, {0x80, 0x05, 0x00}});
    return static_cast<int>(answers.size());
}

int CFakeBluetoothHci::ConnectionChecks()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_checks;
}

std::vector<int> CFakeBluetoothHci::UpAdapters()
{
    std::lock_guard<std::mutex> lock(m_lock);
    ++m_checks;
    std::vector<int> adapters;
    for (const auto& adapter : m_connections)
        adapters.push_back(adapter.first);
    return adapters;
}

int CFakeBluetoothHci::GetConnections(int adapter, int /*maxCount*/, std::vector<std::string>& addresses)
{
    std::lock_guard<std::mutex> lock(m_lock);
    auto found = m_connections.find(adapter);
    addresses = found == m_connections.end() ? std::vector<std::string>() : found->second;
    return 0;
}

void CFakeNameReader::SetName(const std::string& address, const std::string& name)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_names[address] = name;
}

IBluetoothNameReader::Result CFakeNameReader::ReadRemoteName(const char* address, int /*timeoutMs*/,
                                                             std::string& name)
{
    std::lock_guard<std::mutex> lock(m_lock);
    auto found = m_names.find(address ? address : "");
    if (found == m_names.end())
        return kReadFailed;
    name = found->second;
    return kRead;
}

// --- sysfs

std::string CSysfsBuilder::DevicePath(const std::string& name) const
{
    // "1-1.2" hangs below "1-1", which hangs below the root hub "usb1".
    std::string path = "/sys/devices/pci0000:00/usb" + name.substr(0, name.find('-'));
    for (size_t dot = name.find('.'); ; dot = name.find('.', dot + 1)) {
        path += "/" + name.substr(0, dot);
        if (dot == std::string::npos)
            break;
    }
    return path;
}

std::string CSysfsBuilder::AddUsbDevice(const std::string& name, int busnum, int devnum, const std::string& idVendor,
                                        const std::string& idProduct, const std::string& serial)
{
    const std::string path = DevicePath(name);
    m_tree.AddFile(path + "/busnum", std::to_string(busnum) + "\n");
    m_tree.AddFile(path + "/devnum", std::to_string(devnum) + "\n");
    m_tree.AddFile(path + "/idVendor", idVendor + "\n");
    m_tree.AddFile(path + "/idProduct", idProduct + "\n");
    if (!serial.empty())
        m_tree.AddFile(path + "/serial", serial + "\n");
    return path;
}

void CSysfsBuilder::AddClassDevice(const std::string& name, const std::string& className, const std::string& entry)
{
    const std::string interface = DevicePath(name) + "/" + name + ":1.0";
    const std::string classDevice = interface + "/" + className + "/" + entry;
    m_tree.AddFile(interface + "/bInterfaceNumber", "00\n");
    m_tree.AddFile(classDevice + "/dev", "81:0\n");
    m_tree.AddLink(classDevice + "/device", "../../../" + name + ":1.0");
    m_tree.AddLink("/sys/class/" + className + "/" + entry, m_tree.Root() + classDevice);
}

void CSysfsBuilder::AddCamera(const std::string& name, const std::string& video)
{
    AddClassDevice(name, "video4linux", video);
}

void CSysfsBuilder::AddCameraPair(const std::string& firstSerial)
{
    AddUsbDevice("1-1", 1, 2, "05e3", "0608");
    AddUsbDevice("1-1.1", 1, 6, "0b8c", "b000", firstSerial);
    AddUsbDevice("1-1.2", 1, 5, "0b8c", "b000", "AAA");
    AddCamera("1-1.1", "video0");
    AddCamera("1-1.2", "video2");
}

void CSysfsBuilder::AddUsbClassDevice(const std::string& name, const std::string& entry)
{
    AddClassDevice(name, "usb", entry);
}

CDiscoverySeams::CDiscoverySeams()
{
    std::lock_guard<std::mutex> lock(btDeviceListLock);
    btDeviceList.clear();
}

// --- callbacks

namespace {

struct RecorderState {
    std::mutex lock;
    std::condition_variable changed;
    bool active = false;
    std::vector<ReportedConnection> arrivals;
    std::vector<ReportedConnection> removals;
};

RecorderState& State()
{
    static RecorderState* state = new RecorderState;  // callbacks may come after a test ended
    return *state;
}

std::string Narrow(const CAtlString& text)
{
    return CAtlStringA(text).GetString();
}

}  // namespace

CConnectionRecorder::CConnectionRecorder()
{
    std::lock_guard<std::mutex> lock(State().lock);
    State().active = true;
    State().arrivals.clear();
    State().removals.clear();
}

CConnectionRecorder::~CConnectionRecorder()
{
    std::lock_guard<std::mutex> lock(State().lock);
    State().active = false;
}

bool CConnectionRecorder::Note(IZBConnection* connection, bool arrival)
{
    ReportedConnection reported{connection->GetProductFamily(),
                                connection->GetPortType(),
                                Narrow(connection->GetDevicePath()),
                                Narrow(connection->GetFriendlyPortName()),
                                Narrow(connection->GetUSBSerialNumber()),
                                Narrow(connection->GetAssociatedDevicePath()),
                                connection->GetIsAutoDetected(),
                                connection->GetIsHID(),
                                connection->GetIsUSB(),
                                connection->GetUSBVersion(),
                                connection->GetUSBProductID()};
    delete connection;
    RecorderState& state = State();
    std::lock_guard<std::mutex> lock(state.lock);
    if (state.active)
        (arrival ? state.arrivals : state.removals).push_back(reported);
    state.changed.notify_all();
    return true;
}

bool CConnectionRecorder::Arrival(IZBConnection* connection)
{
    return Note(connection, true);
}

bool CConnectionRecorder::Removal(IZBConnection* connection)
{
    return Note(connection, false);
}

bool CConnectionRecorder::RefusingArrival(IZBConnection* connection)
{
    Note(connection, true);
    return false;
}

std::vector<ReportedConnection> CConnectionRecorder::Arrivals()
{
    std::lock_guard<std::mutex> lock(State().lock);
    return State().arrivals;
}

std::vector<ReportedConnection> CConnectionRecorder::Removals()
{
    std::lock_guard<std::mutex> lock(State().lock);
    return State().removals;
}

bool CConnectionRecorder::WaitFor(size_t arrivals, size_t removals, int timeoutMs)
{
    RecorderState& state = State();
    std::unique_lock<std::mutex> lock(state.lock);
    return state.changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        return state.arrivals.size() >= arrivals && state.removals.size() >= removals;
    });
}

std::vector<std::string> Paths(const std::vector<ReportedConnection>& connections)
{
    std::vector<std::string> paths;
    for (const ReportedConnection& connection : connections)
        paths.push_back(connection.path);
    return paths;
}

double ProcessCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

}  // namespace devtest
