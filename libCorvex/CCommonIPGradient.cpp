#include "CCommonIP.h"

void CCommonIP::XGradVIP(int32_t*, const int16_t*, uint16_t, uint16_t, uint16_t, uint16_t, uint16_t) {}
void CCommonIP::YGradVIP(int32_t*, const int16_t*, uint16_t, uint16_t, uint16_t, uint16_t, uint16_t, uint16_t) {}
bool CCommonIP::FindPositiveEdges(const int32_t*, uint16_t, uint16_t, uint16_t, int32_t&, float&) { return false; }
bool CCommonIP::FindNegativeEdges(const int32_t*, uint16_t, uint16_t, uint16_t, int32_t&, float&) { return false; }
uint16_t CCommonIP::XGradVIPThresh(int32_t*, int32_t*, uint16_t& risingThreshold, uint16_t& fallingThreshold,
                                   const int16_t*, uint16_t, uint16_t, uint16_t, uint16_t, uint16_t) {
    risingThreshold = fallingThreshold = 1;
    return 1;
}
