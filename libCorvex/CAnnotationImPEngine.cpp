#include "CAnnotationImPEngine.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "CCorvexManager.h"
#include "CImPData.h"
#include "WinEvent.h"

namespace annotationimpengine {

constexpr const wchar_t* kEngineSource = L"libCorvex/release/CorvexEngine";
constexpr unsigned long kReferenceLogLine = 1843;

constexpr unsigned kMotionTop = 1;
constexpr unsigned kMotionBottom = 19;
constexpr unsigned kTargetTop = 7;
constexpr unsigned kTargetBottom = 13;

struct BoxColour {
    unsigned char blue, green, red;
};

// Column of a target edge, truncated toward zero; false for an edge that is no number. Far-off
// edges are held to a range that still lies outside the stripe.
bool EdgeColumn(float edge, long& column)
{
    if (!std::isfinite(edge))
        return false;
    const float held = std::fmax(-100000.0f, std::fmin(100000.0f, edge));
    column = static_cast<long>(held);
    return true;
}

bool BoxColumns(const CTarget* target, long& left, long& right)
{
    return target && target->m_bValid && EdgeColumn(target->m_fLeft, left) && EdgeColumn(target->m_fRight, right);
}

void PaintPixel(unsigned char* stripe, long column, unsigned row, const BoxColour& colour)
{
    if (column < 0 || column >= static_cast<long>(CAnnotationImPEngine::kStripeWidth) ||
        row >= CAnnotationImPEngine::kStripeRows)
        return;
    unsigned char* pixel = stripe + (row * CAnnotationImPEngine::kStripeWidth + static_cast<unsigned>(column)) * 3;
    pixel[0] = colour.blue;
    pixel[1] = colour.green;
    pixel[2] = colour.red;
}

// Columns from..to (inclusive) of one row, only those inside the stripe.
void PaintRow(unsigned char* stripe, unsigned row, long from, long to, const BoxColour& colour)
{
    if (row >= CAnnotationImPEngine::kStripeRows)
        return;
    const long first = std::max(from, 0L);
    const long last = std::min(to, static_cast<long>(CAnnotationImPEngine::kStripeWidth) - 1);
    for (long column = first; column <= last; ++column)
        PaintPixel(stripe, column, row, colour);
}

void PaintColumn(unsigned char* stripe, long column, unsigned top, unsigned bottom, const BoxColour& colour)
{
    const unsigned last = std::min(bottom, CAnnotationImPEngine::kStripeRows - 1);
    for (unsigned row = top; row <= last; ++row)
        PaintPixel(stripe, column, row, colour);
}

}  // namespace annotationimpengine

CAnnotationImPEngine::CAnnotationImPEngine(ICorvexSettingsReader* settings) : CNormalImPEngineBase(settings) {}

CAnnotationImPEngine::~CAnnotationImPEngine() = default;

unsigned char* CAnnotationImPEngine::GetRGBStripe(unsigned char camera)
{
    return camera < 2 ? m_ucRGBStripe[camera] : nullptr;
}

void CAnnotationImPEngine::DrawOpenBox(ANNOTATION_BOX kind, const CTarget* target, unsigned char* stripe,
                                       unsigned top, unsigned bottom)
{
    using namespace annotationimpengine;
    BoxColour colour{};
    if (kind == ANNOTATION_BOX_MOTION)
        colour = {0, 255, 0};
    else if (kind == ANNOTATION_BOX_WINDOW)
        colour = {255, 0, 0};
    else
        return;
    long left = 0;
    long right = 0;
    if (!stripe || !BoxColumns(target, left, right))
        return;
    if (left <= right) {
        PaintRow(stripe, top, left, right, colour);
        PaintRow(stripe, bottom, left, right, colour);
    }
    if (top <= bottom) {
        PaintColumn(stripe, left, top, bottom, colour);
        PaintColumn(stripe, right, top, bottom, colour);
    }
}

void CAnnotationImPEngine::DrawSolidBox(ANNOTATION_BOX kind, const CTarget* target, unsigned char* stripe,
                                        unsigned top, unsigned bottom)
{
    using namespace annotationimpengine;
    if (kind != ANNOTATION_BOX_TARGET)
        return;
    long left = 0;
    long right = 0;
    if (!stripe || !BoxColumns(target, left, right) || top > bottom)
        return;
    const BoxColour red{0, 0, 255};
    const unsigned last = std::min(bottom, kStripeRows - 1);
    for (unsigned row = top; row <= last; ++row)
        PaintRow(stripe, row, left, right, red);
}

