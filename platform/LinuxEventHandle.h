#pragma once
// The pollable native handle that every event and socket exposes.

#include <cstdint>

struct tagLINUX_EVENT_HANDLE {
    int32_t descriptor = -1;       // what poll watches (-1: ignored by poll)
    uint32_t eventMask = 0;        // the low 16 bits are the poll events asked for
    uint16_t reportedEvents = 0;   // the events the last wait reported for this handle
    uint16_t pendingEvents = 0;    // seen by an earlier wait and not yet reported (0: none)
};
