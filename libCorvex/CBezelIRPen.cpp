#include "CBezelIRPen.h"

#include <cstring>

#include "CCalMotionBlobs.h"
#include "CIPTarget.h"
#include "CImP_CFG.h"
#include "CTargetCandidate.h"
#include "CTargetTracking.h"

uint16_t CBezelIRPen::m_usBezelStartRow[2] = {50, 42};
uint16_t CBezelIRPen::m_usBezelEndRow[2] = {162, 154};
uint16_t CBezelIRPen::m_usBezelStartCol[2] = {30, 42};
uint16_t CBezelIRPen::m_usBezelEndCol[2] = {610, 622};

namespace bezelirpen {

const size_t kImageBytes = static_cast<size_t>(CImP_CFG::kWidth) * CImP_CFG::kHeight;

// The library works on whole 640 x 256 images only.
bool FullSized(unsigned short width, unsigned short height)
{
    return width == CImP_CFG::kWidth && height == CImP_CFG::kHeight;
}

// Motion blobs, candidates and tracking of one camera's image against its previous one.
void TrackTargets(CImP_CFG& configuration, unsigned char* image, unsigned short width, unsigned short height,
                  unsigned char camera, CIPTargetArray& targets)
{
    CCalMotionBlobs::MotionDetection(
        configuration.m_PositiveBlobs.m_aRegions, configuration.m_PositiveBlobs.m_sCount,
        configuration.m_NegativeBlobs.m_aRegions, configuration.m_NegativeBlobs.m_sCount, image,
        configuration.m_pucPrevImage, CBezelIRPen::m_usBezelStartRow[camera], CBezelIRPen::m_usBezelEndRow[camera],
        CBezelIRPen::m_usBezelStartCol[camera], CBezelIRPen::m_usBezelEndCol[camera], height, width);
    CTargetCandidate::CandidateFinding(configuration.m_Candidates.m_aRegions, configuration.m_Candidates.m_sCount,
                                       targets, configuration.m_PositiveBlobs.m_aRegions,
                                       configuration.m_PositiveBlobs.m_sCount, configuration.m_NegativeBlobs.m_aRegions,
                                       configuration.m_NegativeBlobs.m_sCount, image, height, width);
    CTargetTracking::TargetTracking(targets, configuration.m_Candidates.m_aRegions,
                                    static_cast<unsigned char>(configuration.m_Candidates.m_sCount));
}

}  // namespace bezelirpen

int CBezelIRPen::FindPen(CImP_CFG** configurations, unsigned char** frames, unsigned short* widths,
                         unsigned short* heights, bool reset)
{
    if (!configurations || !frames || !widths || !heights)
        return 0;
    for (int i = 0; i < 2; ++i) {
        if (!configurations[i] || !frames[i] || !bezelirpen::FullSized(widths[i], heights[i]))
            return 0;
    }
    for (int i = 0; i < 2; ++i)
        configurations[i]->Initialize();
    for (unsigned char i = 0; i < 2; ++i) {
        CImP_CFG& configuration = *configurations[i];
        if (!reset)
            bezelirpen::TrackTargets(configuration, frames[i], widths[i], heights[i], i,
                                     configuration.m_TrackedTargets);
        std::memcpy(configuration.m_pucPrevImage, frames[i], bezelirpen::kImageBytes);
    }
    return 0;
}

int CBezelIRPen::DebugFindPen(CImP_CFG* configuration, CIPTargetArray& targets, unsigned char camera, bool reset)
{
    if (!configuration || camera > 1)
        return 0;
    configuration->Initialize();
    if (!reset && bezelirpen::FullSized(configuration->m_usWidth, configuration->m_usHeight))
        bezelirpen::TrackTargets(*configuration, configuration->m_pucImage, configuration->m_usWidth,
                                 configuration->m_usHeight, camera, targets);
    std::memcpy(configuration->m_pucPrevImage, configuration->m_pucImage, bezelirpen::kImageBytes);
    return 0;
}
