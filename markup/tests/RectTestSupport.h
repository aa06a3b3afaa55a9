#pragma once
// Comparison of drawing rectangles in view tests.

#include "SDTypes.h"

#include <gtest/gtest.h>

namespace rect_test_support {

inline ::testing::AssertionResult RectIs(const RectF& r, float x, float y, float width, float height)
{
    if (r.X == x && r.Y == y && r.Width == width && r.Height == height)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rectangle (" << r.X << ", " << r.Y << ", " << r.Width << ", "
                                         << r.Height << "), expected (" << x << ", " << y << ", " << width
                                         << ", " << height << ")";
}

}  // namespace rect_test_support
