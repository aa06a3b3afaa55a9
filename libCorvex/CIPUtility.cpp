#include "CIPUtility.h"

#include <algorithm>
#include <cstring>

#include "CRegion.h"

uint8_t CIPUtility::pucBackImage[kMaxPixels];
uint16_t CIPUtility::m_nEquivRegions[2][kMaxEquivalences];
uint16_t CIPUtility::m_nLabel[kMaxPixels + 1];
uint16_t CIPUtility::m_nNewLabel[kMaxPixels + 1];
int32_t CIPUtility::hist[256];
int32_t CIPUtility::P0[256];
int32_t CIPUtility::P1[256];
double CIPUtility::muO[256];
double CIPUtility::muB[256];
double CIPUtility::dmu[256];
bool CIPUtility::m_bFrameOverflowed = false;

namespace ciputility {

// True when an image of rows x columns fits the work tables.
bool FitsTables(int rows, int columns)
{
    return rows > 0 && columns > 0 && static_cast<long>(rows) * columns <= CIPUtility::kMaxPixels;
}

// Clips [from, to) to [0, limit); false when nothing is left.
bool ClipRange(int& from, int& to, int limit)
{
    from = std::max(from, 0);
    to = std::min(to, limit);
    return from < to;
}

template <typename Pixel>
void Crop(Pixel* destination, int destRows, int destColumns, const Pixel* source, int sourceTop, int sourceLeft,
          int sourceColumns)
{
    if (destRows <= 0 || destColumns <= 0)
        return;
    std::memset(destination, 0, static_cast<size_t>(destRows) * destColumns * sizeof(Pixel));
    for (int r = 0; r < destRows; ++r)
        std::memcpy(destination + static_cast<long>(r) * destColumns,
                    source + static_cast<long>(sourceTop + r) * sourceColumns + sourceLeft, destColumns * sizeof(Pixel));
}

template <typename Pixel>
void Fill(Pixel* destination, int destTop, int destLeft, int destColumns, const Pixel* source, int sourceRows,
          int sourceColumns)
{
    if (sourceRows <= 0 || sourceColumns <= 0)
        return;
    for (int r = 0; r < sourceRows; ++r)
        std::memcpy(destination + static_cast<long>(destTop + r) * destColumns + destLeft,
                    source + static_cast<long>(r) * sourceColumns, sourceColumns * sizeof(Pixel));
}

// Visits every source pixel with its destination pixel.
template <typename Pixel, typename Merge>
void Overlap(Pixel* destination, int destTop, int destLeft, int destColumns, const Pixel* source, int sourceRows,
             int sourceColumns, Merge merge)
{
    for (int r = 0; r < sourceRows; ++r) {
        Pixel* row = destination + static_cast<long>(destTop + r) * destColumns + destLeft;
        const Pixel* from = source + static_cast<long>(r) * sourceColumns;
        for (int c = 0; c < sourceColumns; ++c)
            row[c] = merge(from[c], row[c]);
    }
}

uint8_t MedianOfFive(uint8_t a, uint8_t b, uint8_t c, uint8_t d, uint8_t e)
{
    uint8_t v[5] = {a, b, c, d, e};
    std::nth_element(v, v + 2, v + 5);
    return v[2];
}

// Root of a label: the smallest label of its component. Halves the path on the way.
uint16_t FindRoot(uint16_t* parent, uint16_t label)
{
    while (parent[label] != label) {
        parent[label] = parent[parent[label]];
        label = parent[label];
    }
    return label;
}

template <typename Pixel>
void ClearAround(Pixel* image, int rows, int columns, int y0, int y1, int x0, int x1)
{
    std::memset(image, 0, static_cast<size_t>(y0) * columns * sizeof(Pixel));
    for (int y = y0; y < y1; ++y) {
        Pixel* row = image + static_cast<long>(y) * columns;
        std::memset(row, 0, static_cast<size_t>(x0) * sizeof(Pixel));
        std::memset(row + x1, 0, static_cast<size_t>(columns - x1) * sizeof(Pixel));
    }
    std::memset(image + static_cast<long>(y1) * columns, 0, static_cast<size_t>(rows - y1) * columns * sizeof(Pixel));
}

inline bool EightZeroBytes(const uint8_t* bytes)
{
    uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word == 0;
}

inline bool FourZeroLabels(const uint16_t* labels)
{
    uint64_t word;
    std::memcpy(&word, labels, sizeof word);
    return word == 0;
}

}  // namespace ciputility

