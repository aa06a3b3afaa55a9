#include "CDevice.h"

CDevice::CDevice()
    : m_nVID(0), m_nPID(0), m_eProductFamily(ZB_FAMILY_LEGACY), m_nModelTypeID(0), m_nDeviceTypeID(0),
      m_bModelFlag(false)
{
}

CDevice::CDevice(uint16_t vid, uint16_t pid, ZB_PRODUCT_FAMILY family, const CAtlString& nameFormat,
                 const CAtlString& modelName, uint16_t modelTypeId, uint16_t deviceTypeId, bool modelFlag)
    : m_nVID(vid), m_nPID(pid), m_eProductFamily(family), m_strModelName(modelName),
      m_nModelTypeID(modelTypeId), m_nDeviceTypeID(deviceTypeId), m_bModelFlag(modelFlag)
{
    m_strFriendlyName.Format(nameFormat, static_cast<unsigned int>(pid));
}

bool CDevice::operator==(const CDevice& other) const
{
    return m_nVID == other.m_nVID && m_nPID == other.m_nPID && m_eProductFamily == other.m_eProductFamily;
}
