#include "FakeUsbBackend.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace devtest {

struct CFakeUsbBackend::Device {
    DeviceSpec spec;
    struct usb_device record {};
    usb_config_descriptor config{};
    usb_interface interface{};
    usb_interface_descriptor setting{};
    std::vector<usb_endpoint_descriptor> endpoints;
    bool removed = false;
};

CFakeUsbBackend::CFakeUsbBackend(IDeviceClock& clock) : m_clock(clock) {}

CFakeUsbBackend::~CFakeUsbBackend() = default;

void CFakeUsbBackend::AddDevice(const DeviceSpec& spec)
{
    auto device = std::make_unique<Device>();
    device->spec = spec;
    std::snprintf(device->record.filename, sizeof(device->record.filename), "%s", spec.file.c_str());
    device->record.descriptor.idVendor = spec.vendorId;
    device->record.descriptor.idProduct = spec.productId;
    device->record.descriptor.bNumConfigurations = 1;
    for (const Endpoint& endpoint : spec.endpoints) {
        usb_endpoint_descriptor descriptor{};
        descriptor.bEndpointAddress = endpoint.address;
        descriptor.bmAttributes = endpoint.attributes;
        descriptor.wMaxPacketSize = endpoint.maxPacketSize;
        device->endpoints.push_back(descriptor);
    }
    device->setting.bInterfaceNumber = static_cast<uint8_t>(spec.interfaceNumber);
    device->setting.bNumEndpoints = static_cast<uint8_t>(device->endpoints.size());
    device->setting.endpoint = device->endpoints.empty() ? nullptr : device->endpoints.data();
    device->interface.altsetting = &device->setting;
    device->interface.num_altsetting = 1;
    device->config.bNumInterfaces = 1;
    device->config.interface = &device->interface;
    device->record.config = &device->config;

    std::lock_guard<std::mutex> lock(m_lock);
    m_devices.push_back(std::move(device));
    ++m_pendingChanges;
}

void CFakeUsbBackend::RemoveDevice(const std::string& bus, const std::string& file)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (Device* device = Find(bus, file)) {
        device->removed = true;
        ++m_pendingChanges;
    }
}

void CFakeUsbBackend::QueueInput(const std::vector<unsigned char>& bytes)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_input.push_back(bytes);
    m_changed.notify_all();
}

void CFakeUsbBackend::Unplug()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_unplugged = true;
}

void CFakeUsbBackend::SetWriteResponder(WriteResponder responder)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_responder = std::move(responder);
}

std::vector<unsigned char> CFakeUsbBackend::LineCoding()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_lineCoding;
}

void CFakeUsbBackend::SetReadsBackNoParity(bool noParity)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_readsBackNoParity = noParity;
}

void CFakeUsbBackend::SetLineCoding(const std::vector<unsigned char>& coding)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_lineCoding = coding;
}

std::vector<CFakeUsbBackend::Call> CFakeUsbBackend::Calls()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_calls;
}

std::vector<CFakeUsbBackend::Call> CFakeUsbBackend::Calls(const std::string& name)
{
    std::lock_guard<std::mutex> lock(m_lock);
    std::vector<Call> named;
    std::copy_if(m_calls.begin(), m_calls.end(), std::back_inserter(named),
                 [&](const Call& call) { return call.name == name; });
    return named;
}

bool CFakeUsbBackend::WaitForCalls(const std::string& name, size_t count, int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_lock);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        return static_cast<size_t>(std::count_if(m_calls.begin(), m_calls.end(),
                                                 [&](const Call& call) { return call.name == name; })) >= count;
    });
}

int CFakeUsbBackend::OpenHandles()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_openHandles;
}

int CFakeUsbBackend::FindBusses()
{
    return 0;
}

int CFakeUsbBackend::FindDevices()
{
    std::lock_guard<std::mutex> lock(m_lock);
    Relink();
    const int changes = m_pendingChanges;
    m_pendingChanges = 0;
    return changes;
}

usb_bus* CFakeUsbBackend::GetBusses()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_firstBus;
}