void CAnnotationImPEngine::OnCaptureImageIfNeeded(unsigned char** stripes)
{
    if (stripes) {
        ServeCaptureRequest(stripes[0], kStripeBytes, stripes[1], kStripeBytes, kStripeWidth, 2 * kStripeRows);
        return;
    }
    // Nothing to hand over: the waiting caller is woken without an image.
    CCriticalSectionProtectScope guard(&m_csEngine);
    if (m_pCaptureRequest && !m_pCaptureRequest->pucImage)
        SetEvent(m_pCaptureRequest->hEvent);
}

HRESULT CAnnotationImPEngine::SOFEngineProcessing(long frameNumber, unsigned char camera,
                                                  unsigned long long timeStamp, unsigned char* pixels,
                                                  unsigned short width, unsigned short height)
{
    if (camera > 1)
        return 0;
    EngineProcessing(frameNumber, camera, timeStamp, pixels, width, height);
    const CTarget target = QueueCurrentTarget(camera, timeStamp);
    QueueFrame(camera, pixels, width, height);

    if (m_ucReferenceCamera == 0xFF) {
        const unsigned dropped = ChooseSOFReferenceCamera(camera);
        if (m_ucReferenceCamera != 0xFF)
            DropFrames(m_ucReferenceCamera, dropped);
        return 0;
    }
    if (!target.m_bValid) {
        m_MissedFrames.Add(static_cast<int>(frameNumber));
        if (m_MissedFrames.GetCount() > 1) {
            EmptyQueue(m_MissedFrames);
            ServeCapture();
        }
        EmptyQueue(m_Targets[0]);
        EmptyQueue(m_Targets[1]);
        EmptyFrameQueues();
        ClearStripes();
        return 0;
    }
    PairSOFQueues();
    return 0;
}

void CAnnotationImPEngine::OnSOFPairFormed(unsigned char paired, float column)
{
    // The paired camera's target is drawn where its column was carried to.
    CTarget& moved = m_pImPData[paired]->m_stTarget;
    const float half = (moved.m_fRight - moved.m_fLeft) * 0.5f;
    moved.m_fLeft = column - 0.5f * half;
    moved.m_fRight = column + 0.5f * half;
    for (unsigned char each = 0; each < 2; ++each) {
        if (m_Frames[each].GetCount() < 2)
            continue;
        PaintStripe(each, m_Frames[each][1]);
        DropFrames(each, 1);
    }
    ServeCapture();
}

HRESULT CAnnotationImPEngine::DFSHEngineProcessing(long frameNumber, unsigned char camera,
                                                   unsigned long long timeStamp, unsigned char* pixels,
                                                   unsigned short width, unsigned short height)
{
    DFSHStep(frameNumber, camera, timeStamp, pixels, width, height);
    return 0;
}

void CAnnotationImPEngine::OnDFSHTargetQueued(unsigned char camera, const unsigned char* pixels,
                                              unsigned short width, unsigned short height)
{
    QueueFrame(camera, pixels, width, height);
}

void CAnnotationImPEngine::OnDFSHFrameWithoutTarget()
{
    EmptyFrameQueues();
    ClearStripes();
}

void CAnnotationImPEngine::OnDFSHFramesMissed()
{
    // The viewer's capture is served instead of an empty result.
    ServeCapture();
}

void CAnnotationImPEngine::OnDFSHPairFormed(unsigned char reference, unsigned char paired)
{
    if (m_Frames[reference].GetCount() >= 2 && m_Frames[paired].GetCount() >= 1) {
        PaintStripe(reference, m_Frames[reference][1]);
        PaintStripe(paired, m_Frames[paired][0]);
    }
    DropFrames(reference, 1);
    DropFrames(paired, 1);
    ServeCapture();
}

