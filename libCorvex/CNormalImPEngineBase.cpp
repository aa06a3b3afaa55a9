#include "CNormalImPEngineBase.h"

#include <cmath>
#include <cstdlib>
#include <mutex>

#include "CBezelExtraction.h"
#include "CImPData.h"
#include "CImPLibraryLock.h"
#include "CUmbrel15.h"
#include "WinUi.h"

namespace normalimpengine {

// The bezel column range reaches this far beyond the outermost bezel points.
constexpr unsigned short kBezelMargin = 50;
constexpr unsigned short kImageWidth = 640;

// Time stamps are compared by the signed difference of their low 32 bits.
int32_t TimeDifference(unsigned long long later, unsigned long long earlier)
{
    return static_cast<int32_t>(static_cast<uint32_t>(later) - static_cast<uint32_t>(earlier));
}

float MidColumn(const CTarget& target)
{
    return (target.m_fLeft + target.m_fRight) * 0.5f;
}

}  // namespace normalimpengine

CNormalImPEngineBase::CNormalImPEngineBase(ICorvexSettingsReader* settings) : CCorvexEngineBase(settings) {}

CNormalImPEngineBase::~CNormalImPEngineBase() = default;

bool CNormalImPEngineBase::ResetImageProcessingState(unsigned char camera, unsigned short width,
                                                     unsigned short height,
                                                     const CCorvexCameraParameters& parameters)
{
    using namespace normalimpengine;
    if (camera > 1)
        return false;
    m_bResetState[camera] = 1;
    CImPData* data = m_pImPData[camera];
    data->Initialize(width, height);
    *m_pCameraParameters[camera] = parameters;

    unsigned short count = 0;
    unsigned short* columns = nullptr;
    unsigned short* rows = nullptr;
    m_pCameraParameters[camera]->GetBezelPoints(count, &columns, &rows);
    unsigned short lo = kImageWidth;
    unsigned short hi = 0;
    for (unsigned short i = 0; i < count; ++i) {
        if (columns[i] < lo)
            lo = columns[i];
        if (columns[i] > hi)
            hi = columns[i];
    }
    delete[] columns;
    delete[] rows;

    const unsigned short start = lo > kBezelMargin - 1 ? lo - kBezelMargin : 0;
    const unsigned short end = hi > kImageWidth - kBezelMargin ? kImageWidth : hi + kBezelMargin;
    data->SetBezelColumn(start, end);

    std::lock_guard<std::mutex> library(CImPLibraryLock());
    return CBezelExtraction::BuildStripMidLine(data, m_pCameraParameters[camera]);
}

HRESULT CNormalImPEngineBase::EngineProcessing(long frameNumber, unsigned char camera, unsigned long long timeStamp,
                                               unsigned char* pixels, unsigned short width, unsigned short height)
{
    (void)frameNumber;
    if (camera > 1)
        return 0;
    CImPData* data = m_pImPData[camera];
    unsigned short stripWidth = 0;
    unsigned short stripHeight = 0;
    data->GetBufferSize(stripWidth, stripHeight);
    if (!pixels || width < stripWidth) {
        // Rows are cut at the strip's width: a narrower frame is not tracked, it shows no pen.
        data->m_stTarget = CTarget{};
        data->m_stTarget.m_ullTimeStamp = timeStamp;
        return 0;
    }
    {
        std::lock_guard<std::mutex> library(CImPLibraryLock());
        CBezelExtraction::StripTranslation(data, pixels, height);
        CBezelExtraction::DownsamplingImage(data);
        CUmbrel15::FindPen(camera, data, static_cast<int64_t>(timeStamp), m_nThreshold, m_bResetState[camera] != 0);
    }
    m_bResetState[camera] = 0;
    return 0;
}

HRESULT CNormalImPEngineBase::SOFEngineProcessing(long, unsigned char, unsigned long long, unsigned char*,
                                                  unsigned short, unsigned short)
{
    return 0;
}

HRESULT CNormalImPEngineBase::DFSHEngineProcessing(long, unsigned char, unsigned long long, unsigned char*,
                                                   unsigned short, unsigned short)
{
    return 0;
}

