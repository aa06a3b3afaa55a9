#pragma once
// One row of the device model table: a USB model with its family, names and type ids.

#include <cstdint>

#include "CAtlString.h"
#include "IZBConnection.h"

class CDevice {
public:
    // An empty row (all numbers 0, names empty), to be filled by CDeviceList::GetAt or Find.
    CDevice();
    // The friendly name is `nameFormat` formatted with the product id as its one argument.
    CDevice(uint16_t vid, uint16_t pid, ZB_PRODUCT_FAMILY family, const CAtlString& nameFormat,
            const CAtlString& modelName, uint16_t modelTypeId, uint16_t deviceTypeId, bool modelFlag);
    virtual ~CDevice() = default;
    CDevice(const CDevice&) = default;
    CDevice& operator=(const CDevice&) = default;

    // Same vendor id, product id and family.
    bool operator==(const CDevice& other) const;

    CAtlString GetModelName() const { return m_strModelName; }
    uint16_t GetModelTypeID() const { return m_nModelTypeID; }
    uint16_t GetDeviceTypeID() const { return m_nDeviceTypeID; }

    uint16_t m_nVID;
    uint16_t m_nPID;
    ZB_PRODUCT_FAMILY m_eProductFamily;
    CAtlString m_strFriendlyName;
    CAtlString m_strModelName;
    uint16_t m_nModelTypeID;   // board model the protocol-2 analyser adopts (0: no board)
    uint16_t m_nDeviceTypeID;  // model number a protocol-2 controller reports about itself
    bool m_bModelFlag;         // copied with the row, read by nothing here
};
