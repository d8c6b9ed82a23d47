/*
 * Gives SIZE value semantics: construction, comparison, and sums and differences taken separately
 * for width and height. No result is clamped, so a difference can be negative.
 */
#pragma once
// A size that is a SIZE.

#include "platform/base/WinTypes.h"

namespace win {

class CSize : public SIZE
{
public:
    constexpr CSize() : SIZE{0, 0} {}
    constexpr CSize(int cx, int cy) : SIZE{LONG(cx), LONG(cy)} {}
    constexpr CSize(SIZE s) : SIZE(s) {}

    constexpr bool operator==(const SIZE& o) const { return cx == o.cx && cy == o.cy; }
    constexpr bool operator==(const CSize& o) const { return cx == o.cx && cy == o.cy; }
    // The casts keep the braced return free of narrowing should LONG be wider than int.
    constexpr CSize operator+(const SIZE& o) const { return {int(cx + o.cx), int(cy + o.cy)}; }
    constexpr CSize operator-(const SIZE& o) const { return {int(cx - o.cx), int(cy - o.cy)}; }
    CSize& operator+=(const SIZE& o)
    {
        cx += o.cx;
        cy += o.cy;
        return *this;
    }
    CSize& operator-=(const SIZE& o)
    {
        cx -= o.cx;
        cy -= o.cy;
        return *this;
    }
};

} // namespace win
