// The factory of the base gestures.

#include "CGSFClone.h"
#include "CGSFDrag.h"
#include "CGSFMarqueeSelect.h"
#include "CGSFShake.h"
#include "CGSFSwipe.h"
#include "CGSFTap.h"
#include "CGSFTapHold.h"
#include "CGestureProperties.h"

namespace {

IGesture* MakeGesture(int type)
{
    switch (type) {
    case GS_SHAKE: return static_cast<IGSShake*>(new CGSFShake());
    case GS_DRAG: return static_cast<IGSFDrag*>(new CGSFDrag());
    case GS_CLONE: return static_cast<IGSFClone*>(new CGSFClone());
    case GS_ZOOM_OR_SCALE: return new CGSFZoomOrScale();
    case GS_ROTATE: return new CGSFRotate();
    case GS_TAP: return new CGSFTap();
    case GS_TAP_HOLD: return new CGSFTapHold();
    case GS_TWO_TAP: return new CGSTwoTap();
    case GS_SWIPE: return new CGSFSwipe();
    case GS_MARQUEE_SELECT: return new CGSFMarqueeSelect();
    default: return nullptr;
    }
}

struct Shape {
    int minimum;
    int maximum;
    bool blocking;
};

const Shape kShapes[] = {
    {1, 2147483647, false},  // shake
    {1, 2147483647, false},  // drag
    {1, 2, false},           // clone
    {2, 2147483647, false},  // zoom or scale
    {1, 2147483647, false},  // rotate
    {1, 1, true},            // tap
    {1, 1, true},            // tap and hold
    {1, 2, true},            // two-tap
    {1, 1, false},           // swipe
    {1, 2147483647, false},  // marquee select
};

}  // namespace

IGesture* IGestureRecognizer::CreateBaseGesture(int type)
{
    IGesture* gesture = MakeGesture(type);
    if (gesture == nullptr)
        return nullptr;
    IGestureProperties* properties = CreateGestureProperties(gesture);
    const Shape& shape = kShapes[type];
    IGestureProperties::ContactRange range;
    range.minimum = shape.minimum;
    range.maximum = shape.maximum;
    properties->SetContactsRange(range);
    properties->SetBlockingState(shape.blocking);
    return gesture;
}
