#pragma once
// The projective map of one quadrilateral cell from four point pairs, by the normalised direct
// linear transform: each point set is moved to its centroid and scaled to a mean distance of √2,
// the null vector of the 8 × 9 system is taken from its singular value decomposition, and the
// result is carried back to the original coordinates. Reentrant.

#include <array>

namespace numerics {

struct Point2 {
    double x;
    double y;
};

enum class HomographyStatus {
    Ok,
    Degenerate,        // three corners of a set (nearly) on one line, coinciding or non-finite points
    HorizonInCell,     // the denominator changes sign inside the cell
    ReprojectionError, // a corner is mapped farther than the allowed distance from its target
    SolverFailure,     // the decomposition failed or gave non-finite values
};

struct CellHomography {
    HomographyStatus status = HomographyStatus::SolverFailure;
    // h0..h8, unit length, the denominator positive at every corner (so over the whole cell):
    // u = (h0·x + h1·y + h2) / (h6·x + h7·y + h8), v = (h3·x + h4·y + h5) / (h6·x + h7·y + h8).
    // Zero unless status is Ok.
    std::array<double, 9> h{};
    // The largest distance between a mapped corner and its target (when one was computed).
    double worstError = 0.0;
};

// The map carrying from[k] to to[k]; fails (h left zero) unless every corner lands within
// maxError of its target.
CellHomography fitCellHomography(const std::array<Point2, 4>& from,
                                 const std::array<Point2, 4>& to, double maxError);

// h applied to p (the denominator must not be zero).
Point2 applyHomography(const std::array<double, 9>& h, Point2 p);

const char* describe(HomographyStatus status);

} // namespace numerics
