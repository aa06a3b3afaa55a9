#pragma once
// The base of pollable events, over the native handle that every event and socket exposes.

#include "LinuxEventHandle.h"

// Base of pollable events. It does not own the handle; the derived class does.
class CSEventBase {
public:
    virtual ~CSEventBase() = default;

    tagLINUX_EVENT_HANDLE* GetNativeEvent() const { return m_nativeEvent; }
    void SetNativeEvent(tagLINUX_EVENT_HANDLE* handle) { m_nativeEvent = handle; }

private:
    tagLINUX_EVENT_HANDLE* m_nativeEvent = nullptr;
};
