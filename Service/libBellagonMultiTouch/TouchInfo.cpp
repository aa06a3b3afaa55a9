#include "TouchInfo.h"

#include <algorithm>
#include <cmath>

#include "GestureTouchTypes.h"

using numerics::MatDoub;
using numerics::VecDoub;

namespace TouchInfoNs {

constexpr int kMaxBlobsPerCamera = 10;
constexpr int kMaxAreas = 100;
// Views whose lines meet at an angle with a smaller sine are parallel within rounding: their
// intersection means nothing.
constexpr double kParallelSine = 1e-9;

VecDoub Values(std::initializer_list<double> values)
{
    return VecDoub(static_cast<int>(values.size()), values.begin());
}

MatDoub Matrix2x3(std::initializer_list<double> values)
{
    MatDoub m(2, 3);
    auto it = values.begin();
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            m[r][c] = *it++;
    return m;
}

_POINTD NoPosition()
{
    return _POINTD{-1.0, -1.0};
}

bool HasPosition(const _POINTD& p)
{
    return !(p.x == -1.0 && p.y == -1.0);
}

// Board units of a normalised point; no position stays no position.
_POINTD Scaled(const _POINTD& p, double factor)
{
    return HasPosition(p) ? _POINTD{p.x * factor, p.y * factor} : p;
}

bool Finite(const std::pair<double, double>& blob)
{
    return std::isfinite(blob.first) && std::isfinite(blob.second);
}

void DropNonFinite(std::vector<std::pair<double, double>>& blobs)
{
    blobs.erase(std::remove_if(blobs.begin(), blobs.end(), [](const auto& b) { return !Finite(b); }), blobs.end());
}

}  // namespace TouchInfoNs

using namespace TouchInfoNs;

struct TouchInfo::Blob {
    double first;
    double second;
    double Mid() const { return (first + second) * 0.5; }
};

TouchInfo::TouchInfo()
    : m_vFocalLength{Values({436.457, 435.809}), Values({428.893, 428.601})},
      m_vPrincipalPoint{Values({396.881, 211.561}), Values({382.429, 183.704})},
      m_vUndistCoeff{Values({0.335833, 0.203142, 0.118298}), Values({0.332629, 0.20453, 0.126274})},
      m_vProjectionMatrix{Matrix2x3({-275.1194, 7.7752, 2.1524, -0.3271, -0.3255, -0.09}),
                          Matrix2x3({61.3849, 270.9258, -40.3188, -0.2778, 0.373, 0.6205})}
{
}

TouchInfo::~TouchInfo() = default;

int TouchInfo::CameraSlot(int camera)
{
    return camera == 0 || camera == 1 ? camera : -1;
}

void TouchInfo::SetCamIntrinsicParameters(int camera, const VecDoub& focal, const VecDoub& principal,
                                          const VecDoub& coefficients)
{
    if (CameraSlot(camera) < 0)
        return;
    m_vFocalLength[camera] = focal;
    m_vPrincipalPoint[camera] = principal;
    m_vUndistCoeff[camera] = coefficients;
}

void TouchInfo::SetCamExtrinsicParameters(int camera, const MatDoub& matrix)
{
    if (CameraSlot(camera) < 0)
        return;
    m_vProjectionMatrix[camera] = matrix;
}

void TouchInfo::SetBoardParameters(double width, double height)
{
    m_dBoardWidth = width;
    m_dBoardHeight = height;
}

void TouchInfo::SetScaleFactorAndAspectRatio(double aspect, int scaleX, int scaleY)
{
    m_dAspectRatio = aspect;
    m_nScaleX = scaleX;
    m_nScaleY = scaleY;
}

void TouchInfo::LensCalibration(double& u, const double& f, const double& c, const VecDoub& k) const
{
    const double x = (u - c) / f;
    const double r = x * x;
    const double k0 = k.size() > 0 ? k[0] : 0.0;
    const double k1 = k.size() > 1 ? k[1] : 0.0;
    const double k2 = k.size() > 2 ? k[2] : 0.0;
    u = f * x * (1.0 + k0 * r + k1 * r * r + k2 * r * r * r) + c;
}

