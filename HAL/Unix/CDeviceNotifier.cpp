#include "CDeviceNotifier.h"

#include <dirent.h>
#include <poll.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "CDeviceRoots.h"
#include "CExceptionBase.h"
#include "CThreadedUSBPort.h"
#include "CZBEnumerator.h"
#include "FPDaemonSupervision.h"
#include "FamilyProcedures.h"
#include "FarpaneProductIds.h"
#include "HalLogProducer.h"
#include "IUdev.h"
#include "ProductIds.h"
#include "SysfsDiscovery.h"
#include "UsbBusScan.h"

namespace {

// -1 until the first OnVMWare() or SetOnVMWare().
std::atomic<int> g_onVMWare{-1};

const wchar_t kNotifierLog[] = L"HAL/Unix/CDeviceNotifier";
constexpr unsigned long kEmptyWakePauseMs = 100;

// Asks every raw USB port to stop, or to resume, polling; nothing with fewer than two ports.
void SignalUsbPorts(bool stop)
{
    if (!OnVMWare())
        return;
    std::lock_guard<std::mutex> lock(g_usbPortsLock);
    if (g_vUsbPorts.size() < 2)
        return;
    for (CThreadedUSBPort* port : g_vUsbPorts) {
        if (stop)
            port->RequestPollStop();
        else
            port->RequestPollStart();
    }
}

bool ContainsPath(const DeviceEntryList& list, const CAtlStringA& path)
{
    return std::any_of(list.begin(), list.end(),
                       [&](const USB_DEVICE_PLUS_DEV_PATH& entry) { return entry.devicePath == path; });
}

CAtlStringA UsbEntryPath(const usb_bus& bus, const struct usb_device& device, int interface)
{
    CAtlStringA path;
    path.Format("%s:%s:%d", bus.dirname, device.filename, interface);
    return path;
}

bool IsUsbInterfaceZeroPID(uint16_t pid)
{
    return IsProlificPID(pid) || IsDraviumPID(pid) || IsProtocol2PID(pid) || IsUSBDonglePID(pid) ||
           IsProjectorPID(pid);
}

// The camera path of a camera that sorts before its sibling's; false otherwise.
bool FirstCameraPath(const usb_bus& bus, const struct usb_device& device, CAtlStringA& cameraPath)
{
    CAtlString own, sibling;
    if (!FindCorvexDevicePathFromBusAndDevNumber_sysfs(bus.dirname, device.filename, own) ||
        !FindCorvexSiblingDevicePathFromBusAndDevNumber_sysfs(bus.dirname, device.filename, sibling)) {
        std::printf("Failed in Corvex Device Change\n");
        std::fflush(stdout);
        return false;
    }
    if (own.CompareNoCase(sibling) >= 0)
        return false;
    cameraPath = CAtlStringA(own);
    return true;
}

}  // namespace

bool IsOnVMWare()
{
    DIR* directory = opendir(DeviceRootsSeam::Current().Resolve("/usr/sbin").c_str());
    if (!directory)
        return false;
    bool found = false;
    while (const dirent* entry = readdir(directory)) {
        if (std::strstr(entry->d_name, "vmware")) {
            found = true;
            break;
        }
    }
    closedir(directory);
    return found;
}

bool OnVMWare()
{
    int known = g_onVMWare.load();
    if (known < 0) {
        int unknown = -1;
        g_onVMWare.compare_exchange_strong(unknown, IsOnVMWare() ? 1 : 0);
        known = g_onVMWare.load();
    }
    return known == 1;
}

void SetOnVMWare(bool onVMWare)
{
    g_onVMWare = onVMWare ? 1 : 0;
}

void onZENTADevFound(usb_bus& bus, struct usb_device& device, DeviceEntryList& newList)
{
    USB_DEVICE_PLUS_DEV_PATH entry;
    entry.productId = device.descriptor.idProduct;
    const uint16_t pid = device.descriptor.idProduct;
    if (IsFarpaneDriverlessPID(pid)) {
        entry.devicePath = UsbEntryPath(bus, device, 1);
    } else if (IsUsbInterfaceZeroPID(pid)) {
        entry.devicePath = UsbEntryPath(bus, device, 0);
    } else if (IsCorvexPID(pid)) {
        if (!FirstCameraPath(bus, device, entry.cameraPath))
            return;
        entry.devicePath = UsbEntryPath(bus, device, 0);
    } else if (IsFarpanePID(pid)) {
        entry.devicePath = GetFPDevicePipeNames();
    } else {
        CAtlString file;
        if (!FindDevMappingFromBusAndDevNumber(bus.dirname, device.filename, file))
            return;
        entry.devicePath = CAtlStringA(file);
        std::fprintf(stderr, "Device matches to %s\n", entry.devicePath.GetString());
    }
    newList.push_back(entry);
}

// The udev monitor thread of a notifier.
class CDeviceNotifier::CMonitorThread : public CThreadBase {
public:
    explicit CMonitorThread(CDeviceNotifier& owner) : m_owner(owner) { SetThreadName("udev-monitor"); }
    ~CMonitorThread() override
    {
        Stop();
        Join();
    }
    int Run() override
    {
        m_owner.udevMonThread(GetStopEvent().GetNativeEvent());
        return 0;
    }

private:
    CDeviceNotifier& m_owner;
};