float CNormalImPEngineBase::SOFColumnAdjustment(unsigned char reference, unsigned char paired,
                                                CCallBackData* record)
{
    using namespace normalimpengine;
    record->m_fBoardX = 0;
    record->m_fBoardY = 0;
    if (!HoldsPair(reference, paired, 2, 2))
        return 0.0f;
    CTarget& r0 = m_Targets[reference][0];
    CTarget& r1 = m_Targets[reference][1];
    CTarget& p0 = m_Targets[paired][0];
    CTarget& p1 = m_Targets[paired][1];
    if (!(r0.m_bValid && p0.m_bValid && r1.m_bValid && p1.m_bValid))
        return 0.0f;

    const float mP1 = MidColumn(p1);
    const float mP0 = MidColumn(p0);
    const int32_t dt = TimeDifference(p1.m_ullTimeStamp, p0.m_ullTimeStamp);
    float m = mP1;
    if (dt != 0)
        m = mP1 + ((mP1 - mP0) / dt) * TimeDifference(r1.m_ullTimeStamp, p1.m_ullTimeStamp);

    float x = 0;
    float y = 0;
    const bool kept = ValidatedBoardPoint(reference, r1, MidColumn(r1), paired, p1, m, x, y);
    record->m_fBoardX = kept ? x : 0;
    record->m_fBoardY = kept ? y : 0;
    return m;
}

void CNormalImPEngineBase::DFSHColumnAdjustment(unsigned char reference, unsigned char paired,
                                                CCallBackData* record)
{
    using namespace normalimpengine;
    record->m_fBoardX = 0;
    record->m_fBoardY = 0;
    if (!HoldsPair(reference, paired, 2, 1))
        return;
    CTarget& p0 = m_Targets[paired][0];
    bool ok[2] = {false, false};
    float x[2] = {0, 0};
    float y[2] = {0, 0};
    for (unsigned k = 0; k < 2; ++k) {
        CTarget& rk = m_Targets[reference][k];
        if (!rk.m_bValid || !p0.m_bValid)
            continue;
        ok[k] = ValidatedBoardPoint(reference, rk, MidColumn(rk), paired, p0, MidColumn(p0), x[k], y[k]);
        if (!ok[k]) {
            x[k] = 0;
            y[k] = 0;
        }
    }
    const bool both = ok[0] && ok[1];
    record->m_fBoardX = both ? (x[0] + x[1]) * 0.5f : 0;
    record->m_fBoardY = both ? (y[0] + y[1]) * 0.5f : 0;
}

bool CNormalImPEngineBase::ValidatedBoardPoint(unsigned char reference, CTarget& referenceTarget,
                                               float referenceColumn, unsigned char paired, CTarget& pairedTarget,
                                               float pairedColumn, float& x, float& y)
{
    float columns[2];
    columns[reference] = referenceColumn;
    columns[paired] = pairedColumn;
    float undistorted[2] = {0, 0};
    // Its result is not looked at: a failed triangulation leaves x, y as the caller set them.
    GetDevicePoints(columns, undistorted, x, y);
    CTarget* targets[2];
    targets[reference] = &referenceTarget;
    targets[paired] = &pairedTarget;
    return TargetValidation(targets, x, y);
}

bool CNormalImPEngineBase::FrameSequenceHunting(const CAtlArray<unsigned char>& sequence)
{
    const unsigned n = sequence.GetCount();
    if (n <= 1)
        return true;
    const unsigned char even = sequence[0];
    const unsigned char odd = sequence[1];
    if (even == odd)
        return false;
    for (unsigned i = 0; i < n; ++i) {
        if (sequence[i] != (i % 2 == 0 ? even : odd))
            return false;
    }
    return true;
}

bool CNormalImPEngineBase::IfLastSequenceIsGoodSequence(const CAtlArray<unsigned char>& sequence,
                                                        unsigned char camera)
{
    const unsigned n = sequence.GetCount();
    if (n == 0)
        return false;
    const unsigned char other = OtherCamera(camera);
    for (unsigned i = 0; i < n; ++i) {
        if (sequence[i] != (i % 2 == 0 ? camera : other))
            return false;
    }
    return true;
}

