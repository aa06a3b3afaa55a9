#pragma once
// Keeping a window's rectangle on the screen.

#include <QRect>

// `wanted` moved the least into `available`, and cut to its size where it is larger.
QRect KeptInside(const QRect& wanted, const QRect& available);

// The available area of the screen that holds most of `rect`, the primary one's when none does;
// `rect` itself without a screen.
QRect AvailableAreaFor(const QRect& rect);
