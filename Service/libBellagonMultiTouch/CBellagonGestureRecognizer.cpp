// Gesture recogniser: frame dispatch, points and double taps, the two-finger tap and the endings.

#include "CBellagonGestureRecognizer.h"

#include <cmath>

#include "IDeviceClock.h"

namespace CBellagonGestureRecognizerCpp {

constexpr double kFirstTapMaxMove = 0.7;    // a first tap moved less than this
constexpr uint32_t kFirstTapMaxHold = 499;  // and was released within this
constexpr uint32_t kSecondPressWait = 200;  // the second press comes within this of the release
constexpr double kSecondPressMaxOffset = 1.0;

const _POINTD kNoPoint{-1.0, -1.0};

bool UsableCoordinate(double value)
{
    return std::isfinite(value) && std::fabs(value) <= CBellagonGestureRecognizer::kMaxCoordinate;
}

bool UsablePoint(const _POINTD& point)
{
    return UsableCoordinate(point.x) && UsableCoordinate(point.y);
}

// A touch the frame counts must have a position: the none point is no place to act at.
bool PlacedPoint(const _POINTD& point)
{
    return UsablePoint(point) && !(point.x == -1.0 && point.y == -1.0);
}

}  // namespace CBellagonGestureRecognizerCpp

using namespace CBellagonGestureRecognizerCpp;

uint32_t GestureGetTickCount()
{
    return static_cast<uint32_t>(DeviceClockSeam::Current().NowMs());
}

CBellagonGestureRecognizer::CBellagonGestureRecognizer(IZentaGesture* sink) : m_pSink(sink)
{
    InitializeAllVariables();
    if (m_pSink)
        m_pSink->SetThresholds(0.6f);
}

CBellagonGestureRecognizer::~CBellagonGestureRecognizer() = default;

void CBellagonGestureRecognizer::InitializeAllVariables()
{
    ResetReleasedState();
    for (_POINTD& start : m_ptStart)
        start = kNoPoint;
    m_bStartMerged = false;
    m_nCountBeforeSingle = 0;
    m_bMergeSeen = false;
    m_bMerged = false;
    m_bJustSplit = false;
    m_bJustMerged = false;
    m_nPrevCount = 0;
    m_fSwipeDisplacement = 0.0f;
    m_ptFirstTap = kNoPoint;
    m_bDoubleTapWindowClosed = true;
    m_dwFirstTapTime = 0;
    m_nAlternativePair = 0;
    m_bTargetOrderSwapped = false;
    m_bAlternativePairInUse = false;
    m_fPrevPivotChange = 0.0f;
    m_nSameSignCount = 0;
    m_bTwoTouchFrame = false;
}

void CBellagonGestureRecognizer::ResetReleasedState()
{
    m_ptLast = kNoPoint;
    m_nGestureType = GEST_NONE;
    m_bClassifying = false;
    m_bTouchDown = false;
    m_dwReferenceTime = 0;
    m_dwLastTwoTouchTime = 0;
    m_ptStartCentre = kNoPoint;
    m_fPrevDistance = -1.0f;
    m_fPrevAngle = -1.0f;
    m_ptPrevCentre = kNoPoint;
    ResetChanges();
    m_bTapCandidate = false;
    m_ptTap = kNoPoint;
    m_dwTouchDownTime = 0;
    m_dwMultiDownTime = 0;
    m_dwBlobDownTime = 0;
    m_bPivotMode = false;
    m_ptPivot = kNoPoint;
    m_fPrevPivotAngle = -1.0f;
    m_bMoved = false;
    m_bReferenceTaken = false;
    m_bSignificantMotion = false;
    m_nTwoTouchFrames = 0;
    m_bWidePivotTolerance = false;
    m_nPivotIndex = -1;
    m_nSplitNearestIndex = -1;
    m_bPivotSwitched = false;
    m_nSplitState = 0;
    m_bAlternativePairLost = false;
}

bool CBellagonGestureRecognizer::IsUsableFrame(const _GESTTOUCH& touch) const
{
    const int count = touch.nTouchCount;
    if (count < 0)
        return false;
    if (count == 0)
        return true;
    if (count == 1)  // one touch, small or large by its area: entry 0
        return std::isfinite(touch.dFirstTouchArea) && PlacedPoint(touch.ptTouch[0]);
    if (count == 2 && !touch.bLargeTargets) {
        // The two fingers are entries 0 and 1; the other candidates may have no position.
        int used = 4;
        if (touch.bMergedTargets)
            used = !touch.bAlternativePairs ? 2 : touch.ptTouch[4].x == -1.0 ? 4 : 6;
        for (int i = 0; i < used; ++i)
            if (!(i < 2 ? PlacedPoint(touch.ptTouch[i]) : UsablePoint(touch.ptTouch[i])))
                return false;
        return true;
    }
    return PlacedPoint(touch.ptCentroid);
}

