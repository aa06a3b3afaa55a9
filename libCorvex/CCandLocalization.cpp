#include "CCandLocalization.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

unsigned char CCandLocalization::ppucVEMap[2][kMaxPixels];
unsigned char CCandLocalization::ppucHEMap[2][kMaxPixels];
CEP CCandLocalization::pstVEP[2][kMaxColumns];
CPeak CCandLocalization::pstVPeaks[2][kMaxColumns];
CEP CCandLocalization::pstHEP[2][kMaxRows];
CPeak CCandLocalization::pstHPeaks[2][kMaxRows];
int32_t CCandLocalization::pwGradMagEP[kMaxColumns];
short CCandLocalization::psNumEdges[kMaxColumns];
short CCandLocalization::psVEGradM[kMaxPixels];
unsigned short CCandLocalization::pusVBounds[2][kMaxRows];

const float CShapeAnalysis::PI = 3.1415927f;
const float CShapeAnalysis::M_MIN_RATIO = 0.4f;
const float CShapeAnalysis::M_MAX_RATIO = 8.0f;

namespace ccandlocalization {

bool FitsTables(int rows, int columns)
{
    return rows >= 0 && columns >= 0 && rows <= CCandLocalization::kMaxRows &&
           columns <= CCandLocalization::kMaxColumns;
}

// Sum of the masked intensity of row r over columns [first, last].
int RowSum(const unsigned char* intensity, int columns, int r, int first, int last)
{
    int sum = 0;
    for (int c = std::max(first, 0); c <= last && c < columns; ++c)
        sum += intensity[r * columns + c];
    return sum;
}

bool Overlaps(const CPeak& peak, int lo, int hi)
{
    return peak.m_sStart <= hi && peak.m_sEnd >= lo;
}

// Copies one projection into the tables PeakFinding reads and finds its peaks.
void ProjectionPeaks(const CEP* projection, int length, CPeak* peaks, short& count)
{
    for (int i = 0; i < length; ++i) {
        CCandLocalization::pwGradMagEP[i] = projection[i].m_nGradSum;
        CCandLocalization::psNumEdges[i] = projection[i].m_sWeight;
    }
    CCandLocalization::PeakFinding(peaks, count, CCandLocalization::pwGradMagEP, CCandLocalization::psNumEdges,
                                   static_cast<short>(length));
}

}  // namespace ccandlocalization

