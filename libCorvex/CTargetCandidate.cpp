#include "CTargetCandidate.h"

unsigned char CTargetCandidate::pucSubImage[kMaxPixels];
short CTargetCandidate::psGradX[kMaxPixels];
short CTargetCandidate::psGradY[kMaxPixels];
short CTargetCandidate::psGradM[kMaxPixels];
unsigned char CTargetCandidate::pucEdgeMap[kMaxPixels];
unsigned char CTargetCandidate::pucMap[kMaxPixels];
unsigned char CTargetCandidate::pucDilatedMap[kMaxPixels];
unsigned char CTargetCandidate::pucWMap[kMaxPixels];
signed char CTargetCandidate::pcDiffImg[kMaxPixels];

void CTargetCandidate::CandidateFinding(CRegion*, short& count, CAtlArray<CIPTarget*, CElementTraits<CIPTarget*> >&,
                                        CRegion*, short, CRegion*, short, const unsigned char*, short, short)
{
    count = 0;
}
void CTargetCandidate::CandidateLocalization(CRegion&, const unsigned char*, short, short) {}
void CTargetCandidate::DuplicateElimination(CRegion*, short&) {}