void CFakeUsbBackend::Relink()
{
    for (usb_bus& bus : m_busses)
        bus.devices = nullptr;
    m_firstBus = nullptr;
    usb_bus* lastBus = nullptr;
    for (auto& device : m_devices) {
        if (device->removed)
            continue;
        auto bus = std::find_if(m_busses.begin(), m_busses.end(),
                                [&](const usb_bus& candidate) { return device->spec.bus == candidate.dirname; });
        if (bus == m_busses.end()) {
            m_busses.emplace_back();
            bus = std::prev(m_busses.end());
            *bus = usb_bus{};
            std::snprintf(bus->dirname, sizeof(bus->dirname), "%s", device->spec.bus.c_str());
        }
        if (!bus->devices) {
            bus->next = nullptr;
            bus->prev = lastBus;
            if (lastBus)
                lastBus->next = &*bus;
            else
                m_firstBus = &*bus;
            lastBus = &*bus;
        }
        struct usb_device* record = &device->record;
        record->bus = &*bus;
        record->next = nullptr;
        record->prev = nullptr;
        struct usb_device* tail = bus->devices;
        while (tail && tail->next)
            tail = tail->next;
        if (tail) {
            tail->next = record;
            record->prev = tail;
        } else {
            bus->devices = record;
        }
    }
}

CFakeUsbBackend::Device* CFakeUsbBackend::Find(const std::string& bus, const std::string& file)
{
    for (auto& device : m_devices) {
        if (!device->removed && device->spec.bus == bus && device->spec.file == file)
            return device.get();
    }
    return nullptr;
}

void CFakeUsbBackend::Record(Call call)
{
    m_calls.push_back(std::move(call));
    m_changed.notify_all();
}

usb_dev_handle* CFakeUsbBackend::Open(struct usb_device* record)
{
    std::lock_guard<std::mutex> lock(m_lock);
    Device* device = record && record->bus ? Find(record->bus->dirname, record->filename) : nullptr;
    Record({"Open", 0, 0, 0, 0, {}, 0, 0});
    if (!device) {
        errno = ENODEV;
        return nullptr;
    }
    if (device->spec.openErrno) {
        errno = device->spec.openErrno;
        return nullptr;
    }
    ++m_openHandles;
    return reinterpret_cast<usb_dev_handle*>(new Handle{device});
}

int CFakeUsbBackend::Close(usb_dev_handle* handle)
{
    std::lock_guard<std::mutex> lock(m_lock);
    Record({"Close", 0, 0, 0, 0, {}, 0, 0});
    delete reinterpret_cast<Handle*>(handle);
    --m_openHandles;
    return 0;
}

int CFakeUsbBackend::ClaimInterface(usb_dev_handle* handle, int interface)
{
    std::lock_guard<std::mutex> lock(m_lock);
    Record({"Claim", interface, 0, 0, 0, {}, 0, 0});
    Device* device = reinterpret_cast<Handle*>(handle)->device;
    return device->spec.kernelDriverBound ? -EBUSY : device->spec.claimResult;
}

int CFakeUsbBackend::ReleaseInterface(usb_dev_handle* /*handle*/, int interface)
{
    std::lock_guard<std::mutex> lock(m_lock);
    Record({"Release", interface, 0, 0, 0, {}, 0, 0});
    return 0;
}

int CFakeUsbBackend::DetachKernelDriver(usb_dev_handle* handle, int interface)
{
    std::lock_guard<std::mutex> lock(m_lock);
    Record({"Detach", interface, 0, 0, 0, {}, 0, 0});
    reinterpret_cast<Handle*>(handle)->device->spec.kernelDriverBound = false;
    return 0;
}

int CFakeUsbBackend::GetStringSimple(usb_dev_handle* /*handle*/, int /*index*/, char* buffer, size_t length)
{
    if (length > 0)
        buffer[0] = '\0';
    return -EPIPE;
}

