#pragma once
// The record behind every emulated Win32 handle (files and events).

#include <cstdint>
#include <mutex>

#include "WinDefs.h"

struct EmulatedHandle
{
    enum Kind : int32_t
    {
        kEvent = 0,        // pipe; signalled while it holds a byte
        kCountedPipe = 1,  // pipe plus a signal count
        kDescriptor = 2,   // read descriptor whose readability is the signal
        kFile = 3,         // file descriptor
    };

    explicit EmulatedHandle(int32_t handleKind) : kind(handleKind) {}

    int32_t kind;
    int readFd = -1;       // pipe kinds
    int writeFd = -1;      // pipe kinds
    uint8_t manualReset = 0;
    int32_t signalCount = 0;  // kCountedPipe only; guarded by mutex
    int fileFd = -1;          // kFile only
    std::mutex mutex;         // serialises every operation on the handle's descriptors

    // The record behind a handle; null for the null and the invalid handle.
    static EmulatedHandle* FromHandle(HANDLE handle);
    HANDLE ToHandle() { return this; }
};

inline EmulatedHandle* EmulatedHandle::FromHandle(HANDLE handle)
{
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE)
        return nullptr;
    return static_cast<EmulatedHandle*>(handle);
}