void CIPUtility::CropImage(uint8_t* destination, int16_t destRows, int16_t destColumns, const uint8_t* source,
                           int16_t sourceTop, int16_t sourceLeft, int16_t, int16_t sourceColumns)
{
    ciputility::Crop(destination, destRows, destColumns, source, sourceTop, sourceLeft, sourceColumns);
}

void CIPUtility::CropImage(int8_t* destination, int16_t destRows, int16_t destColumns, const int8_t* source,
                           int16_t sourceTop, int16_t sourceLeft, int16_t, int16_t sourceColumns)
{
    ciputility::Crop(destination, destRows, destColumns, source, sourceTop, sourceLeft, sourceColumns);
}

void CIPUtility::FillImage(uint8_t* destination, int16_t destTop, int16_t destLeft, int16_t, int16_t destColumns,
                           const uint8_t* source, int16_t sourceRows, int16_t sourceColumns)
{
    ciputility::Fill(destination, destTop, destLeft, destColumns, source, sourceRows, sourceColumns);
}

void CIPUtility::FillImage(int8_t* destination, int16_t destTop, int16_t destLeft, int16_t, int16_t destColumns,
                           const int8_t* source, int16_t sourceRows, int16_t sourceColumns)
{
    ciputility::Fill(destination, destTop, destLeft, destColumns, source, sourceRows, sourceColumns);
}

void CIPUtility::OverlapImage(uint8_t* destination, int16_t destTop, int16_t destLeft, int16_t, int16_t destColumns,
                              const uint8_t* source, int16_t sourceRows, int16_t sourceColumns)
{
    ciputility::Overlap(destination, destTop, destLeft, destColumns, source, sourceRows, sourceColumns,
                        [](uint8_t from, uint8_t to) -> uint8_t {
                            const uint8_t v = from | to;
                            return v < 3 ? v : 2;
                        });
}

void CIPUtility::OverlapImage(int8_t* destination, int16_t destTop, int16_t destLeft, int16_t, int16_t destColumns,
                              const int8_t* source, int16_t sourceRows, int16_t sourceColumns)
{
    ciputility::Overlap(destination, destTop, destLeft, destColumns, source, sourceRows, sourceColumns,
                        [](int8_t from, int8_t to) -> int8_t {
                            const int v = from + to;
                            return static_cast<int8_t>(v >= 128 ? 127 : v < -127 ? -127 : v);
                        });
}

void CIPUtility::ImageDilation(uint8_t* output, const uint8_t* input, int16_t rows, int16_t columns)
{
    if (rows <= 2)
        return;
    for (int y = 1; y < rows - 1; ++y) {
        for (int x = 1; x < columns - 1; ++x) {
            const long i = static_cast<long>(y) * columns + x;
            const uint8_t sum =
                static_cast<uint8_t>(input[i] + input[i - 1] + input[i + 1] + input[i - columns] + input[i + columns]);
            if (sum != 0)
                output[i] = 2;
        }
    }
}

void CIPUtility::MedianFilter(uint8_t* image, int16_t rows, int16_t columns)
{
    if (!ciputility::FitsTables(rows, columns))
        return;
    const size_t pixels = static_cast<size_t>(rows) * columns;
    std::memcpy(pucBackImage, image, pixels);
    for (int y = 1; y < rows - 1; ++y) {
        for (int x = 1; x < columns - 1; ++x) {
            const long i = static_cast<long>(y) * columns + x;
            pucBackImage[i] =
                ciputility::MedianOfFive(image[i - 1], image[i], image[i + 1], image[i - columns], image[i + columns]);
        }
    }
    std::memcpy(image, pucBackImage, pixels);
}

void CIPUtility::ABSImage(uint8_t* output, const int8_t* input, int16_t y0, int16_t y1, int16_t x0, int16_t x1,
                          int16_t, int16_t columns)
{
    for (int y = y0; y < y1; ++y) {
        const long rowStart = static_cast<long>(y) * columns;
        uint8_t* __restrict__ out = output + rowStart;
        const int8_t* __restrict__ in = input + rowStart;
        for (int x = x0; x < x1; ++x)
            out[x] = static_cast<uint8_t>(in[x] < 0 ? -in[x] : in[x]);
    }
}

