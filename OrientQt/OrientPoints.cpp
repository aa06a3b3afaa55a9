#include "OrientPoints.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

const int COrientPoints::m_nArrTotalPoints[11] = {2, 4, 6, 8, 9, 12, 15, 20, 80, 25, 36};
const int COrientPoints::m_nArrHorizontalPoints[11] = {1, 2, 3, 3, 3, 4, 5, 5, 10, 6, 6};
const int COrientPoints::m_nArrVerticalPoints[11] = {2, 2, 2, 3, 3, 3, 3, 4, 8, 4, 6};
const int COrientPoints::m_nArrHorizontalBorder[11] = {10, 10, 10, 10, 10, 10, 10, 20, 30, 17, 50};
const int COrientPoints::m_nArrVerticalBorder[11] = {10, 10, 10, 10, 10, 10, 10, 20, 30, 9, 50};
const int COrientPoints::m_nArrSpiralLocationIndex[36] = {
    20, 19, 18, 17, 16, 35, 21, 6, 5, 4, 15, 34, 22, 7, 0, 3, 14, 33,
    23, 8, 1, 2, 13, 32, 24, 9, 10, 11, 12, 31, 25, 26, 27, 28, 29, 30};

namespace {

// Grid position of the centre that the 8-point grid leaves out.
constexpr int kSkippedCentre = 4;
constexpr int kFlushMountRight = 3000;
constexpr int kFlushMountLeft = 999;
constexpr int kRepeatedContact = 50;
constexpr int kRepeatedContactSpiral = 300;
constexpr int kInColumnMargin = 10;
constexpr int kNewColumnRise = 50;
constexpr int kSpiralMargin = 10;

enum class Step { None, Right, Left, Up, Down };

// Direction on screen of the step from spiral target n - 1 to target n.
Step SpiralStep(int n)
{
    static const Step kSteps[36] = {
        Step::None,  Step::Right, Step::Down,  Step::Left,  Step::Left,  Step::Up,    Step::Up,    Step::Right,
        Step::Right, Step::Right, Step::Down,  Step::Down,  Step::Down,  Step::Left,  Step::Left,  Step::Left,
        Step::Left,  Step::Up,    Step::Up,    Step::Up,    Step::Up,    Step::Right, Step::Right, Step::Right,
        Step::Right, Step::Right, Step::Down,  Step::Down,  Step::Down,  Step::Down,  Step::Down,  Step::Left,
        Step::Left,  Step::Left,  Step::Left,  Step::Left};
    return n >= 0 && n < 36 ? kSteps[n] : Step::None;
}

// value << shift over divisor, truncated toward zero; 0 for an empty divisor.
int32_t Normalise(int32_t value, int shift, int divisor)
{
    if (divisor <= 0)
        return 0;
    return static_cast<int32_t>(static_cast<int64_t>(value) * (int64_t{1} << shift) / divisor);
}

}  // namespace

COrientPointsCalvenneHelper::COrientPointsCalvenneHelper() : m_nFullScale(0x7FFF), m_nCount(0), m_fPoints{}
{
}

void COrientPointsCalvenneHelper::SetPointsForCalibration(int count, float points[][2])
{
    if (count > kMaxPoints || count < 0 || (count > 0 && !points))
        return;
    for (int i = 0; i < count; ++i) {
        m_fPoints[i][0] = points[i][0];
        m_fPoints[i][1] = points[i][1];
    }
    m_nCount = count;
}

COrientPoints::COrientPoints()
    : m_pCalvenneHelper(nullptr),
      m_ePrecision(CO_PRECISION_4_POINTS),
      m_pPoints(nullptr),
      m_nCurrentPoint(0),
      m_nWidth(0),
      m_nHeight(0),
      m_nTotalPoints(0),
      m_nHorizontalPoints(0),
      m_nVerticalPoints(0),
      m_nFirstBoard(0),
      m_nHorizontalBorder(0),
      m_nVerticalBorder(0),
      m_nHorizontalBorderOverride(0),
      m_nVerticalBorderOverride(0),
      m_nDeviceRangeX(0),
      m_nDeviceRangeY(0)
{
}

COrientPoints::~COrientPoints()
{
    delete[] m_pPoints;
}