_POINTD TouchInfo::Triangulation(const double& u0, const double& u1, const MatDoub& P0, const MatDoub& P1) const
{
    if (P0.nrows() < 2 || P0.ncols() < 3 || P1.nrows() < 2 || P1.ncols() < 3)
        return NoPosition();
    const double a11 = P0[1][0] * u0 - P0[0][0];
    const double a12 = P0[1][1] * u0 - P0[0][1];
    const double b1 = P0[0][2] - P0[1][2] * u0;
    const double a21 = P1[1][0] * u1 - P1[0][0];
    const double a22 = P1[1][1] * u1 - P1[0][1];
    const double b2 = P1[0][2] - P1[1][2] * u1;
    const double det = a11 * a22 - a12 * a21;
    // det = |n1| |n2| sin(angle) for the lines' normals n1, n2; compared squared.
    const double norms2 = (a11 * a11 + a12 * a12) * (a21 * a21 + a22 * a22);
    if (!std::isfinite(det) || !(det * det > kParallelSine * kParallelSine * norms2))
        return NoPosition();
    const double inverse = 1.0 / det;
    const double X = (b1 * a22 - a12 * b2) * inverse;
    const double Y = (a11 * b2 - b1 * a21) * inverse;
    const _POINTD p{X / m_nScaleX * m_dAspectRatio, Y / m_nScaleY};
    return std::isfinite(p.x) && std::isfinite(p.y) ? p : NoPosition();
}

double TouchInfo::CalDistance(_POINTD a, _POINTD b) const
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
}

double TouchInfo::CalMaxTouchSize(double* values, int n) const
{
    double largest = values[0];
    for (int i = 1; i < n; ++i)
        largest = std::max(largest, values[i]);
    return largest;
}

double TouchInfo::CalPolygonArea(_POINTD* points, int n) const
{
    double sum = 0.0;
    for (int i = 0; i < n; ++i)
        sum += points[i].x * points[i + 1].y - points[i + 1].x * points[i].y;
    return std::fabs(sum) / 2.0;
}

double TouchInfo::QuadArea(const Blob& first, const Blob& second) const
{
    const MatDoub& P0 = m_vProjectionMatrix[0];
    const MatDoub& P1 = m_vProjectionMatrix[1];
    _POINTD corners[5] = {
        Triangulation(first.first, second.first, P0, P1),
        Triangulation(first.first, second.second, P0, P1),
        Triangulation(first.second, second.second, P0, P1),
        Triangulation(first.second, second.first, P0, P1),
    };
    corners[4] = corners[0];
    for (int i = 0; i < 4; ++i)
        if (!HasPosition(corners[i]))
            return 0.0;  // a corner without a position spans no area
    return CalPolygonArea(corners, 4);
}

bool TouchInfo::OnBoard(const _POINTD& p) const
{
    const double x = p.x * m_dBoardHeight;
    const double y = p.y * m_dBoardHeight;
    return 0.0 < x && x < m_dBoardWidth && 0.0 < y && y < m_dBoardHeight;
}

void TouchInfo::ResetOnEmpty()
{
    m_dOneTouchFirst[0] = m_dOneTouchFirst[1] = 0.0;
    m_dOneTouchSecond[0] = m_dOneTouchSecond[1] = 0.0;
    m_nPrevCase = 0;
    ClearSplitState();
    m_nManyTouchFrames = 0;
}

void TouchInfo::ClearSplitState()
{
    m_bSplitExpected = m_bAmbiguous0 = m_bAmbiguous1 = false;
    m_nSplitSideA = m_nSplitSideB = 0;
}

