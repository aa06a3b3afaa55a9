#include "CCandLocalization.h"

unsigned char CCandLocalization::ppucVEMap[2][kMaxPixels];
unsigned char CCandLocalization::ppucHEMap[2][kMaxPixels];
CEP CCandLocalization::pstVEP[2][kMaxColumns];
CPeak CCandLocalization::pstVPeaks[2][kMaxColumns];
CEP CCandLocalization::pstHEP[2][kMaxRows];
CPeak CCandLocalization::pstHPeaks[2][kMaxRows];
int32_t CCandLocalization::pwGradMagEP[kMaxColumns];
short CCandLocalization::psNumEdges[kMaxColumns];
short CCandLocalization::psVEGradM[kMaxPixels];
unsigned short CCandLocalization::pusVBounds[2][kMaxRows];

const float CShapeAnalysis::PI = 3.1415927f;
const float CShapeAnalysis::M_MIN_RATIO = 0.4f;
const float CShapeAnalysis::M_MAX_RATIO = 8.0f;

void CCandLocalization::CalCandBound(short*, const unsigned char*, const short*, const short*, const short*,
                                     const unsigned char*, const unsigned char*, short, short, short, short)
{
}
void CCandLocalization::CalVEP(CEP*, const unsigned char*, const short*, const unsigned char*, short, short) {}
void CCandLocalization::CalHEP(CEP*, const unsigned char*, const short*, const unsigned short*,
                               const unsigned short*, const unsigned char*, short, short)
{
}
void CCandLocalization::PeakFinding(CPeak*, short& count, const int32_t*, const short*, short) { count = 0; }
void CCandLocalization::CalVerticalBound(unsigned short*, const short*, short, short, short, short, unsigned char)
{
}
void CCandLocalization::BoundDetermination(short*, const unsigned short*, const unsigned short*, const CPeak*,
                                           short, const CPeak*, short, short, short, const unsigned char*, short)
{
}
void CCandLocalization::CalHoriBound(short*, const short*, const short*, const CPeak*, short, const CPeak*, short,
                                     const unsigned char*, short, short)
{
}
void CShapeAnalysis::ShapeAnalysis(short*, const unsigned short*, const unsigned short*, const unsigned char*,
                                   const unsigned char*, const unsigned char*, const unsigned char*,
                                   const unsigned char*, const unsigned char*, short, short)
{
}
