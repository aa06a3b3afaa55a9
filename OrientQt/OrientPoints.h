#pragma once
// The target grid of the orientation dialogs: places the targets on a screen rectangle for a
// precision, judges each touch entered for the current target and hands over the target/touch
// pairs as the board service stores them. Targets are in pixels from the rectangle's top-left
// corner, touches in the board's raw coordinates. Used on the GUI thread only.

#include <QPoint>

#include "ZBSDKTypes.h"

// Index of a grid in the tables of COrientPoints (the number of targets in the name); any int
// converts to it, and the grid takes one outside the tables as the 4-point grid.
enum CO_PRECISION : int {
    CO_PRECISION_2_POINTS = 0,
    CO_PRECISION_4_POINTS = 1,
    CO_PRECISION_6_POINTS = 2,
    CO_PRECISION_8_POINTS = 3,
    CO_PRECISION_9_POINTS = 4,
    CO_PRECISION_12_POINTS = 5,
    CO_PRECISION_15_POINTS = 6,
    CO_PRECISION_20_POINTS = 7,
    CO_PRECISION_80_POINTS = 8,
    CO_PRECISION_25_POINTS = 9,
    CO_PRECISION_36_POINTS_SPIRAL = 10,
};

// Fixed target positions of the touch-frame boards, in full-scale units, one per target in
// target order.
class COrientPointsCalvenneHelper {
public:
    static const int kMaxPoints = 16;

    COrientPointsCalvenneHelper();
    // Copies the first `count` pairs (x, y); does nothing when count is above kMaxPoints.
    void SetPointsForCalibration(int count, float points[][2]);

    int32_t m_nFullScale;
    int32_t m_nCount;
    float m_fPoints[kMaxPoints][2];
};

class COrientPoints {
public:
    // AddPoint's results.
    enum {
        kNoGrid = 0,
        kAccepted = 1,
        kAcceptedLast = 2,
        kRepeatedOrOutOfRange = 3,
        kOtherBoard = 4,
        kFlushMount = 5,
        kWrongPosition = 6,
    };

    static const int m_nArrTotalPoints[11];
    static const int m_nArrHorizontalPoints[11];
    static const int m_nArrVerticalPoints[11];
    static const int m_nArrHorizontalBorder[11];
    static const int m_nArrVerticalBorder[11];
    // Sequence number of the spiral target at column c, row r: entry c * 6 + r.
    static const int m_nArrSpiralLocationIndex[36];

    COrientPoints();
    ~COrientPoints();
    COrientPoints(const COrientPoints&) = delete;
    COrientPoints& operator=(const COrientPoints&) = delete;

    // (Re)builds the grid for a width x height rectangle; a precision outside 0-10 builds the
    // 4-point grid. Current point 0, no touches.
    void InitializePoints(CO_PRECISION precision, int width, int height);
    // Takes the total-points positions of `points` as the targets when the precision is the grid's.
    void SetupOptimalPoints(CO_PRECISION precision, QPoint* points);
    // Zeroes every record, targets included; current point 0.
    void ClearPoints();
    // Checks a touch for the current target and stores it (codes above); never moves the current
    // point. `skipPlacementChecks` skips the flush-mount and first-point checks.
    int AddPoint(int board, int x, int y, bool skipPlacementChecks);

    int GetTotalPoints() const;
    int GetHorizontalPoints() const;
    int GetVerticalPoints() const;

    // The target of `index`; false, outputs untouched, past the last target or without a grid.
    bool GetPointToDraw(int index, int& x, int& y) const;
    // The largest (bottom, right) or smallest target y and x, each axis on its own.
    bool GetCornerPoint(bool bottom, bool right, int& x, int& y) const;
    // The target at grid position column * rows + row (spiral order mapped at precision 10).
    bool GetRowCoordinates(int position, int& x, int& y) const;
    // Moves the current point by delta, kept within 0 to the total (inclusive); returns it.
    int MoveCurrentPoint(int delta);

    // Copies the first `count` records (all without it; never more than the grid has) with their
    // targets normalised; a null array does nothing.
    void GetPointsInBoardCoordinates(tagZBSDK_ORIENT_PTS* out);
    void GetPointsInBoardCoordinates(tagZBSDK_ORIENT_PTS* out, int count);
    // Target x and y become (value << s) / width and / height, s = 14 at precision 10, else 12.
    void TransformPointsToBoardCoords(tagZBSDK_ORIENT_PTS* pts, int count);

    // The checks of AddPoint for the current point; true when the touch passes.
    bool MultipleBoardFlushMountCheck(int board, int x, int y);
    bool FirstPointCheck(int x, int y);
    bool MultipleContactCheck(int x, int y);
    bool RelativePointPositionCheck(int x, int y);
    bool SpiralRelativePointPositionCheck(int x, int y);
    // Whether a touch lies within the tolerance of the current target; the tolerance comes from the
    // grid of the first call in the process and stays.
    bool CheckCurrentPointPosition(int x, int y);
    // x = sx * (x + dx), y = sy * (y + dy).
    void TransformPt(int& x, int& y, int dx, int dy, int sx, int sy);

    // Added to the border divisors from the next InitializePoints on.
    void SetBorderOverride(int horizontal, int vertical);
    // Fixed target positions (not owned; null: the grid's own).
    void SetCalvennePointHelper(COrientPointsCalvenneHelper* positions);
    // The part of the board's range that the rectangle covers.
    void setDevicePointRange(int x, int y);

private:
    bool Spiral() const { return m_ePrecision == CO_PRECISION_36_POINTS_SPIRAL; }
    void PlaceTargets(int marginX, int marginY);
    bool FixedPosition(int record, int& x, int& y) const;
    int GridPosition(int record) const;
    int RecordAt(int position) const;

    COrientPointsCalvenneHelper* m_pCalvenneHelper;
    CO_PRECISION m_ePrecision;
    tagZBSDK_ORIENT_PTS* m_pPoints;
    int m_nCurrentPoint;
    int m_nWidth;
    int m_nHeight;
    int m_nTotalPoints;
    int m_nHorizontalPoints;
    int m_nVerticalPoints;
    int m_nFirstBoard;
    int m_nHorizontalBorder;
    int m_nVerticalBorder;
    int m_nHorizontalBorderOverride;
    int m_nVerticalBorderOverride;
    int m_nDeviceRangeX;
    int m_nDeviceRangeY;
};
