#pragma once
// COM-style byte streams: the sequential and seekable stream interfaces and the memory buffer
// stream interface. Implementations are made by CStreamFactory.

#include <boost/shared_array.hpp>

#include "CAtlStringA.h"
#include "Unknwn.h"
#include "WinTime.h"

union _LARGE_INTEGER {
    struct {
        DWORD LowPart;
        LONG HighPart;
    } u;
    int64_t QuadPart;
};
typedef _LARGE_INTEGER LARGE_INTEGER;

union _ULARGE_INTEGER {
    struct {
        DWORD LowPart;
        DWORD HighPart;
    } u;
    uint64_t QuadPart;
};
typedef _ULARGE_INTEGER ULARGE_INTEGER;

// Seek origins.
constexpr unsigned long STREAM_SEEK_SET = 0;
constexpr unsigned long STREAM_SEEK_CUR = 1;
constexpr unsigned long STREAM_SEEK_END = 2;

// Stat: the kind of object and the flag that asks for no name.
constexpr DWORD STGTY_STREAM = 2;
constexpr unsigned long STATFLAG_NONAME = 1;

struct tagSTATSTG {
    LPWSTR pwcsName;  // from CoTaskMemAlloc, freed by the caller; null when not asked for
    DWORD type;
    _ULARGE_INTEGER cbSize;
    _FILETIME mtime;
    _FILETIME ctime;
    _FILETIME atime;
    DWORD grfMode;
    DWORD grfLocksSupported;
    _GUID clsid;
    DWORD grfStateBits;
    DWORD reserved;
};
typedef tagSTATSTG STATSTG;

// {0000000C-0000-0000-C000-000000000046}
extern const _GUID IID_IStream;

class ISequentialStream : public IUnknown {
public:
    // `done` receives the bytes read; S_OK when some were read, S_FALSE at the end.
    virtual HRESULT Read(void* buffer, unsigned long count, unsigned long* done) = 0;
    // `done`, when given, receives the bytes written.
    virtual HRESULT Write(const void* data, unsigned long count, unsigned long* done) = 0;
};

class IStream : public ISequentialStream {
public:
    virtual HRESULT Seek(_LARGE_INTEGER move, unsigned long origin,
                         _ULARGE_INTEGER* newPosition) = 0;
    virtual HRESULT SetSize(_ULARGE_INTEGER size) = 0;
    virtual HRESULT CopyTo(IStream* target, _ULARGE_INTEGER count, _ULARGE_INTEGER* read,
                           _ULARGE_INTEGER* written) = 0;
    virtual HRESULT Commit(unsigned long flags) = 0;
    virtual HRESULT Revert() = 0;
    virtual HRESULT LockRegion(_ULARGE_INTEGER offset, _ULARGE_INTEGER length,
                               unsigned long type) = 0;
    virtual HRESULT UnlockRegion(_ULARGE_INTEGER offset, _ULARGE_INTEGER length,
                                 unsigned long type) = 0;
    virtual HRESULT Stat(tagSTATSTG* statstg, unsigned long flags) = 0;
    virtual HRESULT Clone(IStream** out) = 0;
};

// A stream that collects its writes in memory.
class IStreamOnBuffer : public IStream {
public:
    // Bytes written so far.
    virtual uint32_t GetSize() = 0;
    // Hands the buffer over; the stream keeps none afterwards.
    virtual boost::shared_array<BYTE> DetachBufferPointer() = 0;
    // Hands the buffer over as text, which ends at the first NUL byte written.
    virtual CAtlStringA DetachBufferAsString() = 0;
};
