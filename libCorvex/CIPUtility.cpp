#include "CIPUtility.h"

uint8_t CIPUtility::pucBackImage[kMaxPixels];
uint16_t CIPUtility::m_nEquivRegions[2][kMaxEquivalences];
uint16_t CIPUtility::m_nLabel[kMaxPixels + 1];
uint16_t CIPUtility::m_nNewLabel[kMaxPixels + 1];
int32_t CIPUtility::hist[256];
int32_t CIPUtility::P0[256];
int32_t CIPUtility::P1[256];
double CIPUtility::muO[256];
double CIPUtility::muB[256];
double CIPUtility::dmu[256];
bool CIPUtility::m_bFrameOverflowed = false;

void CIPUtility::CropImage(uint8_t*, int16_t, int16_t, const uint8_t*, int16_t, int16_t, int16_t, int16_t) {}
void CIPUtility::CropImage(int8_t*, int16_t, int16_t, const int8_t*, int16_t, int16_t, int16_t, int16_t) {}
void CIPUtility::FillImage(uint8_t*, int16_t, int16_t, int16_t, int16_t, const uint8_t*, int16_t, int16_t) {}
void CIPUtility::FillImage(int8_t*, int16_t, int16_t, int16_t, int16_t, const int8_t*, int16_t, int16_t) {}
void CIPUtility::OverlapImage(uint8_t*, int16_t, int16_t, int16_t, int16_t, const uint8_t*, int16_t, int16_t) {}
void CIPUtility::OverlapImage(int8_t*, int16_t, int16_t, int16_t, int16_t, const int8_t*, int16_t, int16_t) {}
void CIPUtility::ImageDilation(uint8_t*, const uint8_t*, int16_t, int16_t) {}
void CIPUtility::MedianFilter(uint8_t*, int16_t, int16_t) {}
void CIPUtility::ABSImage(uint8_t*, const int8_t*, int16_t, int16_t, int16_t, int16_t, int16_t, int16_t) {}
void CIPUtility::SearchMBX(const uint8_t*, int16_t rows, int16_t columns, int16_t& minRow, int16_t& maxRow,
                           int16_t& minColumn, int16_t& maxColumn, int32_t& count)
{
    minRow = rows, maxRow = 0, minColumn = columns, maxColumn = 0, count = 0;
}
int32_t CIPUtility::CalMotionEnergy(const CRegion&) { return 0; }
bool CIPUtility::LabelRegions(uint16_t*, int32_t& count, const uint8_t*, int16_t, int16_t, int16_t, int16_t, int16_t,
                              int16_t)
{
    count = 0;
    return true;
}
int32_t CIPUtility::CalVarThresh(const uint8_t*, int16_t, int16_t, int16_t, int16_t, int16_t, uint8_t) { return 0; }
void CIPUtility::ImageSegmentation(uint8_t*, uint8_t& threshold, const uint8_t*, int16_t, int16_t, int16_t, int16_t,
                                   int16_t, int16_t, uint8_t, uint8_t lowestThreshold)
{
    threshold = lowestThreshold;
}
void CIPUtility::BeginFrame() { m_bFrameOverflowed = false; }
void CIPUtility::NoteLabelOverflow() { m_bFrameOverflowed = true; }
bool CIPUtility::FrameOverflowed() { return m_bFrameOverflowed; }
