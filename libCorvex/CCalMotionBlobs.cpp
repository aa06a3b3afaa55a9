#include "CCalMotionBlobs.h"

uint8_t CCalMotionBlobs::pucSegCurrImg[CIPUtility::kMaxPixels];
int8_t CCalMotionBlobs::pcDiffImg[CIPUtility::kMaxPixels];
uint8_t CCalMotionBlobs::pucAbsDiffImg[CIPUtility::kMaxPixels];
uint8_t CCalMotionBlobs::pucSegDiffImg[CIPUtility::kMaxPixels];
uint8_t CCalMotionBlobs::pucPosDiffImg[CIPUtility::kMaxPixels];
uint8_t CCalMotionBlobs::pucNegDiffImg[CIPUtility::kMaxPixels];
uint16_t CCalMotionBlobs::pnRegion[CIPUtility::kMaxPixels];
int32_t CCalMotionBlobs::pwWeights[CIPUtility::kMaxLabels + 1];
int32_t CCalMotionBlobs::pwRegionSize[CIPUtility::kMaxLabels + 1];
uint16_t CCalMotionBlobs::pusRegionROIIdx[CIPUtility::kMaxLabels + 1];
int16_t CCalMotionBlobs::psRegion2ROI[CIPUtility::kMaxLabels + 1];
int32_t CCalMotionBlobs::pwDArrWeight[CIPUtility::kMaxLabels + 1];

bool CCalMotionBlobs::MotionDetection(CRegion*, int16_t& positiveCount, CRegion*, int16_t& negativeCount,
                                      const uint8_t*, const uint8_t*, int16_t, int16_t, int16_t, int16_t, int16_t,
                                      int16_t)
{
    CIPUtility::BeginFrame();
    positiveCount = 0;
    negativeCount = 0;
    return true;
}
void CCalMotionBlobs::DiffImage(int8_t*, const uint8_t*, const uint8_t*, int16_t, int16_t, int16_t, int16_t, int16_t,
                                int16_t, int16_t)
{
}
void CCalMotionBlobs::MotionMap(uint8_t*, uint8_t*, const uint8_t*, const int8_t*, const uint8_t*, int16_t, int16_t,
                                int16_t, int16_t, int16_t, int16_t)
{
}
bool CCalMotionBlobs::ROIFinding(CRegion*, int16_t& count, const uint8_t*, int16_t, int16_t, int16_t, int16_t, int16_t,
                                 int16_t)
{
    count = 0;
    return true;
}
void CCalMotionBlobs::ROISorting(uint16_t*, int16_t& keptCount, int32_t, const int32_t*) { keptCount = 0; }
void CCalMotionBlobs::EliminateEmptyMotionBlob(CRegion*, int16_t&) {}
