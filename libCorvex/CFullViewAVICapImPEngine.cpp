#include "CFullViewAVICapImPEngine.h"

HRESULT CFullViewAVICapImPEngine::EngineProcessing(unsigned char** images, unsigned short* widths,
                                                unsigned short* heights)
{
    if (m_pCallBack)
        m_pCallBack->OnFullRawData(images, widths, heights);
    return S_OK;
}