void CAnnotationImPEngine::QueueFrame(unsigned char camera, const unsigned char* pixels, unsigned short width,
                                      unsigned short height)
{
    unsigned char* copy = nullptr;
    if (pixels) {
        if (m_FreeFrameCopies.empty()) {
            m_FrameCopies.emplace_back(new unsigned char[kFrameCopyBytes]);
            m_FreeFrameCopies.push_back(m_FrameCopies.back().get());
        }
        copy = m_FreeFrameCopies.back();
        m_FreeFrameCopies.pop_back();
        const unsigned rows = std::min<unsigned>(height, kStripeRows);
        const unsigned columns = std::min<unsigned>(width, kStripeWidth);
        if (rows < kStripeRows || columns < kStripeWidth)
            std::memset(copy, 0, kFrameCopyBytes);
        for (unsigned row = 0; row < rows; ++row)
            std::memcpy(copy + row * kStripeWidth, pixels + static_cast<size_t>(row) * width, columns);
    }
    m_Frames[camera].Add(QueuedFrame{copy});
}

void CAnnotationImPEngine::DropFrames(unsigned char camera, unsigned count)
{
    CAtlArray<QueuedFrame>& frames = m_Frames[camera];
    count = std::min(count, frames.GetCount());
    for (unsigned i = 0; i < count; ++i) {
        if (frames[i].pucPixels)
            m_FreeFrameCopies.push_back(frames[i].pucPixels);
    }
    frames.RemoveAt(0, count);
}

void CAnnotationImPEngine::EmptyFrameQueues()
{
    DropFrames(0, m_Frames[0].GetCount());
    DropFrames(1, m_Frames[1].GetCount());
}

void CAnnotationImPEngine::ClearStripes()
{
    std::memset(m_ucRGBStripe, 0, sizeof m_ucRGBStripe);
}

void CAnnotationImPEngine::ServeCapture()
{
    unsigned char* stripes[2] = {m_ucRGBStripe[0], m_ucRGBStripe[1]};
    OnCaptureImageIfNeeded(stripes);
}

void CAnnotationImPEngine::PaintStripe(unsigned char camera, const QueuedFrame& frame)
{
    using namespace annotationimpengine;
    unsigned char* stripe = m_ucRGBStripe[camera];
    if (frame.pucPixels) {
        unsigned char* target = stripe;
        for (unsigned i = 0; i < kFrameCopyBytes; ++i, target += 3)
            target[0] = target[1] = target[2] = frame.pucPixels[i];
    } else {
        std::memset(stripe, 0, kStripeBytes);
    }
    const CImPData* data = m_pImPData[camera];
    DrawOpenBox(ANNOTATION_BOX_MOTION, &data->m_stMotionTarget, stripe, kMotionTop, kMotionBottom);
    DrawOpenBox(ANNOTATION_BOX_WINDOW, &data->m_stWindowTarget, stripe, kMotionTop, kMotionBottom);
    DrawSolidBox(ANNOTATION_BOX_TARGET, &data->m_stTarget, stripe, kTargetTop, kTargetBottom);
}

void CAnnotationImPEngine::OnOldestTargetDropped(unsigned char camera)
{
    DropFrames(camera, 1);
}

void CAnnotationImPEngine::OnDFSHReferenceChosen()
{
    using namespace annotationimpengine;
    CCorvexManager::GetLogProducer()->SendLog(kEngineSource, kReferenceLogLine, 1, L"RefCameraID %d, Paired ID %d\n",
                                              0, 1);
}

CCaptureAnnotationImPEngine::CCaptureAnnotationImPEngine(ICorvexSettingsReader* settings)
    : CAnnotationImPEngine(settings)
{
}

CCaptureAnnotationImPEngine::~CCaptureAnnotationImPEngine() = default;

HRESULT CCaptureAnnotationImPEngine::SOFEngineProcessing(long frameNumber, unsigned char camera,
                                                         unsigned long long timeStamp, unsigned char* pixels,
                                                         unsigned short width, unsigned short height)
{
    ReportEmptyResult();
    return CAnnotationImPEngine::SOFEngineProcessing(frameNumber, camera, timeStamp, pixels, width, height);
}

HRESULT CCaptureAnnotationImPEngine::DFSHEngineProcessing(long frameNumber, unsigned char camera,
                                                          unsigned long long timeStamp, unsigned char* pixels,
                                                          unsigned short width, unsigned short height)
{
    return CAnnotationImPEngine::DFSHEngineProcessing(frameNumber, camera, timeStamp, pixels, width, height);
}
