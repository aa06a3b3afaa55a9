#pragma once
// The gesture object that stands for the whole display of a board: every point belongs to it, in
// its own coordinates. The gesture framework's threads call it; the bounds are set before it is
// handed to the framework.

#include "GestureInterfaces.h"

class CBoardGestureObject : public IGestureObject {
public:
    CBoardGestureObject() = default;
    ~CBoardGestureObject() override;

    void OnGestureRecognizerEvent(const IGestureOutputStream&) override {}
    // Itself for "IGestureObject", else null.
    void* queryInterface(const char* name) override;
    // The bounds; the centre is half of the maximum.
    void OnGestureGetBounds(GSPoint2& min, GSPoint2& max, GSPoint2& centre) override;
    void OnGestureTransformPointToLocalSpace(const GSPoint2& in, GSPoint2& out) override { out = in; }
    bool OnGestureHitTestObjectBounds(const GSPoint2&) override { return true; }
    bool OnGestureHitTestObjectContent(const GSPoint2&) override { return true; }

    void SetGestureBounds(const GSPoint2& min, const GSPoint2& max);

private:
    GSPoint2 m_boundsMin;
    GSPoint2 m_boundsMax;
};
