#include "CParameterStreams.h"

#include <algorithm>
#include <cstring>

#include "CCorvexCameraExtensionUnit.h"
#include "CCorvexManager.h"
#include "SettingsStore.h"
#include "WinTime.h"

const wchar_t kParameterBackupKey[] = L"Software\\ZENTA Technologies\\ZENTA Board Drivers\\W510Manager";
const wchar_t kParameterBackupOrganisation[] = L"com.korvix.Registry";

namespace {

const wchar_t kSerializerSource[] = L"libCorvex/release/Linux/CorvexParameterSerializer";
constexpr DWORD kSectorErasePauseMs = 100;

void RaiseOnFailure(HRESULT result)
{
    if (FAILED(result))
        throw CStreamError(result);
}

}  // namespace

void COutputStream::WriteInt32(unsigned int value)
{
    const unsigned char bytes[4] = {static_cast<unsigned char>(value >> 24), static_cast<unsigned char>(value >> 16),
                                    static_cast<unsigned char>(value >> 8), static_cast<unsigned char>(value)};
    RaiseOnFailure(Write(4, bytes));
}

void COutputStream::WriteShort(unsigned short value)
{
    const unsigned char bytes[2] = {static_cast<unsigned char>(value >> 8), static_cast<unsigned char>(value)};
    RaiseOnFailure(Write(2, bytes));
}

void COutputStream::WriteByte(unsigned char value)
{
    RaiseOnFailure(Write(1, &value));
}

void COutputStream::WriteFloat(float value)
{
    unsigned int pattern = 0;
    static_assert(sizeof(pattern) == sizeof(value), "32-bit floats");
    std::memcpy(&pattern, &value, sizeof(pattern));
    WriteInt32(pattern);
}

unsigned int CInputStream::ReadInt32()
{
    unsigned char bytes[4];
    RaiseOnFailure(Read(4, bytes, nullptr));
    return static_cast<unsigned int>(bytes[0]) << 24 | static_cast<unsigned int>(bytes[1]) << 16 |
           static_cast<unsigned int>(bytes[2]) << 8 | bytes[3];
}

unsigned short CInputStream::ReadShort()
{
    unsigned char bytes[2];
    RaiseOnFailure(Read(2, bytes, nullptr));
    return static_cast<unsigned short>(bytes[0] << 8 | bytes[1]);
}

unsigned char CInputStream::ReadByte()
{
    unsigned char byte = 0;
    RaiseOnFailure(Read(1, &byte, nullptr));
    return byte;
}

float CInputStream::ReadFloat()
{
    const unsigned int pattern = ReadInt32();
    float value = 0;
    std::memcpy(&value, &pattern, sizeof(value));
    return value;
}

void CInputStream::Skip(unsigned long count)
{
    unsigned char scrap[64];
    while (count > 0) {
        const unsigned long piece = std::min<unsigned long>(count, sizeof(scrap));
        RaiseOnFailure(Read(piece, scrap, nullptr));
        count -= piece;
    }
}

// Memory output ---------------------------------------------------------------------------------

CMemoryBufferOutputStream::CMemoryBufferOutputStream() : m_pucBuffer(new unsigned char[kInitialCapacity]())
{
}

CMemoryBufferOutputStream::~CMemoryBufferOutputStream()
{
    delete[] m_pucBuffer;
}

HRESULT CMemoryBufferOutputStream::Write(unsigned long count, const unsigned char* bytes)
{
    if (count == 0)
        return S_OK;
    if (!bytes)
        return E_POINTER;
    if (m_ulCapacity - m_ulSize < count) {
        const unsigned long capacity = m_ulCapacity + std::max(count, kInitialCapacity);
        unsigned char* grown = new unsigned char[capacity]();
        std::memcpy(grown, m_pucBuffer, m_ulSize);
        delete[] m_pucBuffer;
        m_pucBuffer = grown;
        m_ulCapacity = capacity;
    }
    std::memcpy(m_pucBuffer + m_ulSize, bytes, count);
    m_ulSize += count;
    return S_OK;
}

void CMemoryBufferOutputStream::Clear()
{
    std::memset(m_pucBuffer, 0, m_ulCapacity);
    m_ulSize = 0;
}

