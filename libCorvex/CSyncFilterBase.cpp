#include "CSyncFilterBase.h"

#include <cstring>

#include "CAnnotationImPEngine.h"
#include "CCorvexBoard.h"
#include "CCorvexEngineBase.h"
#include "CCorvexManager.h"

namespace corvexsyncfilter {

const wchar_t kSyncSource[] = L"libCorvex/release/Linux/SyncFilter";

// The grey colour table of the preview images.
QVector<QRgb> GreyTable()
{
    QVector<QRgb> table(256);
    for (int i = 0; i < 256; ++i)
        table[i] = 0xFF000000u + static_cast<QRgb>(i) * 0x010101u;
    return table;
}

// The annotated stripes of an engine that paints them; null for others.
const unsigned char* StripeOf(CCorvexEngineBase* engine, unsigned char camera)
{
    CAnnotationImPEngine* annotation = dynamic_cast<CAnnotationImPEngine*>(engine);
    return annotation ? annotation->GetRGBStripe(camera) : nullptr;
}

}  // namespace corvexsyncfilter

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

void CSyncFilterBase::NoteViewRequests(unsigned char camera)
{
    if (camera > 1)
        return;
    uint8_t requests = 0;
    ICorvexCamera* device = nullptr;
    if (m_pBoard && SUCCEEDED(m_pBoard->GetCamera(camera, &device)) && device) {
        const CFilterGraphData* description = device->GetFilterGraphData();
        if (description && description->IsFilterMode(CFilterGraphData::FILTER_MODE_RENDER)) {
            if (description->IsFilterMode(CFilterGraphData::FILTER_MODE_PREVIEW))
                requests |= VIEW_PREVIEW;
            if (description->IsFilterMode(CFilterGraphData::FILTER_MODE_STRIPE))
                requests |= VIEW_STRIPE;
        }
    }
    m_viewRequests[camera].store(requests, std::memory_order_relaxed);
}

bool CSyncFilterBase::WholeFrame(const VideoFrame& frame)
{
    const uint64_t needed = static_cast<uint64_t>(frame.width) * frame.height;
    if (frame.bytesUsed >= needed && frame.bytesUsed >= sizeof(int64_t))
        return true;
    if (!m_shortFrameLogged.exchange(true))
        CCorvexManager::SendErrorLog(corvexsyncfilter::kSyncSource, __LINE__, 1, E_FAIL,
                                     L"Frame smaller than its size: %u bytes for %ux%u", frame.bytesUsed, frame.width,
                                     frame.height);
    return false;
}

bool CSyncFilterBase::CameraAsks(unsigned char camera, ViewRequest view) const
{
    return camera < 2 && (m_viewRequests[camera].load(std::memory_order_relaxed) & view) != 0;
}

QImage CSyncFilterBase::PreviewImage(const unsigned char* frame, unsigned short width, unsigned short height)
{
    QImage image(width, height, QImage::Format_Indexed8);
    if (image.isNull())
        return image;
    static const QVector<QRgb> grey = corvexsyncfilter::GreyTable();
    image.setColorTable(grey);
    for (int row = 0; row < height; ++row)
        std::memcpy(image.scanLine(row), frame + static_cast<size_t>(row) * width, width);
    return image;
}

QImage CSyncFilterBase::StripeImage(const unsigned char* first, const unsigned char* second)
{
    QImage image(kStripeWidth, 2 * kStripeRows, QImage::Format_RGB32);
    const unsigned char* stripes[2] = {first, second};
    for (int s = 0; s < 2; ++s) {
        for (int row = 0; row < kStripeRows; ++row) {
            const unsigned char* source = stripes[s] + static_cast<size_t>(row) * kStripeWidth * 3;
            QRgb* target = reinterpret_cast<QRgb*>(image.scanLine(s * kStripeRows + row));
            for (int column = 0; column < kStripeWidth; ++column, source += 3)
                target[column] = 0xFF000000u + (static_cast<QRgb>(source[2]) << 16) +
                                 (static_cast<QRgb>(source[1]) << 8) + source[0];
        }
    }
    return image;
}

void CFullImpSyncFilter::OnFrame(unsigned char camera, VideoFrame* frame)
{
    if (!frame || !frame->data || camera > 1 || !WholeFrame(*frame))
        return;
    NoteViewRequests(camera);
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
        CCorvexManager::SendErrorLog(corvexsyncfilter::kSyncSource, __LINE__, 1, result, nullptr);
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
    if (m_pBoard->IsOperatingMode(CCorvexBoard::OPERATING_MODE_FULL_VIEW)) {
        const HRESULT result = engine->EngineProcessing(frames, m_widths, m_heights);
        if (FAILED(result))
            return result;
        for (unsigned char camera = 0; camera < 2; ++camera) {
            if (CameraAsks(camera, VIEW_PREVIEW)) {
                engine->receiveImage(PreviewImage(frames[camera], m_widths[camera], m_heights[camera]));
                break;
            }
        }
        return result;
    }
    if (m_pBoard->IsOperatingMode(CCorvexBoard::OPERATING_MODE_DEFAULT) ||
        m_pBoard->IsOperatingMode(CCorvexBoard::OPERATING_MODE_CALIBRATION))
        return engine->EngineProcessing(frames, m_widths, m_heights);
    return S_OK;
}

void CNormalImPSyncFilter::OnFrame(unsigned char camera, VideoFrame* frame)
{
    if (!frame || !frame->data || camera > 1 || !WholeFrame(*frame))
        return;
    NoteViewRequests(camera);
    OnSetInputFrameDimensions(camera, frame->width, frame->height);
    const unsigned long long timeStamp = static_cast<unsigned long long>(FrameTimeStamp(frame->data));
    if (m_warmUp < kWarmUpFrames) {
        ++m_warmUp;
        return;
    }
    const long number = m_frameNumber++;
    const HRESULT result = OnProcessFrames(number, camera, frame->data, timeStamp);
    if (FAILED(result))
        CCorvexManager::SendErrorLog(corvexsyncfilter::kSyncSource, __LINE__, 1, result, nullptr);
}

HRESULT CNormalImPSyncFilter::OnProcessFrames(long frameNumber, unsigned char camera, unsigned char* data,
                                             unsigned long long timeStamp)
{
    CCorvexEngineBase* engine = GetEngine();
    if (!engine)
        return 0;
    const HRESULT result =
        engine->SOFEngineProcessing(frameNumber, camera, timeStamp, data, m_widths[camera], m_heights[camera]);
    if (FAILED(result) || !CameraAsks(0, VIEW_STRIPE))
        return result;
    const unsigned char* first = corvexsyncfilter::StripeOf(engine, 0);
    const unsigned char* second = corvexsyncfilter::StripeOf(engine, 1);
    if (first && second)
        engine->receiveImage(StripeImage(first, second));
    return result;
}
