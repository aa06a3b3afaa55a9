#include "CFullViewImPEngine.h"

HRESULT CFullViewImPEngine::EngineProcessing(unsigned char** images, unsigned short* widths, unsigned short* heights)
{
    if (!images || !widths || !heights)
        return E_POINTER;
    OnCaptureImageIfNeeded(widths, heights, images);
    return S_OK;
}

void CFullViewImPEngine::OnCaptureImageIfNeeded(unsigned short* widths, unsigned short* heights,
                                                unsigned char** images)
{
    // Only cameras 0 and 1 have frames here; a request for another stays unserved.
    const int camera = PendingCaptureCamera();
    if (camera < 0 || camera > 1 || !images[camera])
        return;
    const size_t bytes = static_cast<size_t>(widths[camera]) * heights[camera];
    ServeCaptureRequest(images[camera], bytes, nullptr, 0, widths[camera], heights[camera], camera);
}
