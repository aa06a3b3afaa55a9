// Large-blob gestures of the gesture recogniser: the swipe of one large blob and of several fingers.

#include "CBellagonGestureRecognizer.h"

#include <cmath>

namespace CBellagonGestureRecognizerBlobCpp {

constexpr double kBlobSwipeTravel = 2.0;     // a blob swipe begins beyond this from where it came down
constexpr uint32_t kBlobSwipeDelay = 100;    // and no sooner than this after it came down
constexpr double kMultiSwipeTravel = 8.0;    // a multi-finger swipe begins beyond this sideways
constexpr double kMultiSwipeStep = 0.1;      // its Moves need this much sideways travel
constexpr uint32_t kPanOnSeveralHold = 100;  // several touches continue a pan only this soon

_POINTD Difference(const _POINTD& a, const _POINTD& b)
{
    return _POINTD{a.x - b.x, a.y - b.y};
}

}  // namespace CBellagonGestureRecognizerBlobCpp

using namespace CBellagonGestureRecognizerBlobCpp;

bool CBellagonGestureRecognizer::RecogGesturesWithLargeBlobTouches(_GESTTOUCH touch)
{
    if (touch.nTouchCount == 1 && touch.dFirstTouchArea >= kLargeBlobArea)
        return RecogSingleLargeBlob(touch);
    if (touch.nTouchCount > 2 || touch.bLargeTargets)
        return RecogSeveralTouches(touch);
    return true;
}

bool CBellagonGestureRecognizer::HoldForUndecidedTwoFingers(uint32_t now)
{
    if (!m_bClassifying)
        return false;
    if (WithinTwoFingerHold(now) && m_bSignificantMotion)
        return true;
    m_bClassifying = false;
    m_bReferenceTaken = false;
    m_dwLastTwoTouchTime = 0;
    return false;
}

bool CBellagonGestureRecognizer::WithinTwoFingerHold(uint32_t now) const
{
    return m_dwLastTwoTouchTime != 0 && now < m_dwLastTwoTouchTime + kTwoFingerHold;
}

void CBellagonGestureRecognizer::ContinuePan(const _POINTD& p)
{
    if (!(std::fabs(p.y - m_ptLast.y) <= kPanFollow && std::fabs(p.x - m_ptLast.x) <= kPanFollow))
        return;
    const _POINTD delta = Difference(p, m_ptLast);
    SendEvent(EventKind::Move, GEST_TWOFINGERPAN, p, &delta);
    m_ptLast = p;
}

bool CBellagonGestureRecognizer::RecogSingleLargeBlob(const _GESTTOUCH& touch)
{
    const uint32_t now = GestureGetTickCount();
    const _POINTD blob = touch.ptTouch[0];

    if (m_nGestureType == GEST_BLOBSWIPE) {
        if (GetDistance(blob, m_ptLast) > kBlobSwipeTravel || m_bMoved) {
            m_bClassifying = false;
            m_bReferenceTaken = false;
            const _POINTD delta = Difference(blob, m_ptLast);
            SendEvent(EventKind::Move, GEST_BLOBSWIPE, blob, &delta);
            m_ptLast = blob;
            m_bMoved = true;
            return false;
        }
        return true;
    }

    if (HoldForUndecidedTwoFingers(now))
        return false;
    m_bTouchDown = false;

    if (m_nGestureType == GEST_TWOFINGERPAN) {
        ContinuePan(blob);
        return false;
    }
    if (m_nGestureType != GEST_NONE) {
        if (WithinTwoFingerHold(now))
            return false;
        ReleaseGestureKeepingPivot();
    }

    if (m_dwBlobDownTime == 0) {
        m_dwBlobDownTime = now;
        m_ptLast = blob;
        m_ptStartCentre = blob;
        return true;
    }
    if (now >= m_dwBlobDownTime + kBlobSwipeDelay && GetDistance(blob, m_ptStartCentre) > kBlobSwipeTravel) {
        m_nGestureType = GEST_BLOBSWIPE;
        m_dwBlobDownTime = 0;
        m_ptLast = blob;
        SendEvent(EventKind::Begin, GEST_BLOBSWIPE, blob);
        m_fSwipeDisplacement = static_cast<float>(blob.x - m_ptStartCentre.x);
        return false;
    }
    m_ptLast = blob;
    return true;
}

bool CBellagonGestureRecognizer::RecogSeveralTouches(const _GESTTOUCH& touch)
{
    const uint32_t now = GestureGetTickCount();
    const _POINTD centroid = touch.ptCentroid;

    if (m_nGestureType == GEST_MULTIFINGERSWIPE) {
        if (std::fabs(centroid.x - m_ptLast.x) < kMultiSwipeStep)
            return true;
        const _POINTD travel{centroid.x - m_ptStartCentre.x, 0.0};
        SendEvent(EventKind::Move, GEST_MULTIFINGERSWIPE, centroid, &travel);
        m_fSwipeDisplacement = static_cast<float>(travel.x);
        m_ptLast = centroid;
        return false;
    }

    if (HoldForUndecidedTwoFingers(now))
        return false;
    m_bTouchDown = false;

    if (m_nGestureType != GEST_NONE) {
        const bool recentTwoFingers = m_dwLastTwoTouchTime != 0;
        if (m_nGestureType == GEST_TWOFINGERPAN && recentTwoFingers && now < m_dwLastTwoTouchTime + kPanOnSeveralHold) {
            ContinuePan(centroid);
            return false;
        }
        if (m_nGestureType != GEST_TWOFINGERPAN && WithinTwoFingerHold(now))
            return false;
        ReleaseGestureKeepingPivot();
    }

    if (m_dwMultiDownTime == 0) {
        m_dwMultiDownTime = now;
        m_ptLast = centroid;
        m_ptStartCentre = centroid;
        return true;
    }
    if (now >= m_dwMultiDownTime && std::fabs(centroid.x - m_ptStartCentre.x) > kMultiSwipeTravel) {
        m_nGestureType = GEST_MULTIFINGERSWIPE;
        m_dwMultiDownTime = 0;
        m_ptLast = centroid;
        SendEvent(EventKind::Begin, GEST_MULTIFINGERSWIPE, centroid);
        m_fSwipeDisplacement = static_cast<float>(centroid.x - m_ptStartCentre.x);
        return false;
    }
    m_ptLast = centroid;
    return true;
}
