#pragma once
// The record behind every emulated Win32 handle (files and events).

#include <cstdint>
#include <mutex>

#include "PollableEvent.h"
#include "WinDefs.h"

struct EmulatedHandle
{
    enum Kind : int32_t
    {
        kEvent = 0,        // eventfd event; signalled while set
        kCountedPipe = 1,  // pipe plus a signal count
        kDescriptor = 2,   // read descriptor whose readability is the signal
        kFile = 3,         // file descriptor
    };

    explicit EmulatedHandle(int32_t handleKind) : kind(handleKind) {}

    int32_t kind;
    PollableEvent event;      // kEvent only
    uint8_t manualReset = 0;  // kEvent only
    int readFd = -1;          // kCountedPipe and kDescriptor
    int writeFd = -1;         // kCountedPipe
    int32_t signalCount = 0;  // kCountedPipe only; guarded by mutex
    int fileFd = -1;          // kFile only
    std::mutex mutex;         // serialises every operation on the handle and its descriptors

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
