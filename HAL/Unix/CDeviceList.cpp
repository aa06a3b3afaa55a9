#include "CDeviceList.h"

#include <algorithm>

#include "ProductNameFormats.h"

namespace {

constexpr uint16_t kVendorId = 0x0B8C;

struct ModelRow {
    uint16_t pid;
    const wchar_t* nameFormat;
    const wchar_t* modelName;
    uint16_t modelTypeId;
    uint16_t deviceTypeId;
    bool flag;
};

const wchar_t kProjectorUsbName[] = L"ZENTA Projector (0x%x) - on USB";

// The protocol-2 models, all of vendor 0x0B8C and family ZB_FAMILY_PROTOCOL2, in table order.
const ModelRow kModels[] = {
    {0x0001, kBoardOnUsbFormat, L"ZB350 (QC9)", 143, 1, false},
    {0x000B, kBoardOnUsbFormat, L"ZBD350 (QC9D)", 152, 11, false},
    {0x0061, kBoardOnUsbFormat, L"ZB350 (QC12)", 154, 97, false},
    {0x0004, kBoardOnBluetoothFormat, L"", 0, 65, false},
    {0x0017, kBoardOnBluetoothFormat, L"", 0, 23, false},
    {0x005A, kBoardOnBluetoothFormat, L"ZBX520 (KQ8)", 158, 90, false},
    {0x015A, kBoardOnBluetoothFormat, L"ZBX520 (KQ8)", 158, 90, false},
    {0x0002, kPodiumOnUsbFormat, L"RT920 (QC10)", 142, 2, false},
    {0x00FF, L"Bootloader (0x%x) - on USB", L"", 0, 0, false},
    {0x00FE, L"Manufacturing (0x%x) - on USB", L"", 0, 0, false},
    {0x1001, kBoardOnUsbFormat, L"Pedagon", 145, 4, false},
    {0x0003, kBoardOnUsbFormat, L"JX230 (QC11)", 144, 3, false},
    {0x0005, kBoardOnUsbFormat, L"Projana 25", 146, 5, false},
    {0x2001, L"Diagnostics Interface (0x%x) - on USB", L"", 0, 0, false},
    {0x0006, kWallOnUsbFormat, L"ZENTA Wall", 147, 6, false},
    {0x0007, kWallOnUsbFormat, L"ZENTA Wall", 148, 7, false},
    {0x0008, kWallOnUsbFormat, L"ZENTA Wall", 149, 8, false},
    {0x0052, L"Stilmar (0x%x) - on USB", L"Harlowe", 0, 82, false},
    {0x000A, L"ZENTA Hub (0x%x) - on USB", L"ZENTA Hub LR/KR", 151, 10, false},
    {0x0042, kBoardOnUsbFormat, L"ZBX520 LNK4-RM", 156, 66, true},
    {0x0060, kBoardOnUsbFormat, L"ZBX520 (QC14)", 153, 96, true},
    {0x0142, kBoardOnUsbFormat, L"ZBX520 LNK4-RM", 156, 66, true},
    {0x0160, kBoardOnUsbFormat, L"ZBX520 (QC14)", 153, 96, true},
    {0x0063, kBoardOnUsbFormat, L"ZBID 4260i (QC14)", 157, 99, true},
    {0x0064, kBoardOnUsbFormat, L"ZBID 4240i (QC16)", 165, 100, true},
    {0x006B, kBoardOnUsbFormat, L"ZBID 4250i (QC17)", 168, 107, true},
    {0x0059, kVurOnUsbFormat, L"IFP Tunewell", 0, 89, false},
    {0x005C, kVurOnUsbFormat, L"IFP Tunewell", 0, 92, false},
    {0x005D, L"Beamora 70xe Extended Tunewell (0x%x) - on USB", L"Beamora 70xe Extended Tunewell", 0, 93, false},
    {0x0057, L"ZBX520 Extended Tunewell (0x%x) - on USB", L"QC14 Tunewell", 0, 87, false},
    {0x006E, kPodiumOnUsbFormat, L"VP712", 160, 110, true},
    {0x0070, kPodiumOnUsbFormat, L"VP718", 161, 112, true},
    {0x0072, kPodiumOnUsbFormat, L"", 163, 114, true},
    {0x0074, kPodiumOnUsbFormat, L"", 164, 116, true},
    {0x0068, L"ZBID Interactive Projector (0x%x) - on USB", L"Beamora 70xe", 167, 104, true},
    {0x0054, kProjectorUsbName, L"Projana-28", 0, 84, false},
    {0x0055, kProjectorUsbName, L"YF-35", 0, 85, false},
    {0x007D, kBoardOnUsbFormat, L"ZB350 (Kavio)", 171, 125, false},
};

bool Matches(const CDeviceSearch& search, const CDevice& row)
{
    uint16_t value = 0;
    ZB_PRODUCT_FAMILY family = ZB_FAMILY_LEGACY;
    if (search.GetVID(value) && value != row.m_nVID)
        return false;
    if (search.GetPID(value) && value != row.m_nPID)
        return false;
    if (search.GetProductFamily(family) && family != row.m_eProductFamily)
        return false;
    if (search.GetModelTypeID(value) && value != row.m_nModelTypeID)
        return false;
    if (search.GetDeviceTypeID(value) && value != row.m_nDeviceTypeID)
        return false;
    return true;
}

}  // namespace

bool CDeviceList::Add(const CDevice& device)
{
    if (std::find(m_devices.begin(), m_devices.end(), device) != m_devices.end())
        return false;
    m_devices.push_back(device);
    return true;
}

bool CDeviceList::Remove(uint16_t vid, uint16_t pid)
{
    auto row = std::find_if(m_devices.begin(), m_devices.end(),
                            [&](const CDevice& d) { return d.m_nVID == vid && d.m_nPID == pid; });
    if (row == m_devices.end())
        return false;
    m_devices.erase(row);
    return true;
}

bool CDeviceList::GetAt(int index, CDevice& device) const
{
    if (index < 0 || index >= Count())
        return false;
    device = m_devices[static_cast<size_t>(index)];
    return true;
}

int CDeviceList::Find(CDeviceSearch& search, CDevice& device)
{
    iterator position;
    return Find(search, device, position);
}

int CDeviceList::Find(CDeviceSearch& search, CDevice& device, iterator& position)
{
    const int start = search.GetSearchIndex();
    if (start < 0)
        return -1;
    for (int index = start; index < Count(); ++index) {
        if (!Matches(search, m_devices[static_cast<size_t>(index)]))
            continue;
        device = m_devices[static_cast<size_t>(index)];
        position = m_devices.begin() + index;
        search.SetSearchIndex(index + 1 < Count() ? index + 1 : -1);
        return index;
    }
    search.SetSearchIndex(-1);
    return -1;
}

bool CDeviceList::FindFirst(const CDeviceSearch& search, CDevice& device) const
{
    const auto found = std::find_if(m_devices.begin(), m_devices.end(),
                                    [&search](const CDevice& row) { return Matches(search, row); });
    if (found == m_devices.end())
        return false;
    device = *found;
    return true;
}

void CDeviceList::InitWithAllDevices()
{
    Clear();
    AddSSP2Devices();
}

void CDeviceList::AddSSP2Devices()
{
    for (const ModelRow& row : kModels) {
        Add(CDevice(kVendorId, row.pid, ZB_FAMILY_PROTOCOL2, row.nameFormat, row.modelName, row.modelTypeId,
                    row.deviceTypeId, row.flag));
    }
}