void CMemoryBufferOutputStream::GetData(unsigned char** bytes, unsigned long& count) const
{
    count = m_ulSize;
    if (m_ulSize == 0 || !bytes)
        return;
    *bytes = new unsigned char[m_ulSize];
    std::memcpy(*bytes, m_pucBuffer, m_ulSize);
}

// Memory input ----------------------------------------------------------------------------------

CMemoryBufferInputStream::CMemoryBufferInputStream() : m_pucBuffer(new unsigned char[1]()) {}

CMemoryBufferInputStream::CMemoryBufferInputStream(unsigned long count, const unsigned char* bytes)
    : m_pucBuffer(new unsigned char[count + 1]()), m_ulCapacity(count)
{
    if (count > 0 && bytes) {
        std::memcpy(m_pucBuffer, bytes, count);
        m_ulWritePos = count;
    }
}

CMemoryBufferInputStream::~CMemoryBufferInputStream()
{
    delete[] m_pucBuffer;
}

unsigned long CMemoryBufferInputStream::GetNumBytesAvailable() const
{
    const unsigned long ring = m_ulCapacity + 1;
    return (m_ulWritePos + ring - m_ulReadPos) % ring;
}

void CMemoryBufferInputStream::AddBuffer(unsigned long count, const unsigned char* bytes)
{
    if (count == 0 || !bytes)
        return;
    const unsigned long unread = GetNumBytesAvailable();
    if (count > m_ulCapacity - unread) {
        const unsigned long capacity = m_ulCapacity + (count - (m_ulCapacity - unread));
        unsigned char* grown = new unsigned char[capacity + 1]();
        unsigned long taken = 0;
        Read(unread, grown, &taken);
        std::memcpy(grown + taken, bytes, count);
        delete[] m_pucBuffer;
        m_pucBuffer = grown;
        m_ulCapacity = capacity;
        m_ulReadPos = 0;
        m_ulWritePos = taken + count;
        return;
    }
    const unsigned long ring = m_ulCapacity + 1;
    const unsigned long first = std::min(count, ring - m_ulWritePos);
    std::memcpy(m_pucBuffer + m_ulWritePos, bytes, first);
    std::memcpy(m_pucBuffer, bytes + first, count - first);
    m_ulWritePos = (m_ulWritePos + count) % ring;
}

HRESULT CMemoryBufferInputStream::Read(unsigned long count, unsigned char* destination, unsigned long* read)
{
    const unsigned long unread = GetNumBytesAvailable();
    const unsigned long taken = destination ? std::min(count, unread) : 0;
    const unsigned long ring = m_ulCapacity + 1;
    const unsigned long first = std::min(taken, ring - m_ulReadPos);
    if (taken > 0) {
        std::memcpy(destination, m_pucBuffer + m_ulReadPos, first);
        std::memcpy(destination + first, m_pucBuffer, taken - first);
    }
    m_ulReadPos = (m_ulReadPos + taken) % ring;
    if (read)
        *read = taken;
    return taken < count ? E_PENDING : S_OK;
}

// Settings store --------------------------------------------------------------------------------

CRegistryInputStream::CRegistryInputStream(const wchar_t* valueName)
{
    unsigned long size = 0;
    BYTE* bytes = nullptr;
    const DWORD result = GetPreferenceBinaryData(0, kParameterBackupKey, valueName ? valueName : L"", size,
                                                 &bytes, kParameterBackupOrganisation);
    if (result != 0)
        throw CStreamError(HRESULT_FROM_WIN32(static_cast<int32_t>(result)));
    m_Buffer.AddBuffer(size, bytes);
    delete[] bytes;
}

HRESULT CRegistryInputStream::Read(unsigned long count, unsigned char* destination, unsigned long* read)
{
    return m_Buffer.Read(count, destination, read);
}

CRegistryOutputStream::CRegistryOutputStream(const wchar_t* valueName)
    : m_strValueName(valueName ? valueName : L"")
{
}

HRESULT CRegistryOutputStream::Write(unsigned long count, const unsigned char* bytes)
{
    return m_Buffer.Write(count, bytes);
}

void CRegistryOutputStream::Close()
{
    const DWORD result = WritePreferenceBinaryData(0, kParameterBackupKey, m_strValueName, m_Buffer.GetSize(),
                                                   m_Buffer.Data(), kParameterBackupOrganisation);
    m_Buffer.Clear();
    if (result != 0)
        throw CStreamError(HRESULT_FROM_WIN32(static_cast<int32_t>(result)));
}