void CCandLocalization::CalCandBound(short* result, const unsigned char* edgeMap, const short* gx, const short* gy,
                                     const short* magnitude, const unsigned char* weightMap,
                                     const unsigned char* intensity, short cx, short cy, short rows, short columns)
{
    using namespace ccandlocalization;
    if (!FitsTables(rows, columns) || rows < 3 || columns < 3 || cx < 0 || cx >= columns || cy < 0 || cy >= rows)
        return;
    const int n = rows * columns;

    // Edges split by orientation and sign.
    for (int k = 0; k < 2; ++k) {
        std::memset(ppucVEMap[k], 0, n);
        std::memset(ppucHEMap[k], 0, n);
    }
    for (int i = 0; i < n; ++i) {
        const int ax = std::abs(gx[i]);
        const int ay = std::abs(gy[i]);
        if (ax > ay / 2) {
            if (gx[i] > 0)
                ppucVEMap[0][i] = edgeMap[i];
            else if (gx[i] < 0)
                ppucVEMap[1][i] = edgeMap[i];
        } else if (gy[i] > 0) {
            ppucHEMap[0][i] = edgeMap[i];
        } else if (gy[i] < 0) {
            ppucHEMap[1][i] = edgeMap[i];
        }
    }

    // Rising and falling column edges.
    short vCount[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
        std::fill(pstVEP[k], pstVEP[k] + columns, CEP());
        CalVEP(pstVEP[k], ppucVEMap[k], magnitude, weightMap, rows, columns);
        ProjectionPeaks(pstVEP[k], columns, pstVPeaks[k], vCount[k]);
        if (vCount[k] == 0)
            return;
    }
    const CPeak* p0 = nullptr;
    for (int i = 0; i < vCount[0] && !p0; ++i)
        if (pstVPeaks[0][i].m_sStart <= cx)
            p0 = &pstVPeaks[0][i];
    const CPeak* p1 = nullptr;
    for (int i = 0; i < vCount[1] && !p1; ++i)
        if (pstVPeaks[1][i].m_sEnd >= cx)
            p1 = &pstVPeaks[1][i];
    if (!p0 || !p1)
        return;

    short range[2][2];
    if (p1->m_sStart < p0->m_sEnd) {
        range[0][0] = p0->m_sStart;
        range[0][1] = p0->m_sEnd;
        range[1][0] = p1->m_sStart;
        range[1][1] = p1->m_sEnd;
    } else {
        range[0][0] = p0->m_sStart;
        range[0][1] = p1->m_sStart;
        range[1][0] = p0->m_sEnd;
        range[1][1] = p1->m_sEnd;
    }
    for (int k = 0; k < 2; ++k) {
        for (int i = 0; i < n; ++i)
            psVEGradM[i] = static_cast<short>(ppucVEMap[k][i] * magnitude[i]);
        CalVerticalBound(pusVBounds[k], psVEGradM, rows, columns, range[k][0], range[k][1],
                         static_cast<unsigned char>(k));
    }

    // Top and bottom row edges between the boundaries.
    short hCount[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
        std::fill(pstHEP[k], pstHEP[k] + rows, CEP());
        CalHEP(pstHEP[k], ppucHEMap[k], magnitude, pusVBounds[0], pusVBounds[1], weightMap, rows, columns);
        ProjectionPeaks(pstHEP[k], rows, pstHPeaks[k], hCount[k]);
    }

    // First box: the rows of masked intensity around the centre.
    const short left = p0->m_sStart;
    const short right = p1->m_sEnd;
    int r = cy - 1;
    while (r > 0 && RowSum(intensity, columns, r, left, right) > 0)
        --r;
    const int top = std::max(r + 1, 1);
    r = cy + 1;
    while (r < rows && RowSum(intensity, columns, r, left, right) > 0)
        ++r;
    const int bottom = r - 1;

    result[CAND_LEFT] = left;
    result[CAND_RIGHT] = right;
    result[CAND_TOP] = static_cast<short>(top);
    result[CAND_BOTTOM] = static_cast<short>(bottom);
    BoundDetermination(result, pusVBounds[0], pusVBounds[1], pstHPeaks[0], hCount[0], pstHPeaks[1], hCount[1], cx,
                       cy, intensity, columns);
    if (result[CAND_LEFT] != 0)
        CShapeAnalysis::ShapeAnalysis(result, pusVBounds[0], pusVBounds[1], weightMap, edgeMap, ppucVEMap[0],
                                      ppucVEMap[1], ppucHEMap[0], ppucHEMap[1], rows, columns);
}

void CCandLocalization::CalVEP(CEP* projection, const unsigned char* vEdgeMap, const short* magnitude,
                               const unsigned char* weightMap, short rows, short columns)
{
    if (!ccandlocalization::FitsTables(rows, columns))
        return;
    for (int r = 1; r < rows - 1; ++r) {
        for (int c = 1; c < columns - 1; ++c) {
            const int i = r * columns + c;
            if (vEdgeMap[i] == 0)
                continue;
            projection[c].m_nGradSum += magnitude[i] * weightMap[i];
            projection[c].m_sWeight = static_cast<short>(projection[c].m_sWeight + weightMap[i]);
        }
    }
}

void CCandLocalization::CalHEP(CEP* projection, const unsigned char* hEdgeMap, const short* magnitude,
                               const unsigned short* leftBounds, const unsigned short* rightBounds,
                               const unsigned char* weightMap, short rows, short columns)
{
    if (!ccandlocalization::FitsTables(rows, columns))
        return;
    for (int r = 1; r < rows - 1; ++r) {
        // Boundaries are columns of this window; one past its edge is not read.
        const int last = std::min<int>(rightBounds[r], columns - 1);
        for (int c = leftBounds[r]; c <= last; ++c) {
            const int i = r * columns + c;
            if (hEdgeMap[i] == 0)
                continue;
            projection[r].m_nGradSum += weightMap[i] * magnitude[i];
            projection[r].m_sWeight = static_cast<short>(projection[r].m_sWeight + weightMap[i]);
        }
    }
}

