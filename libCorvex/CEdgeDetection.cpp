#include "CEdgeDetection.h"

#include "CIPUtility.h"

#include <algorithm>
#include <cstring>
#include <cstdlib>

unsigned char CEdgeDetection::pucBackImage[kMaxPixels];
unsigned char CEdgeDetection::pucPossEdgeM[kMaxPixels];
unsigned char CEdgeDetection::pucHist[256];
unsigned short CEdgeDetection::pwRegion[kMaxPixels];
short CEdgeDetection::psWeakRegions[kMaxLabels + 1];
unsigned short CEdgeDetection::equivalent_region[kMaxEquivalences][2];
unsigned short CEdgeDetection::label[kMaxLabels + 1];
unsigned short CEdgeDetection::new_label[kMaxLabels + 1];
int32_t CEdgeDetection::hist[256];
int32_t CEdgeDetection::P0[256];
int32_t CEdgeDetection::P1[256];
double CEdgeDetection::muO[256];
double CEdgeDetection::muB[256];
double CEdgeDetection::dmu[256];

namespace cedgedetection {

// A window the work tables can hold.
bool FitsTables(unsigned short rows, unsigned short columns)
{
    return rows <= CEdgeDetection::kMaxRows && columns <= CEdgeDetection::kMaxColumns;
}

unsigned short FindRoot(const unsigned short* parent, unsigned short l)
{
    while (parent[l] != l)
        l = parent[l];
    return l;
}

}  // namespace cedgedetection

void CEdgeDetection::GaussianSmooth(unsigned char* image, unsigned short rows, unsigned short columns)
{
    if (!cedgedetection::FitsTables(rows, columns) || rows < 3 || columns < 3)
        return;
    const int w = columns;
    const size_t n = size_t(rows) * columns;
    std::memcpy(pucBackImage, image, n);
    for (int r = 1; r < rows - 1; ++r) {
        const unsigned char* up = image + (r - 1) * w;
        const unsigned char* mid = image + r * w;
        const unsigned char* down = image + (r + 1) * w;
        unsigned char* out = pucBackImage + r * w;
        for (int c = 1; c < w - 1; ++c) {
            const int sum = up[c - 1] + 2 * up[c] + up[c + 1] + 2 * mid[c - 1] + 4 * mid[c] + 2 * mid[c + 1] +
                            down[c - 1] + 2 * down[c] + down[c + 1];
            out[c] = static_cast<unsigned char>(sum >> 4);
        }
    }
    std::memcpy(image, pucBackImage, n);
}

void CEdgeDetection::CalFirstDerivatives(short* gx, short* gy, const unsigned char* image, unsigned short rows,
                                         unsigned short columns)
{
    if (!cedgedetection::FitsTables(rows, columns))
        return;
    const int w = columns;
    const size_t n = size_t(rows) * columns;
    std::fill(gx, gx + n, short(0));
    std::fill(gy, gy + n, short(0));
    for (int r = 1; r < rows - 1; ++r) {
        const unsigned char* up = image + (r - 1) * w;
        const unsigned char* mid = image + r * w;
        const unsigned char* down = image + (r + 1) * w;
        for (int c = 1; c < w - 1; ++c) {
            const short x = static_cast<short>(up[c + 1] + 2 * mid[c + 1] + down[c + 1] - up[c - 1] -
                                               2 * mid[c - 1] - down[c - 1]);
            const short y = static_cast<short>(down[c - 1] + 2 * down[c] + down[c + 1] - up[c - 1] - 2 * up[c] -
                                               up[c + 1]);
            gx[r * w + c] = static_cast<short>(x >> 1);
            gy[r * w + c] = static_cast<short>(y >> 1);
        }
    }
}

int CEdgeDetection::NonMaxSuppression(unsigned char* edgeMap, const short* magnitude, const short* gx,
                                      const short* gy, unsigned short rows, unsigned short columns)
{
    if (!cedgedetection::FitsTables(rows, columns))
        return 0;
    const int w = columns;
    std::memset(edgeMap, 0, size_t(rows) * columns);
    if (rows < 5)
        return 0;
    int survivors = 0;
    for (int r = 2; r <= rows - 3; ++r) {
        for (int c = 2; c <= w - 3; ++c) {
            const int i = r * w + c;
            // 64-bit: the cross products of 16-bit inputs do not fit 32 bits.
            const int64_t m = magnitude[i];
            if (m == 0)
                continue;
            int64_t a = gx[i];
            int64_t b = gy[i];
            if (a < 0) {
                a = -a;
                b = -b;
            }
            const int64_t U = magnitude[i - w], D = magnitude[i + w];
            const int64_t L = magnitude[i - 1], R = magnitude[i + 1];
            const int64_t UL = magnitude[i - w - 1], UR = magnitude[i - w + 1];
            const int64_t DL = magnitude[i + w - 1], DR = magnitude[i + w + 1];
            bool backward = false;
            bool forward = false;
            if (b > a) {
                backward = (U - m) * b + (UL - U) * a <= 0;
                forward = (D - m) * b + (DR - D) * a < 0;
            } else if (b >= 0) {
                backward = (UL - L) * b + (L - m) * a <= 0;
                forward = (R - m) * a + (DR - R) * b < 0;
            } else if (-b > a) {
                backward = a * (D - DL) + (D - m) * b >= 0;
                forward = b * (U - m) + a * (U - UR) > 0;
            } else {
                backward = b * (L - DL) + (L - m) * a <= 0;
                forward = a * (R - m) + (R - UR) * b < 0;
            }
            if (backward && forward) {
                edgeMap[i] = kSurvivor;
                ++survivors;
            }
        }
    }
    return survivors;
}

