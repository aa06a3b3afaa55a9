// The final cleaning of the measurements: recurring spots, the bezel band, decoys, the pen position per
// point and the time association of the two cameras.
#include "BezelIRPen.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Two 16-bit values within one of each other, their difference taken as signed 16-bit.
bool Near(unsigned short a, unsigned short b)
{
    return std::abs(static_cast<short>(a - b)) <= 1;
}

bool SameSpot(const CMeasurement& a, const CMeasurement& b)
{
    return Near(a.m_nCenterCol, b.m_nCenterCol) && Near(a.m_nCenterRow, b.m_nCenterRow);
}

// The top-left target of the left camera and the top-right target of the right camera of the
// six-target layout: the pen is so close that it spans the band.
bool CloseTarget(int camera, int point)
{
    return (camera == 0 && point == 0) || (camera == 1 && point == 4);
}

}  // namespace

std::vector<unsigned short> CBezelIRPen::Brightest(unsigned char camera, int point)
{
    const CAtlArray<CMeasurement>& measurements = m_arrMeasurements[camera][point];
    std::vector<unsigned short> values(measurements.GetCount());
    std::vector<unsigned short> indices(measurements.GetCount());
    for (unsigned i = 0; i < measurements.GetCount(); ++i)
        values[i] = measurements[i].m_nIntensity;
    std::iota(indices.begin(), indices.end(), static_cast<unsigned short>(0));
    unsigned short count = static_cast<unsigned short>(values.size());
    TargetSorting(count, values.data(), indices.data());
    indices.resize(count);
    return indices;
}

void CBezelIRPen::SmoothMeasurements(unsigned char n)
{
    const int points = Points(n);
    for (int camera = 0; camera < kCameras; ++camera) {
        for (int p = 0; p + 1 < points; ++p) {
            CAtlArray<CMeasurement>& here = m_arrMeasurements[camera][p];
            unsigned i = 0;
            while (i < here.GetCount()) {
                const CMeasurement m = here[i];
                bool recurs = false;
                for (int q = p + 1; q < points; ++q) {
                    CAtlArray<CMeasurement>& later = m_arrMeasurements[camera][q];
                    for (unsigned j = 0; j < later.GetCount(); ++j) {
                        if (SameSpot(m, later[j])) {
                            later.RemoveAt(j);
                            recurs = true;
                            break;
                        }
                    }
                }
                if (recurs)
                    here.RemoveAt(i);
                else
                    ++i;
            }
        }
    }
}

void CBezelIRPen::CompatibleRows(const CMeasurement& m, short S, short W, int& first, int& last)
{
    const short a = static_cast<short>(m.m_nRowStart);
    const short b = static_cast<short>(m.m_nRowEnd - W);
    if (b > a) {
        // A window of W rows starting there fits inside the target.
        first = a;
        last = b;
    } else {
        // The target fits inside such a window; row 0 is never a candidate.
        first = std::max<int>(b, 1);
        last = a;
    }
    first = std::max(first, 0);
    last = std::min<int>(last, S - 1);
}

void CBezelIRPen::BezelLocalization(unsigned short* bezelRows, unsigned char n, short S, short W)
{
    bezelRows[0] = 0;
    bezelRows[1] = 0;
    if (S <= 0)
        return;
    const int points = Points(n);
    for (unsigned char camera = 0; camera < kCameras; ++camera) {
        // A row is common when every point has a measurement that a window there suits.
        std::vector<int> pointsMarking(S, 0);
        for (int p = 0; p < points; ++p) {
            std::vector<bool> marked(S, false);
            const CAtlArray<CMeasurement>& measurements = m_arrMeasurements[camera][p];
            for (unsigned i = 0; i < measurements.GetCount(); ++i) {
                int first = 0, last = -1;
                CompatibleRows(measurements[i], S, W, first, last);
                for (int row = first; row <= last; ++row)
                    marked[row] = true;
            }
            for (int row = 0; row < S; ++row)
                pointsMarking[row] += marked[row] ? 1 : 0;
        }
        std::vector<bool> common(S);
        int first = -1, last = -1;
        for (int row = 0; row < S; ++row) {
            common[row] = pointsMarking[row] == points;
            if (!common[row])
                continue;
            if (first < 0)
                first = row;
            if (row <= S - W + 1)
                last = row;
        }
        if (first < 0 || last < 0 || first > last)
            return;
        std::vector<int> cost(S, 0);
        CalCostFunction(camera, cost.data(), n, S, W, static_cast<short>(first), static_cast<short>(last));
        int best = 0;
        for (int row = first; row <= last; ++row) {
            if (!common[row])
                cost[row] = 0;
            best = std::max(best, cost[row]);
        }
        std::vector<unsigned short> bestRows;
        for (int row = first; row <= last; ++row) {
            if (cost[row] == best)
                bestRows.push_back(static_cast<unsigned short>(row));
        }
        bezelRows[camera] = bestRows[bestRows.size() / 2];
    }
}