void CCandLocalization::PeakFinding(CPeak* peaks, short& count, const int32_t* sums, const short* weights,
                                    short length)
{
    count = 0;
    if (length <= 0)
        return;
    length = std::min<short>(length, kMaxColumns);
    std::fill(peaks, peaks + length, CPeak());
    // Strengths summed in 64 bits and held at the 32-bit limit: a long run of strong columns
    // must not wrap into a weak or negative peak.
    int64_t strength = 0;
    int weight = 0;
    bool inRun = false;
    auto close = [&]() {
        CPeak& peak = peaks[count - 1];
        peak.m_nStrength = static_cast<int32_t>(
            std::min<int64_t>(strength, std::numeric_limits<int32_t>::max()));
        peak.m_sWeight = static_cast<short>(weight);
    };
    for (int i = 0; i < length; ++i) {
        if (sums[i] > 0) {
            if (!inRun) {
                inRun = true;
                strength = 0;
                weight = 0;
                peaks[count].m_sStart = static_cast<short>(i);
                ++count;
            }
            strength += int64_t(weights[i]) * sums[i];
            weight += weights[i];
            peaks[count - 1].m_sEnd = static_cast<short>(i);
        } else if (inRun) {
            close();
            inRun = false;
        }
    }
    if (inRun)
        close();
    for (int p = 0; p < count; ++p)
        for (int j = count - 1; j > p; --j)
            if (peaks[j].m_nStrength > peaks[j - 1].m_nStrength)
                std::swap(peaks[j], peaks[j - 1]);
}

void CCandLocalization::CalVerticalBound(unsigned short* bounds, const short* restrictedMagnitude, short rows,
                                         short columns, short first, short last, unsigned char side)
{
    if (!ccandlocalization::FitsTables(rows, columns))
        return;
    std::fill(bounds, bounds + std::max<short>(rows, 0), static_cast<unsigned short>(0));
    if (rows < 3)
        return;
    const short* g = restrictedMagnitude;
    const int w = columns;
    // A score reads the columns beside the scored one: only interior columns are scored.
    const int c0 = std::max<int>(first, 1);
    const int c1 = std::min<int>(last, columns - 2);
    for (int r = 1; r < rows - 1; ++r) {
        int best = 0;
        int bestColumn = 0;
        for (int c = c0; c <= c1; ++c) {
            if (g[r * w + c] <= 0)
                continue;
            int score = 0;
            for (int dr = -1; dr <= 1; ++dr) {
                const short* row = g + (r + dr) * w;
                score += row[c - 1] + 2 * row[c] + row[c + 1];
            }
            if (score > best || (side == 1 && score == best && score > 0)) {
                best = score;
                bestColumn = c;
            }
        }
        bounds[r] = static_cast<unsigned short>(bestColumn);
    }
    for (int r = 1; r < rows - 1; ++r) {
        if (bounds[r] != 0)
            continue;
        int up = 0;
        for (int u = r - 1; u >= 1 && !up; --u)
            if (bounds[u] != 0)
                up = u;
        int down = 0;
        for (int d = r + 1; d <= rows - 2 && !down; ++d)
            if (bounds[d] != 0)
                down = d;
        if (!up && !down)
            continue;
        if (!up)
            bounds[r] = bounds[down];
        else if (!down || r - up <= down - r)
            bounds[r] = bounds[up];
        else
            bounds[r] = bounds[down];
    }
}