int CFakeUsbBackend::ControlMsg(usb_dev_handle* handle, int requestType, int request, int value, int index,
                                char* bytes, int size, int timeoutMs)
{
    const bool toHost = requestType & 0x80;
    if (requestType == 0xA1 && request == 1)  // HID GET_REPORT
        return ReadInput("Control", requestType, bytes, size, timeoutMs);
    if (!toHost && request == 9)  // HID SET_REPORT
        return WriteOutput("Control", requestType, request, value, index, bytes, size, timeoutMs);

    std::lock_guard<std::mutex> lock(m_lock);
    Record({"Control", requestType, request, value, index,
            toHost || !bytes ? std::vector<unsigned char>() : std::vector<unsigned char>(bytes, bytes + size), size,
            timeoutMs});
    if (m_unplugged)
        return -ENODEV;
    Device* device = reinterpret_cast<Handle*>(handle)->device;
    if (requestType == 0x81 && request == 6 && value == 0x2200) {
        const std::vector<unsigned char>& descriptor = device->spec.reportDescriptor;
        if (descriptor.empty())
            return -EPIPE;
        const int count = std::min(size, static_cast<int>(descriptor.size()));
        std::memcpy(bytes, descriptor.data(), static_cast<size_t>(count));
        return count;
    }
    if (requestType == 0xA1 && request == 0x21) {  // GET_LINE_CODING
        std::vector<unsigned char> coding = m_lineCoding;
        if (m_readsBackNoParity && coding.size() >= 6)
            coding[4] = coding[5] = 0;
        const int count = std::min(size, static_cast<int>(coding.size()));
        std::memcpy(bytes, coding.data(), static_cast<size_t>(count));
        return count;
    }
    if (requestType == 0x21 && request == 0x20) {  // SET_LINE_CODING
        m_lineCoding.assign(bytes, bytes + size);
        return size;
    }
    return requestType == 0x21 && request == 0x22 ? 0 : size;
}

int CFakeUsbBackend::BulkRead(usb_dev_handle* /*handle*/, int endpoint, char* bytes, int size, int timeoutMs)
{
    return ReadInput("BulkRead", endpoint, bytes, size, timeoutMs);
}

int CFakeUsbBackend::InterruptRead(usb_dev_handle* /*handle*/, int endpoint, char* bytes, int size, int timeoutMs)
{
    return ReadInput("InterruptRead", endpoint, bytes, size, timeoutMs);
}

int CFakeUsbBackend::BulkWrite(usb_dev_handle* /*handle*/, int endpoint, const char* bytes, int size, int timeoutMs)
{
    return WriteOutput("BulkWrite", endpoint, 0, 0, 0, bytes, size, timeoutMs);
}

int CFakeUsbBackend::InterruptWrite(usb_dev_handle* /*handle*/, int endpoint, const char* bytes, int size,
                                    int timeoutMs)
{
    return WriteOutput("InterruptWrite", endpoint, 0, 0, 0, bytes, size, timeoutMs);
}

int CFakeUsbBackend::ReadInput(const std::string& name, int target, char* bytes, int size, int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_lock);
    Record({name, target, 0, 0, 0, {}, size, timeoutMs});
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (m_unplugged)
            return -ENODEV;
        if (!m_input.empty()) {
            // A read smaller than the input leaves the rest for the next one.
            std::vector<unsigned char>& input = m_input.front();
            const int count = std::min(size, static_cast<int>(input.size()));
            std::memcpy(bytes, input.data(), static_cast<size_t>(count));
            input.erase(input.begin(), input.begin() + count);
            if (input.empty())
                m_input.pop_front();
            return count;
        }
        if (attempt == 0) {
            // Nothing waits: the transfer takes its time-out.
            lock.unlock();
            m_clock.SleepMs(static_cast<uint64_t>(timeoutMs));
            lock.lock();
        }
    }
    return -ETIMEDOUT;
}

int CFakeUsbBackend::WriteOutput(const std::string& name, int target, int request, int value, int index,
                                 const char* bytes, int size, int timeoutMs)
{
    WriteResponder responder;
    std::vector<unsigned char> data(bytes, bytes + std::max(size, 0));
    {
        std::lock_guard<std::mutex> lock(m_lock);
        Record({name, target, request, value, index, data, size, timeoutMs});
        if (m_unplugged)
            return -ENODEV;
        responder = m_responder;
    }
    if (responder)
        responder(data);
    return size;
}

}  // namespace devtest