void COrientPoints::InitializePoints(CO_PRECISION precision, int width, int height)
{
    if (precision < CO_PRECISION_2_POINTS || precision > CO_PRECISION_36_POINTS_SPIRAL)
        precision = CO_PRECISION_4_POINTS;
    m_ePrecision = precision;
    m_nTotalPoints = m_nArrTotalPoints[precision];
    m_nHorizontalPoints = m_nArrHorizontalPoints[precision];
    m_nVerticalPoints = m_nArrVerticalPoints[precision];
    m_nHorizontalBorder = m_nArrHorizontalBorder[precision];
    m_nVerticalBorder = m_nArrVerticalBorder[precision];
    m_nWidth = width;
    m_nHeight = height;
    m_nCurrentPoint = 0;
    m_nFirstBoard = 0;

    delete[] m_pPoints;
    m_pPoints = new tagZBSDK_ORIENT_PTS[m_nTotalPoints]();

    const int horizontal = m_nHorizontalBorder + m_nHorizontalBorderOverride;
    const int vertical = m_nVerticalBorder + m_nVerticalBorderOverride;
    PlaceTargets(horizontal ? width / horizontal : 0, vertical ? height / vertical : 0);
}

void COrientPoints::PlaceTargets(int marginX, int marginY)
{
    const int innerWidth = m_nWidth - 2 * marginX;
    const int innerHeight = m_nHeight - 2 * marginY;
    if (m_ePrecision == CO_PRECISION_25_POINTS) {
        tagZBSDK_ORIENT_PTS& extra = m_pPoints[0];
        if (!FixedPosition(0, extra.X, extra.Y)) {
            extra.X = marginX;
            extra.Y = marginY + innerHeight / 2;
        }
    }
    for (int column = 0; column < m_nHorizontalPoints; ++column) {
        for (int row = 0; row < m_nVerticalPoints; ++row) {
            const int record = RecordAt(column * m_nVerticalPoints + row);
            if (record < 0)
                continue;
            tagZBSDK_ORIENT_PTS& point = m_pPoints[record];
            if (!FixedPosition(record, point.X, point.Y)) {
                if (m_nHorizontalPoints > 1)
                    point.X = marginX + column * innerWidth / (m_nHorizontalPoints - 1);
                if (m_nVerticalPoints > 1)
                    point.Y = marginY + row * innerHeight / (m_nVerticalPoints - 1);
            }
            if (m_nHorizontalPoints == 1)
                point.X = marginX;
            if (m_nVerticalPoints == 1)
                point.Y = marginY;
        }
    }
}

// The frame position of a record, when a helper holds one for it.
bool COrientPoints::FixedPosition(int record, int& x, int& y) const
{
    const COrientPointsCalvenneHelper* helper = m_pCalvenneHelper;
    if (!helper || record >= helper->m_nCount || record >= COrientPointsCalvenneHelper::kMaxPoints ||
        helper->m_nFullScale <= 0)
        return false;
    x = static_cast<int>(helper->m_fPoints[record][0] / helper->m_nFullScale * m_nWidth);
    y = static_cast<int>(helper->m_fPoints[record][1] / helper->m_nFullScale * m_nHeight);
    return true;
}

// The record placed at a grid position (column * rows + row); -1 for the left-out centre.
int COrientPoints::RecordAt(int position) const
{
    switch (m_ePrecision) {
    case CO_PRECISION_8_POINTS:
        return position < kSkippedCentre ? position : position == kSkippedCentre ? -1 : position - 1;
    case CO_PRECISION_25_POINTS:
        return position + 1;
    case CO_PRECISION_36_POINTS_SPIRAL:
        return position >= 0 && position < 36 ? m_nArrSpiralLocationIndex[position] : -1;
    default:
        return position;
    }
}

// The grid position of a record of a column-ordered grid; -1 for the extra point of the 25.
int COrientPoints::GridPosition(int record) const
{
    switch (m_ePrecision) {
    case CO_PRECISION_8_POINTS:
        return record < kSkippedCentre ? record : record + 1;
    case CO_PRECISION_25_POINTS:
        return record - 1;
    default:
        return record;
    }
}

void COrientPoints::SetupOptimalPoints(CO_PRECISION precision, QPoint* points)
{
    if (precision != m_ePrecision || !m_pPoints || !points)
        return;
    for (int i = 0; i < m_nTotalPoints; ++i) {
        m_pPoints[i].X = points[i].x();
        m_pPoints[i].Y = points[i].y();
    }
}

