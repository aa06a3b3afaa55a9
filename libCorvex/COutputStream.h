#pragma once
// Byte sinks of the camera parameter record: a memory buffer, a settings-store value and a range
// of a camera's serial flash. Integers go most significant byte first. The typed writers throw a
// negative Write result as an HRESULT. One thread at a time.

#include <cstdint>
#include <memory>

#include "CAtlString.h"
#include "WinDefs.h"

class CCorvexCameraExtensionUnit;

class COutputStream {
public:
    virtual ~COutputStream() = default;
    virtual HRESULT Write(uint32_t count, const unsigned char* bytes) = 0;

    void WriteInt32(uint32_t value);
    void WriteShort(uint16_t value);
    void WriteByte(uint8_t value);
    // The float's 32-bit pattern.
    void WriteFloat(float value);
};

class CMemoryBufferOutputStream : public COutputStream {
public:
    CMemoryBufferOutputStream();
    // Grows by the larger of the shortfall and 64 bytes; 0.
    HRESULT Write(uint32_t count, const unsigned char* bytes) override;
    // Zeroes the buffer; size 0.
    void Clear();
    // count = size; a new copy (delete[]) for a size above 0, `bytes` untouched for 0.
    void GetData(unsigned char** bytes, uint32_t& count) const;
    uint32_t GetSize() const { return m_ulSize; }
    uint32_t GetCapacity() const { return m_ulCapacity; }
    const unsigned char* Data() const { return m_pucBuffer.get(); }

private:
    std::unique_ptr<unsigned char[]> m_pucBuffer;
    uint32_t m_ulSize = 0;
    uint32_t m_ulCapacity = 64;
};

// The binary value of that name under the camera engine's settings key, replaced by Close.
class CRegistryOutputStream : public COutputStream {
public:
    explicit CRegistryOutputStream(const CAtlString& valueName) : m_strValueName(valueName) {}
    HRESULT Write(uint32_t count, const unsigned char* bytes) override { return m_Buffer.Write(count, bytes); }
    // Stores the bytes; 0 or HRESULT_FROM_WIN32 of the store's result.
    HRESULT Close();

private:
    CAtlString m_strValueName;
    CMemoryBufferOutputStream m_Buffer;
};

// Flash addresses start .. end (the last byte), written by Close: the range's sectors erased,
// 100 ms apart, then the bytes written from the start.
class CCameraOutputStream : public COutputStream {
public:
    CCameraOutputStream(CCorvexCameraExtensionUnit* unit, uint16_t start, uint16_t end);
    // E_OUTOFMEMORY when fewer than `count` addresses remain.
    HRESULT Write(uint32_t count, const unsigned char* bytes) override;
    // 0; E_FAIL for a range that is not whole sectors, a failed erase or write (an empty stream
    // too); E_OUTOFMEMORY when more bytes were collected than the range holds.
    HRESULT Close();

private:
    CCorvexCameraExtensionUnit* m_pExtensionUnit;  // not owned
    CMemoryBufferOutputStream m_Buffer;
    uint16_t m_usNextAddress;
    uint16_t m_usStartAddress;
    uint16_t m_usEndAddress;
};