void CCandLocalization::BoundDetermination(short* result, const unsigned short* leftBounds,
                                           const unsigned short* rightBounds, const CPeak* topPeaks, short topCount,
                                           const CPeak* bottomPeaks, short bottomCount, short cx, short cy,
                                           const unsigned char* intensity, short columns)
{
    const int top = result[CAND_TOP];
    const int bottom = result[CAND_BOTTOM];
    // Rows index the per-row tables.
    if (top < 0 || bottom >= kMaxRows || top > bottom || columns <= 0 || columns > kMaxColumns) {
        result[CAND_LEFT] = 0;
        return;
    }
    const int r0 = std::max(cy - 4, top);
    const int r1 = std::min(cy + 4, bottom);
    short widthSum = 0;
    for (int r = r0; r < r1; ++r)
        widthSum = static_cast<short>(widthSum + static_cast<short>(rightBounds[r] - leftBounds[r] + 1));
    const int span = r1 - r0 + 1;
    const int average = span > 0 ? widthSum / span : 0;
    const short heightLimit = static_cast<short>(average >= columns ? average + 1 : columns);

    short topRange[2];
    topRange[0] = static_cast<short>(std::max(cy - columns, top));
    topRange[1] = static_cast<short>(std::max<int>(topRange[0], cy - 1));
    short bottomRange[2];
    bottomRange[1] = static_cast<short>(std::min(cy + columns, bottom));
    bottomRange[0] = static_cast<short>(std::min<int>(cy + 1, bottomRange[1]));
    short topBottom[2] = {0, 0};
    CalHoriBound(topBottom, topRange, bottomRange, topPeaks, topCount, bottomPeaks, bottomCount, intensity, columns,
                 heightLimit);

    const int newTop = std::max<int>(topBottom[0], 0);
    const int newBottom = std::min<int>(topBottom[1], kMaxRows - 1);
    int newLeft = std::numeric_limits<unsigned short>::max();
    int newRight = 0;
    for (int r = newTop; r <= newBottom; ++r) {
        newLeft = std::min<int>(newLeft, leftBounds[r]);
        newRight = std::max<int>(newRight, rightBounds[r]);
    }
    if (newLeft <= cx && cx <= newRight) {
        result[CAND_LEFT] = static_cast<short>(newLeft);
        result[CAND_RIGHT] = static_cast<short>(newRight);
        result[CAND_TOP] = topBottom[0];
        result[CAND_BOTTOM] = topBottom[1];
    } else {
        result[CAND_LEFT] = 0;
    }
}

void CCandLocalization::CalHoriBound(short* topBottom, const short* topRange, const short* bottomRange,
                                     const CPeak* topPeaks, short topCount, const CPeak* bottomPeaks,
                                     short bottomCount, const unsigned char* intensity, short columns,
                                     short heightLimit)
{
    using ccandlocalization::Overlaps;
    using ccandlocalization::RowSum;
    short& top = topBottom[0];
    short& bottom = topBottom[1];
    const CPeak* strongestTop = nullptr;
    int64_t bestPair = 0;
    bool paired = false;
    for (int i = 0; i < topCount; ++i) {
        const CPeak& t = topPeaks[i];
        if (!Overlaps(t, topRange[0], topRange[1]))
            continue;
        if (t.m_nStrength > (strongestTop ? strongestTop->m_nStrength : 0))
            strongestTop = &t;
        for (int j = 0; j < bottomCount; ++j) {
            const CPeak& b = bottomPeaks[j];
            if (!Overlaps(b, bottomRange[0], bottomRange[1]))
                continue;
            const int64_t pair = int64_t(t.m_nStrength) + b.m_nStrength;
            if (pair > bestPair) {
                bestPair = pair;
                paired = true;
                top = t.m_sStart;
                bottom = b.m_sEnd;
            }
        }
    }
    if (paired && top != 0) {
        if (bottom - top > heightLimit)
            return;
        top = 0;
    }

    // Rows are read only inside the per-row tables' reach.
    const int firstTop = std::max<int>(topRange[0], 0);
    const int lastTop = std::min<int>(topRange[1], kMaxRows - 1);
    const int firstBottom = std::max<int>(bottomRange[0], 0);
    const int lastBottom = std::min<int>(bottomRange[1], kMaxRows - 1);
    const int full = columns * 255;
    bool anyTopPeak = false;
    for (int i = 0; i < topCount && !anyTopPeak; ++i)
        anyTopPeak = Overlaps(topPeaks[i], topRange[0], topRange[1]);
    if (!anyTopPeak) {
        int least = full;
        for (int r = lastTop; r >= firstTop; --r) {
            const int s = RowSum(intensity, columns, r, 0, columns - 1);
            if (s < least) {
                least = s;
                top = static_cast<short>(r);
            }
        }
        if (least == 0)
            ++top;
    } else if (strongestTop) {
        top = strongestTop->m_sStart;
    }
    int least = full;
    for (int r = firstBottom; r <= lastBottom; ++r) {
        const int s = RowSum(intensity, columns, r, 0, columns - 1);
        if (s < least) {
            least = s;
            bottom = static_cast<short>(r);
        }
    }
    if (firstBottom <= lastBottom && least == 0)
        --bottom;
}