// Camera flash ----------------------------------------------------------------------------------

namespace {

// The sector whose first (or last) address this is; -1 for none.
int SectorStartingAt(unsigned short address)
{
    for (unsigned char s = 0; s < CCorvexCameraExtensionUnit::kSectorCount; ++s)
        if (CCorvexCameraExtensionUnit::SectorStart(s) == address)
            return s;
    return -1;
}

int SectorEndingAt(unsigned short address)
{
    for (unsigned char s = 0; s < CCorvexCameraExtensionUnit::kSectorCount; ++s)
        if (CCorvexCameraExtensionUnit::SectorEnd(s) == address)
            return s;
    return -1;
}

}  // namespace

CCameraOutputStream::CCameraOutputStream(CCorvexCameraExtensionUnit* unit, unsigned short start,
                                         unsigned short end)
    : m_pExtensionUnit(unit), m_usNextAddress(start), m_usStartAddress(start), m_usEndAddress(end)
{
}

HRESULT CCameraOutputStream::Write(unsigned long count, const unsigned char* bytes)
{
    const long remaining = static_cast<long>(m_usEndAddress) + 1 - static_cast<long>(m_usNextAddress);
    if (remaining < 0 || static_cast<unsigned long>(remaining) < count)
        return E_OUTOFMEMORY;
    const HRESULT result = m_Buffer.Write(count, bytes);
    if (SUCCEEDED(result))
        m_usNextAddress = static_cast<unsigned short>(m_usNextAddress + count);
    return result;
}

void CCameraOutputStream::Close()
{
    const int first = SectorStartingAt(m_usStartAddress);
    const int last = SectorEndingAt(m_usEndAddress);
    if (first < 0 || last < 0 || first > last || !m_pExtensionUnit)
        throw CStreamError(E_FAIL);
    if (m_Buffer.GetSize() > static_cast<unsigned long>(m_usEndAddress - m_usStartAddress) + 1)
        throw CStreamError(E_OUTOFMEMORY);
    for (int sector = first; sector <= last; ++sector) {
        const int erased = m_pExtensionUnit->SFSectorErase(static_cast<unsigned char>(sector));
        Sleep(kSectorErasePauseMs);
        if (erased != 0) {
            CCorvexManager::SendErrorLog(kSerializerSource, 354, 1, E_FAIL,
                                         L"CCameraOutputStream: SFSectorErase Failed.");
            throw CStreamError(E_FAIL);
        }
    }
    const int written = m_pExtensionUnit->SetCameraData(m_Buffer.Data(), m_usStartAddress, m_Buffer.GetSize());
    m_Buffer.Clear();
    if (written != 0) {
        CCorvexManager::SendErrorLog(kSerializerSource, 370, 1, E_FAIL, L"CCameraOutputStream: SetCameraData Failed.");
        throw CStreamError(E_FAIL);
    }
}

CCameraInputStream::CCameraInputStream(CCorvexCameraExtensionUnit* unit, unsigned short start,
                                       unsigned short end)
    : m_pExtensionUnit(unit), m_usNextAddress(start), m_usEndAddress(end)
{
}

unsigned long CCameraInputStream::GetNumBytesLeft()
{
    const unsigned long unfetched = m_usEndAddress > m_usNextAddress ? m_usEndAddress - m_usNextAddress : 0;
    return m_Buffer.GetNumBytesAvailable() + unfetched;
}

HRESULT CCameraInputStream::Read(unsigned long count, unsigned char* destination, unsigned long* read)
{
    unsigned char chunk[kChunk];
    while (m_Buffer.GetNumBytesAvailable() < count) {
        const unsigned short size = static_cast<unsigned short>(
            std::min<long>(kChunk, std::max<long>(0, static_cast<long>(m_usEndAddress) - m_usNextAddress)));
        if (size == 0)
            break;
        if (!m_pExtensionUnit || m_pExtensionUnit->GetCameraData(chunk, m_usNextAddress, size) != 0) {
            if (read)
                *read = 0;
            return E_FAIL;
        }
        m_usNextAddress = static_cast<unsigned short>(m_usNextAddress + size);
        m_Buffer.AddBuffer(size, chunk);
    }
    return m_Buffer.Read(count, destination, read);
}
