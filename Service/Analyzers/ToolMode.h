#pragma once
// The mode that travels with every tool change.

#include <cstdint>

enum _TOOL_MODE : int32_t {
    TM_UNKNOWN = 0,
    TM_FINGER = 1,
    TM_PEN = 2,
    TM_ERASER = 3,
};
