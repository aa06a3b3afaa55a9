#pragma once
// The camera gesture front end's touch-data builder. Once per frame it takes the blobs that the
// two one-dimensional cameras of a camera-bar board saw (first edge, second edge on each sensor
// line), corrects them for the lens, triangulates them and returns the frame's touch data in
// board units. Between frames it keeps the edges of the last one-by-one and two-by-two frames, so
// that when two fingers close in until one camera merges them the merged blob can be split again
// into alternative pairs.
//
// Views that (nearly) do not intersect give no position: such a candidate reads (-1, -1), never an
// infinite or NaN point, and blobs whose edges are not finite are dropped before counting.
//
// No lock: the front end calls it under its own.

#include <utility>
#include <vector>

#include "NrContainers.h"

struct _POINTD;
struct _GESTTOUCH;

class TouchInfo {
public:
    using Observations = std::vector<std::vector<std::pair<double, double>>>;

    TouchInfo();
    ~TouchInfo();

    // Camera 0 or 1; other indices change nothing.
    void SetCamIntrinsicParameters(int camera, const numerics::VecDoub& focal, const numerics::VecDoub& principal,
                                   const numerics::VecDoub& coefficients);
    void SetCamExtrinsicParameters(int camera, const numerics::MatDoub& matrix);
    void SetBoardParameters(double width, double height);
    void SetScaleFactorAndAspectRatio(double aspect, int scaleX, int scaleY);

    // Radial lens correction of the sensor coordinate u in place.
    void LensCalibration(double& u, const double& f, const double& c, const numerics::VecDoub& k) const;
    // Normalised board point seen at u0 by camera 0 and u1 by camera 1; (-1, -1) when the two
    // views are (nearly) parallel or a matrix is not 2 x 3.
    _POINTD Triangulation(const double& u0, const double& u1, const numerics::MatDoub& P0,
                          const numerics::MatDoub& P1) const;
    double CalDistance(_POINTD a, _POINTD b) const;
    // The largest of values[0..n-1]; values[0] when n < 1.
    double CalMaxTouchSize(double* values, int n) const;
    // Area of the polygon points[0..n-1]; reads points[n], the first point repeated.
    double CalPolygonArea(_POINTD* points, int n) const;

    // One frame: observations[0] camera 0's blobs, observations[1] camera 1's (a missing list
    // counts as empty). The edges of the first ten blobs of each camera are lens-corrected in place.
    _GESTTOUCH GetTouchDataForGestureRecognition(Observations& observations);

    // Read-only views for tests and diagnostics.
    const numerics::VecDoub& FocalLength(int camera) const { return m_vFocalLength[camera]; }
    const numerics::VecDoub& PrincipalPoint(int camera) const { return m_vPrincipalPoint[camera]; }
    const numerics::VecDoub& UndistCoeff(int camera) const { return m_vUndistCoeff[camera]; }
    const numerics::MatDoub& ProjectionMatrix(int camera) const { return m_vProjectionMatrix[camera]; }
    double BoardWidth() const { return m_dBoardWidth; }
    double BoardHeight() const { return m_dBoardHeight; }
    double AspectRatio() const { return m_dAspectRatio; }
    int ScaleX() const { return m_nScaleX; }
    int ScaleY() const { return m_nScaleY; }
    bool SplitExpected() const { return m_bSplitExpected; }
    int HeldBlob(int camera) const { return camera == 0 ? m_nHeldBlob0 : m_nHeldBlob1; }
    bool Ambiguous(int camera) const { return camera == 0 ? m_bAmbiguous0 : m_bAmbiguous1; }
    int SplitSideA() const { return m_nSplitSideA; }
    int SplitSideB() const { return m_nSplitSideB; }
    int PrevCase() const { return m_nPrevCase; }
    int ManyTouchFrames() const { return m_nManyTouchFrames; }

private:
    struct Blob;
    struct Part {
        double low;
        double high;
        double Mid() const { return (low + high) * 0.5; }
    };

    // Camera index as a valid slot, or -1.
    static int CameraSlot(int camera);
    double QuadArea(const Blob& first, const Blob& second) const;
    bool OnBoard(const _POINTD& p) const;
    void ResetOnEmpty();
    // Forgets an expected split and the sides it was split by.
    void ClearSplitState();
    void PredictMergedTargets(_GESTTOUCH& touch);
    // mergedCamera: the camera that shows one blob this frame.
    void SplitMergedTarget(int mergedCamera, const Blob& merged, const Blob* others,
                           _GESTTOUCH& touch);
    Part SplitAnchoredLow(int mergedCamera, const Blob& merged, Part& anchor, _GESTTOUCH& touch);
    Part SplitAnchoredHigh(int mergedCamera, const Blob& merged, Part& anchor, _GESTTOUCH& touch);
    _POINTD PairPoint(int mergedCamera, double otherMid, const Part& part) const;
    // The two fingers' edges {first, second} that camera saw in the last two-touch frame.
    const double* TwoTouchFirsts(int mergedCamera) const;
    const double* TwoTouchSeconds(int mergedCamera) const;
    // Keeps code as the side; one that flips from other marks the frame's targets swapped.
    static void NoteSplitSide(int& side, int code, int other, _GESTTOUCH& touch);

    std::vector<numerics::VecDoub> m_vFocalLength;
    std::vector<numerics::VecDoub> m_vPrincipalPoint;
    std::vector<numerics::VecDoub> m_vUndistCoeff;
    std::vector<numerics::MatDoub> m_vProjectionMatrix;
    double m_dBoardWidth = 138.3;
    double m_dBoardHeight = 78.1;
    double m_dTwoTouchFirst0[2] = {0, 0};
    double m_dTwoTouchSecond0[2] = {0, 0};
    double m_dTwoTouchFirst1[2] = {0, 0};
    double m_dTwoTouchSecond1[2] = {0, 0};
    double m_dOneTouchFirst[2] = {0, 0};
    double m_dOneTouchSecond[2] = {0, 0};
    int m_nPrevCase = 0;
    bool m_bSplitExpected = false;
    int m_nHeldBlob0 = 0;
    int m_nHeldBlob1 = 0;
    bool m_bAmbiguous0 = false;
    bool m_bAmbiguous1 = false;
    int m_nSplitSideA = 0;
    int m_nSplitSideB = 0;
    int m_nManyTouchFrames = 0;
    double m_dAspectRatio = 1.0;
    int m_nScaleX = 1;
    int m_nScaleY = 1;
};
