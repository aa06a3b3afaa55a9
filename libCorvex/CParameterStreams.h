#pragma once
// Byte streams that carry camera parameter records: to and from memory, a binary value of the
// settings store, and an address range of a camera's serial flash. Integers travel big-endian.
// Output streams collect in memory and hand their bytes to the store only in Close, so the flash
// is erased and written once per record; an output stream destroyed without Close stores nothing.
// The typed helpers and Close raise failures as CStreamError; Read and Write return codes.
// No locks: one thread at a time uses a stream.

#include <exception>

#include "CAtlString.h"
#include "WinDefs.h"

class CCorvexCameraExtensionUnit;

// A failure code raised by a stream or the parameter codec.
class CStreamError : public std::exception {
public:
    explicit CStreamError(HRESULT code) : m_code(code) {}
    HRESULT Code() const { return m_code; }
    const char* what() const noexcept override { return "parameter stream failure"; }

private:
    HRESULT m_code;
};

class COutputStream {
public:
    virtual ~COutputStream() = default;
    virtual HRESULT Write(unsigned long count, const unsigned char* bytes) = 0;

    void WriteInt32(unsigned int value);
    void WriteShort(unsigned short value);
    void WriteByte(unsigned char value);
    // The float's 32-bit pattern as an integer.
    void WriteFloat(float value);
};

class CInputStream {
public:
    virtual ~CInputStream() = default;
    // Copies what it has, up to `count`, and reports the number copied through `read` when
    // given; E_PENDING when fewer than `count` bytes were there.
    virtual HRESULT Read(unsigned long count, unsigned char* destination, unsigned long* read) = 0;
    // How many bytes the stream can still give at most.
    virtual unsigned long GetNumBytesLeft() = 0;

    unsigned int ReadInt32();
    unsigned short ReadShort();
    unsigned char ReadByte();
    float ReadFloat();
    // Reads and drops `count` bytes.
    void Skip(unsigned long count);
};

class CMemoryBufferOutputStream : public COutputStream {
public:
    static constexpr unsigned long kInitialCapacity = 64;

    CMemoryBufferOutputStream();
    ~CMemoryBufferOutputStream() override;
    CMemoryBufferOutputStream(const CMemoryBufferOutputStream&) = delete;
    CMemoryBufferOutputStream& operator=(const CMemoryBufferOutputStream&) = delete;

    // Grows by the count or by 64, whichever is larger, when the room is short.
    HRESULT Write(unsigned long count, const unsigned char* bytes) override;
    // Zeroes the buffer; nothing written.
    void Clear();
    // The count written and, when above 0, a new copy (delete[] it); for 0 `bytes` is untouched.
    void GetData(unsigned char** bytes, unsigned long& count) const;
    unsigned long GetSize() const { return m_ulSize; }
    unsigned long GetCapacity() const { return m_ulCapacity; }
    const unsigned char* Data() const { return m_pucBuffer; }

private:
    unsigned char* m_pucBuffer;
    unsigned long m_ulSize = 0;
    unsigned long m_ulCapacity = kInitialCapacity;
};

// A ring of `capacity` bytes that grows by exactly the shortfall when more are added.
class CMemoryBufferInputStream : public CInputStream {
public:
    CMemoryBufferInputStream();
    CMemoryBufferInputStream(unsigned long count, const unsigned char* bytes);
    ~CMemoryBufferInputStream() override;
    CMemoryBufferInputStream(const CMemoryBufferInputStream&) = delete;
    CMemoryBufferInputStream& operator=(const CMemoryBufferInputStream&) = delete;

    HRESULT Read(unsigned long count, unsigned char* destination, unsigned long* read) override;
    unsigned long GetNumBytesLeft() override { return GetNumBytesAvailable(); }
    void AddBuffer(unsigned long count, const unsigned char* bytes);
    unsigned long GetNumBytesAvailable() const;
    unsigned long GetCapacity() const { return m_ulCapacity; }

private:
    unsigned char* m_pucBuffer;  // m_ulCapacity + 1 bytes
    unsigned long m_ulReadPos = 0;
    unsigned long m_ulWritePos = 0;
    unsigned long m_ulCapacity = 0;
};

// The settings store's key and organisation of the parameter backups.
extern const wchar_t kParameterBackupKey[];
extern const wchar_t kParameterBackupOrganisation[];

// The whole binary value of that name, read at construction; a missing value raises
// HRESULT_FROM_WIN32 of the store's result (0x80070002).
class CRegistryInputStream : public CInputStream {
public:
    explicit CRegistryInputStream(const wchar_t* valueName);
    HRESULT Read(unsigned long count, unsigned char* destination, unsigned long* read) override;
    unsigned long GetNumBytesLeft() override { return m_Buffer.GetNumBytesAvailable(); }

private:
    CMemoryBufferInputStream m_Buffer;
};

class CRegistryOutputStream : public COutputStream {
public:
    explicit CRegistryOutputStream(const wchar_t* valueName);
    HRESULT Write(unsigned long count, const unsigned char* bytes) override;
    // Stores the bytes (possibly none) as the value, replacing a former one; raises the store's
    // failure as HRESULT_FROM_WIN32.
    void Close();

private:
    CAtlString m_strValueName;
    CMemoryBufferOutputStream m_Buffer;
};

// Flash addresses [start, end], end the last byte. Write refuses bytes beyond the range with
// E_OUTOFMEMORY. Close checks that the range is whole sectors (else E_FAIL, flash untouched),
// erases them in order 100 ms apart, then writes the bytes from the start; failures raise E_FAIL.
class CCameraOutputStream : public COutputStream {
public:
    CCameraOutputStream(CCorvexCameraExtensionUnit* unit, unsigned short start, unsigned short end);
    HRESULT Write(unsigned long count, const unsigned char* bytes) override;
    void Close();

private:
    CCorvexCameraExtensionUnit* m_pExtensionUnit;  // not owned
    CMemoryBufferOutputStream m_Buffer;
    unsigned short m_usNextAddress;
    unsigned short m_usStartAddress;
    unsigned short m_usEndAddress;
};

// Flash addresses [start, end), fetched lazily in chunks of up to 1024 bytes and never re-read.
// A failed flash read answers E_FAIL.
class CCameraInputStream : public CInputStream {
public:
    static constexpr unsigned short kChunk = 1024;

    CCameraInputStream(CCorvexCameraExtensionUnit* unit, unsigned short start, unsigned short end);
    HRESULT Read(unsigned long count, unsigned char* destination, unsigned long* read) override;
    unsigned long GetNumBytesLeft() override;

private:
    CCorvexCameraExtensionUnit* m_pExtensionUnit;  // not owned
    CMemoryBufferInputStream m_Buffer;
    unsigned short m_usNextAddress;
    unsigned short m_usEndAddress;
};