void CBezelIRPen::CalCostFunction(unsigned char camera, int* cost, unsigned char n, short S, short W, short first,
                                  short last)
{
    (void)S;
    if (camera >= kCameras || last < first)
        return;
    const int points = Points(n);
    const int rows = last - first + 1;
    std::vector<double> weightSum(rows);
    std::vector<double> intensitySum(rows);
    for (int p = 0; p < points; ++p) {
        std::fill(weightSum.begin(), weightSum.end(), 0.0);
        std::fill(intensitySum.begin(), intensitySum.end(), 0.0);
        const CAtlArray<CMeasurement>& measurements = m_arrMeasurements[camera][p];
        for (unsigned i = 0; i < measurements.GetCount(); ++i) {
            const CMeasurement& m = measurements[i];
            const int t = static_cast<short>(m.m_nRowStart);
            const int e = static_cast<short>(m.m_nRowEnd);
            for (int k = first; k <= last; ++k) {
                const int z = k + W - 1;
                double weight = 0.0;
                if (t <= k && e >= z) {
                    weight = 1.0;  // the band lies inside the target
                } else if (t >= k && e <= z) {
                    // The target lies inside the band: largest when it is centred.
                    const int spare = W - (e - t);
                    weight = static_cast<double>(4 * (t - k + 1) * (k + W - e)) / static_cast<double>(spare * spare);
                }
                weightSum[k - first] += weight;
                intensitySum[k - first] += m.m_nIntensity * weight;
            }
        }
        for (int k = first; k <= last; ++k) {
            if (weightSum[k - first] > 0.00001)
                cost[k] += static_cast<int>(intensitySum[k - first] / weightSum[k - first]);
        }
    }
}

void CBezelIRPen::EliminateDecoys(unsigned char n, unsigned short* bezelRows, unsigned short W)
{
    const int points = Points(n);
    for (int camera = 0; camera < kCameras; ++camera) {
        const unsigned short b = bezelRows[camera];
        const unsigned short z = static_cast<unsigned short>(b + W);
        for (int p = 0; p < points; ++p) {
            CAtlArray<CMeasurement>& measurements = m_arrMeasurements[camera][p];
            unsigned i = 0;
            while (i < measurements.GetCount()) {
                const CMeasurement& m = measurements[i];
                const bool spansBand = m.m_nRowStart <= b && m.m_nRowEnd >= z;
                const bool inBand = m.m_nCenterRow >= b && m.m_nCenterRow <= z;
                if ((CloseTarget(camera, p) && spansBand) || inBand)
                    ++i;
                else
                    measurements.RemoveAt(i);
            }
        }
    }
}

void CBezelIRPen::ChooseBezelPoints(unsigned char n, unsigned short* bezelRows, unsigned short W, double* rows0,
                                    double* rows1, double* cols0, double* cols1)
{
    double* rows[kCameras] = {rows0, rows1};
    double* cols[kCameras] = {cols0, cols1};
    const int points = Points(n);
    // Carried over from point to point and from camera 0 to camera 1.
    unsigned short row = 0;
    unsigned short col = 0;
    for (unsigned char camera = 0; camera < kCameras; ++camera) {
        const int b = bezelRows[camera];
        for (int p = 0; p < points; ++p) {
            const CAtlArray<CMeasurement>& measurements = m_arrMeasurements[camera][p];
            for (unsigned short index : Brightest(camera, p)) {
                const CMeasurement& m = measurements[index];
                if (b < m.m_nCenterRow && m.m_nCenterRow < b + W) {
                    row = m.m_nCenterRow;
                    col = m.m_nCenterCol;
                    break;
                }
            }
            rows[camera][p] = row;
            cols[camera][p] = col;
        }
    }
}

void CBezelIRPen::AssociateMeasurements(unsigned char n)
{
    const int points = Points(n);
    for (int p = 0; p < points; ++p) {
        for (int camera = 0; camera < kCameras; ++camera) {
            CAtlArray<CMeasurement>& mine = m_arrMeasurements[camera][p];
            const CAtlArray<CMeasurement>& other = m_arrMeasurements[1 - camera][p];
            unsigned i = 0;
            while (i < mine.GetCount()) {
                bool seen = false;
                for (unsigned j = 0; j < other.GetCount() && !seen; ++j) {
                    // Either time suffices here.
                    seen = Within(mine[i].m_nFirstTime, other[j].m_nFirstTime, kFirstTimeWindow) ||
                           Within(mine[i].m_nLastTime, other[j].m_nLastTime, kLastTimeWindow);
                }
                if (seen)
                    ++i;
                else
                    mine.RemoveAt(i);
            }
        }
    }
}

void CBezelIRPen::CheckInvalidMeasurements(unsigned char n, CAtlArray<unsigned char>* invalid)
{
    const int points = Points(n);
    for (int camera = 0; camera < kCameras; ++camera) {
        for (int p = 0; p < points; ++p) {
            if (m_arrMeasurements[camera][p].IsEmpty())
                invalid[camera].Add(static_cast<unsigned char>(p + 1));
        }
    }
}
