/*
 * Adds construction, tests, moves and set operations to a plain RECT without adding data, so the
 * object can be passed wherever a RECT is expected. The named operations change the rectangle in
 * place. The binary operators build on them: & and | fill a fresh result, + and - shift a copy,
 * and &= and |= write back to the left operand.
 */
#pragma once
// A rectangle that is a RECT, with the platform's rectangle rules: right and bottom lie outside,
// a rectangle whose width or height is not positive is empty.

#include "platform/base/WinTypes.h"
#include "platform/framework/CPoint.h"
#include "platform/framework/CSize.h"

#include <algorithm>

namespace win {

class CRect : public RECT
{
public:
    constexpr CRect() : RECT{0, 0, 0, 0} {}
    constexpr CRect(int l, int t, int r, int b) : RECT{LONG(l), LONG(t), LONG(r), LONG(b)} {}
    constexpr CRect(const RECT& r) : RECT(r) {}
    constexpr CRect(POINT topLeft, SIZE size)
        : RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy}
    {
    }
    constexpr CRect(POINT topLeft, POINT bottomRight)
        : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y}
    {
    }

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr CSize Size() const { return {Width(), Height()}; }
    constexpr CPoint TopLeft() const { return {int(left), int(top)}; }
    constexpr CPoint BottomRight() const { return {int(right), int(bottom)}; }
    // Division drops the fraction towards zero: edges 1 and 4 give 2, edges -4 and -1 give -2.
    constexpr CPoint CenterPoint() const { return {int((left + right) / 2), int((top + bottom) / 2)}; }
    // Empty is wider than null: (5, 5, 5, 9) has no width and is empty, yet it isn't null.
    constexpr bool IsRectEmpty() const { return right <= left || bottom <= top; }
    constexpr bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    constexpr bool PtInRect(POINT p) const
    {
        // In (0, 0, 10, 10) the point (9, 9) is inside and (10, 10) is not.
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }

    operator RECT*() { return this; }
    operator const RECT*() const { return this; }

    void SetRect(int l, int t, int r, int b) { *this = CRect(l, t, r, b); }
    void SetRectEmpty() { *this = CRect(); }
    void OffsetRect(int dx, int dy)
    {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    void OffsetRect(POINT p) { OffsetRect(p.x, p.y); }
    // Both sides move, so the width grows by twice dx and the height by twice dy.
    void InflateRect(int dx, int dy)
    {
        left -= dx;
        top -= dy;
        right += dx;
        bottom += dy;
    }
    void InflateRect(int l, int t, int r, int b)
    {
        left -= l;
        top -= t;
        right += r;
        bottom += b;
    }
    // Too large an amount makes the edges cross: (0, 0, 10, 10) deflated by 6 becomes (6, 6, 4,
    // 4), which counts as empty.
    void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }
    // Swaps crossed edges, so that width and height are not negative; (8, 0, 2, 5) becomes (2, 0,
    // 8, 5).
    void NormalizeRect()
    {
        if (left > right)
            std::swap(left, right);
        if (top > bottom)
            std::swap(top, bottom);
    }
    // The overlap of a and b; an empty result is set to (0, 0, 0, 0) as the platform does.
    bool IntersectRect(const RECT& a, const RECT& b)
    {
        // Built in a local, so a or b may be this rectangle, as in operator&=. (0, 0, 10, 10) with
        // (5, 5, 20, 20) gives (5, 5, 10, 10); with (12, 0, 20, 10) left would be 12 and right 10,
        // hence empty.
        CRect r(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom));
        *this = r.IsRectEmpty() ? CRect() : r;
        return !IsRectEmpty();
    }
    // The smallest rectangle holding both; empty ones do not count.
    bool UnionRect(const RECT& a, const RECT& b)
    {
        // The copies keep both inputs intact while *this is assigned, since operator|= passes this
        // rectangle as a.
        const CRect ra(a), rb(b);
        if (ra.IsRectEmpty())
            *this = rb.IsRectEmpty() ? CRect() : rb;
        else if (rb.IsRectEmpty())
            *this = ra;
        else
            *this = CRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                          std::max(a.bottom, b.bottom));
        return !IsRectEmpty();
    }

    constexpr bool operator==(const RECT& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    // The cast picks the RECT overload; without it the operator would call itself endlessly.
    constexpr bool operator==(const CRect& o) const { return *this == static_cast<const RECT&>(o); }
    bool EqualRect(const RECT& o) const { return *this == o; }
    CRect& operator&=(const RECT& o)
    {
        IntersectRect(*this, o);
        return *this;
    }
    CRect& operator|=(const RECT& o)
    {
        UnionRect(*this, o);
        return *this;
    }
    CRect operator&(const RECT& o) const
    {
        CRect r;
        r.IntersectRect(*this, o);
        return r;
    }
    CRect operator|(const RECT& o) const
    {
        CRect r;
        r.UnionRect(*this, o);
        return r;
    }
    CRect operator+(POINT p) const
    {
        CRect r(*this);
        r.OffsetRect(p);
        return r;
    }
    CRect operator-(POINT p) const
    {
        CRect r(*this);
        r.OffsetRect(-p.x, -p.y);
        return r;
    }
};

} // namespace win
