#pragma once
// A set of pixels kept as horizontal bands of sorted, disjoint spans: the arithmetic behind
// regions, clipping and polygon filling. Rectangles are inclusive-exclusive.

#include "platform/base/WinTypes.h"

#include <vector>

namespace win::gdi {

class Region
{
public:
    struct Span
    {
        LONG left;
        LONG right;
        bool operator==(const Span&) const = default;
    };
    struct Band
    {
        LONG top;
        LONG bottom;
        std::vector<Span> spans;
    };
    // One directed edge of a polygon outline.
    struct Edge
    {
        POINT from;
        POINT to;
    };

    Region() = default;
    explicit Region(const RECT& r);

    static Region fromRect(LONG left, LONG top, LONG right, LONG bottom);
    // Pixels whose centres (the integer points) lie inside the outline, top and left edges
    // included (even-odd or non-zero winding).
    static Region fromEdges(const std::vector<Edge>& edges, bool winding);
    static Region fromPolygon(const POINT* points, int count, bool winding);
    // Pixels whose centres lie inside the ellipse inscribed in the rectangle.
    static Region ellipse(const RECT& box);

    enum class Op
    {
        And,
        Or,
        Xor,
        Diff,
        Copy
    };
    static Region combine(const Region& a, const Region& b, Op op);

    bool empty() const { return m_bands.empty(); }
    bool isRect() const { return m_bands.size() == 1 && m_bands[0].spans.size() == 1; }
    RECT bounds() const;
    // NULLREGION, SIMPLEREGION or COMPLEXREGION.
    int complexity() const;
    bool contains(LONG x, LONG y) const;
    bool intersects(const RECT& r) const;
    void offset(LONG dx, LONG dy);
    // The spans of row y, or null when the row is empty.
    const std::vector<Span>* spansAt(LONG y) const;
    const std::vector<Band>& bands() const { return m_bands; }
    std::vector<RECT> rects() const;

    bool operator==(const Region& o) const;

    // Appends a band below the last one; merges it with the last when they touch and match.
    void appendBand(LONG top, LONG bottom, std::vector<Span> spans);

private:
    std::vector<Band> m_bands;
};

} // namespace win::gdi
