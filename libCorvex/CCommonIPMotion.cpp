#include "CCommonIP.h"

uint16_t CCommonIP::usConsecutiveOrientTargets[2] = {0, 0};
uint16_t CCommonIP::usConsecutiveTargets[2] = {0, 0};
uint8_t CCommonIP::ucPeriod = 0;

void CCommonIP::DifferenceImage(int16_t*, int16_t*, const uint8_t*, const uint8_t*, const uint8_t*, uint16_t, uint16_t,
                                uint16_t, uint16_t, uint16_t, int32_t) {}
void CCommonIP::XMotionMap(uint8_t*, const int16_t*, uint16_t, uint16_t, uint16_t, uint16_t, uint16_t, uint16_t) {}
void CCommonIP::YMotionMap(uint8_t*, const int16_t*, uint16_t, uint16_t, uint16_t, uint16_t, uint16_t, uint16_t,
                           uint16_t) {}
uint16_t CCommonIP::VIPThresh(const int16_t*, uint16_t, uint16_t, uint16_t, uint16_t, uint16_t, uint16_t*) { return 1; }
uint16_t CCommonIP::HIPThresh(const int16_t*, uint16_t, uint16_t, uint16_t, uint16_t, uint16_t, uint16_t, uint16_t*) {
    return 1;
}
void CCommonIP::CalStdBasedThresh(const uint16_t*, int32_t, uint16_t, uint16_t& threshold) { threshold = 1; }
void CCommonIP::DilateMotionMap(CTarget*, uint8_t*, const uint8_t*, uint16_t, uint16_t, uint8_t, uint8_t) {}
void CCommonIP::PartialBGUpdateOrient(uint8_t, CImPData*) {}
void CCommonIP::PartialBGUpdate(uint8_t, CImPData*) {}