void CShapeAnalysis::ShapeAnalysis(short* result, const unsigned short* leftBounds, const unsigned short* rightBounds,
                                   const unsigned char*, const unsigned char* edgeMap,
                                   const unsigned char* vEdgeRising, const unsigned char* vEdgeFalling,
                                   const unsigned char* hEdgeTop, const unsigned char* hEdgeBottom, short rows,
                                   short columns)
{
    const int left = result[CAND_LEFT];
    const int right = result[CAND_RIGHT];
    const int top = result[CAND_TOP];
    const int bottom = result[CAND_BOTTOM];
    // A box outside the window is no shape of it.
    if (top > bottom || top < 0 || bottom >= rows || bottom >= CCandLocalization::kMaxRows || left < 0 ||
        right >= columns) {
        result[CAND_LEFT] = 0;
        return;
    }
    int area = 0;
    int leftRows = 0;
    int rightRows = 0;
    for (int r = top; r <= bottom; ++r) {
        const int l = leftBounds[r];
        const int rb = std::min<int>(rightBounds[r], columns - 1);
        if (l > rightBounds[r])
            continue;
        area += rightBounds[r] - l + 1;
        bool leftEdge = false;
        bool rightEdge = false;
        for (int c = l; c <= rb; ++c) {
            const int i = r * columns + c;
            if (edgeMap[i] == 0)
                continue;
            if (vEdgeRising[i] != 0)
                leftEdge = true;
            else if (vEdgeFalling[i] != 0)
                rightEdge = true;
        }
        leftRows += leftEdge;
        rightRows += rightEdge;
    }
    if (leftRows == 0 || rightRows == 0) {
        result[CAND_LEFT] = 0;
        return;
    }
    int topCols = 0;
    int bottomCols = 0;
    for (int c = left; c <= right; ++c) {
        bool topEdge = false;
        bool bottomEdge = false;
        for (int r = top; r <= bottom; ++r) {
            if (c <= leftBounds[r] || c >= rightBounds[r])
                continue;
            const int i = r * columns + c;
            if (edgeMap[i] == 0)
                continue;
            if (hEdgeTop[i] != 0)
                topEdge = true;
            else if (hEdgeBottom[i] != 0)
                bottomEdge = true;
        }
        topCols += topEdge;
        bottomCols += bottomEdge;
    }
    const int perimeter = leftRows + rightRows + topCols + bottomCols;
    const float roundness = 4.0f * PI * float(area) / float(perimeter * perimeter);
    bool accepted = false;
    if (roundness < M_MIN_RATIO) {
        accepted = false;
    } else if (area <= 24) {
        accepted = !(((leftRows > 5 || rightRows > 5) && topCols + bottomCols > leftRows + rightRows) ||
                     (leftRows > 9 * rightRows / 4 && leftRows > 5) || (rightRows > 9 * leftRows / 4 && rightRows > 5));
    } else {
        accepted = roundness <= M_MAX_RATIO &&
                   (bottomCols <= rightRows || bottomCols <= leftRows || bottomCols <= 5);
    }
    if (!accepted)
        result[CAND_LEFT] = 0;
}
