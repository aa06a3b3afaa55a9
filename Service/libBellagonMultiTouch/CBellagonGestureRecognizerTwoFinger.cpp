// Two fingers: tracking of the pair and its pivot, classification into rotate, scale and pan,
// and the movement of an active two-finger gesture. A rotate Move carries the frame's turn of the
// pivot angle in degrees (counter-clockwise as the user sees it is positive), a scale Move the
// ratio of the finger distance to the previous frame's; every other event angle 0.0, scale 1.0.

#include <algorithm>
#include <cmath>
#include <utility>

#include "CBellagonGestureRecognizer.h"

namespace BellagonTwoFingerNs {

constexpr float kPi = 3.14159274f;
constexpr float kNoAngle = -1.0f;
constexpr float kUnusedPivotAngle = 1000.0f;
constexpr float kFarAway = 5000.0f;

_POINTD None()
{
    return _POINTD{};
}

bool IsFinite(const _POINTD& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Direction from a to b in [0, 360), counter-clockwise as the user sees it (y grows downwards).
float Direction(const _POINTD& a, const _POINTD& b)
{
    float d = float(std::atan2(a.y - b.y, b.x - a.x) * 180.0 / kPi);
    if (d < 0.0f)
        d += 360.0f;
    return d;
}

bool SameStrictSign(float a, float b)
{
    return (a > 0.0f && b > 0.0f) || (a < 0.0f && b < 0.0f);
}

// The rotation a close pair needs before it counts: the closer the fingers, the more.
float DistanceLimit(float distance)
{
    if (distance < 8.0f)
        return 25.0f;
    if (distance < 15.0f)
        return 20.0f;
    return 15.0f;
}

bool IsTwoFingerType(int type)
{
    return type == GEST_TWOFINGERSCALE || type == GEST_TWOFINGERROTATE || type == GEST_TWOFINGERPAN ||
           type == GEST_TWOFINGERTAP;
}

} // namespace BellagonTwoFingerNs

using namespace BellagonTwoFingerNs;

float CBellagonGestureRecognizer::CalculateAngleChange(float a, float b)
{
    float d = a - b;
    if ((d > 0.0f && d <= 180.0f) || (d >= -180.0f && d < 0.0f))
        return d;
    if (d > 180.0f)
        d = -(360.0f - d);
    if (d < -180.0f)
        d = d + 360.0f;
    return d;
}

void CBellagonGestureRecognizer::CalculateTotalChanges(_POINTD centre, float pairAngle, float pivotAngle,
                                                       float distance)
{
    if (m_bJustSplit || m_bJustMerged)
        return;
    m_fDistanceChange = distance - m_fPrevDistance;
    m_fAngleChange = CalculateAngleChange(pairAngle, m_fPrevAngle);
    m_fCentreMove = GetDistance(centre, m_ptPrevCentre);
    m_fTotalDistanceChange += m_fDistanceChange;
    m_fTotalAngleChange += m_fAngleChange;
    m_fTotalCentreMove += m_fCentreMove;
    if (m_nGestureType == GEST_TWOFINGERROTATE || m_bPivotMode) {
        const float change = CalculateAngleChange(pivotAngle, m_fPrevPivotAngle);
        if ((!m_bTargetOrderSwapped || change < 5.0f) && !m_bPivotSwitched && !m_bAlternativePairLost) {
            m_fPivotChange = change;
            m_fTotalPivotChange += change;
        }
    }
}

void CBellagonGestureRecognizer::ResetTotalChanges()
{
    m_fTotalDistanceChange = 0.0f;
    m_fTotalAngleChange = 0.0f;
    m_fTotalCentreMove = 0.0f;
    m_fTotalPivotChange = 0.0f;
}

void CBellagonGestureRecognizer::ResetChanges()
{
    m_fDistanceChange = 0.0f;
    m_fAngleChange = 0.0f;
    m_fCentreMove = 0.0f;
    m_fPivotChange = 0.0f;
    ResetTotalChanges();
}

bool CBellagonGestureRecognizer::IsTwoFingerTapStart(const _GESTTOUCH& touch, int count, float distance)
{
    if (m_nGestureType != GEST_POINT && !m_bTouchDown)
        return false;
    if (!(distance < 20.0f) || m_nCountBeforeSingle == 2)
        return false;
    const _POINTD* p = touch.ptTouch;
    auto besideLast = [&](int finger, int partner) {
        return GetDistance(p[finger], m_ptLast) < 5.0f && m_ptLast.x < p[partner].x;
    };
    if (besideLast(0, 1) || besideLast(1, 0))
        return true;
    return count == 4 && (besideLast(2, 3) || besideLast(3, 2));
}

void CBellagonGestureRecognizer::ChoosePivotWhileMerged(const _GESTTOUCH& touch, const float* angles,
                                                        float& pivotAngle, int& pivotIndex)
{
    const float prev = m_fPrevPivotAngle;
    m_bPivotSwitched = false;
    m_nSplitNearestIndex = -1;
    m_nSplitState = 0;

    const bool secondAlternative = touch.ptTouch[4].x != -1.0;
    float alt1 = 0.0f, alt2 = 0.0f, c1 = 0.0f, c2 = 0.0f;
    if (touch.bAlternativePairs) {
        alt1 = Direction(touch.ptTouch[2], touch.ptTouch[3]);
        c1 = CalculateAngleChange(alt1, prev);
        if (secondAlternative) {
            alt2 = Direction(touch.ptTouch[4], touch.ptTouch[5]);
            c2 = CalculateAngleChange(alt2, prev);
        }
    }

    if (std::fabs(CalculateAngleChange(angles[0], prev)) < std::fabs(CalculateAngleChange(angles[1], prev))) {
        pivotIndex = 0;
    } else {
        pivotIndex = 1;
    }
    pivotAngle = angles[pivotIndex];

    if (!m_bTwoTouchFrame) {
        if (m_bAlternativePairInUse)
            m_bAlternativePairLost = true;
        m_bAlternativePairInUse = false;
    } else if (touch.bAlternativePairs && m_bJustMerged) {
        const float cA = CalculateAngleChange(pivotAngle, prev);
        const bool firstFits =
            std::fabs(c2) >= std::fabs(c1) && SameStrictSign(c1, cA) && std::fabs(cA) >= std::fabs(c1);
        const bool secondFits =
            c2 != 0.0f && std::fabs(c2) < std::fabs(c1) && SameStrictSign(c2, cA) && std::fabs(cA) >= std::fabs(c2);
        m_bAlternativePairInUse = firstFits || secondFits;
    }

    if (touch.bAlternativePairs && m_bAlternativePairInUse) {
        if (m_bJustMerged) {
            pivotAngle = alt1;
            m_nAlternativePair = 1;
            if (secondAlternative && std::fabs(c2) < std::fabs(c1)) {
                pivotAngle = alt2;
                m_nAlternativePair = 2;
            }
        } else {
            pivotAngle = m_nAlternativePair == 1 ? alt1 : alt2;
        }
    }

    float change = 0.0f;
    if (m_bJustMerged) {
        m_nSameSignCount = 0;
    } else {
        change = CalculateAngleChange(pivotAngle, prev);
        if (SameStrictSign(change, m_fPrevPivotChange))
            ++m_nSameSignCount;
        else
            m_nSameSignCount = 0;
    }
    m_fPrevPivotChange = change;
}

void CBellagonGestureRecognizer::ChoosePivotSteady(const float* angles, const float* distances, int nearest,
                                                   float& pivotAngle, int& pivotIndex)
{
    const int current = m_nPivotIndex >= 0 && m_nPivotIndex < 4 ? m_nPivotIndex : nearest;
    pivotAngle = angles[current];
    pivotIndex = current;
    if (m_bPivotSwitched) {
        m_bPivotSwitched = false;
        return;
    }
    if (current == nearest || !(distances[nearest] + 2.0f < distances[current]))
        return;
    const bool splitPointsElsewhere =
        m_nSplitNearestIndex != -1 && m_nSplitNearestIndex != nearest && m_nSplitState != 2;
    const bool stayingFingerLeft =
        m_nSplitNearestIndex != -1 && distances[current] > 5.0f && distances[nearest] < 5.0f;
    const bool noSteadyTurn = !m_bTwoTouchFrame || m_fPrevPivotChange == 0.0f;
    if (splitPointsElsewhere || stayingFingerLeft || noSteadyTurn) {
        pivotAngle = angles[nearest];
        pivotIndex = nearest;
        m_bPivotSwitched = true;
        m_nSplitNearestIndex = -1;
        m_nSplitState = 0;
    }
}

void CBellagonGestureRecognizer::ChoosePivotAtSplit(const float* angles, const float* distances, int nearest,
                                                    float tolerance, float distance, float& pivotAngle,
                                                    int& pivotIndex)
{
    const float prev = m_fPrevPivotAngle;
    const float limit = DistanceLimit(distance);
    const float c1 = CalculateAngleChange(angles[nearest], prev);
    int second = -1;
    for (int i = 0; i < 4; ++i) {
        if (i != nearest && distances[i] < kFarAway && (second < 0 || distances[i] < distances[second]))
            second = i;
    }
    const float c2 = second >= 0 ? CalculateAngleChange(angles[second], prev) : 0.0f;
    m_nSplitNearestIndex = nearest;
    m_nSplitState = 1;
    m_bPivotSwitched = false;

    const bool keepsTurning = m_nSameSignCount >= 2;
    if (std::fabs(c1) < 2.0f) {
        pivotIndex = nearest;
    } else if (second >= 0 && std::fabs(c2) < 2.0f && distances[second] < tolerance) {
        pivotIndex = second;
    } else if (SameStrictSign(c1, m_fPrevPivotChange) && keepsTurning && std::fabs(c1) < limit) {
        pivotIndex = nearest;
    } else if (second >= 0 && SameStrictSign(c2, m_fPrevPivotChange) && keepsTurning && std::fabs(c2) < limit &&
               distances[second] < tolerance) {
        pivotIndex = second;
    } else {
        int best = nearest;
        float bestChange = std::fabs(c1);
        for (int i = 0; i < 4; ++i) {
            const float change = std::fabs(CalculateAngleChange(angles[i], prev));
            if (change < bestChange) {
                best = i;
                bestChange = change;
            }
        }
        pivotIndex = std::fabs(c1) - bestChange < limit || distances[best] > tolerance ? nearest : best;
    }
    pivotAngle = angles[pivotIndex];

    if (pivotIndex == nearest && SameStrictSign(c1, m_fPrevPivotChange) && m_nSameSignCount >= 4 &&
        std::fabs(c1) < limit)
        m_nSplitState = 2;
}

bool CBellagonGestureRecognizer::RecogGesturesWithTwoTouches(_GESTTOUCH touch)
{
    const bool merged = touch.bMergedTargets;
    const int count = merged ? 2 : 4;
    const _POINTD* p = touch.ptTouch;
    // A frame with an unusable position says nothing about the fingers; the state stays as it was.
    for (int i = 0; i < count; ++i) {
        if (!IsFinite(p[i]))
            return true;
    }
    const uint32_t now = GestureGetTickCount();
    _POINTD centre;
    centre.x = (p[0].x + p[1].x) / 2.0;
    centre.y = (p[0].y + p[1].y) / 2.0;
    const float distance = GetDistance(p[0], p[1]);

    // Merged targets at the start may still separate: hold their first frames back.
    if (!m_bClassifying && !m_bReferenceTaken) {
        ++m_nTwoTouchFrames;
        if (merged && m_nTwoTouchFrames <= 4) {
            if (m_nTwoTouchFrames == 1) {
                m_bTapCandidate = IsTwoFingerTapStart(touch, count, distance);
                if (m_bTapCandidate)
                    m_ptTap = m_ptLast;
            }
            return true;
        }
    }

    float pairAngle = Direction(p[0], p[1]);
    if (m_fPrevAngle != kNoAngle) {
        const float alternative = merged ? Direction(p[1], p[0]) : Direction(p[2], p[3]);
        if (std::fabs(CalculateAngleChange(alternative, m_fPrevAngle)) <
            std::fabs(CalculateAngleChange(pairAngle, m_fPrevAngle)))
            pairAngle = alternative;
    }

    float pivotAngle = kUnusedPivotAngle;
    int pivotIndex = -1;
    bool pivotStarts = false;
    _POINTD pivotStart = None();
    const bool trackPivot = m_nGestureType == GEST_TWOFINGERROTATE || m_bPivotMode ||
                            (!m_bClassifying && m_nGestureType == GEST_POINT);
    if (!trackPivot) {
        m_bPivotMode = false;
    } else {
        const _POINTD reference = m_bPivotMode ? m_ptPivot : m_ptLast;
        float distances[4] = {kFarAway, kFarAway, kFarAway, kFarAway};
        int nearest = -1;
        for (int i = 0; i < count; ++i) {
            distances[i] = GetDistance(p[i], reference);
            if (distances[i] < kFarAway && (nearest < 0 || distances[i] < distances[nearest]))
                nearest = i;
        }
        const float tolerance = m_nGestureType == GEST_TWOFINGERROTATE || m_bWidePivotTolerance ? 10.0f : 5.0f;
        if (nearest < 0 || !(distances[nearest] < tolerance)) {
            m_bPivotMode = false;
            if (m_nGestureType == GEST_TWOFINGERROTATE) {
                SoftReleaseGesture();
                return true;
            }
        } else {
            if (!m_bClassifying && !m_bPivotMode) {
                pivotStarts = true;
                pivotStart = m_ptLast;
            }
            float angles[4] = {Direction(p[0], p[1]), Direction(p[1], p[0]), 0.0f, 0.0f};
            if (count == 4) {
                angles[2] = Direction(p[2], p[3]);
                angles[3] = Direction(p[3], p[2]);
            }
            if (m_fPrevPivotAngle == kNoAngle ||
                (!m_bClassifying && m_nGestureType != GEST_TWOFINGERROTATE && m_nGestureType != GEST_TWOFINGERSCALE)) {
                pivotAngle = angles[nearest];
                pivotIndex = nearest;
                m_bPivotSwitched = false;
                m_nSplitNearestIndex = -1;
                m_nSplitState = 0;
                m_bAlternativePairInUse = false;
                m_fPrevPivotChange = 0.0f;
                m_nSameSignCount = 0;
                m_bAlternativePairLost = false;
            } else if (merged) {
                ChoosePivotWhileMerged(touch, angles, pivotAngle, pivotIndex);
            } else if (!m_bJustSplit) {
                ChoosePivotSteady(angles, distances, nearest, pivotAngle, pivotIndex);
            } else {
                ChoosePivotAtSplit(angles, distances, nearest, tolerance, distance, pivotAngle, pivotIndex);
            }
            m_nPivotIndex = pivotIndex;
        }
    }

    m_dwLastTwoTouchTime = now;
    if (m_bTapCandidate && distance > 20.0f)
        m_bTapCandidate = false;

    if (IsTwoFingerType(m_nGestureType))
        return TrackActiveTwoFingerGesture(centre, pairAngle, pivotAngle, distance, now);
    if (!m_bClassifying) {
        StartTwoFingerTracking(touch, count, centre, pairAngle, pivotAngle, pivotIndex, distance, pivotStarts,
                               pivotStart);
        return true;
    }
    if (m_nGestureType != GEST_NONE)
        return true;
    if (!m_bReferenceTaken) {
        TakeTwoFingerReference(touch, count, centre, pairAngle, pivotAngle, distance, now);
        return true;
    }
    m_bClassifying = false;
    ++m_nTwoTouchFrames;
    const bool undecided = FindTwoFingerGestureTypes(centre, touch.ptTouch, distance);
    CalculateTotalChanges(centre, pairAngle, pivotAngle, distance);
    KeepTwoFingerFrame(centre, pairAngle, pivotAngle, distance);
    return undecided;
}

bool CBellagonGestureRecognizer::TrackActiveTwoFingerGesture(_POINTD centre, float pairAngle, float pivotAngle,
                                                             float distance, uint32_t now)
{
    m_bWidePivotTolerance = false;
    m_bSignificantMotion = false;
    if (AnalyzeTwoFingerGestureMovement(centre, pivotAngle, distance))
        return true;
    if (now > m_dwReferenceTime + 100) {
        m_dwReferenceTime = now;
        m_ptLast = centre;
        m_bMergeSeen = false;
        ResetTotalChanges();
    }
    CalculateTotalChanges(centre, pairAngle, pivotAngle, distance);
    KeepTwoFingerFrame(centre, pairAngle, pivotAngle, distance);
    return true;
}

void CBellagonGestureRecognizer::StartTwoFingerTracking(const _GESTTOUCH& touch, int count, _POINTD centre,
                                                        float pairAngle, float pivotAngle, int pivotIndex,
                                                        float distance, bool pivotStarts, _POINTD pivotStart)
{
    const bool tap = IsTwoFingerTapStart(touch, count, distance);
    const _POINTD tapPosition = tap ? m_ptLast : None();
    if (m_nGestureType != GEST_NONE) {
        const int frames = m_nTwoTouchFrames;
        ReleaseGestureKeepingPivot();
        m_nTwoTouchFrames = frames;
    }
    m_bTapCandidate = tap;
    if (tap)
        m_ptTap = tapPosition;
    if (m_bPivotMode) {
        m_fPrevPivotAngle = pivotAngle;
        m_nPivotIndex = pivotIndex;
    } else if (pivotStarts) {
        m_bPivotMode = true;
        m_fPrevPivotAngle = pivotAngle;
        m_ptPivot = pivotStart;
        m_nPivotIndex = pivotIndex;
    }
    m_bClassifying = true;
    m_bTouchDown = false;
    m_dwTouchDownTime = 0;
    m_dwMultiDownTime = 0;
    m_dwBlobDownTime = 0;
    m_fSwipeDisplacement = 0.0f;
    ResetChanges();
    m_fPrevDistance = distance;
    m_fPrevAngle = pairAngle;
    m_ptPrevCentre = centre;
    m_ptStartCentre = centre;
    m_bWidePivotTolerance = false;
    m_bSignificantMotion = false;
    m_bReferenceTaken = false;
}

void CBellagonGestureRecognizer::TakeTwoFingerReference(const _GESTTOUCH& touch, int count, _POINTD centre,
                                                        float pairAngle, float pivotAngle, float distance,
                                                        uint32_t now)
{
    m_bReferenceTaken = true;
    CalculateTotalChanges(centre, pairAngle, pivotAngle, distance);
    m_dwReferenceTime = now;
    m_ptLast = centre;
    for (int i = 0; i < count; ++i)
        m_ptStart[i] = touch.ptTouch[i];
    m_bStartMerged = touch.bMergedTargets;
    KeepTwoFingerFrame(centre, pairAngle, pivotAngle, distance);
    m_nTwoTouchFrames = 0;
}

void CBellagonGestureRecognizer::KeepTwoFingerFrame(_POINTD centre, float pairAngle, float pivotAngle,
                                                    float distance)
{
    m_fPrevDistance = distance;
    m_fPrevAngle = pairAngle;
    m_ptPrevCentre = centre;
    if (m_bPivotMode)
        m_fPrevPivotAngle = pivotAngle;
}

bool CBellagonGestureRecognizer::FindTwoFingerGestureTypes(_POINTD centre, _POINTD* candidates, float distance)
{
    const float spread = std::fabs(m_fTotalDistanceChange);
    const float turn = std::fabs(m_fTotalAngleChange);
    const float travel = std::fabs(m_fTotalCentreMove);
    const float pivotTurn = m_bPivotMode ? std::fabs(m_fTotalPivotChange) : 0.0f;
    const int frames = m_nTwoTouchFrames;
    const float limit = DistanceLimit(distance);

    if (m_bPivotMode && pivotTurn > limit && pivotTurn > spread) {
        BeginTwoFingerGesture(GEST_TWOFINGERROTATE, centre);
        return false;
    }
    if (spread > 3.0f || travel > 3.0f || (!m_bPivotMode && turn > 15.0f) || (m_bPivotMode && pivotTurn > limit))
        m_bTapCandidate = false;

    const bool plainSpread = !m_bPivotMode && turn < 20.0f && travel < 5.0f &&
                             (spread > 5.0f || (spread > 3.0f && frames > 10 && travel < 3.0f));
    const bool spreadAroundPivot = m_bPivotMode && pivotTurn < 15.0f && spread > travel + 2.0f &&
                                   spread > pivotTurn + 2.0f &&
                                   (spread > 5.0f || (spread > 3.0f && frames > 15 && pivotTurn < 3.0f));
    const bool slowMergedSpread = spread > 3.0f && frames > 20 && !m_bMergeSeen && m_bMerged && travel < 5.0f &&
                                  turn < 20.0f && pivotTurn < 10.0f;
    const bool longSpread =
        spread > 5.0f && frames > 10 && travel < 2.0f && turn < 20.0f && pivotTurn < 15.0f && spread > pivotTurn;
    if (plainSpread || spreadAroundPivot || slowMergedSpread || longSpread) {
        BeginTwoFingerGesture(GEST_TWOFINGERSCALE, centre);
        return false;
    }

    if (IsParallelMove(candidates, spread, turn, travel)) {
        BeginTwoFingerGesture(GEST_TWOFINGERPAN, centre);
        return false;
    }

    m_bClassifying = true;
    if (frames > 10 && (pivotTurn > limit / 2.0f || spread > 3.0f || travel > 3.0f))
        m_bSignificantMotion = true;
    if (frames > 10 && pivotTurn > limit / 2.0f && spread < 5.0f && travel < 10.0f)
        m_bWidePivotTolerance = true;
    return true;
}

bool CBellagonGestureRecognizer::IsParallelMove(const _POINTD* candidates, float spread, float turn, float travel)
{
    if (!(travel > 3.0f) || m_bPivotMode || !(turn < 20.0f))
        return false;
    const int current = m_bMerged ? 2 : 4;
    const int start = m_bStartMerged ? 2 : 4;
    const bool bothFour = current == 4 && start == 4;

    // No finger may have stayed near where it started.
    float nearestStart = 1000.0f;
    for (int i = 0; i < current; ++i) {
        for (int j = 0; j < start; ++j) {
            if (bothFour && !m_bMergeSeen && i != j)
                continue;
            if (bothFour && m_bMergeSeen && (i ^ 1) == j)
                continue;
            nearestStart = std::min(nearestStart, GetDistance(candidates[i], m_ptStart[j]));
        }
    }
    if (!(nearestStart > 3.0f))
        return false;

    // The spread of the fingers has to stay about the same.
    float spreadChange = spread;
    if (start == 4 || current == 4) {
        const float before =
            start == 4 ? GetDistance(m_ptStart[2], m_ptStart[3]) : GetDistance(m_ptStart[0], m_ptStart[1]);
        const float after =
            current == 4 ? GetDistance(candidates[2], candidates[3]) : GetDistance(candidates[0], candidates[1]);
        spreadChange = std::min(std::fabs(after - before), spread);
    }
    if (!(spreadChange < 3.0f))
        return false;

    _POINTD start0 = m_ptStart[0];
    _POINTD start1 = m_ptStart[1];
    if ((start == 2 || current == 2) && GetDistance(candidates[0], start0) > GetDistance(candidates[0], start1))
        std::swap(start0, start1);
    const double dx0 = candidates[0].x - start0.x;
    const double dy0 = candidates[0].y - start0.y;
    const double dx1 = candidates[1].x - start1.x;
    const double dy1 = candidates[1].y - start1.y;
    return SameStrictSign(float(dx0), float(dx1)) || SameStrictSign(float(dy0), float(dy1));
}

bool CBellagonGestureRecognizer::AnalyzeTwoFingerGestureMovement(_POINTD centre, float pivotAngle, float distance)
{
    const float spread = std::fabs(m_fTotalDistanceChange);
    const float turn = std::fabs(m_fTotalAngleChange);
    const float travel = std::fabs(m_fTotalCentreMove);
    const float pivotTurn = m_bPivotMode ? std::fabs(m_fTotalPivotChange) : 0.0f;
    const bool unsteady = m_bMerged || m_bJustSplit;
    auto release = [this]() {
        SoftReleaseGesture();
        return true;
    };

    switch (m_nGestureType) {
    case GEST_TWOFINGERROTATE: {
        const float change = CalculateAngleChange(pivotAngle, m_fPrevPivotAngle);
        if (spread > 15.0f && travel < 2.0f && pivotTurn < 3.0f)
            return release();
        if (!std::isfinite(change) || (std::fabs(change) > 10.0f && unsteady) || change == 0.0f)
            return false;
        if ((m_bTargetOrderSwapped && std::fabs(change) > 5.0f) || m_bPivotSwitched || m_bAlternativePairLost)
            return false;
        EmitTwoFingerMove(centre, change, 1.0f);
        return false;
    }
    case GEST_TWOFINGERSCALE: {
        if (turn > 30.0f || (m_bPivotMode && pivotTurn > 20.0f))
            return release();
        if (travel > 5.0f && spread < 2.0f)
            return release();
        // Fingers that met in the previous frame give no ratio.
        const float ratio = (distance - m_fPrevDistance) / m_fPrevDistance;
        if (!std::isfinite(ratio) || (std::fabs(ratio) > 0.3f && unsteady) || std::fabs(ratio) < 0.0009f)
            return false;
        EmitTwoFingerMove(centre, 0.0f, distance / m_fPrevDistance);
        return false;
    }
    case GEST_TWOFINGERPAN:
        if (spread > 10.0f && travel < 2.0f && turn < 5.0f)
            return release();
        if (turn > 30.0f || m_bPivotMode)
            return release();
        if (std::fabs(centre.y - m_ptPrevCentre.y) > 2.0 && unsteady)
            return false;
        if (std::fabs(centre.x - m_ptPrevCentre.x) > 2.0)
            return false;
        m_ptLast = centre;
        EmitTwoFingerMove(centre, 0.0f, 1.0f);
        return false;
    case GEST_TWOFINGERTAP:
        if (spread > 5.0f && travel < 2.0f && turn < 5.0f)
            return release();
        if (turn > 30.0f || (m_bPivotMode && pivotTurn > 15.0f))
            return release();
        if (GetDistance(centre, m_ptStartCentre) > 3.0f && spread < 2.0f)
            return release();
        m_ptLast = centre;
        EmitTwoFingerMove(centre, 0.0f, 1.0f);
        return false;
    default:
        return false;
    }
}

void CBellagonGestureRecognizer::BeginTwoFingerGesture(_GESTURE_TYPE type, _POINTD centre)
{
    m_bTapCandidate = false;
    m_nGestureType = type;
    SendEvent(EventKind::Begin, type, centre);
}

void CBellagonGestureRecognizer::EmitTwoFingerMove(_POINTD centre, float angle, float scale)
{
    _POINTD delta;
    delta.x = centre.x - m_ptPrevCentre.x;
    delta.y = centre.y - m_ptPrevCentre.y;
    SendEvent(EventKind::Move, m_nGestureType, centre, &delta, angle, scale);
}
