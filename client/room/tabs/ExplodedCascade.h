#pragma once
// Where a page's floating window goes the first time it is torn off: six places down a diagonal
// under the caption and menu bar, the first that no other floating window stands near.

#include "platform/framework/CPoint.h"

#include <vector>

// captionHeight t; below b = t + menu bar + 2 x sizing frame. Place k = (k (t + 5), k (t + 5) + b)
// is taken when a window's left is at most t from its x or a window's top at most t from its y.
// When all six are taken: (0, b).
win::CPoint CascadePlace(int captionHeight, int below, const std::vector<win::CPoint>& windowCorners);
// The same with the platform's metrics.
win::CPoint CascadePlace(const std::vector<win::CPoint>& windowCorners);