void TouchInfo::PredictMergedTargets(_GESTTOUCH& touch)
{
    // Blob centres in float, as the held-blob distances are measured.
    auto mid = [](double first, double second) { return (float(second) + float(first)) / 2.0f; };
    const float h0 = mid(m_dOneTouchFirst[0], m_dOneTouchSecond[0]);
    const float h1 = mid(m_dOneTouchFirst[1], m_dOneTouchSecond[1]);
    const float a0 = mid(m_dTwoTouchFirst0[0], m_dTwoTouchSecond0[0]);
    const float a1 = mid(m_dTwoTouchFirst0[1], m_dTwoTouchSecond0[1]);
    const float b0 = mid(m_dTwoTouchFirst1[0], m_dTwoTouchSecond1[0]);
    const float b1 = mid(m_dTwoTouchFirst1[1], m_dTwoTouchSecond1[1]);

    auto held = [](float h, float first, float second, int& index, float& nearD, float& farD) {
        const float d0 = std::fabs(h - first);
        const float d1 = std::fabs(h - second);
        if (d1 <= d0) {
            index = 1;
            nearD = d1;
            farD = d0;
        } else {
            index = 0;
            nearD = d0;
            farD = d1;
        }
    };
    float near0 = 0, far0 = 0, near1 = 0, far1 = 0;
    held(h0, a0, a1, m_nHeldBlob0, near0, far0);
    held(h1, b0, b1, m_nHeldBlob1, near1, far1);
    if (near0 < 30.0f && near1 < 30.0f)
        m_bSplitExpected = true;
    m_bAmbiguous0 = m_bAmbiguous1 = false;
    touch.ptTouch[4] = touch.ptTouch[5] = NoPosition();
    if (far1 > far0 && far0 < 50.0f)
        m_bAmbiguous0 = true;
    else if (far0 > far1 && far1 < 50.0f)
        m_bAmbiguous1 = true;
}

const double* TouchInfo::TwoTouchFirsts(int mergedCamera) const
{
    return mergedCamera == 0 ? m_dTwoTouchFirst0 : m_dTwoTouchFirst1;
}

const double* TouchInfo::TwoTouchSeconds(int mergedCamera) const
{
    return mergedCamera == 0 ? m_dTwoTouchSecond0 : m_dTwoTouchSecond1;
}

void TouchInfo::NoteSplitSide(int& side, int code, int other, _GESTTOUCH& touch)
{
    if (side == other)
        touch.bTargetOrderSwapped = true;
    side = code;
}

TouchInfo::Part TouchInfo::SplitAnchoredLow(int mergedCamera, const Blob& merged, Part& anchor, _GESTTOUCH& touch)
{
    const double* firsts = TwoTouchFirsts(mergedCamera);
    const double* seconds = TwoTouchSeconds(mergedCamera);
    const double X1 = firsts[0], X2 = seconds[0];
    const double wY = seconds[1] - firsts[1];
    const double f = merged.first, s = merged.second;
    anchor = Part{std::max(f, X1), std::min(s, X2)};
    const bool low = (f < X1 - 2 && s <= X2) || (f < X1 - 4 && s <= X2 + 2) || (f < X1 - 6);
    const int base = mergedCamera == 0 ? 4 : 0;
    NoteSplitSide(m_nSplitSideA, base + (low ? 1 : 2), base + (low ? 2 : 1), touch);
    return low ? Part{f, std::min(f + wY, s)} : Part{std::max(s - wY, f), s};
}

TouchInfo::Part TouchInfo::SplitAnchoredHigh(int mergedCamera, const Blob& merged, Part& anchor, _GESTTOUCH& touch)
{
    const double* firsts = TwoTouchFirsts(mergedCamera);
    const double* seconds = TwoTouchSeconds(mergedCamera);
    const double Y1 = firsts[1], Y2 = seconds[1];
    const double wX = seconds[0] - firsts[0];
    const double f = merged.first, s = merged.second;
    anchor = Part{std::max(f, Y1), std::min(s, Y2)};
    const bool high = (s > Y2 + 2 && f >= Y1) || (s > Y2 + 4 && f >= Y1 - 2) || (s > Y2 + 6);
    const int base = mergedCamera == 0 ? 4 : 0;
    NoteSplitSide(m_nSplitSideB, base + (high ? 4 : 3), base + (high ? 3 : 4), touch);
    return high ? Part{std::max(s - wX, f), s} : Part{f, std::min(f + wX, s)};
}

_POINTD TouchInfo::PairPoint(int mergedCamera, double otherMid, const Part& part) const
{
    const _POINTD p = mergedCamera == 1
                          ? Triangulation(otherMid, part.Mid(), m_vProjectionMatrix[0], m_vProjectionMatrix[1])
                          : Triangulation(part.Mid(), otherMid, m_vProjectionMatrix[0], m_vProjectionMatrix[1]);
    return Scaled(p, m_dBoardHeight);
}