CDeviceNotifier::CDeviceNotifier(CZBEnumerator* enumerator, ConnectionCallback arrival, ConnectionCallback removal)
    : m_pEnumerator(enumerator), m_pfnArrival(arrival), m_pfnRemoval(removal)
{
    SetThreadName("usb-hotplug");
}

CDeviceNotifier::~CDeviceNotifier()
{
    Stop();
    Join();
}

void CDeviceNotifier::Listen()
{
    if (!m_monitor)
        m_monitor = UdevSeam::Current().CreateUsbMonitor();
}

void CDeviceNotifier::SetBaseline(DeviceEntryList entries)
{
    m_baseline = std::move(entries);
    m_bHasBaseline = true;
}

void CDeviceNotifier::udevMonThread(tagLINUX_EVENT_HANDLE* stopEvent)
{
    tagLINUX_EVENT_HANDLE udevHandle;
    udevHandle.descriptor = m_monitor->Descriptor();
    udevHandle.eventMask = POLLIN;
    tagLINUX_EVENT_HANDLE* handles[] = {stopEvent, &udevHandle};
    for (;;) {
        if (WaitForEvents(handles, 2, WAIT_INFINITE) != 1)
            return;
        if (udevHandle.reportedEvents & (POLLERR | POLLHUP | POLLNVAL)) {
            halLogProducer_G.SendLog(kNotifierLog, __LINE__, 1, L"udev monitor failed; hot-plug stops");
            return;
        }
        bool received = false;
        std::string node;
        while (m_monitor->Receive(node)) {
            received = true;
            std::fprintf(stderr, "\n udev received ---------------++++++++++++++++\n");
            halLogProducer_G.SendLog(kNotifierLog, __LINE__, kHalTraceLevel, L"--udev received ================================");
            std::fprintf(stderr, "   Node: %s\n", node.c_str());
            SignalUsbPorts(true);
            m_wakeEvent.Set();
        }
        // A wake without an event (a message udev dropped) is followed by a short pause, so
        // that a descriptor that stays readable cannot make the thread spin.
        if (!received && WaitForEvents(&stopEvent, 1, kEmptyWakePauseMs) == 0)
            return;
    }
}

DeviceEntryList CDeviceNotifier::Rescan()
{
    halLogProducer_G.SendLog(kNotifierLog, __LINE__, kHalTraceLevel, L"--usb enum start=");
    DeviceEntryList entries;
    ScanUsbBuses(nullptr, &entries);
    halLogProducer_G.SendLog(kNotifierLog, __LINE__, kHalTraceLevel, L"--usb enum done=");
    return entries;
}

int CDeviceNotifier::Run()
{
    if (!m_monitor)
        Listen();
    if (m_monitor) {
        m_monitorThread = std::make_unique<CMonitorThread>(*this);
        try {
            m_monitorThread->Start();
        } catch (const CExceptionBase& error) {
            halLogProducer_G.SendLog(kNotifierLog, __LINE__, 1, L"udev monitor thread could not be started (%d)",
                                     error.GetErrorCode());
            m_monitorThread.reset();
        }
    }

    DeviceEntryList currentList = std::move(m_baseline);
    bool firstPass = !m_bHasBaseline;
    bool rescan = firstPass;
    tagLINUX_EVENT_HANDLE* handles[] = {GetStopEvent().GetNativeEvent(), m_wakeEvent.GetNativeEvent()};
    for (;;) {
        if (rescan) {
            // Events that come during the rescan set the wake event again: nothing is lost.
            m_wakeEvent.Reset();
            DeviceEntryList newList = Rescan();
            SignalUsbPorts(false);
            std::fprintf(stderr, "currLList size=%i, newDevList size=%i\n", static_cast<int>(currentList.size()),
                         static_cast<int>(newList.size()));
            if (!firstPass)
                ProcessDevLists(newList, currentList);
            currentList.swap(newList);
            firstPass = false;
        }
        std::fprintf(stderr, "USBEnumerator    WAIT for udev              \n");
        // Ends at the stop event and on a failed wait; a wake starts the next pass.
        rescan = WaitForEvents(handles, 2, WAIT_INFINITE) == 1;
        if (!rescan)
            break;
    }
    m_monitorThread.reset();
    return 0;
}

void CDeviceNotifier::ProcessDevLists(const DeviceEntryList& newList, const DeviceEntryList& currentList)
{
    for (const USB_DEVICE_PLUS_DEV_PATH& entry : currentList) {
        if (ContainsPath(newList, entry.devicePath))
            continue;
        std::fprintf(stderr, "device removed file %s)\n", entry.devicePath.GetString());
        const CAtlStringA& path = IsCorvexPID(static_cast<uint16_t>(entry.productId)) ? entry.cameraPath
                                                                                       : entry.devicePath;
        m_pEnumerator->RemoveZBConnection(m_pfnRemoval, CAtlString(path));
    }
    for (const USB_DEVICE_PLUS_DEV_PATH& entry : newList) {
        if (ContainsPath(currentList, entry.devicePath))
            continue;
        std::fprintf(stderr, "device arrived ( file %s)\n", entry.devicePath.GetString());
        m_pEnumerator->FindZBConnection(m_pfnArrival, CAtlString(entry.devicePath));
    }
}
