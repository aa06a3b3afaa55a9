#pragma once
// Small image operations of the infrared-pen chain: cropping and pasting blocks, overlays, a cross
// dilation and median, bounding boxes, absolute differences, motion energy, 4-connected labelling
// and Otsu segmentation.
//
// Images are row-major, the column count is the stride; pixel (x, y) lies at y * columns + x.
// Ranges [y0, y1) and [x0, x1) are half-open. Masks hold 2 for a member pixel, segmentations 1.
// Every work table is a class static sized for one 640 x 256 image; nothing allocates. The tables
// are not guarded: callers hold the image-processing library lock, so no two calls overlap.

#include <cstdint>

class CRegion;

class CIPUtility {
public:
    // Pixels of the largest image the work tables take (640 x 256).
    static constexpr int kMaxPixels = 640 * 256;
    // Largest label a 16-bit label image holds, and the capacity of the equivalence table.
    static constexpr int kMaxLabels = 65535;
    static constexpr int kMaxEquivalences = 81920;

    // Clears dest rows x dest columns bytes of the destination, then copies that block of the
    // source from (source left, source top). The block lies inside both images.
    static void CropImage(uint8_t* destination, int16_t destRows, int16_t destColumns, const uint8_t* source,
                          int16_t sourceTop, int16_t sourceLeft, int16_t sourceRows, int16_t sourceColumns);
    static void CropImage(int8_t* destination, int16_t destRows, int16_t destColumns, const int8_t* source,
                          int16_t sourceTop, int16_t sourceLeft, int16_t sourceRows, int16_t sourceColumns);

    // Copies the whole source block into the destination at (dest left, dest top).
    static void FillImage(uint8_t* destination, int16_t destTop, int16_t destLeft, int16_t destRows,
                          int16_t destColumns, const uint8_t* source, int16_t sourceRows, int16_t sourceColumns);
    static void FillImage(int8_t* destination, int16_t destTop, int16_t destLeft, int16_t destRows,
                          int16_t destColumns, const int8_t* source, int16_t sourceRows, int16_t sourceColumns);

    // Merges a mask into the destination at (dest left, dest top): source | destination, 2 from 3 up.
    static void OverlapImage(uint8_t* destination, int16_t destTop, int16_t destLeft, int16_t destRows,
                             int16_t destColumns, const uint8_t* source, int16_t sourceRows, int16_t sourceColumns);
    // Adds a signed difference into the destination, saturating to -127..127.
    static void OverlapImage(int8_t* destination, int16_t destTop, int16_t destLeft, int16_t destRows,
                             int16_t destColumns, const int8_t* source, int16_t sourceRows, int16_t sourceColumns);

    // Sets the output to 2 at every interior pixel whose cross (pixel and four neighbours) holds a
    // non-zero input; other output pixels stay as the caller prepared them.
    static void ImageDilation(uint8_t* output, const uint8_t* input, int16_t rows, int16_t columns);
    // Replaces every interior pixel by the median of its cross, in place; the border stays.
    static void MedianFilter(uint8_t* image, int16_t rows, int16_t columns);
    // output = |input| over the rectangle; -128 gives 128.
    static void ABSImage(uint8_t* output, const int8_t* input, int16_t y0, int16_t y1, int16_t x0, int16_t x1,
                         int16_t rows, int16_t columns);
    // Bounding box and count of the non-zero pixels; an image without one leaves min row = rows,
    // max row = 0, min column = columns, max column = 0 and count = 0.
    static void SearchMBX(const uint8_t* image, int16_t rows, int16_t columns, int16_t& minRow, int16_t& maxRow,
                          int16_t& minColumn, int16_t& maxColumn, int32_t& count);
    // Mean signed difference over the region's mask (sum / count, truncated); 0 without a member pixel.
    static int32_t CalMotionEnergy(const CRegion& region);

    // Clears rows x columns of the image except the rectangle [y0, y1) x [x0, x1), which lies
    // inside the image.
    static void ClearOutside(uint8_t* image, int16_t rows, int16_t columns, int16_t y0, int16_t y1, int16_t x0,
                             int16_t x1);
    static void ClearOutside(uint16_t* image, int16_t rows, int16_t columns, int16_t y0, int16_t y1, int16_t x0,
                             int16_t x1);

    // Labels the 4-connected non-zero components of the rectangle 1..count. The label image is
    // cleared over rows x columns first. False, with count 0 and the label image cleared, when the
    // components need more than kMaxLabels labels or kMaxEquivalences pairs, or the image is larger
    // than the tables; the overflow is noted for the frame (see FrameOverflowed).
    static bool LabelRegions(uint16_t* labels, int32_t& count, const uint8_t* binary, int16_t y0, int16_t y1,
                             int16_t x0, int16_t x1, int16_t rows, int16_t columns);
    // Otsu threshold of the rectangle's values 0..highest level: the last level of the lower class.
    static int32_t CalVarThresh(const uint8_t* image, int16_t columns, int16_t y0, int16_t y1, int16_t x0, int16_t x1,
                                uint8_t highestLevel);
    // The tables of one Otsu computation, 256 entries each, owned by the caller.
    struct OtsuTables {
        const int32_t* hist;  // count of each level
        int32_t* P0;          // values at or below the level
        int32_t* P1;          // the rest of the total
        double* muO;          // mean of the values above the level
        double* muB;          // mean of the values at or below it
        double* dmu;          // muO - muB
    };
    // Otsu threshold over hist[0..highest] of `total` values in all (values above the highest level
    // may count in the total without a bin): the level of the largest between-class variance, the
    // first on ties. Fills the other tables up to the highest level.
    static int32_t OtsuThreshold(const OtsuTables& tables, int highest, int32_t total);
    // Sets the rectangle of the output to 1 where the image is at least T, else 0; T is the Otsu
    // threshold raised to the lowest threshold, and is handed back.
    static void ImageSegmentation(uint8_t* output, uint8_t& threshold, const uint8_t* image, int16_t y0, int16_t y1,
                                  int16_t x0, int16_t x1, int16_t rows, int16_t columns, uint8_t highestLevel,
                                  uint8_t lowestThreshold);

    // A camera frame whose labelling overflowed ends with no targets. MotionDetection starts a
    // camera frame (clears the note); any labelling of the frame that overflows notes it (other
    // labellers call NoteLabelOverflow); target tracking ends the frame and reads it.
    static void BeginFrame();
    static void NoteLabelOverflow();
    static bool FrameOverflowed();

    // Work tables.
    static uint8_t pucBackImage[kMaxPixels];
    static uint16_t m_nEquivRegions[2][kMaxEquivalences];
    static uint16_t m_nLabel[kMaxPixels + 1];
    static uint16_t m_nNewLabel[kMaxPixels + 1];
    static int32_t hist[256];
    static int32_t P0[256];
    static int32_t P1[256];
    static double muO[256];
    static double muB[256];
    static double dmu[256];

private:
    static bool m_bFrameOverflowed;
};