void TouchInfo::SplitMergedTarget(int mergedCamera, const Blob& merged, const Blob* others,
                                  _GESTTOUCH& touch)
{
    const int heldM = mergedCamera == 0 ? m_nHeldBlob0 : m_nHeldBlob1;
    const int heldN = mergedCamera == 0 ? m_nHeldBlob1 : m_nHeldBlob0;
    const bool ambiguousM = mergedCamera == 0 ? m_bAmbiguous0 : m_bAmbiguous1;
    const bool ambiguousN = mergedCamera == 0 ? m_bAmbiguous1 : m_bAmbiguous0;

    // Parts of X (blob 0) and Y (blob 1) from each anchoring.
    Part xFromX{}, yFromX{}, xFromY{}, yFromY{};
    if (heldM == 0 || ambiguousM)
        yFromX = SplitAnchoredLow(mergedCamera, merged, xFromX, touch);
    if (heldM == 1 || ambiguousM)
        xFromY = SplitAnchoredHigh(mergedCamera, merged, yFromY, touch);
    const Part heldPrimary = heldM == 0 ? xFromX : yFromY;
    const Part otherPrimary = heldM == 0 ? yFromX : xFromY;
    const Part heldSecondary = heldM == 0 ? xFromY : yFromX;
    const Part otherSecondary = heldM == 0 ? yFromY : xFromX;

    const double midHeld = others[heldN].Mid();
    const double midOther = others[1 - heldN].Mid();
    touch.bAlternativePairs = true;
    touch.ptTouch[2] = PairPoint(mergedCamera, midHeld, heldPrimary);
    touch.ptTouch[3] = PairPoint(mergedCamera, midOther, otherPrimary);
    if (ambiguousM) {
        touch.ptTouch[4] = PairPoint(mergedCamera, midHeld, otherSecondary);
        touch.ptTouch[5] = PairPoint(mergedCamera, midOther, heldSecondary);
    } else if (ambiguousN) {
        touch.ptTouch[4] = PairPoint(mergedCamera, midOther, heldPrimary);
        touch.ptTouch[5] = PairPoint(mergedCamera, midHeld, otherPrimary);
    }
}

