// Large-blob gestures of the gesture recogniser: the swipe of one large blob and of several fingers.

#include "CBellagonGestureRecognizer.h"

bool CBellagonGestureRecognizer::RecogGesturesWithLargeBlobTouches(_GESTTOUCH /*touch*/)
{
    return true;
}

bool CBellagonGestureRecognizer::RecogSingleLargeBlob(const _GESTTOUCH& /*touch*/)
{
    return true;
}

bool CBellagonGestureRecognizer::RecogSeveralTouches(const _GESTTOUCH& /*touch*/)
{
    return true;
}

bool CBellagonGestureRecognizer::HoldForUndecidedTwoFingers(uint32_t /*now*/)
{
    return false;
}
