// Records, stores, report parsing and the per-target decisions of the pen tracking.
#include "BezelIRPen.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace {

const int kBlockHeader = 9;  // count and camera time
const int kRecordSize = 15;
const unsigned kMinSamples = 10;
const unsigned kMinIntensity = 40;
const unsigned kMinCenterRow = 60;

// Sums of a track's samples, 32-bit unsigned as the means need them.
struct TrackSums
{
    uint32_t colStart = 0, colEnd = 0, rowStart = 0, rowEnd = 0, intensity = 0;

    explicit TrackSums(const CTrack& track)
    {
        for (unsigned i = 0; i < track.GetCount(); ++i) {
            const CCandTarget& t = track[i];
            colStart += t.m_nColStart;
            colEnd += t.m_nColEnd;
            rowStart += t.m_nRowStart;
            rowEnd += t.m_nRowEnd;
            intensity += t.m_nIntensity;
        }
    }
};

bool Ended(const CTrack& track)
{
    return track.GetCount() != 0 && track[track.GetCount() - 1].m_nState == 0;
}

// At least ten samples, mean intensity at least 40, row centre at least 60.
bool Qualifies(const CTrack& track)
{
    const unsigned n = track.GetCount();
    if (n < kMinSamples)
        return false;
    const TrackSums sums(track);
    return sums.intensity / n >= kMinIntensity && (sums.rowStart + sums.rowEnd) / n / 2 >= kMinCenterRow;
}

bool ValidPoint(int point)
{
    return point >= 0 && point < CBezelIRPen::kPoints;
}

}  // namespace

CCandTarget::CCandTarget()
    : m_nId(0), m_nColStart(0), m_nColEnd(0), m_nRowStart(0), m_nRowEnd(0), m_nState(0), m_nIntensity(0),
      m_nTimeStamp(0)
{
}

CMeasurement::CMeasurement()
    : m_nId(0), m_nFirstTime(0), m_nLastTime(0), m_nColStart(0), m_nColEnd(0), m_nRowStart(0), m_nRowEnd(0),
      m_nIntensity(0), m_nCenterCol(0), m_nCenterRow(0)
{
}

CAtlArray<CTrack> CBezelIRPen::m_arrTargets[kCameras][kPoints];
CAtlArray<CMeasurement> CBezelIRPen::m_arrMeasurements[kCameras][kPoints];

long long CBezelIRPen::Get64BitInt(int offset, const unsigned char* data)
{
    uint64_t value = 0;
    for (int i = 0; i < 8; ++i)
        value = (value << 8) | data[offset + i];
    return static_cast<long long>(value);
}

int CBezelIRPen::GetInt(int offset, const unsigned char* data)
{
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value = (value << 8) | data[offset + i];
    return static_cast<int>(value);
}

unsigned short CBezelIRPen::GetShort(int offset, const unsigned char* data)
{
    return static_cast<unsigned short>((data[offset] << 8) | data[offset + 1]);
}

void CBezelIRPen::InterpreteOrientData(int point, const unsigned char* report, int length)
{
    if (!ValidPoint(point) || report == nullptr)
        return;
    // Both blocks must be there in full before any sample is taken.
    int blocks[kCameras];
    int offset = 0;
    for (int camera = 0; camera < kCameras; ++camera) {
        if (length - offset < kBlockHeader)
            return;
        blocks[camera] = offset;
        offset += kBlockHeader + kRecordSize * report[offset];
        if (offset > length)
            return;
    }
    for (unsigned char camera = 0; camera < kCameras; ++camera) {
        const int block = blocks[camera];
        const int count = report[block];
        const long long time = Get64BitInt(block + 1, report);
        for (int i = 0; i < count; ++i) {
            const int at = block + kBlockHeader + i * kRecordSize;
            CCandTarget t;
            t.m_nId = GetInt(at, report);
            t.m_nColStart = GetShort(at + 4, report);
            t.m_nRowStart = GetShort(at + 6, report);
            t.m_nColEnd = GetShort(at + 8, report);
            t.m_nRowEnd = GetShort(at + 10, report);
            t.m_nState = report[at + 12];
            t.m_nIntensity = GetShort(at + 13, report);
            t.m_nTimeStamp = time;
            if (!SearchDuplicateTargets(camera, point, t) && !SearchExistingTargets(camera, point, t))
                InsertTargets(camera, point, t);
        }
    }
}

bool CBezelIRPen::SearchDuplicateTargets(unsigned char camera, int point, const CCandTarget& t)
{
    for (int p = 0; p < point && p < kPoints; ++p) {
        const CAtlArray<CTrack>& tracks = m_arrTargets[camera][p];
        for (unsigned i = 0; i < tracks.GetCount(); ++i) {
            if (!tracks[i].IsEmpty() && tracks[i][0].m_nId == t.m_nId)
                return true;
        }
    }
    return false;
}

bool CBezelIRPen::SearchExistingTargets(unsigned char camera, int point, const CCandTarget& t)
{
    const int c = (t.m_nColStart + t.m_nColEnd) / 2;
    const int r = (t.m_nRowStart + t.m_nRowEnd) / 2;
    for (int p = 0; p < point && p < kPoints; ++p) {
        const CAtlArray<CMeasurement>& measurements = m_arrMeasurements[camera][p];
        for (unsigned i = 0; i < measurements.GetCount(); ++i) {
            if (std::abs(c - measurements[i].m_nCenterCol) <= 1 && std::abs(r - measurements[i].m_nCenterRow) <= 1)
                return true;
        }
    }
    return false;
}

