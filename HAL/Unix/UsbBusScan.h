#pragma once
// One rescan and walk of the USB library's bus list under mUsbMutex, giving the records of the
// full scan and the maker-device entries of hot-plug from the same walk.

#include <vector>

#include "CDeviceNotifier.h"
#include "UsbDiscovery.h"

// Rescans the buses and walks every device in the library's order. With `records`, appends each
// device's record, its serial-number text read from the device (empty when it cannot be
// opened). With `entries`, appends the entry of each maker device (onZENTADevFound) and traces
// the walk on the standard error. No family procedure runs while the lock is held.
void ScanUsbBuses(std::vector<USB_DEVICE_INFO>* records, DeviceEntryList* entries);
