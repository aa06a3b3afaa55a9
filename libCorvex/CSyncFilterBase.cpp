#include "CSyncFilterBase.h"

#include <cstring>

#include "CCorvexBoard.h"
#include "CCorvexEngineBase.h"
#include "CCorvexManager.h"

namespace {

const wchar_t kSyncSource[] = L"libCorvex/release/Linux/SyncFilter";

}  // namespace

HRESULT CSyncFilterBase::OnSetInputFrameDimensions(unsigned char camera, unsigned short width, unsigned short height)
{
    if (camera < 2) {
        m_widths[camera] = width;
        m_heights[camera] = height;
    }
    return 0;
}

CCorvexEngineBase* CSyncFilterBase::GetEngine()
{
    return m_pBoard ? m_pBoard->GetImPEngine() : nullptr;
}

void CFullImpSyncFilter::OnFrame(unsigned char camera, VideoFrame* frame)
{
    if (!frame || !frame->data || camera > 1)
        return;
    CCriticalSectionProtectScope scope(&m_lock);
    OnSetInputFrameDimensions(camera, frame->width, frame->height);
    if (m_waitingCamera == kNoCamera || m_waitingCamera == camera) {
        // The newest frame replaces the one waiting; the copy survives the buffer's requeue.
        m_waitingCamera = camera;
        m_waitingFrame.assign(frame->data, frame->data + frame->bytesUsed);
        return;
    }
    unsigned char* pair[2];
    pair[camera] = frame->data;
    pair[m_waitingCamera] = m_waitingFrame.data();
    const HRESULT result = OnProcessMatchedFrames(pair);
    if (FAILED(result)) {
        CCorvexManager::SendErrorLog(kSyncSource, __LINE__, 1, result, nullptr);
        return;
    }
    m_waitingCamera = kNoCamera;
    std::vector<unsigned char>().swap(m_waitingFrame);
}

HRESULT CFullImpSyncFilter::OnProcessMatchedFrames(unsigned char** frames)
{
    CCorvexEngineBase* engine = GetEngine();
    if (!engine || !m_pBoard)
        return 0;
    const bool processes = m_pBoard->IsOperatingMode(CCorvexBoard::OPERATING_MODE_FULL_VIEW) ||
                           m_pBoard->IsOperatingMode(CCorvexBoard::OPERATING_MODE_DEFAULT) ||
                           m_pBoard->IsOperatingMode(CCorvexBoard::OPERATING_MODE_CALIBRATION);
    if (!processes)
        return S_OK;
    return engine->EngineProcessing(frames, m_widths, m_heights);
}

void CNormalImPSyncFilter::OnFrame(unsigned char camera, VideoFrame* frame)
{
    if (!frame || !frame->data || camera > 1)
        return;
    OnSetInputFrameDimensions(camera, frame->width, frame->height);
    const unsigned long long timeStamp = static_cast<unsigned long long>(FrameTimeStamp(frame->data));
    if (m_warmUp < kWarmUpFrames) {
        ++m_warmUp;
        return;
    }
    const long number = m_frameNumber++;
    const HRESULT result = OnProcessFrames(number, camera, frame->data, timeStamp);
    if (FAILED(result))
        CCorvexManager::SendErrorLog(kSyncSource, __LINE__, 1, result, nullptr);
}

HRESULT CNormalImPSyncFilter::OnProcessFrames(long frameNumber, unsigned char camera, unsigned char* data,
                                             unsigned long long timeStamp)
{
    CCorvexEngineBase* engine = GetEngine();
    if (!engine)
        return 0;
    return engine->SOFEngineProcessing(frameNumber, camera, timeStamp, data, m_widths[camera], m_heights[camera]);
}