void CBezelIRPen::InsertTargets(unsigned char camera, int point, const CCandTarget& t)
{
    if (camera >= kCameras || !ValidPoint(point))
        return;
    CAtlArray<CTrack>& tracks = m_arrTargets[camera][point];
    for (unsigned i = 0; i < tracks.GetCount(); ++i) {
        if (!tracks[i].IsEmpty() && tracks[i][0].m_nId == t.m_nId) {
            tracks[i].Add(t);
            return;
        }
    }
    tracks[tracks.Add()].Add(t);
}

std::vector<const CTrack*> CBezelIRPen::QualifyingTracks(unsigned char camera, int point, bool ended)
{
    const CAtlArray<CTrack>& tracks = m_arrTargets[camera][point];
    std::vector<const CTrack*> kept;
    std::vector<unsigned short> intensities;
    for (unsigned i = 0; i < tracks.GetCount(); ++i) {
        if (!Qualifies(tracks[i]) || (ended && !Ended(tracks[i])))
            continue;
        kept.push_back(&tracks[i]);
        intensities.push_back(static_cast<unsigned short>(TrackSums(tracks[i]).intensity / tracks[i].GetCount()));
    }
    std::vector<unsigned short> order(kept.size());
    std::iota(order.begin(), order.end(), static_cast<unsigned short>(0));
    unsigned short count = static_cast<unsigned short>(kept.size());
    TargetSorting(count, intensities.data(), order.data());
    std::vector<const CTrack*> brightest;
    for (unsigned short i = 0; i < count; ++i)
        brightest.push_back(kept[order[i]]);
    return brightest;
}

bool CBezelIRPen::Within(long long a, long long b, long long window)
{
    // The difference wraps as the controller's 64-bit arithmetic does.
    const long long difference = static_cast<long long>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
    return difference < window && difference > -window;
}

bool CBezelIRPen::Coincide(long long first0, long long last0, long long first1, long long last1)
{
    return Within(first0, first1, kFirstTimeWindow) && Within(last0, last1, kLastTimeWindow);
}

bool CBezelIRPen::BothCamerasSee(int point, bool ended)
{
    if (!ValidPoint(point) || m_arrTargets[0][point].IsEmpty() || m_arrTargets[1][point].IsEmpty())
        return false;
    const std::vector<const CTrack*> left = QualifyingTracks(0, point, ended);
    const std::vector<const CTrack*> right = QualifyingTracks(1, point, ended);
    for (const CTrack* a : left) {
        for (const CTrack* b : right) {
            if (Coincide((*a)[0].m_nTimeStamp, (*a)[a->GetCount() - 1].m_nTimeStamp, (*b)[0].m_nTimeStamp,
                         (*b)[b->GetCount() - 1].m_nTimeStamp))
                return true;
        }
    }
    return false;
}

bool CBezelIRPen::JudgeIfCrossIconColorNeedchanged(int point)
{
    return BothCamerasSee(point, false);
}

bool CBezelIRPen::JudgeIfCrossIconNeedMove(int point)
{
    return BothCamerasSee(point, true);
}

void CBezelIRPen::CreateMeasurements(unsigned char camera, int point)
{
    if (camera >= kCameras || !ValidPoint(point))
        return;
    const CAtlArray<CTrack>& tracks = m_arrTargets[camera][point];
    CAtlArray<CMeasurement>& measurements = m_arrMeasurements[camera][point];
    for (unsigned i = 0; i < tracks.GetCount(); ++i) {
        const CTrack& track = tracks[i];
        const unsigned n = track.GetCount();
        if (n < kMinSamples || !Ended(track))
            continue;
        const TrackSums sums(track);
        if (sums.intensity / n < kMinIntensity)
            continue;
        CMeasurement m;
        m.m_nId = track[0].m_nId;
        m.m_nFirstTime = track[0].m_nTimeStamp;
        m.m_nLastTime = track[n - 1].m_nTimeStamp;
        m.m_nColStart = static_cast<unsigned short>(sums.colStart / n);
        m.m_nColEnd = static_cast<unsigned short>(sums.colEnd / n);
        m.m_nRowStart = static_cast<unsigned short>(sums.rowStart / n);
        m.m_nRowEnd = static_cast<unsigned short>(sums.rowEnd / n);
        m.m_nIntensity = static_cast<unsigned short>(sums.intensity / n);
        m.m_nCenterCol = static_cast<unsigned short>((m.m_nColStart + m.m_nColEnd) / 2);
        m.m_nCenterRow = static_cast<unsigned short>((m.m_nRowStart + m.m_nRowEnd) / 2);
        if (m.m_nCenterRow < kMinCenterRow)
            continue;
        bool stored = false;
        for (unsigned j = 0; j < measurements.GetCount() && !stored; ++j)
            stored = measurements[j].m_nId == m.m_nId;
        if (!stored)
            measurements.Add(m);
    }
}

void CBezelIRPen::CleanTargetsAndMeasurements(int firstPoint, int endPoint)
{
    for (int camera = 0; camera < kCameras; ++camera) {
        for (int p = std::max(firstPoint, 0); p < endPoint && p < kPoints; ++p) {
            m_arrMeasurements[camera][p].RemoveAll();
            m_arrTargets[camera][p].RemoveAll();
        }
    }
}

void CBezelIRPen::TargetSorting(unsigned short& count, unsigned short* values, unsigned short* indices)
{
    const unsigned short k = std::min<unsigned short>(count, 7);
    for (int i = 0; i < k; ++i) {
        for (int j = count - 1; j > i; --j) {
            if (values[j] > values[j - 1]) {
                std::swap(values[j], values[j - 1]);
                std::swap(indices[j], indices[j - 1]);
            }
        }
    }
    count = k;
}
