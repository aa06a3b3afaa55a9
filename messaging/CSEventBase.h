#pragma once
// The pollable native handle that every event and socket exposes, and the base of pollable events.

#include <cstdint>

struct tagLINUX_EVENT_HANDLE {
    int32_t descriptor = -1;       // what poll watches (-1: ignored by poll)
    uint32_t eventMask = 0;        // the low 16 bits are the poll events asked for
    uint16_t reportedEvents = 0;   // the events the last wait reported for this handle
    uint16_t pendingEvents = 0;    // seen by an earlier wait and not yet reported (0: none)
};

// Base of pollable events. It does not own the handle; the derived class does.
class CSEventBase {
public:
    virtual ~CSEventBase() = default;

    tagLINUX_EVENT_HANDLE* GetNativeEvent() const { return m_nativeEvent; }
    void SetNativeEvent(tagLINUX_EVENT_HANDLE* handle) { m_nativeEvent = handle; }

private:
    tagLINUX_EVENT_HANDLE* m_nativeEvent = nullptr;
};
