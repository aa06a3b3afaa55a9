#pragma once
// Image arithmetic shared by the strip pen tracker and the bezel pen finder: thresholded difference
// images, column and row motion maps, the widening of motion runs, the background update, and the
// gradient profiles and edge searches that locate the pen's edges.
//
// Every operation is static and works on buffers that belong to the caller. Ranges are half-open
// ([a, b)); coordinates and sizes are 16-bit. Images are row-major with the given stride.
//
// Threads: the background counters below are process-wide and unguarded. Every engine entry into the
// image-processing library holds the one process-wide library lock (CImPLibraryLock), so no two
// calls run at the same time and sharing them between boards is safe. Without that lock no two
// operations may run at the same time.

#include <cstdint>

struct CTarget;
class CImPData;

class CCommonIP {
public:
    // --- Difference images and motion maps ---

    // Over [x0, x1) x [y0, y1): outA = current - refA, outB = current - refB (signed 16-bit), each
    // kept when at least threshold, else 0. Pixels outside the rectangle are left alone.
    static void DifferenceImage(int16_t* outA, int16_t* outB, const uint8_t* current, const uint8_t* refA,
                                const uint8_t* refB, uint16_t x0, uint16_t x1, uint16_t y0, uint16_t y1,
                                uint16_t stride, int32_t threshold);

    // Sets map[x] = 1 for the columns in [x0, x1) whose summed difference over [y0, y1) reaches the
    // threshold (16-bit, sums modulo 65536). Threshold 0 picks an adaptive one (VIPThresh).
    static void XMotionMap(uint8_t* map, const int16_t* diff, uint16_t x0, uint16_t x1, uint16_t y0, uint16_t y1,
                           uint16_t stride, uint16_t threshold);

    // Sets map[y] = 1 for the rows in [y0, y1) whose summed difference over [x0, x1) reaches the
    // threshold. Threshold 0 picks an adaptive one (HIPThresh). map holds rowCount entries (<= 480).
    static void YMotionMap(uint8_t* map, const int16_t* diff, uint16_t x0, uint16_t x1, uint16_t y0, uint16_t y1,
                           uint16_t stride, uint16_t rowCount, uint16_t threshold);

    // Column profile of the mean positive difference over [y0, y1) (divided by y1 - y0 + 1), for the
    // columns [x0, x1); profile holds stride entries and is cleared first. Returns the adaptive
    // threshold of the profile's histogram (1 for an empty range).
    static uint16_t VIPThresh(const int16_t* diff, uint16_t y0, uint16_t y1, uint16_t x0, uint16_t x1, uint16_t stride,
                              uint16_t* profile);

    // Row profile of the rounded mean difference over [x0, x1) (divided by x1 - x0 + 1), for the rows
    // [y0, y1); profile holds rowCount entries and is cleared first. Returns the adaptive threshold.
    static uint16_t HIPThresh(const int16_t* diff, uint16_t y0, uint16_t y1, uint16_t x0, uint16_t x1, uint16_t stride,
                              uint16_t rowCount, uint16_t* profile);

    // Between-class-variance threshold of a 256-bin histogram (bins 0..highestBin used, bin k being
    // level k + 1). Writes the level of the first bin of the upper class; 1 when no split beats split 0.
    static void CalStdBasedThresh(const uint16_t* histogram, int32_t total, uint16_t highestBin, uint16_t& threshold);

    // Widens every run of non-zero bytes of in[start, end) into out and records the last run's
    // extent in the target (axis 1: m_fLeft/m_fRight, axis 2: m_fTop/m_fBottom) with m_bValid = 1.
    // A map without a run leaves the target untouched. target may be null.
    static void DilateMotionMap(CTarget* target, uint8_t* out, const uint8_t* in, uint16_t start, uint16_t end,
                                uint8_t axis, uint8_t percent);

    // --- Background ---

    // Running-average background update of the bezel pen finder (weight 1/32); frozen while the
    // camera's target has been valid for fewer than 128 frames in a row, then brighter pixels only.
    static void PartialBGUpdateOrient(uint8_t camera, CImPData* data);

    // Background update of the strip pen tracker: on every third call without a target and every
    // seventh with one (shared phase counter).
    static void PartialBGUpdate(uint8_t camera, CImPData* data);

    // --- Gradient profiles and edges ---

    // Adds the column gradients of rows [y0, y1) into profile[x0, x1), then divides those entries by
    // 3. Ends early, undivided, when a window would pass the end of row y1 - 1.
    static void XGradVIP(int32_t* profile, const int16_t* diff, uint16_t y0, uint16_t y1, uint16_t x0, uint16_t x1,
                         uint16_t stride);

    // Writes the row gradients of rows [y0, y1) over the columns [x0, x1) into profile[y]. Rows 0..2
    // get 0; the last three rows of the range are not written. rowCount is not used.
    static void YGradVIP(int32_t* profile, const int16_t* diff, uint16_t x0, uint16_t x1, uint16_t y0, uint16_t y1,
                         uint16_t rowCount, uint16_t stride);

    // Strongest run of profile values >= threshold in [start, end): its sum into strength and its
    // centroid into position, when it beats the strength and lies beyond the position passed in.
    // True when the final position lies strictly between start and end.
    static bool FindPositiveEdges(const int32_t* profile, uint16_t threshold, uint16_t start, uint16_t end,
                                  int32_t& strength, float& position);

    // The same for runs of values <= -threshold; the strength comes back as a magnitude.
    static bool FindNegativeEdges(const int32_t* profile, uint16_t threshold, uint16_t start, uint16_t end,
                                  int32_t& strength, float& position);

    // Rising and falling column profiles over [y0, y1) x [x0, x1), added into the caller's cleared
    // profiles and divided by y1 - y0 + 1, with one adaptive threshold each (the second over the
    // counts of both). Profile values above 255 count in bin 255; windows that would pass the end
    // of row y1 - 1 are left out. Returns the first threshold.
    static uint16_t XGradVIPThresh(int32_t* rising, int32_t* falling, uint16_t& risingThreshold,
                                   uint16_t& fallingThreshold, const int16_t* diff, uint16_t y0, uint16_t y1,
                                   uint16_t x0, uint16_t x1, uint16_t stride);

    // --- Process-wide state (0 at program start; guarded by the library lock) ---

    // Frames in a row whose target was valid, per camera, for each background update.
    static uint16_t usConsecutiveOrientTargets[2];
    static uint16_t usConsecutiveTargets[2];
    // Phase counter of PartialBGUpdate, common to all cameras.
    static uint8_t ucPeriod;

private:
    // Histogram bin of a profile value: negative values in bin 0, values above 255 in bin 255.
    static int HistogramBin(int32_t value);
    // Folds bins foldBin + 1..255 into foldBin when the profile's maximum exceeds foldBin, then
    // gives the between-class threshold of the histogram as it stands.
    static uint16_t FoldedThreshold(uint16_t* histogram, int32_t maximum, int foldBin);
};