bool CBellagonGestureRecognizer::CheckForGestures(_GESTTOUCH& touch)
{
    // A frame with garbage where its handler reads is not seen at all.
    if (!IsUsableFrame(touch))
        return true;

    SetMergedTargetStatus(touch);

    const int count = touch.nTouchCount;
    const bool small = touch.dFirstTouchArea < kLargeBlobArea;
    bool result = false;
    if (count == 0)
        result = RecogGesturesWithNoTouch();
    else if (count == 1 && small)
        result = RecogGesturesWithOneTouch(touch);
    else if (count == 2 && !touch.bLargeTargets)
        result = RecogGesturesWithTwoTouches(touch);
    else if (count == 1 || count > 2 || touch.bLargeTargets)
        result = RecogGesturesWithLargeBlobTouches(touch);

    m_nPrevCount = count;
    m_bTwoTouchFrame = count == 2 && !touch.bLargeTargets;
    return result;
}

void CBellagonGestureRecognizer::SetMergedTargetStatus(const _GESTTOUCH& touch)
{
    if (touch.bMergedTargets) {
        m_bJustMerged = !m_bMerged;
        m_bMerged = true;
        m_bJustSplit = false;
    } else {
        m_bJustSplit = m_bMerged && touch.nTouchCount == 2;
        if (touch.nTouchCount != 2)
            m_bMergeSeen = false;
        m_bMerged = false;
        m_bJustMerged = false;
    }
    if (m_nPrevCount == 2 && (m_bJustMerged || m_bJustSplit))
        m_bMergeSeen = true;
    if (!m_bMerged)
        m_nAlternativePair = 0;
    m_bTargetOrderSwapped = touch.bTargetOrderSwapped;
}

bool CBellagonGestureRecognizer::RecogGesturesWithNoTouch()
{
    const uint32_t now = GestureGetTickCount();

    // Two fingers lifted together after a possible two-finger tap.
    if (m_bTapCandidate) {
        if (!m_bClassifying && !m_bReferenceTaken && m_nGestureType != GEST_NONE) {
            const _POINTD tap = m_ptTap;
            ReleaseGesture();
            m_ptTap = tap;
        }
        BeginTwoFingerTap();
        ReleaseGesture();
        m_bDoubleTapWindowClosed = true;
        return false;
    }

    // A point ends; its release may complete a first tap.
    if (m_nGestureType == GEST_POINT && m_bTouchDown) {
        m_bTouchDown = false;
        if (!m_bDoubleTapWindowClosed) {
            const float moved = GetDistance(m_ptFirstTap, m_ptLast);
            if (moved >= kFirstTapMaxMove || now - m_dwFirstTapTime > kFirstTapMaxHold)
                m_bDoubleTapWindowClosed = true;
            else
                m_dwFirstTapTime = now;
        }
        ReleaseGesture();
        return false;
    }

    if (m_nGestureType == GEST_NONE) {
        if (!m_bDoubleTapWindowClosed && now - m_dwFirstTapTime > kSecondPressWait)
            m_bDoubleTapWindowClosed = true;
    } else {
        m_bDoubleTapWindowClosed = true;
    }
    ReleaseGesture();
    return true;
}