int CNormalImPEngineBase::SOFTestPairingLogic(const char*)
{
    return 0;
}

int CNormalImPEngineBase::DGFSHTestPairingLogic(const char*)
{
    return 0;
}

bool CNormalImPEngineBase::HoldsPair(unsigned char reference, unsigned char paired, unsigned references,
                                     unsigned pairs) const
{
    return reference < 2 && paired < 2 && reference != paired && m_Targets[reference].GetCount() >= references &&
           m_Targets[paired].GetCount() >= pairs;
}

bool CNormalImPEngineBase::IsReportable(const CCallBackData& record)
{
    return record.m_fBoardX > kMinimumReportedCoordinate && record.m_fBoardY > kMinimumReportedCoordinate;
}

CTarget CNormalImPEngineBase::QueueCurrentTarget(unsigned char camera, unsigned long long timeStamp)
{
    CTarget target = m_pImPData[camera]->m_stTarget;
    target.m_ullTimeStamp = timeStamp;
    AppendTarget(camera, target);
    return target;
}

void CNormalImPEngineBase::AppendTarget(unsigned char camera, const CTarget& target)
{
    // Only a camera whose partner sends nothing fills its queue: its oldest target goes.
    if (m_Targets[camera].GetCount() >= kMaxQueuedTargets) {
        m_Targets[camera].RemoveAt(0);
        OnOldestTargetDropped(camera);
    }
    m_Targets[camera].Add(target);
}

unsigned CNormalImPEngineBase::ChooseSOFReferenceCamera(unsigned char camera)
{
    using namespace normalimpengine;
    const unsigned char other = OtherCamera(camera);
    if (m_Targets[camera].GetCount() <= 1 || m_Targets[other].GetCount() <= 1)
        return 0;
    if (m_Targets[other][0].m_ullTimeStamp <= m_Targets[camera][0].m_ullTimeStamp) {
        m_ucReferenceCamera = other;
        m_ucPairedCamera = camera;
    } else {
        m_ucReferenceCamera = camera;
        m_ucPairedCamera = other;
    }
    ATLTRACE(L"Reference Camera %d, Paired Camera %d\n", m_ucReferenceCamera, m_ucPairedCamera);

    CAtlArray<CTarget>& references = m_Targets[m_ucReferenceCamera];
    const unsigned long long pairedTime = m_Targets[m_ucPairedCamera][0].m_ullTimeStamp;
    unsigned closest = 0;
    int64_t best = 0;
    for (unsigned i = 0; i < references.GetCount(); ++i) {
        const int64_t distance = std::llabs(int64_t{TimeDifference(references[i].m_ullTimeStamp, pairedTime)});
        if (i == 0 || distance < best) {
            best = distance;
            closest = i;
        }
    }
    if (closest > 0) {
        references.RemoveAt(0, closest);
        ATLTRACE(L"Remove first number of frames %d from Reference camera %d\n", closest, m_ucReferenceCamera);
    }
    return closest;
}

float CNormalImPEngineBase::PairSOFHeads(CCallBackData& record)
{
    const float m = SOFColumnAdjustment(m_ucReferenceCamera, m_ucPairedCamera, &record);
    FinishPair(record);
    return m;
}

void CNormalImPEngineBase::PairSOFQueues()
{
    const unsigned char paired = m_ucPairedCamera;
    while (HoldsPair(m_ucReferenceCamera, paired, 2, 2)) {
        CCallBackData record;
        const float column = PairSOFHeads(record);
        OnSOFPairFormed(paired, column);
    }
}

