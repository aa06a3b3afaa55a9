#include "CRTDiagFullImPEngine.h"

HRESULT CRTDiagFullImPEngine::EngineProcessing(unsigned char** images, unsigned short* widths, unsigned short* heights)
{
    if (!images || !widths || !heights || !images[0] || !images[1])
        return E_POINTER;
    const HRESULT copied = CopyIntoConfigurations(images, widths, heights);
    if (FAILED(copied))
        return copied;
    FindPenAndKeepValid(images, widths, heights);
    if (m_pCallBack)
        m_pCallBack->OnFullModeDiagnosticData(m_pImPCfg);
    RemoveDeadTargets();
    return S_OK;
}
