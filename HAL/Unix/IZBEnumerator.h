#pragma once
// The device enumerator: finds the devices attached to the machine and hands each one, as a new
// connection, to a callback of its user. The callbacks run on the caller's thread and on the
// notifier and Bluetooth threads, so they must be safe on any thread.

#include "CAtlString.h"
#include "CDeviceList.h"
#include "DeviceFileDiscovery.h"

class IZBEnumerator {
public:
    virtual ~IZBEnumerator() = default;

    // Reports every USB device of a known family, then starts the Bluetooth slate search, whose
    // slates come later. Always true.
    virtual bool EnumerateZBConnections(ConnectionCallback callback) = 0;
    // Reports the device the path names, if present, and starts a Bluetooth slate search.
    virtual void FindZBConnection(ConnectionCallback callback, CAtlString path) = 0;
    // Reports every /dev/ttyS<n> as a serial connection; stops when the callback answers false.
    virtual void FindAllSerialPorts(ConnectionCallback callback) = 0;
    // Whether the path was recorded below a virtual-sleep hub (the ids are not compared).
    virtual bool DoZBConnectionHaveParentsWithThisVIDPID(CAtlString path, unsigned int vendorId,
                                                         unsigned int productId) = 0;
    // Reports nothing.
    virtual void FindZBConnection(ConnectionCallback callback, unsigned int number) = 0;
    // Reports every present device to `arrival`, then watches for arrivals and removals until
    // UnRegisterDeviceNotification; a second call replaces the callbacks.
    virtual void RegisterDeviceNotification(ConnectionCallback arrival, ConnectionCallback removal) = 0;
    // Stops the watching threads and waits for them.
    virtual void UnRegisterDeviceNotification() = 0;
    // Copies the model table into `table`.
    virtual void GetDeviceList(CDeviceList& table) = 0;
    // Copies the table's first row that meets every criterion of `search` into `found`; false
    // when none. Any thread, the boards' data threads too: an implementation that looks in its
    // table in place sets the table only before any board is online. This one looks in a copy of
    // GetDeviceList's table.
    virtual bool FindDevice(const CDeviceSearch& search, CDevice& found)
    {
        CDeviceList table;
        GetDeviceList(table);
        return table.FindFirst(search, found);
    }
    // Replaces the model table; only before RegisterDeviceNotification.
    virtual void SetDeviceList(const CDeviceList& table) = 0;
    // Always false; `out` is left as it is.
    virtual bool GetTranslateDevicePath(const wchar_t* path, CAtlString& out) = 0;
};

// A new enumerator with every built-in model, owned by the caller.
IZBEnumerator* CreateIZBEnumerator();