void COrientPoints::ClearPoints()
{
    if (m_pPoints)
        std::fill(m_pPoints, m_pPoints + m_nTotalPoints, tagZBSDK_ORIENT_PTS{});
    m_nCurrentPoint = 0;
}

int COrientPoints::AddPoint(int board, int x, int y, bool skipPlacementChecks)
{
    if (!m_pPoints)
        return kNoGrid;
    if (m_nCurrentPoint == 0)
        m_nFirstBoard = board;
    else if (board != m_nFirstBoard)
        return kOtherBoard;
    if (!Spiral() && !skipPlacementChecks && !MultipleBoardFlushMountCheck(board, x, y))
        return kFlushMount;
    if (!skipPlacementChecks && !FirstPointCheck(x, y))
        return kRepeatedOrOutOfRange;
    if (!MultipleContactCheck(x, y))
        return kRepeatedOrOutOfRange;
    if (!(Spiral() ? SpiralRelativePointPositionCheck(x, y) : RelativePointPositionCheck(x, y)))
        return kWrongPosition;
    if (m_nCurrentPoint < m_nTotalPoints) {
        m_pPoints[m_nCurrentPoint].RX = x;
        m_pPoints[m_nCurrentPoint].RY = y;
    }
    return m_nCurrentPoint == m_nTotalPoints - 1 ? kAcceptedLast : kAccepted;
}

int COrientPoints::GetTotalPoints() const
{
    return m_nTotalPoints;
}

int COrientPoints::GetHorizontalPoints() const
{
    return m_nHorizontalPoints;
}

int COrientPoints::GetVerticalPoints() const
{
    return m_nVerticalPoints;
}

bool COrientPoints::GetPointToDraw(int index, int& x, int& y) const
{
    if (!m_pPoints || index < 0 || index >= m_nTotalPoints)
        return false;
    x = m_pPoints[index].X;
    y = m_pPoints[index].Y;
    return true;
}

bool COrientPoints::GetCornerPoint(bool bottom, bool right, int& x, int& y) const
{
    if (!m_pPoints || m_nTotalPoints <= 0)
        return true;
    int cornerX = m_pPoints[0].X;
    int cornerY = m_pPoints[0].Y;
    for (int i = 1; i < m_nTotalPoints; ++i) {
        const tagZBSDK_ORIENT_PTS& point = m_pPoints[i];
        if (right ? point.X > cornerX : point.X < cornerX)
            cornerX = point.X;
        if (bottom ? point.Y > cornerY : point.Y < cornerY)
            cornerY = point.Y;
    }
    x = cornerX;
    y = cornerY;
    return true;
}

bool COrientPoints::GetRowCoordinates(int position, int& x, int& y) const
{
    if (Spiral()) {
        if (position < 0 || position >= 36)
            return false;
        position = m_nArrSpiralLocationIndex[position];
    }
    return GetPointToDraw(position, x, y);
}

int COrientPoints::MoveCurrentPoint(int delta)
{
    const long long moved = static_cast<long long>(m_nCurrentPoint) + delta;
    m_nCurrentPoint = static_cast<int>(moved < 0 ? 0 : moved > m_nTotalPoints ? m_nTotalPoints : moved);
    return m_nCurrentPoint;
}

void COrientPoints::GetPointsInBoardCoordinates(tagZBSDK_ORIENT_PTS* out)
{
    GetPointsInBoardCoordinates(out, m_nTotalPoints);
}

void COrientPoints::GetPointsInBoardCoordinates(tagZBSDK_ORIENT_PTS* out, int count)
{
    if (!out || !m_pPoints)
        return;
    if (count > m_nTotalPoints)
        count = m_nTotalPoints;
    if (count <= 0)
        return;
    std::copy(m_pPoints, m_pPoints + count, out);
    TransformPointsToBoardCoords(out, count);
}

void COrientPoints::TransformPointsToBoardCoords(tagZBSDK_ORIENT_PTS* pts, int count)
{
    if (!pts)
        return;
    const int shift = Spiral() ? 14 : 12;
    for (int i = 0; i < count; ++i) {
        pts[i].X = Normalise(pts[i].X, shift, m_nWidth);
        pts[i].Y = Normalise(pts[i].Y, shift, m_nHeight);
    }
}

