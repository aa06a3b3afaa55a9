#include "CEdgeDetection.h"

unsigned char CEdgeDetection::pucBackImage[kMaxPixels];
unsigned char CEdgeDetection::pucPossEdgeM[kMaxPixels];
unsigned char CEdgeDetection::pucHist[256];
unsigned short CEdgeDetection::pwRegion[kMaxPixels];
short CEdgeDetection::psWeakRegions[kMaxLabels + 1];
unsigned short CEdgeDetection::equivalent_region[kMaxEquivalences][2];
unsigned short CEdgeDetection::label[kMaxLabels + 1];
unsigned short CEdgeDetection::new_label[kMaxLabels + 1];
int32_t CEdgeDetection::hist[256];
int32_t CEdgeDetection::P0[256];
int32_t CEdgeDetection::P1[256];
double CEdgeDetection::muO[256];
double CEdgeDetection::muB[256];
double CEdgeDetection::dmu[256];

void CEdgeDetection::GaussianSmooth(unsigned char*, unsigned short, unsigned short) {}
void CEdgeDetection::CalFirstDerivatives(short*, short*, const unsigned char*, unsigned short, unsigned short) {}
int CEdgeDetection::NonMaxSuppression(unsigned char*, const short*, const short*, const short*, unsigned short,
                                      unsigned short)
{
    return 0;
}
int CEdgeDetection::EdgeLabelling(unsigned char*, const short*, int, unsigned short, unsigned short) { return 0; }
int CEdgeDetection::CalVarThresh(const unsigned char*, int, unsigned char) { return 0; }
int CEdgeDetection::LabelSCRegions(const unsigned char*, unsigned short*, int, unsigned short, unsigned short)
{
    return 0;
}
