#pragma once
// Box of an IR-pen candidate from its oriented edges inside the window cut around it: rising and
// falling vertical edges give the left and right columns around the centre, per-row boundaries are
// traced between them, horizontal edges inside the boundaries give top and bottom, and the shape
// test accepts or rejects the box.
//
// Windows are row-major with the column count as stride, at most 256 rows and 640 columns (the
// sizes of the per-row and per-column tables; larger windows give no box). Results are four values
// in window coordinates, in the order left, right, top, bottom (inclusive); a left of 0 means no
// box. All operations are static and share class-static tables: calls must not overlap (the
// engines hold the image-processing library lock).

#include <cstdint>

// Projection of the edges of one column or row.
class CEP {
public:
    int32_t m_nGradSum = 0;  // weighted sum of gradient magnitudes
    short m_sWeight = 0;     // summed weights
    short m_sFirst = 640;
    short m_sLast = 0;
};

// One run of a projection whose sums are above 0, indices inclusive.
class CPeak {
public:
    short m_sStart = 0;
    short m_sEnd = 0;
    int32_t m_nStrength = 0;  // sum of weight x sum over the run
    short m_sWeight = 0;      // sum of the weights
};

// Result slots.
enum CandBoundIndex { CAND_LEFT = 0, CAND_RIGHT = 1, CAND_TOP = 2, CAND_BOTTOM = 3 };

class CCandLocalization {
public:
    static constexpr int kMaxRows = 256;
    static constexpr int kMaxColumns = 640;
    static constexpr int kMaxPixels = kMaxRows * kMaxColumns;

    // Finds the candidate's box from the accepted edges (1) of the edge map, the gradients and
    // magnitude (|gx| + |gy|), the weight map (2 inside the mask, 1 on its ring), the masked
    // intensity and the centre (cx, cy). The caller sets result to zeros; left stays 0 when there is
    // no box or the shape is rejected.
    static void CalCandBound(short* result, const unsigned char* edgeMap, const short* gx, const short* gy,
                             const short* magnitude, const unsigned char* weightMap,
                             const unsigned char* intensity, short cx, short cy, short rows, short columns);

    // Adds magnitude x weight and the weight of every interior pixel marked in the vertical edge map
    // to its column's record (records are not cleared here).
    static void CalVEP(CEP* projection, const unsigned char* vEdgeMap, const short* magnitude,
                       const unsigned char* weightMap, short rows, short columns);

    // The same per interior row over the columns between the row's left and right boundary.
    static void CalHEP(CEP* projection, const unsigned char* hEdgeMap, const short* magnitude,
                       const unsigned short* leftBounds, const unsigned short* rightBounds,
                       const unsigned char* weightMap, short rows, short columns);

    // Clears length peak records and lists the runs of sums above 0, strongest first (stable).
    static void PeakFinding(CPeak* peaks, short& count, const int32_t* sums, const short* weights, short length);

    // Boundary column of each interior row for one side (0 left, 1 right) within [first, last] of the
    // restricted magnitude; rows without one take the nearer neighbour's. Clears rows entries first.
    static void CalVerticalBound(unsigned short* bounds, const short* restrictedMagnitude, short rows,
                                 short columns, short first, short last, unsigned char side);

    // Refines the first box held in result into the final box, or sets left to 0.
    static void BoundDetermination(short* result, const unsigned short* leftBounds,
                                   const unsigned short* rightBounds, const CPeak* topPeaks, short topCount,
                                   const CPeak* bottomPeaks, short bottomCount, short cx, short cy,
                                   const unsigned char* intensity, short columns);

    // Top and bottom rows (topBottom[0], topBottom[1]) from the peaks overlapping the two row ranges
    // ([first, last] each) or, without them, from the emptiest rows of the masked intensity.
    static void CalHoriBound(short* topBottom, const short* topRange, const short* bottomRange,
                             const CPeak* topPeaks, short topCount, const CPeak* bottomPeaks, short bottomCount,
                             const unsigned char* intensity, short columns, short heightLimit);

    // Work tables, sized for one 640 x 256 window.
    static unsigned char ppucVEMap[2][kMaxPixels];  // vertical edges: gx > 0, gx < 0
    static unsigned char ppucHEMap[2][kMaxPixels];  // horizontal edges: gy > 0, gy < 0
    static CEP pstVEP[2][kMaxColumns];
    static CPeak pstVPeaks[2][kMaxColumns];
    static CEP pstHEP[2][kMaxRows];
    static CPeak pstHPeaks[2][kMaxRows];
    static int32_t pwGradMagEP[kMaxColumns];
    static short psNumEdges[kMaxColumns];
    static short psVEGradM[kMaxPixels];
    static unsigned short pusVBounds[2][kMaxRows];  // left and right boundary column of each row
};

class CShapeAnalysis {
public:
    static const float PI;
    static const float M_MIN_RATIO;
    static const float M_MAX_RATIO;

    // Judges the box in result against its boundaries and its oriented edge maps (rising and falling
    // vertical, top and bottom horizontal); sets left to 0 when the shape is rejected. The weight map
    // is not used.
    static void ShapeAnalysis(short* result, const unsigned short* leftBounds, const unsigned short* rightBounds,
                              const unsigned char* weightMap, const unsigned char* edgeMap,
                              const unsigned char* vEdgeRising, const unsigned char* vEdgeFalling,
                              const unsigned char* hEdgeTop, const unsigned char* hEdgeBottom, short rows,
                              short columns);
};
