#pragma once
// A point that is a POINT, with the arithmetic the framework's callers use.

#include "platform/base/WinTypes.h"

namespace win {

class CSize;

class CPoint : public POINT
{
public:
    constexpr CPoint() : POINT{0, 0} {}
    constexpr CPoint(int x, int y) : POINT{LONG(x), LONG(y)} {}
    constexpr CPoint(POINT p) : POINT(p) {}
    // A point packed into a message's lParam: x in the low word, y in the high word, both signed.
    explicit constexpr CPoint(LPARAM packed)
        : POINT{LONG(SHORT(LOWORD(DWORD_PTR(packed)))), LONG(SHORT(HIWORD(DWORD_PTR(packed))))}
    {
    }

    void Offset(int dx, int dy)
    {
        x += dx;
        y += dy;
    }
    void SetPoint(int nx, int ny)
    {
        x = nx;
        y = ny;
    }

    constexpr bool operator==(const POINT& o) const { return x == o.x && y == o.y; }
    constexpr bool operator==(const CPoint& o) const { return x == o.x && y == o.y; }
    constexpr CPoint operator+(const POINT& o) const { return {int(x + o.x), int(y + o.y)}; }
    constexpr CPoint operator-(const POINT& o) const { return {int(x - o.x), int(y - o.y)}; }
    constexpr CPoint operator-() const { return {int(-x), int(-y)}; }
    CPoint& operator+=(const POINT& o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    CPoint& operator-=(const POINT& o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }
};

} // namespace win
