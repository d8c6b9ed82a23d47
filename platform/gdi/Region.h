#pragma once
// A set of pixels kept as horizontal bands of sorted, disjoint spans: the arithmetic behind
// regions, clipping and polygon filling. Rectangles are inclusive-exclusive.
//
// Bands and spans lie in two flat arrays with room for a few of each inside the object: a
// rectangle or a region of a few bands costs no allocation, and a region combined or assigned
// in place keeps the room it has. The bands are always in their one canonical form (no empty
// band, touching bands with equal spans merged), so equal pixel sets compare equal.

#include "platform/base/WinTypes.h"
#include "platform/gdi/InlineVector.h"

#include <cstdint>
#include <span>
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
    // The rows top .. bottom, which all hold the same spans.
    struct Band
    {
        LONG top;
        LONG bottom;
        std::span<const Span> spans;
    };
    class Bands;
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
    // One span per row from row `top` down (an empty span: an empty row).
    static Region fromRows(LONG top, std::span<const Span> rows);

    enum class Op
    {
        And,
        Or,
        Xor,
        Diff,
        Copy
    };
    static Region combine(const Region& a, const Region& b, Op op);
    // The same into out, reusing its room; out may be a or b.
    static void combine(const Region& a, const Region& b, Op op, Region& out);
    // This region op b, in place.
    Region& combineWith(const Region& b, Op op)
    {
        combine(*this, b, op, *this);
        return *this;
    }
    // Becomes the rectangle (or nothing when it is empty), keeping the room it has.
    void setRect(const RECT& r);
    void clear();

    bool empty() const { return m_bands.empty(); }
    bool isRect() const { return m_bands.size() == 1 && m_spans.size() == 1; }
    RECT bounds() const { return m_bounds; }
    // NULLREGION, SIMPLEREGION or COMPLEXREGION.
    int complexity() const;
    bool contains(LONG x, LONG y) const;
    bool intersects(const RECT& r) const;
    void offset(LONG dx, LONG dy);
    // The spans of row y (none when the row is empty).
    std::span<const Span> spansAt(LONG y) const;
    Bands bands() const;
    // The index among bands() of the first band that ends below y (bands().size() when none).
    size_t firstBandEndingAfter(LONG y) const;
    std::vector<RECT> rects() const;

    bool operator==(const Region& o) const;

private:
    struct BandRecord
    {
        LONG top;
        LONG bottom;
        uint32_t first; // index of its first span
        uint32_t count;
    };
    friend class Bands;

    Band bandAt(size_t i) const
    {
        const BandRecord& b = m_bands[i];
        return Band{b.top, b.bottom, std::span<const Span>(m_spans.data() + b.first, b.count)};
    }
    // The spans from index `first` on become the band top .. bottom, merged into the band
    // above when they touch and match; no spans, no band.
    void closeBand(LONG top, LONG bottom, size_t first);
    static void combineInto(const Region& a, const Region& b, Op op, Region& out);

    InlineVector<BandRecord, 4> m_bands;
    InlineVector<Span, 6> m_spans;
    RECT m_bounds{}; // all zero when empty
};

// The bands of a region, top first, as views into it.
class Region::Bands
{
public:
    class iterator
    {
    public:
        iterator(const Region* r, size_t i) : m_region(r), m_index(i) {}
        Band operator*() const { return m_region->bandAt(m_index); }
        iterator& operator++()
        {
            ++m_index;
            return *this;
        }
        bool operator==(const iterator& o) const { return m_index == o.m_index; }

    private:
        const Region* m_region;
        size_t m_index;
    };

    explicit Bands(const Region& r) : m_region(&r) {}
    iterator begin() const { return {m_region, 0}; }
    iterator end() const { return {m_region, m_region->m_bands.size()}; }
    size_t size() const { return m_region->m_bands.size(); }
    Band operator[](size_t i) const { return m_region->bandAt(i); }

private:
    const Region* m_region;
};

inline Region::Bands Region::bands() const
{
    return Bands(*this);
}

} // namespace win::gdi
