#pragma once
// The USB hot-plug thread. It listens to udev's "usb" events from Listen() on; after every
// event (one rescan for all events that came meanwhile, also during a rescan) it rescans the
// USB buses, lists the maker's devices (vendor 0x0B8C), compares the list with the one before
// and reports each device gone to the removal callback and each new one to the arrival
// callback, through the enumerator. A udev monitor thread of its own hears the events and wakes
// it; stopping ends both without waiting for an event.

#include <cstdint>
#include <memory>
#include <vector>

#include "CAtlStringA.h"
#include "CThreadBase.h"
#include "CWaitEvent.h"
#include "DeviceFileDiscovery.h"

class CZBEnumerator;
class IUdevMonitor;
struct usb_bus;
struct usb_device;

// One maker device (or one pair of cameras) between two passes.
struct USB_DEVICE_PLUS_DEV_PATH {
    uint32_t productId;      // idProduct
    CAtlStringA devicePath;  // identifies the device between passes; arrivals are looked up by it
    CAtlStringA cameraPath;  // a camera board's camera path, reported at removal; else empty
};
typedef std::vector<USB_DEVICE_PLUS_DEV_PATH> DeviceEntryList;

class CDeviceNotifier : public CThreadBase {
public:
    // The thread is not started; the enumerator is not owned.
    CDeviceNotifier(CZBEnumerator* enumerator, ConnectionCallback arrival, ConnectionCallback removal);
    // Stops and joins the thread (and its monitor thread).
    ~CDeviceNotifier() override;

    // Opens the udev monitor now: events from here on wake the thread once it runs. Run opens
    // it when this was not called.
    void Listen();
    // The maker devices the registration's scan saw, in place of a first pass that only records:
    // the thread then reports every change since that scan.
    void SetBaseline(DeviceEntryList entries);

    int Run() override;

    // Reports the entries of `currentList` missing from `newList` as removed (by camera path
    // for a camera, else by device path), then those of `newList` missing from `currentList`
    // as arrived. Entries match by their device paths.
    void ProcessDevLists(const DeviceEntryList& newList, const DeviceEntryList& currentList);

protected:
    CZBEnumerator* m_pEnumerator;
    ConnectionCallback m_pfnArrival;
    ConnectionCallback m_pfnRemoval;

private:
    class CMonitorThread;

    // The monitor thread's body: takes every udev event as it comes and sets the wake event,
    // until `stopEvent` is set or the monitor fails.
    void udevMonThread(tagLINUX_EVENT_HANDLE* stopEvent);
    // One rescan: the maker devices present now.
    DeviceEntryList Rescan();

    CWaitEvent m_wakeEvent{false};  // set by the monitor thread, reset before each rescan
    std::unique_ptr<IUdevMonitor> m_monitor;          // null until Listen, or when udev is out of reach
    std::unique_ptr<CMonitorThread> m_monitorThread;  // runs while Run waits and rescans
    DeviceEntryList m_baseline;                       // handed to Run
    bool m_bHasBaseline = false;
};

// Builds the entry of one maker device and appends it to the list; no entry for a device whose
// device file or camera pair cannot be found.
void onZENTADevFound(usb_bus& bus, struct usb_device& device, DeviceEntryList& newList);

// Whether a name in /usr/sbin contains "vmware".
bool IsOnVMWare();
// IsOnVMWare(), taken at the first call and kept (or as last set). On a VMware guest the raw USB
// ports stop polling at each udev event and resume after the rescan (when there are two or more
// ports). Any thread.
bool OnVMWare();
void SetOnVMWare(bool onVMWare);
