#pragma once
// Criteria of a search through the device model table, and the position where it goes on.

#include <cstdint>

#include "IZBConnection.h"

class CDeviceSearch {
public:
    // No criterion set, position 0.
    CDeviceSearch() = default;
    virtual ~CDeviceSearch() = default;

    void SetVID(uint16_t vid) { m_bHasVID = true; m_nVID = vid; }
    void SetPID(uint16_t pid) { m_bHasPID = true; m_nPID = pid; }
    void SetProductFamily(ZB_PRODUCT_FAMILY family) { m_bHasProductFamily = true; m_eProductFamily = family; }
    void SetModelTypeID(uint16_t id) { m_bHasModelTypeID = true; m_nModelTypeID = id; }
    void SetDeviceTypeID(uint16_t id) { m_bHasDeviceTypeID = true; m_nDeviceTypeID = id; }

    // Each writes the value and returns whether the criterion is set.
    bool GetVID(uint16_t& vid) const { vid = m_nVID; return m_bHasVID; }
    bool GetPID(uint16_t& pid) const { pid = m_nPID; return m_bHasPID; }
    bool GetProductFamily(ZB_PRODUCT_FAMILY& family) const { family = m_eProductFamily; return m_bHasProductFamily; }
    bool GetModelTypeID(uint16_t& id) const { id = m_nModelTypeID; return m_bHasModelTypeID; }
    bool GetDeviceTypeID(uint16_t& id) const { id = m_nDeviceTypeID; return m_bHasDeviceTypeID; }

    // The row index the next Find starts at; -1 once the search has passed the end.
    void SetSearchIndex(int index) { m_nSearchIndex = index; }
    int GetSearchIndex() const { return m_nSearchIndex; }

private:
    bool m_bHasVID = false;
    uint16_t m_nVID = 0;
    bool m_bHasPID = false;
    uint16_t m_nPID = 0;
    bool m_bHasProductFamily = false;
    ZB_PRODUCT_FAMILY m_eProductFamily = ZB_FAMILY_LEGACY;
    bool m_bHasModelTypeID = false;
    uint16_t m_nModelTypeID = 0;
    bool m_bHasDeviceTypeID = false;
    uint16_t m_nDeviceTypeID = 0;
    int m_nSearchIndex = 0;
};
