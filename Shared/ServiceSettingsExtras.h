#pragma once
// Records and declaration helpers of the settings database's service-wide values, display layout,
// multi-touch calibration and tools.

#include "WinGeometry.h"

// Display index of a board's single display when tiled mode is off.
constexpr int kSingleDisplayIndex = 255;

// One display rectangle of a board and the display's index.
struct _BOARD_RECT {
    tagRECT rect;
    int displayIndex;
};

// A multi-touch calibration point.
struct _FPOINT {
    float x;
    float y;
};

// One camera registration reference: the pair of sensor columns at which a camera sees a point.
struct _SENSOR_COLUMNS {
    float first;
    float second;
};

// Get, Set, Save and Load of one service-wide value.
#define ZB_MACHINE_ACCESSORS(Type, Stem)        \
    Type Get##Stem();                           \
    void Set##Stem(Type value);                 \
    void Save##Stem();                          \
    void Load##Stem()
