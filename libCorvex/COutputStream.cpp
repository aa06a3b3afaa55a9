#include "COutputStream.h"

#include <algorithm>
#include <cstring>

#include "CCorvexCameraExtensionUnit.h"
#include "CCorvexManager.h"
#include "CInputStream.h"
#include "IDeviceClock.h"
#include "SettingsStore.h"

namespace {

const wchar_t kSerializerSource[] = L"libCorvex/release/Linux/CorvexParameterSerializer";
constexpr uint64_t kErasePauseMs = 100;

struct Sector {
    uint16_t first, last;
};
const Sector kSectors[4] = {{0, 2047}, {2048, 6143}, {6144, 10239}, {10240, 14335}};

int SectorStartingAt(uint16_t address)
{
    for (int i = 0; i < 4; ++i) {
        if (kSectors[i].first == address)
            return i;
    }
    return -1;
}

int SectorEndingAt(uint16_t address)
{
    for (int i = 0; i < 4; ++i) {
        if (kSectors[i].last == address)
            return i;
    }
    return -1;
}

void Check(HRESULT result)
{
    if (FAILED(result))
        throw result;
}

}  // namespace

void COutputStream::WriteInt32(uint32_t value)
{
    const unsigned char bytes[4] = {static_cast<unsigned char>(value >> 24), static_cast<unsigned char>(value >> 16),
                                    static_cast<unsigned char>(value >> 8), static_cast<unsigned char>(value)};
    Check(Write(4, bytes));
}

void COutputStream::WriteShort(uint16_t value)
{
    const unsigned char bytes[2] = {static_cast<unsigned char>(value >> 8), static_cast<unsigned char>(value)};
    Check(Write(2, bytes));
}

void COutputStream::WriteByte(uint8_t value)
{
    Check(Write(1, &value));
}

void COutputStream::WriteFloat(float value)
{
    uint32_t pattern = 0;
    std::memcpy(&pattern, &value, sizeof pattern);
    WriteInt32(pattern);
}

CMemoryBufferOutputStream::CMemoryBufferOutputStream() : m_pucBuffer(new unsigned char[64]())
{
}

HRESULT CMemoryBufferOutputStream::Write(uint32_t count, const unsigned char* bytes)
{
    if (m_ulCapacity - m_ulSize < count) {
        const uint32_t capacity = m_ulCapacity + std::max<uint32_t>(count, 64);
        std::unique_ptr<unsigned char[]> grown(new unsigned char[capacity]());
        std::memcpy(grown.get(), m_pucBuffer.get(), m_ulSize);
        m_pucBuffer = std::move(grown);
        m_ulCapacity = capacity;
    }
    if (count)
        std::memcpy(m_pucBuffer.get() + m_ulSize, bytes, count);
    m_ulSize += count;
    return S_OK;
}

void CMemoryBufferOutputStream::Clear()
{
    std::memset(m_pucBuffer.get(), 0, m_ulCapacity);
    m_ulSize = 0;
}

void CMemoryBufferOutputStream::GetData(unsigned char** bytes, uint32_t& count) const
{
    count = m_ulSize;
    if (m_ulSize == 0)
        return;
    *bytes = new unsigned char[m_ulSize];
    std::memcpy(*bytes, m_pucBuffer.get(), m_ulSize);
}

HRESULT CRegistryOutputStream::Close()
{
    const DWORD result = WritePreferenceBinaryData(0, kCorvexSettingsKey, m_strValueName, m_Buffer.GetSize(),
                                                   m_Buffer.Data(), kCorvexSettingsOrganisation);
    return result ? HRESULT_FROM_WIN32(static_cast<int32_t>(result)) : S_OK;
}

CCameraOutputStream::CCameraOutputStream(CCorvexCameraExtensionUnit* unit, uint16_t start, uint16_t end)
    : m_pExtensionUnit(unit), m_usNextAddress(start), m_usStartAddress(start), m_usEndAddress(end)
{
}

HRESULT CCameraOutputStream::Write(uint32_t count, const unsigned char* bytes)
{
    const int64_t left = static_cast<int64_t>(m_usEndAddress) + 1 - m_usNextAddress;
    if (left < static_cast<int64_t>(count))
        return E_OUTOFMEMORY;
    m_Buffer.Write(count, bytes);
    m_usNextAddress = static_cast<uint16_t>(m_usNextAddress + count);
    return S_OK;
}

HRESULT CCameraOutputStream::Close()
{
    const int first = SectorStartingAt(m_usStartAddress), last = SectorEndingAt(m_usEndAddress);
    if (first < 0 || last < 0 || first > last || !m_pExtensionUnit)
        return E_FAIL;
    if (m_Buffer.GetSize() > static_cast<uint32_t>(m_usEndAddress - m_usStartAddress + 1))
        return E_OUTOFMEMORY;
    for (int sector = first; sector <= last; ++sector) {
        if (m_pExtensionUnit->SFSectorErase(static_cast<uint8_t>(sector)) != 0)
            return CCorvexManager::SendErrorLog(kSerializerSource, 354, 1, E_FAIL,
                                                L"CCameraOutputStream: SFSectorErase Failed.");
        DeviceClockSeam::Current().SleepMs(kErasePauseMs);
    }
    if (m_pExtensionUnit->SetCameraData(m_Buffer.Data(), m_usStartAddress, m_Buffer.GetSize()) != 0)
        return CCorvexManager::SendErrorLog(kSerializerSource, 370, 1, E_FAIL,
                                            L"CCameraOutputStream: SetCameraData Failed.");
    return S_OK;
}
