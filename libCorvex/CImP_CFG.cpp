#include "CImP_CFG.h"

namespace impcfg {

const size_t kImageBytes = static_cast<size_t>(CImP_CFG::kWidth) * CImP_CFG::kHeight;

void Clear(CRegionList& list)
{
    list.Deallocate();
    for (CRegion& region : list.m_aRegions)
        region = CRegion();
}

}  // namespace impcfg

CImP_CFG::CImP_CFG()
    : m_pucImage(new unsigned char[impcfg::kImageBytes]()),
      m_pucPrevImage(new unsigned char[impcfg::kImageBytes]())
{
}

CImP_CFG::~CImP_CFG()
{
    delete[] m_pucImage;
    delete[] m_pucPrevImage;
    Deallocate();
    for (unsigned i = 0; i < m_TrackedTargets.GetCount(); ++i)
        delete m_TrackedTargets[i];
    m_TrackedTargets.SetCount(0);
}

int CImP_CFG::Initialize()
{
    impcfg::Clear(m_PositiveBlobs);
    impcfg::Clear(m_NegativeBlobs);
    impcfg::Clear(m_Candidates);
    return 0;
}

void CImP_CFG::Deallocate()
{
    m_PositiveBlobs.Deallocate();
    m_NegativeBlobs.Deallocate();
    m_Candidates.Deallocate();
}
