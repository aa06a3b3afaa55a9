#pragma once
// The content of the board settings messages: the record count, then the first group of every
// record (numbers, the used orientation points, display rectangle and name, strip rectangles,
// full-scale calibration data), then the second group of every record (mouse assistance, hover,
// double-click zone and edge, the four swap flags, orientation precision, gestures).
//
// The declared size counts 80 points per record; the bytes after the written content, up to
// that size, are zeros.

#include <list>

#include "CContentReader.h"
#include "ZBSDKTypes.h"

class BoardSettingsContent {
public:
    // 4 + per record 1,414 + the UTF-8 length of its display name.
    unsigned long GetSerializedSize() const;
    void Serialize(char** cursor) const;
    // Replaces the list. Refuses a count whose smallest records would not fit, and anything
    // that passes the end.
    bool Deserialize(char** cursor, const char* end);

    std::list<tagZBSDK_BOARD_SETTINGS> m_records;
};
