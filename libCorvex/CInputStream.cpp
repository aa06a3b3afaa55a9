#include "CInputStream.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "CCorvexCameraExtensionUnit.h"
#include "SettingsStore.h"

const wchar_t kCorvexSettingsKey[] = L"Software\\ZENTA Technologies\\ZENTA Board Drivers\\W510Manager";
const wchar_t kCorvexSettingsOrganisation[] = L"com.korvix.Registry";

namespace {

constexpr uint32_t kFlashChunk = 1024;

}  // namespace

uint32_t CInputStream::ReadInt32()
{
    unsigned char bytes[4] = {};
    const HRESULT result = Read(4, bytes, nullptr);
    if (FAILED(result))
        throw result;
    return (static_cast<uint32_t>(bytes[0]) << 24) | (static_cast<uint32_t>(bytes[1]) << 16) |
           (static_cast<uint32_t>(bytes[2]) << 8) | bytes[3];
}

uint16_t CInputStream::ReadShort()
{
    unsigned char bytes[2] = {};
    const HRESULT result = Read(2, bytes, nullptr);
    if (FAILED(result))
        throw result;
    return static_cast<uint16_t>((bytes[0] << 8) | bytes[1]);
}

uint8_t CInputStream::ReadByte()
{
    unsigned char byte = 0;
    const HRESULT result = Read(1, &byte, nullptr);
    if (FAILED(result))
        throw result;
    return byte;
}

float CInputStream::ReadFloat()
{
    const uint32_t pattern = ReadInt32();
    float value = 0;
    std::memcpy(&value, &pattern, sizeof value);
    return value;
}

CMemoryBufferInputStream::CMemoryBufferInputStream(uint32_t count, const unsigned char* bytes)
    : m_pucBuffer(new unsigned char[count + 1]()), m_ulCapacity(count)
{
    if (count && bytes) {
        std::memcpy(m_pucBuffer.get(), bytes, count);
        m_ulWritePos = count;
    }
}

uint32_t CMemoryBufferInputStream::GetNumBytesAvailable() const
{
    const uint32_t ring = m_ulCapacity + 1;
    return (m_ulWritePos + ring - m_ulReadPos) % ring;
}

void CMemoryBufferInputStream::AddBuffer(uint32_t count, const unsigned char* bytes)
{
    if (count == 0 || !bytes)
        return;
    const uint32_t unread = GetNumBytesAvailable();
    if (count > m_ulCapacity - unread) {
        const uint32_t capacity = m_ulCapacity + (count - (m_ulCapacity - unread));
        std::unique_ptr<unsigned char[]> grown(new unsigned char[capacity + 1]());
        Read(unread, grown.get(), nullptr);
        std::memcpy(grown.get() + unread, bytes, count);
        m_pucBuffer = std::move(grown);
        m_ulCapacity = capacity;
        m_ulReadPos = 0;
        m_ulWritePos = unread + count;
        return;
    }
    const uint32_t ring = m_ulCapacity + 1;
    for (uint32_t i = 0; i < count; ++i) {
        m_pucBuffer[m_ulWritePos] = bytes[i];
        m_ulWritePos = (m_ulWritePos + 1) % ring;
    }
}

HRESULT CMemoryBufferInputStream::Read(uint32_t count, unsigned char* destination, uint32_t* read)
{
    const uint32_t available = GetNumBytesAvailable();
    const uint32_t copied = std::min(count, available);
    const uint32_t ring = m_ulCapacity + 1;
    for (uint32_t i = 0; i < copied; ++i) {
        destination[i] = m_pucBuffer[m_ulReadPos];
        m_ulReadPos = (m_ulReadPos + 1) % ring;
    }
    if (read)
        *read = copied;
    return copied < count ? kStreamShortRead : S_OK;
}

CRegistryInputStream::CRegistryInputStream(const CAtlString& valueName)
{
    unsigned long size = 0;
    BYTE* bytes = nullptr;
    const DWORD result =
        GetPreferenceBinaryData(0, kCorvexSettingsKey, valueName, size, &bytes, kCorvexSettingsOrganisation);
    if (result)
        throw HRESULT_FROM_WIN32(static_cast<int32_t>(result));
    std::unique_ptr<BYTE[]> owned(bytes);
    m_Buffer.AddBuffer(static_cast<uint32_t>(size), owned.get());
}

CCameraInputStream::CCameraInputStream(CCorvexCameraExtensionUnit* unit, uint16_t start, uint16_t end)
    : m_pExtensionUnit(unit), m_usNextAddress(start), m_usEndAddress(end)
{
}

uint32_t CCameraInputStream::GetNumBytesLeft() const
{
    const uint32_t unfetched = m_usEndAddress > m_usNextAddress ? m_usEndAddress - m_usNextAddress : 0;
    return m_Buffer.GetNumBytesAvailable() + unfetched;
}

HRESULT CCameraInputStream::Read(uint32_t count, unsigned char* destination, uint32_t* read)
{
    while (m_Buffer.GetNumBytesAvailable() < count) {
        const uint32_t left = m_usEndAddress > m_usNextAddress ? m_usEndAddress - m_usNextAddress : 0;
        const uint32_t chunk = std::min(kFlashChunk, left);
        if (chunk == 0)
            break;
        std::vector<uint8_t> bytes(chunk);
        if (!m_pExtensionUnit || m_pExtensionUnit->GetCameraData(bytes.data(), m_usNextAddress, chunk) != 0) {
            if (read)
                *read = 0;
            return E_FAIL;
        }
        m_usNextAddress = static_cast<uint16_t>(m_usNextAddress + chunk);
        m_Buffer.AddBuffer(chunk, bytes.data());
    }
    return m_Buffer.Read(count, destination, read);
}
