#include "CUMBCFullImPEngine.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

#include "CCorvexBoard.h"
#include "CImPData.h"
#include "CImPLibraryLock.h"

namespace umbcfullimpengine {

const unsigned short kFullWidth = 640;
const unsigned short kFullHeight = 256;
const size_t kStampBytes = 8;

}  // namespace umbcfullimpengine

CUMBCFullImPEngine::CUMBCFullImPEngine(ICorvexSettingsReader* settings) : CFullImPEngineBase(settings)
{
    for (tagCROP_WINDOW_DATA& window : m_CropWindow) {
        window.usLeft = 0;
        window.usTop = 0;
        window.usWidth = umbcfullimpengine::kFullWidth;
        window.usHeight = umbcfullimpengine::kFullHeight;
    }
    m_hFrameProcessed = CreateEvent(nullptr, TRUE, FALSE, nullptr);
}

CUMBCFullImPEngine::~CUMBCFullImPEngine()
{
    // A caller blocked in SetCroppingWindow sees the flag within one wait step and leaves.
    m_bClosing = true;
    while (m_nWaiters.load() > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (m_hFrameProcessed)
        CloseHandle(m_hFrameProcessed);
}

HRESULT CUMBCFullImPEngine::EngineProcessing(unsigned char** images, unsigned short* widths, unsigned short* heights)
{
    if (!images || !widths || !heights || !images[0] || !images[1])
        return E_POINTER;
    ++m_ullPairsSeen;
    // The time stamps would disturb the differences.
    std::memset(images[0], 0, umbcfullimpengine::kStampBytes);
    std::memset(images[1], 0, umbcfullimpengine::kStampBytes);
    CCallBackData result;
    if (m_eOperatingMode == CCorvexBoard::OPERATING_MODE_DEFAULT) {
        if (m_pCallBack)
            m_pCallBack->OnData(&result);
        return S_OK;
    }
    if (m_eOperatingMode != CCorvexBoard::OPERATING_MODE_CALIBRATION)
        return S_OK;

    CCriticalSectionProtectScope windowScope(&m_csCropWindow);
    bool found = false;
    {
        std::lock_guard<std::mutex> library(CImPLibraryLock());
        bool sized = true;
        for (int i = 0; i < 2 && sized; ++i) {
            CImPData* data = m_pImPData[i];
            const size_t wanted = data ? static_cast<size_t>(data->m_usWidth) * data->m_usHeight : 0;
            const size_t given = static_cast<size_t>(widths[i]) * heights[i];
            sized = data && data->m_pucImage && wanted > 0 && given >= wanted;
            if (sized)
                std::memcpy(data->m_pucImage, images[i], wanted);
        }
        // A pair smaller than the image data is not searched: the finder would read past it.
        if (sized) {
            CBezelPTFinding::FindPen(m_pImPData, m_bReset != 0, m_CropWindow, m_nThreshold);
            m_bReset = 0;
            found = m_pImPData[0]->m_stTarget.m_bValid && m_pImPData[1]->m_stTarget.m_bValid;
        }
    }
    if (found) {
        const CTarget& left = m_pImPData[0]->m_stTarget;
        const CTarget& right = m_pImPData[1]->m_stTarget;
        result.m_fCam0Column = (left.m_fLeft + left.m_fRight) * 0.5f;
        result.m_fCam0Row = (left.m_fTop + left.m_fBottom) * 0.5f;
        result.m_fCam1Column = (right.m_fLeft + right.m_fRight) * 0.5f;
        result.m_fCam1Row = (right.m_fTop + right.m_fBottom) * 0.5f;
    }
    SetEvent(m_hFrameProcessed);
    if (m_pCallBack)
        m_pCallBack->OnData(&result);
    return S_OK;
}

HRESULT CUMBCFullImPEngine::SetCroppingWindow(unsigned short* left, unsigned short* top, unsigned short* width,
                                              unsigned short* height)
{
    if (!left || !top || !width || !height)
        return E_POINTER;
    ++m_nWaiters;
    // Bounded waits, so that a stopped capture or the engine's end is seen between them.
    typedef std::chrono::steady_clock Clock;
    unsigned long long pairs = m_ullPairsSeen.load();
    Clock::time_point lastPair = Clock::now();
    bool processed = false;
    while (!m_bClosing.load()) {
        const DWORD waited = WaitForSingleObject(m_hFrameProcessed, kWaitStepMs);
        if (waited == WAIT_OBJECT_0) {
            processed = true;
            break;
        }
        if (waited != WAIT_TIMEOUT)
            break;
        const unsigned long long now = m_ullPairsSeen.load();
        if (now != pairs) {
            pairs = now;
            lastPair = Clock::now();
        } else if (Clock::now() - lastPair > std::chrono::milliseconds(kIdleLimitMs)) {
            break;
        }
    }
    if (processed && !m_bClosing.load()) {
        CCriticalSectionProtectScope windowScope(&m_csCropWindow);
        for (int i = 0; i < 2; ++i) {
            m_CropWindow[i].usLeft = left[i];
            m_CropWindow[i].usTop = top[i];
            m_CropWindow[i].usWidth = width[i];
            m_CropWindow[i].usHeight = height[i];
        }
        ResetEvent(m_hFrameProcessed);
    }
    --m_nWaiters;
    return S_OK;
}

tagCROP_WINDOW_DATA CUMBCFullImPEngine::GetCroppingWindow(unsigned char camera)
{
    CCriticalSectionProtectScope windowScope(&m_csCropWindow);
    return m_CropWindow[camera < 2 ? camera : 0];
}