int CEdgeDetection::EdgeLabelling(unsigned char* edgeMap, const short* magnitude, int survivors,
                                  unsigned short rows, unsigned short columns)
{
    if (!cedgedetection::FitsTables(rows, columns))
        return 0;
    const int n = rows * columns;
    // The list holds what the map holds: the count passed in is not trusted as an index.
    std::memset(pucHist, 0, sizeof pucHist);
    int listed = 0;
    for (int i = 0; i < n; ++i) {
        if (edgeMap[i] != kSurvivor || magnitude[i] <= 0)
            continue;
        const unsigned char v = static_cast<unsigned char>(std::min<int>(magnitude[i], 127));
        pucPossEdgeM[listed++] = v;
        ++pucHist[v];
    }
    if (listed < 4)
        return 0;
    if (pucHist[127] == 0) {
        int highest = 0;
        for (int v = 0; v < 127; ++v)
            if (pucHist[v] != 0)
                highest = v;
        if (highest < 10)
            return 0;
    }

    const int t = CalVarThresh(pucPossEdgeM, listed, 127);
    const int high = std::max(t, 6);
    const int low = std::max(t >> 2, 6);
    for (int i = 0; i < n; ++i) {
        if (edgeMap[i] != kSurvivor)
            continue;
        if (magnitude[i] >= high)
            edgeMap[i] = kEdge;
        else if (magnitude[i] < low)
            edgeMap[i] = 0;
    }

    const int regions = LabelSCRegions(edgeMap, pwRegion, 0, rows, columns);
    if (regions <= 0) {
        // No component, or one the label tables could not hold: no edges in this window.
        for (int i = 0; i < n; ++i)
            edgeMap[i] = 0;
        return 0;
    }
    for (int l = 0; l <= regions; ++l)
        psWeakRegions[l] = 1;
    for (int i = 0; i < n; ++i)
        if (edgeMap[i] == kEdge)
            psWeakRegions[pwRegion[i]] = 0;
    int accepted = 0;
    for (int i = 0; i < n; ++i) {
        if (edgeMap[i] == kSurvivor)
            edgeMap[i] = psWeakRegions[pwRegion[i]] == 0 ? kEdge : 0;
        if (edgeMap[i] == kEdge)
            ++accepted;
    }
    return accepted;
}

int CEdgeDetection::CalVarThresh(const unsigned char* values, int count, unsigned char highestLevel)
{
    const int top = highestLevel;
    // Values above the highest level have no bin; they are left out of the total as well.
    int total = 0;
    std::fill(hist, hist + top + 1, 0);
    for (int i = 0; i < count; ++i) {
        if (values[i] <= top) {
            ++hist[values[i]];
            ++total;
        }
    }
    return CIPUtility::OtsuThreshold(CIPUtility::OtsuTables{hist, P0, P1, muO, muB, dmu}, top, total);
}

int CEdgeDetection::LabelSCRegions(const unsigned char* image, unsigned short* labels, int, unsigned short rows,
                                   unsigned short columns)
{
    if (!cedgedetection::FitsTables(rows, columns))
        return 0;
    const int w = columns;
    const size_t n = size_t(rows) * columns;
    std::fill(labels, labels + n, static_cast<unsigned short>(0));

    int count = 0;
    int pairs = 0;
    bool overflow = false;
    auto record = [&](unsigned short a, unsigned short b) {
        if (pairs == kMaxEquivalences) {
            overflow = true;
            return;
        }
        equivalent_region[pairs][0] = std::min(a, b);
        equivalent_region[pairs][1] = std::max(a, b);
        ++pairs;
    };
    for (int r = 1; r < rows - 1 && !overflow; ++r) {
        for (int c = 1; c < w - 1 && !overflow; ++c) {
            const int i = r * w + c;
            if (image[i] == 0)
                continue;
            const unsigned short L = labels[i - 1];
            const unsigned short U = labels[i - w];
            const unsigned short UR = labels[i - w + 1];
            const unsigned short UL = labels[i - w - 1];
            if (U != 0) {
                labels[i] = U;
                if (L != 0 && L != U)
                    record(U, L);
            } else if (UR == 0) {
                if (L != 0) {
                    labels[i] = L;
                } else if (UL != 0) {
                    labels[i] = UL;
                } else if (count == kMaxLabels) {
                    overflow = true;
                } else {
                    labels[i] = static_cast<unsigned short>(++count);
                }
            } else {
                labels[i] = UR;
                if (L != 0 && L != UR)
                    record(L, UR);
                else if (UL != 0 && UL != UR)
                    record(UL, UR);
            }
        }
    }
    if (overflow) {
        // A wrapped label would merge unrelated components: the window gives none.
        std::fill(labels, labels + n, static_cast<unsigned short>(0));
        CIPUtility::NoteLabelOverflow();
        return 0;
    }
    if (pairs == 0)
        return count;

    for (int l = 1; l <= count; ++l)
        label[l] = static_cast<unsigned short>(l);
    for (int p = 0; p < pairs; ++p) {
        const unsigned short a = equivalent_region[p][0];
        const unsigned short b = equivalent_region[p][1];
        const unsigned short ra = cedgedetection::FindRoot(label, a);
        const unsigned short rb = cedgedetection::FindRoot(label, b);
        if (ra == rb)
            continue;
        const unsigned short low = std::min(ra, rb);
        label[std::max(ra, rb)] = low;
        label[a] = low;
        label[b] = low;
    }
    int roots = 0;
    for (int l = 1; l <= count; ++l) {
        label[l] = cedgedetection::FindRoot(label, static_cast<unsigned short>(l));
        if (label[l] == l)
            new_label[l] = static_cast<unsigned short>(++roots);
    }
    for (size_t i = 0; i < n; ++i)
        if (labels[i] != 0)
            labels[i] = new_label[label[labels[i]]];
    return roots;
}