void CNormalImPEngineBase::DFSHStep(long frameNumber, unsigned char camera, unsigned long long timeStamp,
                                    unsigned char* pixels, unsigned short width, unsigned short height)
{
    if (camera > 1)
        return;
    EngineProcessing(frameNumber, camera, timeStamp, pixels, width, height);
    const CTarget target = m_pImPData[camera]->m_stTarget;
    TrackFrameSequence(camera);
    if (QueueDFSHTarget(frameNumber, camera, target))
        OnDFSHTargetQueued(camera, pixels, width, height);
    if (!target.m_bValid)
        OnDFSHFrameWithoutTarget();

    if (!CanPairDFSH()) {
        if (m_MissedFrames.GetCount() > 1) {
            OnDFSHFramesMissed();
            EmptyQueue(m_MissedFrames);
        }
        return;
    }
    while (CanPairDFSH()) {
        const unsigned char reference = m_ucReferenceCamera;
        const unsigned char paired = m_ucPairedCamera;
        CCallBackData record;
        PairDFSHHeads(record);
        OnDFSHPairFormed(reference, paired);
    }
}

void CNormalImPEngineBase::TrackFrameSequence(unsigned char camera)
{
    m_FrameSequence.Add(camera);
    bool lock = true;
    if (m_FrameSequence.GetCount() >= 2) {
        if (FrameSequenceHunting(m_FrameSequence)) {
            m_bHunting = 1;
        } else if (m_bHunting == 0) {
            m_FrameSequence.RemoveAt(0);
            lock = false;
        } else {
            m_bLocked = 0;
        }
    }
    if (lock && m_bLocked == 0) {
        m_FrameSequence.RemoveAt(0, m_FrameSequence.GetCount() - 1);
        m_bHunting = 0;
        m_bLocked = 1;
    }
    // Only an alternating sequence grows; dropping its first two entries keeps its first camera
    // and every answer of the sequence checks.
    if (m_FrameSequence.GetCount() > kMaxFrameSequence)
        m_FrameSequence.RemoveAt(0, 2);
}

bool CNormalImPEngineBase::QueueDFSHTarget(long frameNumber, unsigned char camera, const CTarget& target)
{
    if (!target.m_bValid) {
        m_MissedFrames.Add(static_cast<int>(frameNumber));
        if (m_MissedFrames.GetCount() > 1)
            m_bLost = 1;
        EmptyQueue(m_Targets[0]);
        EmptyQueue(m_Targets[1]);
        return false;
    }
    if (m_ucReferenceCamera == 0xFF) {
        m_ucReferenceCamera = 0;
        m_ucPairedCamera = 1;
        ATLTRACE(L"RefCameraID %d, Paired ID %d\n", 0, 1);
        OnDFSHReferenceChosen();
    }
    bool append = true;
    if (m_bLost) {
        append = !(IfLastSequenceIsGoodSequence(m_FrameSequence, m_ucReferenceCamera) &&
                   camera != m_ucReferenceCamera);
        m_bLost = 0;
    }
    if (append)
        AppendTarget(camera, target);
    return append;
}

bool CNormalImPEngineBase::CanPairDFSH() const
{
    return HoldsPair(m_ucReferenceCamera, m_ucPairedCamera, 2, 1);
}

void CNormalImPEngineBase::PairDFSHHeads(CCallBackData& record)
{
    DFSHColumnAdjustment(m_ucReferenceCamera, m_ucPairedCamera, &record);
    FinishPair(record);
}

void CNormalImPEngineBase::FinishPair(CCallBackData& record)
{
    m_Targets[m_ucReferenceCamera].RemoveAt(0);
    m_Targets[m_ucPairedCamera].RemoveAt(0);
    for (unsigned char camera = 0; camera < 2; ++camera) {
        m_pImPData[camera]->m_stTarget.m_fBoardX = record.m_fBoardX;
        m_pImPData[camera]->m_stTarget.m_fBoardY = record.m_fBoardY;
    }
    ReportResult(record);
}

void CNormalImPEngineBase::ReportEmptyResult()
{
    if (!m_pCallBack)
        return;
    CCallBackData empty;
    m_pCallBack->OnData(&empty);
}

void CNormalImPEngineBase::ReportResult(CCallBackData& record)
{
    if (m_pCallBack && IsReportable(record))
        m_pCallBack->OnData(&record);
}
