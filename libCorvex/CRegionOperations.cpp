#include "CRegionOperations.h"

int8_t CRegionOperations::pcCroppedDiffImg[2 * CIPUtility::kMaxPixels];
int8_t CRegionOperations::pcDiffImg[CIPUtility::kMaxPixels];
int8_t CRegionOperations::pcFilledDiffImg[CIPUtility::kMaxPixels];
uint8_t CRegionOperations::pucLocalImg[CIPUtility::kMaxPixels];
uint8_t CRegionOperations::pucMap[CIPUtility::kMaxPixels];
uint16_t CRegionOperations::pnRegion[CIPUtility::kMaxPixels];
uint8_t CRegionOperations::pucUnionMask[CIPUtility::kMaxPixels];
int32_t CRegionOperations::pnWindowSums[2 * CIPUtility::kMaxPixels + 2];

int32_t CRegionOperations::CalRegionIntersection(const CRegion&, const CRegion&) { return 0; }
int32_t CRegionOperations::CalRegionProximity(const CRegion&, const CRegion&) { return 0; }
bool CRegionOperations::CalRegionDifference(CRegion&, const CRegion&, int16_t) { return false; }
void CRegionOperations::CalRegionUnion(CRegion&, CRegion&, const uint8_t*, int16_t, int16_t, int16_t, int16_t) {}
void CRegionOperations::CalRegionCentroid(int16_t& centreColumn, int16_t& centreRow, const uint8_t*, const uint8_t*,
                                          const int8_t*, int16_t, int16_t)
{
    centreColumn = 0;
    centreRow = 0;
}
