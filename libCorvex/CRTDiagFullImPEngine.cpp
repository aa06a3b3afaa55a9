#include "CRTDiagFullImPEngine.h"

#include <cstring>
#include <mutex>

#include "CBezelIRPen.h"
#include "CImP_CFG.h"
#include "CImPLibraryLock.h"

namespace rtdiagfullimpengine {

const size_t kImageBytes = 640 * 256;

}  // namespace rtdiagfullimpengine

HRESULT CRTDiagFullImPEngine::EngineProcessing(unsigned char** images, unsigned short* widths, unsigned short* heights)
{
    if (!images || !widths || !heights || !images[0] || !images[1])
        return E_POINTER;
    for (int i = 0; i < 2; ++i) {
        const size_t bytes = static_cast<size_t>(widths[i]) * heights[i];
        if (bytes > rtdiagfullimpengine::kImageBytes)
            return E_INVALIDARG;
        m_pImPCfg[i]->m_usHeight = heights[i];
        m_pImPCfg[i]->m_usWidth = widths[i];
        std::memcpy(m_pImPCfg[i]->m_pucImage, images[i], bytes);
    }
    {
        std::lock_guard<std::mutex> library(CImPLibraryLock());
        CBezelIRPen::FindPen(m_pImPCfg, images, widths, heights, m_bReset != 0);
    }
    m_bReset = 0;
    GetValidTargets(m_pImPCfg[0]);
    GetValidTargets(m_pImPCfg[1]);
    if (m_pCallBack)
        m_pCallBack->OnFullModeDiagnosticData(m_pImPCfg);
    RemoveDeadTarget(m_pImPCfg[0]);
    RemoveDeadTarget(m_pImPCfg[1]);
    return S_OK;
}