void CIPUtility::SearchMBX(const uint8_t* image, int16_t rows, int16_t columns, int16_t& minRow, int16_t& maxRow,
                           int16_t& minColumn, int16_t& maxColumn, int32_t& count)
{
    minRow = rows;
    maxRow = 0;
    minColumn = columns;
    maxColumn = 0;
    count = 0;
    for (int y = 0; y < rows; ++y) {
        const uint8_t* row = image + static_cast<long>(y) * columns;
        for (int x = 0; x < columns; ++x) {
            if (!row[x])
                continue;
            ++count;
            minRow = std::min<int16_t>(minRow, y);
            maxRow = std::max<int16_t>(maxRow, y);
            minColumn = std::min<int16_t>(minColumn, x);
            maxColumn = std::max<int16_t>(maxColumn, x);
        }
    }
}

int32_t CIPUtility::CalMotionEnergy(const CRegion& region)
{
    if (!region.m_pucMask || !region.m_pcDiff)
        return 0;
    // The buffers hold the box's bytes; a size beyond them is not read.
    const int32_t bytes = std::min<int32_t>(region.m_nSize, region.BoxBytes());
    int64_t sum = 0;
    int32_t count = 0;
    for (int32_t i = 0; i < bytes; ++i) {
        if (region.m_pucMask[i]) {
            sum += region.m_pcDiff[i];
            ++count;
        }
    }
    return count ? static_cast<int32_t>(sum / count) : 0;
}

void CIPUtility::ClearOutside(uint8_t* image, int16_t rows, int16_t columns, int16_t y0, int16_t y1, int16_t x0,
                              int16_t x1)
{
    ciputility::ClearAround(image, rows, columns, y0, y1, x0, x1);
}

void CIPUtility::ClearOutside(uint16_t* image, int16_t rows, int16_t columns, int16_t y0, int16_t y1, int16_t x0,
                              int16_t x1)
{
    ciputility::ClearAround(image, rows, columns, y0, y1, x0, x1);
}

bool CIPUtility::LabelRegions(uint16_t* labels, int32_t& count, const uint8_t* binary, int16_t y0, int16_t y1,
                              int16_t x0, int16_t x1, int16_t rows, int16_t columns)
{
    count = 0;
    if (!ciputility::FitsTables(rows, columns)) {
        NoteLabelOverflow();
        return false;
    }
    int top = y0, bottom = y1, left = x0, right = x1;
    if (!ciputility::ClipRange(top, bottom, rows) || !ciputility::ClipRange(left, right, columns)) {
        std::memset(labels, 0, static_cast<size_t>(rows) * columns * sizeof(uint16_t));
        return true;
    }
    // The scan writes every pixel of the rectangle; the rest is cleared here.
    ClearOutside(labels, rows, columns, top, bottom, left, right);

    int32_t n = 0;
    int32_t pairs = 0;
    bool overflow = false;
    for (int y = top; y < bottom && !overflow; ++y) {
        const long rowStart = static_cast<long>(y) * columns;
        uint16_t current = 0;  // label of the run being scanned, 0 between runs
        for (int x = left; x < right; ++x) {
            long i = rowStart + x;
            if (!binary[i]) {
                current = 0;
                // Runs of background go eight pixels at a time.
                while (x + 8 < right && ciputility::EightZeroBytes(binary + i + 1)) {
                    std::memset(labels + i, 0, 8 * sizeof(uint16_t));
                    x += 8;
                    i += 8;
                }
                labels[i] = 0;
                continue;
            }
            const uint16_t above = y > top ? labels[i - columns] : 0;
            if (!current) {
                if (above) {
                    current = above;
                } else if (n < kMaxLabels) {
                    current = static_cast<uint16_t>(++n);
                } else {
                    overflow = true;
                    break;
                }
            } else if (above && above != current) {
                if (pairs == kMaxEquivalences) {
                    overflow = true;
                    break;
                }
                m_nEquivRegions[0][pairs] = std::min(above, current);
                m_nEquivRegions[1][pairs] = std::max(above, current);
                ++pairs;
            }
            labels[i] = current;
        }
    }
    if (overflow) {
        std::memset(labels, 0, static_cast<size_t>(rows) * columns * sizeof(uint16_t));
        NoteLabelOverflow();
        return false;
    }
    if (pairs == 0) {
        count = n;
        return true;
    }

    for (int32_t i = 1; i <= n; ++i)
        m_nLabel[i] = static_cast<uint16_t>(i);
    for (int32_t p = 0; p < pairs; ++p) {
        const uint16_t ra = ciputility::FindRoot(m_nLabel, m_nEquivRegions[0][p]);
        const uint16_t rb = ciputility::FindRoot(m_nLabel, m_nEquivRegions[1][p]);
        if (ra != rb)
            m_nLabel[std::max(ra, rb)] = std::min(ra, rb);
    }
    // Parents are smaller labels, so walking upwards resolves each label from resolved ones.
    int32_t roots = 1;
    m_nNewLabel[1] = 1;
    for (int32_t i = 2; i <= n; ++i) {
        m_nLabel[i] = m_nLabel[m_nLabel[i]];
        if (m_nLabel[i] == i)
            m_nNewLabel[i] = static_cast<uint16_t>(++roots);
    }
    for (int y = top; y < bottom; ++y) {
        uint16_t* row = labels + static_cast<long>(y) * columns;
        int x = left;
        while (x < right) {
            if (x + 4 <= right && ciputility::FourZeroLabels(row + x)) {
                x += 4;
                continue;
            }
            if (row[x])
                row[x] = m_nNewLabel[m_nLabel[row[x]]];
            ++x;
        }
    }
    count = roots;
    return true;
}

