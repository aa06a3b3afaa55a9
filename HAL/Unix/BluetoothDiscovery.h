#pragma once
// The Bluetooth slate search and the check that the slates found are still connected.

#include <mutex>
#include <vector>

#include "CWaitEvent.h"
#include "DeviceFileDiscovery.h"

// One slate found by an inquiry.
struct bluetooth_device_info {
    char address[18];  // "XX:XX:XX:XX:XX:XX"
    bool missing;      // set while a connection check has not found the slate connected
};

// The slates found, in the order found, each address once. Guarded by btDeviceListLock.
extern std::vector<bluetooth_device_info> btDeviceList;
extern std::mutex btDeviceListLock;
// Set whenever a slate is listed; the removal thread waits on it while no slate is listed.
CWaitEvent& BluetoothSlateListedEvent();
bool AnyBluetoothSlateListed();

// Runs an inquiry on the first adapter (up to 11 attempts) and hands every slate that answers
// (class of device 0x000580 or 0x002580) to `procedure` with `callback` and no table. A slate
// already listed is handed over again but not listed twice. Takes about 10 s.
void EnumerateBluetoothDevices(ConnectionCallback callback, DeviceTextProc procedure);

// Reads the open connections of every adapter that is up; a listed slate connected through none
// of them is handed to `procedure` and dropped from the list (at most one per check). When no
// adapter's list can be read, nothing is decided. With no slate listed nothing is asked of the
// adapters. Whether the check could decide (no slate listed, or some adapter's list was read).
bool CheckBluetoothDevicesRemoved(ConnectionCallback callback, DeviceTextProc procedure);
