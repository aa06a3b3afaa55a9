#pragma once
// Byte sources of the camera parameter record: a memory ring, a settings-store value and a range
// of a camera's serial flash. Integers come most significant byte first. The typed readers throw
// a negative Read result as an HRESULT. One thread at a time.

#include <cstdint>
#include <memory>

#include "CAtlString.h"
#include "WinDefs.h"

class CCorvexCameraExtensionUnit;

// Fewer bytes left than asked for.
constexpr HRESULT kStreamShortRead = E_PENDING;

class CInputStream {
public:
    virtual ~CInputStream() = default;
    // Copies up to `count` bytes; `read` (may be null) gets how many. kStreamShortRead when
    // fewer were left.
    virtual HRESULT Read(uint32_t count, unsigned char* destination, uint32_t* read) = 0;
    // How many more bytes Read can give at most (a flash range counts what it has not fetched yet).
    virtual uint32_t GetNumBytesLeft() const = 0;

    uint32_t ReadInt32();
    uint16_t ReadShort();
    uint8_t ReadByte();
    float ReadFloat();
};

class CMemoryBufferInputStream : public CInputStream {
public:
    // A ring of `count` capacity holding a copy of the bytes.
    CMemoryBufferInputStream(uint32_t count = 0, const unsigned char* bytes = nullptr);
    HRESULT Read(uint32_t count, unsigned char* destination, uint32_t* read) override;
    // Appends; the capacity grows by exactly the shortfall.
    void AddBuffer(uint32_t count, const unsigned char* bytes);
    uint32_t GetNumBytesAvailable() const;
    uint32_t GetNumBytesLeft() const override { return GetNumBytesAvailable(); }
    uint32_t GetCapacity() const { return m_ulCapacity; }

private:
    std::unique_ptr<unsigned char[]> m_pucBuffer;  // m_ulCapacity + 1 bytes
    uint32_t m_ulReadPos = 0;
    uint32_t m_ulWritePos = 0;
    uint32_t m_ulCapacity = 0;
};

// The binary value of that name under the camera engine's settings key, read at construction;
// throws HRESULT_FROM_WIN32 of the store's result (0x80070002 for a missing value).
class CRegistryInputStream : public CInputStream {
public:
    explicit CRegistryInputStream(const CAtlString& valueName);
    HRESULT Read(uint32_t count, unsigned char* destination, uint32_t* read) override
    {
        return m_Buffer.Read(count, destination, read);
    }
    uint32_t GetNumBytesLeft() const override { return m_Buffer.GetNumBytesAvailable(); }

private:
    CMemoryBufferInputStream m_Buffer;
};

// Flash addresses start up to (not including) end, fetched in chunks of at most 1024 as reads
// need them; a failed flash read answers E_FAIL.
class CCameraInputStream : public CInputStream {
public:
    CCameraInputStream(CCorvexCameraExtensionUnit* unit, uint16_t start, uint16_t end);
    HRESULT Read(uint32_t count, unsigned char* destination, uint32_t* read) override;
    uint32_t GetNumBytesLeft() const override;

private:
    CCorvexCameraExtensionUnit* m_pExtensionUnit;  // not owned
    CMemoryBufferInputStream m_Buffer;
    uint16_t m_usNextAddress;
    uint16_t m_usEndAddress;
};

// Where the camera engine keeps parameter backups in the settings store.
extern const wchar_t kCorvexSettingsKey[];
extern const wchar_t kCorvexSettingsOrganisation[];
