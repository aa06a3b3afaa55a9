#pragma once
// The table of known protocol-2 USB models, in insertion order, and its search. No lock: filled
// before the device threads start, only read afterwards.

#include <vector>

#include "CDevice.h"
#include "CDeviceSearch.h"

class CDeviceList {
public:
    typedef std::vector<CDevice>::iterator iterator;

    CDeviceList() = default;
    virtual ~CDeviceList() = default;
    CDeviceList(const CDeviceList&) = default;
    CDeviceList& operator=(const CDeviceList&) = default;

    void Clear() { m_devices.clear(); }
    int Count() const { return static_cast<int>(m_devices.size()); }

    // Appends a copy; false (nothing added) when a row with the same vendor id, product id and
    // family exists.
    bool Add(const CDevice& device);
    // Removes the first row with this vendor and product id, whatever its family.
    bool Remove(uint16_t vid, uint16_t pid);
    // Copies row `index`; false outside 0 .. Count() - 1.
    bool GetAt(int index, CDevice& device) const;

    // The next row at or after the search's position that meets every criterion set: copies it,
    // moves the position past it (-1 past the end) and returns its index. -1 when none is left
    // (position set to -1) or the position is negative (nothing changed).
    int Find(CDeviceSearch& search, CDevice& device);
    // The same, also giving the row's position in the table.
    int Find(CDeviceSearch& search, CDevice& device, iterator& position);
    // Copies the first row that meets every criterion set, whatever the search's position;
    // false (`device` untouched) when none.
    bool FindFirst(const CDeviceSearch& search, CDevice& device) const;

    // Clear, then the built-in table.
    void InitWithAllDevices();
    // Adds the rows of the built-in table, in its order.
    void AddSSP2Devices();

private:
    std::vector<CDevice> m_devices;
};