bool COrientPoints::MultipleBoardFlushMountCheck(int board, int x, int /*y*/)
{
    if (m_nCurrentPoint > 0 && board == m_nFirstBoard)
        return true;
    if (m_nCurrentPoint <= m_nVerticalPoints && x > kFlushMountRight)
        return false;
    return !(m_nCurrentPoint >= m_nTotalPoints - m_nVerticalPoints && x <= kFlushMountLeft);
}

bool COrientPoints::FirstPointCheck(int x, int y)
{
    return m_nCurrentPoint > 0 || (x <= m_nDeviceRangeX && y <= m_nDeviceRangeY);
}

bool COrientPoints::MultipleContactCheck(int x, int y)
{
    if (m_nCurrentPoint == 0 || !m_pPoints)
        return true;
    const tagZBSDK_ORIENT_PTS& previous = m_pPoints[m_nCurrentPoint - 1];
    const int limit = Spiral() ? kRepeatedContactSpiral : kRepeatedContact;
    return !(std::abs(x - previous.RX) < limit && std::abs(y - previous.RY) < limit);
}

// Checked by grid position, so that the left-out centre of the 8-point grid and the extra first
// point of the 25-point grid keep the column rules in step with the targets.
bool COrientPoints::RelativePointPositionCheck(int x, int y)
{
    const int n = m_nCurrentPoint;
    const int rows = m_nVerticalPoints;
    const int position = GridPosition(n);
    if (!m_pPoints || rows <= 0 || position < 0 || n > m_nTotalPoints)
        return true;
    if (position % rows != 0)
        return m_pPoints[n - 1].RY < y - kInColumnMargin;
    if (n > 0 && !(m_pPoints[n - 1].RY > y + kNewColumnRise))
        return false;
    if (position >= rows) {
        const int besideRecord = RecordAt(position - rows);
        if (besideRecord >= 0 && !(m_pPoints[besideRecord].RX < x - kInColumnMargin))
            return false;
    }
    return true;
}

bool COrientPoints::SpiralRelativePointPositionCheck(int x, int y)
{
    const int n = m_nCurrentPoint;
    if (!m_pPoints || n <= 0 || n >= m_nTotalPoints)
        return true;
    const tagZBSDK_ORIENT_PTS& previous = m_pPoints[n - 1];
    switch (SpiralStep(n)) {
    case Step::Right:
        return x < previous.RX - kSpiralMargin;
    case Step::Left:
        return x > previous.RX + kSpiralMargin;
    case Step::Up:
        return y < previous.RY - kSpiralMargin;
    case Step::Down:
        return y > previous.RY + kSpiralMargin;
    case Step::None:
        break;
    }
    return true;
}

bool COrientPoints::CheckCurrentPointPosition(int x, int y)
{
    static const int toleranceX = m_nHorizontalPoints > 0 ? m_nDeviceRangeX / m_nHorizontalPoints : 0;
    static const int toleranceY = m_nVerticalPoints > 0 ? m_nDeviceRangeY / m_nVerticalPoints : 0;
    if (!m_pPoints || m_nCurrentPoint >= m_nTotalPoints)
        return false;
    const tagZBSDK_ORIENT_PTS& target = m_pPoints[m_nCurrentPoint];
    const int shift = Spiral() ? 14 : 12;
    const int targetX = Normalise(target.X, shift, Spiral() ? m_nDeviceRangeX : 4096);
    const int targetY = Normalise(target.Y, shift, Spiral() ? m_nDeviceRangeY : 4096);
    return std::abs(targetX - x) < toleranceX && std::abs(targetY - y) < toleranceY;
}

void COrientPoints::TransformPt(int& x, int& y, int dx, int dy, int sx, int sy)
{
    x = sx * (x + dx);
    y = sy * (y + dy);
}

void COrientPoints::SetBorderOverride(int horizontal, int vertical)
{
    m_nHorizontalBorderOverride = horizontal;
    m_nVerticalBorderOverride = vertical;
}

void COrientPoints::SetCalvennePointHelper(COrientPointsCalvenneHelper* positions)
{
    m_pCalvenneHelper = positions;
}

void COrientPoints::setDevicePointRange(int x, int y)
{
    m_nDeviceRangeX = x;
    m_nDeviceRangeY = y;
}
