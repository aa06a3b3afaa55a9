#pragma once
// The light-curtain alignment geometry: a robust plane through the depth points (RANSAC over
// random triples with an automatic threshold, then least squares through the inliers), the
// rotation that lays the curtain parallel to the board and the knob turns it takes.
//
// Points are three vectors x, y, z of equal length (millimetres). A fitted plane w satisfies
// w0 x + w1 y + w2 z + w3 = 0; a three-point plane A gives z = A0 x + A1 y + A2. Index lists are
// resized by the callee; other outputs are sized by the caller. Random draws come from the
// generator handed in (seed it from the clock in the program, with a constant in tests). The
// trace and the diagnostic files go through MathTrace. One calculation per generator at a time.
// Below the maths, CAlignmentUtilities: the wizard's boxes, depth-point and knob-count helpers.

#include "NrContainers.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QVector3D>

#include <random>

namespace nr_c304namespace {

class DiagnosticFolder;

using numerics::MatDoub;
using numerics::NRvector;
using numerics::VecDoub;
using VecInt = NRvector<int>;
using RandomSource = std::mt19937;

// The program's generator: seeded from the clock.
RandomSource seededFromClock();

double dot_prod(const VecDoub& a, const VecDoub& b);
void cross_prod(const VecDoub& a, const VecDoub& b, VecDoub& c);
void transpose(const MatDoub& M, MatDoub& T);
double determinant(const MatDoub& M);

// A with [x y 1] A = z for the triple; false when the triple's (x, y) leave it singular.
bool plane_3pt(const VecDoub& x, const VecDoub& y, const VecDoub& z, const VecInt& idx, VecDoub& A);
// The 3 x 3 matrix whose column j is point idx[j].
void define_plane(const VecDoub& x, const VecDoub& y, const VecDoub& z, const VecInt& idx, MatDoub& M);
bool is_degenerate(const VecDoub& x, const VecDoub& y, const VecDoub& z, const VecInt& idx);
// Signed distances d (one per point) to the plane of M's columns and its unit normal.
void plane_point_dist(const VecDoub& x, const VecDoub& y, const VecDoub& z, const MatDoub& M,
                      VecDoub& d, VecDoub& normal);
// Least-squares plane (w3 in millimetres); false when the decomposition fails or under 3 points.
bool fit_plane(const VecDoub& x, const VecDoub& y, const VecDoub& z, VecDoub& w);
// The smallest standard deviation of the distances to five random non-degenerate triples' planes;
// 0 without points, 1e12 when no trial found such a triple.
double automatic_threshold_selection(const VecDoub& x, const VecDoub& y, const VecDoub& z,
                                     RandomSource& random);
// True when a consensus was found and no draw or trial limit was hit. No consensus (or fewer
// than 3 points, or no non-degenerate triple) is false without a fit. files may be null.
bool ransac_fit_plane2(const VecDoub& x, const VecDoub& y, const VecDoub& z, double t, VecDoub& w,
                       MatDoub& M, VecDoub& A, VecInt& inliers, VecInt& outliers, int& nIn,
                       int& nOut, RandomSource& random, const DiagnosticFolder* files = nullptr);
void reflection_line(const VecDoub& x, const VecDoub& y, const VecDoub& z, const VecInt& idx,
                     const VecDoub& w, int& same, int& opposite);
void rule3_lines(const VecDoub& x, const VecDoub& y, const VecDoub& z, const VecInt& idx,
                 const VecDoub& w, double r, int& N1, int& N2);
// The reflection rules; may reverse the x and y components of the unit normal n. Returns the
// rule code (2 whenever k >= 1).
int apply_rules(const VecDoub& x, const VecDoub& y, const VecDoub& z, double r, const VecInt& idx,
                const VecDoub& w, VecDoub& n, int k);
void surf_script(const VecDoub& w, const DiagnosticFolder& files);
// Whole turns toward zero and the remainder in ticks of 1/16 turn (0 and 0 for a non-finite x).
void turns_ticks(double x, int& turns, double& ticks);

// A knob angle above 2.0 rad reduced by π.
double reduce_knob_angle(double theta);
// The rotation R whose transpose carries the unit normal n onto the z axis (identity for a normal
// along z); false when its determinant differs from 1 by 0.001 or more.
bool rotation_to_z(const VecDoub& n, MatDoub& R);
struct KnobGeometry {
    double rollPitch;  // mm per turn
    double tiltPitch;  // mm per turn
    double rollLever;  // mm
    double tiltLever;  // mm
};
// Tilt, left and right roll turns from R and the plane distance D with depth correction e;
// returns solved && rotationValid, the turns written either way.
bool knob_turns(const MatDoub& R, double D, double e, const KnobGeometry& knobs, bool solved,
                bool rotationValid, double& tilt, double& left, double& right);

// The whole calculation: raw points transformed by X = s - r x, Y = r y + oy, Z = z. True when
// RANSAC found a solution and the rotation is valid. Degenerate or non-finite input ends it false
// without fitting (turns and rule code zero, w untouched).
bool LCalign_calc6(const VecDoub& x, const VecDoub& y, const VecDoub& z, double r, double s,
                   double oy, double rollPitch, double tiltPitch, double rollLever,
                   double tiltLever, double e, bool& solution, VecDoub& w, double& tilt,
                   double& left, double& right, int& rule, RandomSource& random);

} // namespace nr_c304namespace

struct CKnobInfo;

// The wizard's helpers for boxes, depth points and knob counts. Boxes are in pixels of the
// screen rectangle, depth points in device units.
class CAlignmentUtilities {
public:
    // Halves round away from zero.
    static int RoundToInt(double x);
    // The boxes of the line (x1, y1) to (x2, y2) cut into `segments` (n + 1 boxes, the last
    // segment split three quarters and one quarter); horizontal lines take boxes a tenth of the
    // screen high, vertical ones a fifteenth of it wide.
    static QList<QRect> CreateBoundingBoxes(int x1, int x2, int y1, int y2, int segments,
                                            QRect screen);
    // Appends every box of `from` to `to`.
    static void CopyBoundingBoxes(const QList<QRect>& from, QList<QRect>& to);
    // True when every box holds a point scaled by (sx, sy), edges included (true for no boxes).
    static bool HasAdequateDepthPoints(const QList<QRect>& boxes, const QList<QVector3D>& points,
                                       float sx, float sy);
    // "16_9", "16_10" or "4_3" by the width-to-height ratio.
    static QString GetAspectRatioString(QRect screen);
    // Each knob's turns + ticks / 16.
    static void TicksAndTurnsToRotations(const CKnobInfo& knobs, double& left, double& tilt,
                                         double& right);
};
