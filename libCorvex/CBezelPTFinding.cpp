#include "CBezelPTFinding.h"

bool CBezelPTFinding::FindPen(CImPData**, bool, tagCROP_WINDOW_DATA*, int32_t) { return false; }
bool CBezelPTFinding::PenFinder(CImPData**, tagCROP_WINDOW_DATA*, int32_t) { return false; }
bool CBezelPTFinding::ColumnFinder(int32_t*, CTarget*, int32_t& strength, uint8_t, const uint8_t*, const int16_t*,
                                   uint16_t, uint16_t, uint16_t, uint16_t, uint16_t, uint16_t, uint16_t) {
    strength = 0;
    return false;
}
bool CBezelPTFinding::RowFinder(int32_t*, CTarget*, int32_t& strength, uint8_t, const uint8_t*, const int16_t*,
                                uint16_t, uint16_t, uint16_t, uint16_t, uint16_t, uint16_t, uint16_t) {
    strength = 0;
    return false;
}
void CBezelPTFinding::SpatialFilter(int16_t*, uint16_t, uint16_t, uint16_t, uint16_t, uint16_t, uint16_t) {}