int32_t CIPUtility::CalVarThresh(const uint8_t* image, int16_t columns, int16_t y0, int16_t y1, int16_t x0, int16_t x1,
                                 uint8_t highestLevel)
{
    const int highest = highestLevel;
    const double total = static_cast<double>(y1 - y0) * (x1 - x0);
    std::fill(hist, hist + highest + 1, 0);
    for (int y = y0; y < y1; ++y) {
        const uint8_t* row = image + static_cast<long>(y) * columns;
        for (int x = x0; x < x1; ++x) {
            if (row[x] <= highest)
                ++hist[row[x]];
        }
    }
    return OtsuThreshold(OtsuTables{hist, P0, P1, muO, muB, dmu}, highest, static_cast<int32_t>(total));
}

int32_t CIPUtility::OtsuThreshold(const OtsuTables& t, int highest, int32_t total)
{
    int32_t below = 0;
    for (int i = 0; i <= highest; ++i) {
        below += t.hist[i];
        t.P0[i] = below;
        t.P1[i] = total - below;
    }
    t.muO[highest] = 0;
    for (int k = highest; k >= 1; --k)
        t.muO[k - 1] =
            t.P1[k - 1] ? (static_cast<double>(k) * t.hist[k] + static_cast<double>(t.P1[k]) * t.muO[k]) / t.P1[k - 1] : 0;
    t.muB[0] = 0;
    for (int i = 1; i <= highest; ++i)
        t.muB[i] =
            t.P0[i] ? (static_cast<double>(i) * t.hist[i] + static_cast<double>(t.P0[i - 1]) * t.muB[i - 1]) / t.P0[i] : 0;

    int32_t threshold = 0;
    double best = 0;
    for (int i = 0; i <= highest; ++i) {
        t.dmu[i] = t.muO[i] - t.muB[i];
        const double value = static_cast<double>(t.P0[i]) * t.P1[i] * t.dmu[i] * t.dmu[i];
        if (i == 0 || value > best) {
            best = value;
            threshold = i;
        }
    }
    return threshold;
}

void CIPUtility::ImageSegmentation(uint8_t* output, uint8_t& threshold, const uint8_t* image, int16_t y0, int16_t y1,
                                   int16_t x0, int16_t x1, int16_t, int16_t columns, uint8_t highestLevel,
                                   uint8_t lowestThreshold)
{
    const int32_t t = std::max<int32_t>(CalVarThresh(image, columns, y0, y1, x0, x1, highestLevel), lowestThreshold);
    for (int y = y0; y < y1; ++y) {
        const long rowStart = static_cast<long>(y) * columns;
        uint8_t* __restrict__ out = output + rowStart;
        const uint8_t* __restrict__ in = image + rowStart;
        if (t > 255) {
            for (int x = x0; x < x1; ++x)
                out[x] = 0;
            continue;
        }
        const uint8_t level = static_cast<uint8_t>(t);
        for (int x = x0; x < x1; ++x)
            out[x] = static_cast<uint8_t>(in[x] >= level);
    }
    threshold = static_cast<uint8_t>(t);
}

void CIPUtility::BeginFrame()
{
    m_bFrameOverflowed = false;
}

void CIPUtility::NoteLabelOverflow()
{
    m_bFrameOverflowed = true;
}

bool CIPUtility::FrameOverflowed()
{
    return m_bFrameOverflowed;
}