bool CBellagonGestureRecognizer::RecogGesturesWithOneTouch(_GESTTOUCH touch)
{
    const uint32_t now = GestureGetTickCount();
    const _POINTD p = touch.ptTouch[0];

    if (m_nPrevCount != 1)
        m_nCountBeforeSingle = m_nPrevCount;

    // A tap candidate left by two fingers that came down merged.
    if (m_bTapCandidate && !m_bClassifying && !m_bReferenceTaken) {
        const _GESTURE_TYPE type = m_nGestureType;
        const _POINTD last = m_ptLast;
        const _POINTD tap = m_ptTap;
        const int32_t frames = m_nTwoTouchFrames;
        if (m_nGestureType != GEST_NONE)
            ReleaseGesture();
        m_bTapCandidate = true;
        m_ptTap = tap;
        m_nTwoTouchFrames = frames;
        if (m_nTwoTouchFrames < 3) {
            m_nCountBeforeSingle = 0;
            m_bTapCandidate = false;
            m_nTwoTouchFrames = 0;
            if (type == GEST_POINT || type == GEST_TWOFINGERTAP) {
                m_nGestureType = type;
                m_ptLast = last;
            }
        }
    }

    // A point or a two-finger tap follows the finger.
    if (m_nGestureType == GEST_POINT || m_nGestureType == GEST_TWOFINGERTAP) {
        m_bClassifying = false;
        m_bReferenceTaken = false;
        const _POINTD delta{p.x - m_ptLast.x, p.y - m_ptLast.y};
        SendEvent(EventKind::Move, m_nGestureType, p, &delta);
        m_ptLast = p;
        m_bMoved = true;
        return false;
    }

    // A two-finger tap is complete: one finger is left.
    if (m_bTapCandidate && (m_nTwoTouchFrames > 2 || m_bReferenceTaken)) {
        BeginTwoFingerTap();
        m_bMoved = false;
        return false;
    }

    // Two fingers were undecided: hold single touches off for a while after marked motion.
    if (HoldForUndecidedTwoFingers(now))
        return false;

    if (m_nGestureType == GEST_TWOFINGERPAN) {
        ContinuePan(p);
        return false;
    }
    if (m_nGestureType != GEST_NONE) {
        if (WithinTwoFingerHold(now))
            return false;
        ReleaseGestureKeepingPivot();
    }

    // First frame of the touch.
    if (m_dwTouchDownTime == 0) {
        m_dwTouchDownTime = now;
        m_ptLast = p;
        m_bTouchDown = true;
        return true;
    }

    // A later frame: the point begins, possibly as the second tap of a double tap.
    if (now > m_dwTouchDownTime) {
        m_dwTouchDownTime = 0;
        _POINTD begin = p;
        if (!m_bDoubleTapWindowClosed) {
            const float offset = GetDistance(m_ptFirstTap, p);
            if (now - m_dwFirstTapTime <= kFirstTapMaxHold && offset < kSecondPressMaxOffset) {
                SendEvent(EventKind::Begin, GEST_POINT, m_ptFirstTap);
                SendEvent(EventKind::End, GEST_POINT, m_ptFirstTap);
                begin = m_ptFirstTap;
            }
            m_bDoubleTapWindowClosed = true;
        } else {
            m_ptFirstTap = p;
            m_dwFirstTapTime = now;
            m_bDoubleTapWindowClosed = false;
        }
        m_nGestureType = GEST_POINT;
        SendEvent(EventKind::Begin, GEST_POINT, begin);
        m_bMoved = false;
        return false;
    }

    // The same millisecond as the first frame.
    m_bTouchDown = true;
    m_ptLast = p;
    return true;
}

void CBellagonGestureRecognizer::ReleaseGesture()
{
    if (m_nGestureType != GEST_NONE) {
        if (m_nGestureType == GEST_MULTIFINGERSWIPE) {
            const _POINTD travel{m_fSwipeDisplacement, 0.0};
            SendEvent(EventKind::End, m_nGestureType, m_ptLast, &travel);
        } else {
            SendEvent(EventKind::End, m_nGestureType, m_ptLast);
        }
    }
    ResetReleasedState();
}

void CBellagonGestureRecognizer::BeginTwoFingerTap()
{
    m_bTapCandidate = false;
    m_bClassifying = false;
    m_bReferenceTaken = false;
    m_dwLastTwoTouchTime = 0;
    m_nGestureType = GEST_TWOFINGERTAP;
    SendEvent(EventKind::Begin, GEST_TWOFINGERTAP, m_ptTap);
}

void CBellagonGestureRecognizer::ReleaseGestureKeepingPivot()
{
    const bool pivotMode = m_bPivotMode;
    const _POINTD pivot = m_ptPivot;
    ReleaseGesture();
    m_bPivotMode = pivotMode;
    m_ptPivot = pivot;
}

void CBellagonGestureRecognizer::SoftReleaseGesture()
{
    SendEvent(EventKind::End, m_nGestureType, m_ptLast);
    m_nGestureType = GEST_NONE;
    m_bClassifying = false;
    m_bReferenceTaken = false;
}

float CBellagonGestureRecognizer::GetDistance(_POINTD a, _POINTD b)
{
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return std::sqrt(static_cast<float>(dx * dx + dy * dy));
}

void CBellagonGestureRecognizer::SendEvent(EventKind kind, _GESTURE_TYPE type, const _POINTD& position,
                                           const _POINTD* delta, float angle, float scale)
{
    if (!m_pSink)
        return;
    _GESTURE_EVENT event;
    event.eType = type;
    event.ptSource = ContactPointAtXY(static_cast<float>(position.x), static_cast<float>(position.y));
    if (delta)
        event.ptDelta = ContactPointAtXY(static_cast<float>(delta->x), static_cast<float>(delta->y));
    event.fAngle = angle;
    event.fScale = scale;
    switch (kind) {
    case EventKind::Begin:
        m_pSink->GestureBegin(event);
        break;
    case EventKind::Move:
        m_pSink->GestureMove(event);
        break;
    case EventKind::End:
        m_pSink->GestureEnd(event);
        break;
    }
}
