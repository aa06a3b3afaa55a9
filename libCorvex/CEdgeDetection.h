#pragma once
// Edge detector of the small windows cut around IR-pen candidates: Gaussian smoothing, first
// derivatives, non-maximum suppression along the gradient and hysteresis labelling with an Otsu
// threshold over the survivors' magnitudes.
//
// Windows are row-major with the column count as stride, at most 640 x 256 pixels (larger sizes
// are refused: nothing is done, the result is 0). All work tables are class statics sized once for
// that window; nothing is allocated per call. The tables are not guarded: calls must not overlap
// (the engines hold the image-processing library lock).

#include <cstdint>

class CEdgeDetection {
public:
    static constexpr int kMaxRows = 256;
    static constexpr int kMaxColumns = 640;
    static constexpr int kMaxPixels = kMaxRows * kMaxColumns;
    // Labels of LabelSCRegions are unsigned 16-bit: at most this many.
    static constexpr int kMaxLabels = 65535;
    // Capacity of the equivalence table of LabelSCRegions.
    static constexpr int kMaxEquivalences = 81920;

    // Edge map values.
    static constexpr unsigned char kSurvivor = 127;
    static constexpr unsigned char kEdge = 1;

    // Smooths the interior in place with the 1 2 1 / 2 4 2 / 1 2 1 kernel (sum shifted right by 4);
    // the border keeps its values. Fewer than 3 rows or columns: nothing changes.
    static void GaussianSmooth(unsigned char* image, unsigned short rows, unsigned short columns);

    // Sobel gradients halved: gx grows to the right, gy downward. Clears both images, fills their
    // interior; the border stays 0.
    static void CalFirstDerivatives(short* gx, short* gy, const unsigned char* image, unsigned short rows,
                                    unsigned short columns);

    // Clears the edge map and marks with 127 every pixel (two pixels away from the border) whose
    // non-zero magnitude is a maximum along its gradient; returns their number. Fewer than 5 rows:
    // none.
    static int NonMaxSuppression(unsigned char* edgeMap, const short* magnitude, const short* gx,
                                 const short* gy, unsigned short rows, unsigned short columns);

    // Turns the survivors (127) into accepted edges (1) or none (0) by hysteresis around the Otsu
    // threshold of their clipped magnitudes; returns the number of accepted pixels. Returns 0 and
    // leaves the map as it was when the window has fewer than 4 survivors or only weak ones.
    static int EdgeLabelling(unsigned char* edgeMap, const short* magnitude, int survivors,
                             unsigned short rows, unsigned short columns);

    // Otsu threshold of a list of count values, levels 0..highest (values above it are left out):
    // the split with the strictly largest between-class variance, 0 first. An empty or flat list
    // gives 0.
    static int CalVarThresh(const unsigned char* values, int count, unsigned char highestLevel);

    // Labels the 8-connected components of the non-zero interior pixels into the label image (the
    // border gets 0), numbered 1, 2, ... in order of first appearance of their roots; returns their
    // number. A window whose labels or equivalences overflow their tables gives 0 with every label
    // cleared, and notes the overflow for the frame (CIPUtility::NoteLabelOverflow). The third
    // argument is not used.
    static int LabelSCRegions(const unsigned char* image, unsigned short* labels, int unused,
                              unsigned short rows, unsigned short columns);

    // Work tables, sized for one 640 x 256 window.
    static unsigned char pucBackImage[kMaxPixels];    // smoothing copy
    static unsigned char pucPossEdgeM[kMaxPixels];    // clipped magnitudes of the survivors
    static unsigned char pucHist[256];                // their histogram; counts wrap at 256
    static unsigned short pwRegion[kMaxPixels];       // label image of EdgeLabelling
    static short psWeakRegions[kMaxLabels + 1];       // 1: the label holds no strong pixel
    static unsigned short equivalent_region[kMaxEquivalences][2];
    static unsigned short label[kMaxLabels + 1];      // parent of each label
    static unsigned short new_label[kMaxLabels + 1];  // final number of each root
    static int32_t hist[256];
    static int32_t P0[256];
    static int32_t P1[256];
    static double muO[256];
    static double muB[256];
    static double dmu[256];
};