_GESTTOUCH TouchInfo::GetTouchDataForGestureRecognition(Observations& observations)
{
    // Fresh records read no position in every entry.
    _GESTTOUCH touch;
    double area[kMaxAreas] = {0.0};

    // Lens correction of each camera's first ten blobs; blobs with edges that are not finite,
    // before or after the correction, are not seen at all.
    if (observations.size() < 2)
        observations.resize(2);
    // The first ten blobs of each camera are all a frame uses; the rest only count.
    Blob blobs[2][kMaxBlobsPerCamera];
    int counts[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
        auto& list = observations[static_cast<size_t>(k)];
        DropNonFinite(list);
        // A camera without a focal length or principal point has nothing to correct with.
        const bool lens = m_vFocalLength[k].size() > 0 && m_vPrincipalPoint[k].size() > 0;
        const int corrected = lens ? std::min(static_cast<int>(list.size()), kMaxBlobsPerCamera) : 0;
        for (int i = 0; i < corrected; ++i) {
            auto& blob = list[static_cast<size_t>(i)];
            LensCalibration(blob.first, m_vFocalLength[k][0], m_vPrincipalPoint[k][0], m_vUndistCoeff[k]);
            LensCalibration(blob.second, m_vFocalLength[k][0], m_vPrincipalPoint[k][0], m_vUndistCoeff[k]);
        }
        DropNonFinite(list);
        counts[k] = static_cast<int>(list.size());
        for (int i = 0; i < std::min(counts[k], kMaxBlobsPerCamera); ++i)
            blobs[k][i] = Blob{list[static_cast<size_t>(i)].first, list[static_cast<size_t>(i)].second};
    }
    const int count0 = counts[0];
    const int count1 = counts[1];
    const int n = count0 * count1;
    touch.bAlternativePairs = false;

    if (m_dOneTouchFirst[0] != 0.0 && m_nPrevCase == 4)
        PredictMergedTargets(touch);

    const MatDoub& P0 = m_vProjectionMatrix[0];
    const MatDoub& P1 = m_vProjectionMatrix[1];
    auto tri = [&](int i, int j) { return Triangulation(blobs[0][i].Mid(), blobs[1][j].Mid(), P0, P1); };
    int m = 0;
    if (n == 0) {
        ResetOnEmpty();
    } else {
        if (count0 == 1 && count1 == 1) {
            m_dOneTouchFirst[0] = blobs[0][0].first;
            m_dOneTouchSecond[0] = blobs[0][0].second;
            m_dOneTouchFirst[1] = blobs[1][0].first;
            m_dOneTouchSecond[1] = blobs[1][0].second;
            m_nPrevCase = 1;
            ClearSplitState();
            touch.nTouchCount = 1;
            touch.ptTouch[0] = tri(0, 0);
            area[0] = QuadArea(blobs[0][0], blobs[1][0]);
            m = 1;
        } else if ((count0 == 2 && count1 == 1) || (count0 == 1 && count1 == 2)) {
            const int merged = count1 == 1 ? 1 : 0;
            const _POINTD p0 = tri(0, 0);
            const _POINTD p1 = merged == 1 ? tri(1, 0) : tri(0, 1);
            m_nPrevCase = 2;
            if (m_bSplitExpected)
                SplitMergedTarget(merged, blobs[merged][0], blobs[1 - merged], touch);
            else
                m_nSplitSideA = m_nSplitSideB = 0;
            touch.nTouchCount = 2;
            touch.ptTouch[0] = p0;
            touch.ptTouch[1] = p1;
            area[0] = QuadArea(blobs[0][0], blobs[1][0]);
            area[1] = merged == 1 ? QuadArea(blobs[0][1], blobs[1][0]) : QuadArea(blobs[0][0], blobs[1][1]);
            touch.bMergedTargets = true;
            m = 2;
        } else if (count0 == 2 && count1 == 2) {
            const _POINTD q00 = tri(0, 0), q01 = tri(0, 1), q11 = tri(1, 1), q10 = tri(1, 0);
            m_nPrevCase = 4;
            ClearSplitState();
            for (int k = 0; k < 2; ++k) {
                m_dTwoTouchFirst0[k] = blobs[0][k].first;
                m_dTwoTouchSecond0[k] = blobs[0][k].second;
                m_dTwoTouchFirst1[k] = blobs[1][k].first;
                m_dTwoTouchSecond1[k] = blobs[1][k].second;
            }
            touch.nTouchCount = 2;
            const bool straight = OnBoard(q00) && OnBoard(q11);
            touch.ptTouch[0] = straight ? q00 : q01;
            touch.ptTouch[1] = straight ? q11 : q10;
            touch.ptTouch[2] = straight ? q01 : q00;
            touch.ptTouch[3] = straight ? q10 : q11;
            area[0] = QuadArea(blobs[0][0], blobs[1][0]);
            area[1] = QuadArea(blobs[0][1], blobs[1][1]);
            area[2] = QuadArea(blobs[0][0], blobs[1][1]);
            area[3] = QuadArea(blobs[0][1], blobs[1][0]);
            m = 4;
        } else {
            const int used0 = std::min(count0, kMaxBlobsPerCamera);
            const int used1 = std::min(count1, kMaxBlobsPerCamera);
            touch.nTouchCount = used0 * used1;
            ++m_nManyTouchFrames;
            int next = 0;
            for (int i = 0; i < used0; ++i)
                for (int j = 0; j < used1; ++j)
                    touch.ptTouch[next++] = tri(i, j);
            m = touch.nTouchCount;
        }

        // Board units; the centroid averages the candidates that have a position.
        double sumX = 0.0, sumY = 0.0;
        int positioned = 0;
        for (int k = 0; k < m; ++k) {
            touch.ptTouch[k] = Scaled(touch.ptTouch[k], m_dBoardHeight);
            if (HasPosition(touch.ptTouch[k])) {
                sumX += touch.ptTouch[k].x;
                sumY += touch.ptTouch[k].y;
                ++positioned;
            }
        }
        const int areas = m <= 4 ? m : 0;
        for (int k = 0; k < areas; ++k)
            area[k] *= m_dBoardHeight * m_dBoardHeight;
        if (positioned > 0)
            touch.ptCentroid = _POINTD{sumX / positioned, sumY / positioned};
    }

    if (touch.nTouchCount == 2) {
        const double d = CalDistance(touch.ptTouch[0], touch.ptTouch[1]);
        if (d >= 20.0) {
            touch.bLargeTargets = false;
        } else {
            const double s = CalMaxTouchSize(area, m);
            touch.bLargeTargets = s > 30.0 || (m_nManyTouchFrames > 2 && s > 20.0);
        }
    }
    touch.dFirstTouchArea = area[0];
    return touch;
}
