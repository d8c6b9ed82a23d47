/*
 * Represents a set of pixels as horizontal bands of rows, each band holding the spans of x that
 * its rows share. Bands run from top to bottom without overlap and index into one shared span
 * array, and the bounding box is kept alongside. Most builders append the spans of a row and then
 * call closeBand, which merges equal neighbours and updates the bounds. Combining walks the bands
 * of two regions together and applies a boolean rule to their spans. Lookups depend on the order
 * of the bands, because they search them by bottom edge.
 */
#include "platform/gdi/Region.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace win::gdi {

namespace {

constexpr LONG kCoordLimit = 32768;
// Keeps the crossing arithmetic of polygon filling well inside 64 bits.
constexpr LONG kPointLimit = 1 << 24;
// Offsets saturate here instead of wrapping.
constexpr int64_t kOffsetLimit = int64_t(1) << 30;

// Division in C++ truncates toward zero, so inexact quotients of opposite sign are lowered by one:
// -7 / 2 is -3 and becomes -4. The divisor must not be zero.
int64_t floorDiv(int64_t a, int64_t b)
{
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// Rounds up by negating twice: for 7 and 2, floorDiv(-7, 2) is -4, so the result is 4.
int64_t ceilDiv(int64_t a, int64_t b)
{
    return -floorDiv(-a, b);
}

// Decides one pixel from its membership in each region. Every operation gives false when both are
// false, so combineSpans always closes its last span.
bool keep(Region::Op op, bool a, bool b)
{
    switch (op) {
    case Region::Op::And:
        return a && b;
    case Region::Op::Or:
        return a || b;
    case Region::Op::Xor:
        return a != b;
    case Region::Op::Diff:
        return a && !b;
    case Region::Op::Copy:
        return a;
    }
    return false;
}

bool rectsOverlap(const RECT& a, const RECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool rectHolds(const RECT& outer, const RECT& inner)
{
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

// Appends to out the spans of one row where op keeps the pixels of A and B. Spans that touch
// are joined, but never with one before `first` (the row above).
template <typename Out>
void combineSpans(std::span<const Region::Span> A, std::span<const Region::Span> B, Region::Op op, Out& out,
                  size_t first)
{
    // Sweeps the left and right edges of both rows in order of x. inA tells whether the next edge
    // of A is the right end of A[i] or its left end, and likewise for B. For {0, 10} Xor {5, 15},
    // the result switches on at 0, off at 5, on at 10 and off at 15, giving {0, 5} and {10, 15}.
    size_t i = 0, j = 0;
    bool inA = false, inB = false, cur = false;
    LONG start = 0;
    for (;;) {
        // INT64_MAX lies beyond any LONG, so it marks a row with no edges left.
        int64_t na = i < A.size() ? (inA ? A[i].right : A[i].left) : INT64_MAX;
        int64_t nb = j < B.size() ? (inB ? B[j].right : B[j].left) : INT64_MAX;
        int64_t next = std::min(na, nb);
        if (next == INT64_MAX)
            break;
        LONG x = LONG(next);
        // Edges of A and B at the same x are both taken before the result is judged. With {0, 5}
        // Or {5, 10}, the result therefore stays on across 5 and one span comes out.
        if (na == x) {
            if (inA)
                ++i;
            inA = !inA;
        }
        if (nb == x) {
            if (inB)
                ++j;
            inB = !inB;
        }
        bool now = keep(op, inA, inB);
        if (now == cur)
            continue;
        if (now) {
            start = x;
        } else if (out.size() > first && out.back().right == start) {
            // Reached when a single source has touching spans: its edge closes one span and the
            // next opens at the same x.
            out.back().right = x;
        } else {
            out.push_back({start, x});
        }
        cur = now;
    }
}

template <typename Out> void appendSpans(std::span<const Region::Span> from, Out& out)
{
    for (const Region::Span& s : from)
        out.push_back(s);
}

} // namespace

Region::Region(const RECT& r)
{
    setRect(r);
}

Region Region::fromRect(LONG left, LONG top, LONG right, LONG bottom)
{
    return Region(RECT{left, top, right, bottom});
}

// Takes one span for each row, starting at top. A span with left not below right stands for an
// empty row.
Region Region::fromRows(LONG top, std::span<const Span> rows)
{
    Region out;
    for (const Span& s : rows) {
        size_t first = out.m_spans.size();
        if (s.left < s.right)
            out.m_spans.push_back(s);
        out.closeBand(top, top + 1, first);
        // Empty rows advance top too, so they leave a gap instead of pulling later rows up.
        ++top;
    }
    return out;
}

// An empty or inverted rectangle leaves a cleared region with zero bounds, not one with an odd
// bounding box.
void Region::setRect(const RECT& r)
{
    clear();
    if (r.right <= r.left || r.bottom <= r.top)
        return;
    m_spans.push_back({r.left, r.right});
    m_bands.push_back({r.top, r.bottom, 0, 1});
    m_bounds = r;
}

void Region::clear()
{
    m_bands.clear();
    m_spans.clear();
    m_bounds = RECT{};
}

// Turns the spans appended from first onward into the band [top, bottom). Bands must be closed
// from top to bottom, and the new spans must be sorted. If rows 3 and 4 both hold {0, 8}, the
// second call only stretches the first band to [3, 5).
void Region::closeBand(LONG top, LONG bottom, size_t first)
{
    size_t count = m_spans.size() - first;
    // A band without spans or height is not recorded, and spans already appended for it are
    // removed.
    if (count == 0 || bottom <= top) {
        m_spans.truncate(first);
        return;
    }
    const Span* added = m_spans.data() + first;
    if (!m_bands.empty()) {
        BandRecord& last = m_bands.back();
        if (last.bottom == top && last.count == count &&
            std::equal(added, added + count, m_spans.data() + last.first)) {
            last.bottom = bottom;
            m_bounds.bottom = bottom;
            // The band above already holds identical spans, so the new copies are discarded.
            m_spans.truncate(first);
            return;
        }
    }
    // As spans are sorted, the first and the last give the horizontal extent. The top of the
    // bounds needs no update, since later bands lie lower.
    LONG left = added[0].left, right = added[count - 1].right;
    if (m_bands.empty()) {
        m_bounds = RECT{left, top, right, bottom};
    } else {
        m_bounds.left = std::min(m_bounds.left, left);
        m_bounds.right = std::max(m_bounds.right, right);
        m_bounds.bottom = bottom;
    }
    m_bands.push_back({top, bottom, uint32_t(first), uint32_t(count)});
}

// Fills a figure given as loose edges, one row at a time: it finds where edges cross the row,
// sorts the crossings and fills between them. Edges may come in any order and form several
// outlines. The winding flag selects the nonzero rule, otherwise alternate filling.
Region Region::fromEdges(const std::vector<Edge>& input, bool winding)
{
    if (input.empty())
        return {};
    auto clampPoint = [](POINT p) {
        return POINT{std::clamp<LONG>(p.x, -kPointLimit, kPointLimit),
                     std::clamp<LONG>(p.y, -kPointLimit, kPointLimit)};
    };
    std::vector<Edge> edges;
    edges.reserve(input.size());
    for (const Edge& e : input)
        edges.push_back({clampPoint(e.from), clampPoint(e.to)});
    LONG ymin = INT32_MAX, ymax = INT32_MIN;
    for (const Edge& e : edges) {
        ymin = std::min({ymin, e.from.y, e.to.y});
        ymax = std::max({ymax, e.from.y, e.to.y});
    }
    // Rasterised figures are bounded to the 16-bit coordinate space, so a stray coordinate
    // cannot make the figure huge.
    ymin = std::max<LONG>(ymin, -kCoordLimit);
    ymax = std::min<LONG>(ymax, kCoordLimit);
    if (ymax <= ymin)
        return {};
    Region out;
    std::vector<std::pair<int64_t, int>> xs;
    for (LONG y = ymin; y < ymax; ++y) {
        xs.clear();
        for (const Edge& e : edges) {
            POINT a = e.from, b = e.to;
            int dir = 1;
            // Horizontal edges cross no row, and skipping them also keeps D above zero.
            if (a.y == b.y)
                continue;
            if (a.y > b.y) {
                std::swap(a, b);
                // Remembers that the edge ran upward before the swap; the winding count needs the
                // direction.
                dir = -1;
            }
            // The lower end is excluded, so a corner shared by two edges counts once: with edges
            // over 0 to 5 and 5 to 9, row 5 crosses only the second.
            if (y < a.y || y >= b.y)
                continue;
            // Pixel centres are the integer points, as for lines. The edge crosses row y at
            // x = N / D; a pixel belongs to the span when its centre lies at or right of the left
            // crossing and left of the right one (top and left edges are inside).
            int64_t D = int64_t(b.y - a.y);
            // For the edge (0, 0) to (3, 2) at row 1, D is 2 and N is 3, so the crossing at 1.5
            // rounds up to pixel 2.
            int64_t N = int64_t(a.x) * D + (int64_t(y) - a.y) * (int64_t(b.x) - a.x);
            xs.emplace_back(ceilDiv(N, D), dir);
        }
        std::sort(xs.begin(), xs.end());
        const size_t first = out.m_spans.size();
        // Joins a piece to the previous one when they touch or overlap. The test against first
        // keeps it from extending a span of the row above.
        auto add = [&out, first](int64_t l, int64_t r) {
            if (r <= l)
                return;
            auto& row = out.m_spans;
            if (row.size() > first && row.back().right >= l)
                row.back().right = std::max<LONG>(row.back().right, LONG(r));
            else
                row.push_back({LONG(l), LONG(r)});
        };
        // With crossings at 0 and 4 going down and 8 and 12 going up, alternate filling pairs them
        // into {0, 4} and {8, 12}. The winding count runs 1, 2, 1, so all three gaps are filled
        // and add joins them into {0, 12}.
        if (!winding) {
            for (size_t k = 0; k + 1 < xs.size(); k += 2)
                add(xs[k].first, xs[k + 1].first);
        } else {
            int w = 0;
            for (size_t k = 0; k + 1 < xs.size(); ++k) {
                w += xs[k].second;
                if (w != 0)
                    add(xs[k].first, xs[k + 1].first);
            }
        }
        out.closeBand(y, y + 1, first);
    }
    return out;
}

// The modulo adds the closing edge from the last point to the first, so callers need not repeat
// it. Fewer than three points give an empty region.
Region Region::fromPolygon(const POINT* points, int count, bool winding)
{
    if (!points || count < 3)
        return {};
    std::vector<Edge> edges;
    for (int i = 0; i < count; ++i)
        edges.push_back({points[i], points[(i + 1) % count]});
    return fromEdges(edges, winding);
}

// Finds the leftmost inside pixel of each row and mirrors it to get the right end. For the box {0,
// 0, 4, 4}, row 0 has rest 256 - 144 = 112; x = 0 needs 144 and fails, x = 1 needs 16 and passes,
// so the span is {1, 3}.
Region Region::ellipse(const RECT& box)
{
    int64_t w = int64_t(box.right) - box.left, h = int64_t(box.bottom) - box.top;
    if (w <= 0 || h <= 0 || w > 2 * kCoordLimit || h > 2 * kCoordLimit)
        return {};
    // Pixel (x, y) is inside when ((2x+1-l-r)/w)^2 + ((2y+1-t-b)/h)^2 <= 1.
    Region out;
    int64_t cx2 = int64_t(box.left) + box.right, cy2 = int64_t(box.top) + box.bottom;
    for (int64_t y = box.top; y < box.bottom; ++y) {
        // Doubled coordinates keep pixel centres and the ellipse's centre whole, even when the box
        // has an odd size.
        int64_t dy = 2 * y + 1 - cy2;
        int64_t rest = w * w * h * h - dy * dy * w * w; // (2x+1-cx2)^2 * h^2 must not exceed it
        if (rest < 0)
            continue;
        auto inside = [&](int64_t x) {
            int64_t dx = 2 * x + 1 - cx2;
            return dx * dx * h * h <= rest;
        };
        // The square root gives only a starting guess. The two loops below step right and then
        // left until the integer test agrees, so floating-point rounding does not decide a pixel.
        double half = std::sqrt(double(rest)) / double(h); // bound on |2x+1-cx2|
        int64_t left = int64_t(std::floor((double(cx2) - half - 1) / 2));
        while (left < box.right && !inside(left))
            ++left;
        while (left - 1 >= box.left && inside(left - 1))
            --left;
        // A row near the top or bottom may contain no pixel centre at all.
        if (left >= box.right || !inside(left))
            continue;
        int64_t right = cx2 - 1 - left; // symmetric about the centre
        size_t first = out.m_spans.size();
        out.m_spans.push_back({LONG(left), LONG(right + 1)});
        out.closeBand(LONG(y), LONG(y + 1), first);
    }
    return out;
}

Region Region::combine(const Region& a, const Region& b, Op op)
{
    Region out;
    combineInto(a, b, op, out);
    return out;
}

// Unlike combineInto, this accepts out being a or b.
void Region::combine(const Region& a, const Region& b, Op op, Region& out)
{
    if (&out == &a) {
        // Results the bounds show to be a itself leave it as it is: a clip cut to a surface that
        // holds it is not copied out and back.
        bool keepsA;
        if (op == Op::Copy)
            keepsA = true;
        else if (b.empty())
            keepsA = op != Op::And || a.empty();
        else if (a.empty())
            keepsA = op == Op::And || op == Op::Diff;
        else if (!rectsOverlap(a.m_bounds, b.m_bounds))
            keepsA = op == Op::Diff;
        else if (op == Op::And)
            keepsA = b.isRect() && rectHolds(b.m_bounds, a.m_bounds);
        else if (op == Op::Or)
            keepsA = a.isRect() && rectHolds(a.m_bounds, b.m_bounds);
        else
            keepsA = false;
        if (keepsA)
            return;
    }
    if (&out != &a && &out != &b) {
        combineInto(a, b, op, out);
        return;
    }
    // The result is built beside its sources, in room kept by the thread between calls.
    thread_local Region scratch;
    // scratch is copied out, not moved, so it keeps its storage for the next call.
    combineInto(a, b, op, scratch);
    out = scratch;
}

// out must be neither a nor b, because it is cleared and appended to while their bands are still
// being read.
void Region::combineInto(const Region& a, const Region& b, Op op, Region& out)
{
    if (op == Op::Copy) {
        out = a;
        return;
    }
    // Cases decided by the bounds alone, rectangles in particular.
    if (a.empty() || b.empty() || !rectsOverlap(a.m_bounds, b.m_bounds)) {
        if (op == Op::And)
            out.clear();
        else if (op == Op::Diff || b.empty())
            out = a;
        else if (a.empty())
            out = b;
        // Or and Xor of two non-empty regions whose bounds are apart are not settled yet and go on
        // to the walk below.
        if (op == Op::And || op == Op::Diff || a.empty() || b.empty())
            return;
    } else if (op == Op::Diff && b.isRect() && rectHolds(b.m_bounds, a.m_bounds)) {
        out.clear();
        return;
    } else if (op == Op::And || op == Op::Or) {
        // A rectangle that holds the other region: the inner one is the intersection, the
        // rectangle the union.
        bool aHolds = a.isRect() && rectHolds(a.m_bounds, b.m_bounds);
        bool bHolds = !aHolds && b.isRect() && rectHolds(b.m_bounds, a.m_bounds);
        if (aHolds || bHolds) {
            // Or picks the holder and And picks the one held: if a holds b, Or yields a and And
            // yields b.
            out = (aHolds == (op == Op::Or)) ? a : b;
            return;
        }
    }

    // Both regions are walked together, one stretch of rows at a time in which neither
    // changes its spans.
    out.clear();
    const auto& A = a.m_bands;
    const auto& B = b.m_bands;
    // And and Diff cannot keep pixels outside a, nor And outside b. Rows without a needed region
    // are skipped, and the walk stops once its bands run out.
    const bool needA = op == Op::And || op == Op::Diff;
    const bool needB = op == Op::And;
    size_t ia = 0, ib = 0;
    // Both regions have at least one band here, since empty ones have returned above.
    LONG y = std::min(A[0].top, B[0].top);
    for (;;) {
        while (ia < A.size() && A[ia].bottom <= y)
            ++ia;
        while (ib < B.size() && B[ib].bottom <= y)
            ++ib;
        bool moreA = ia < A.size(), moreB = ib < B.size();
        if ((!moreA && !moreB) || (needA && !moreA) || (needB && !moreB))
            break;
        bool inA = moreA && A[ia].top <= y;
        bool inB = moreB && B[ib].top <= y;
        // Finds the nearest row where either region enters or leaves a band. With A over rows 0 to
        // 10 and B over 5 to 15, Or handles 0 to 5, 5 to 10 and 10 to 15. Finished bands were
        // skipped above, so next is beyond y and the loop advances.
        LONG next = INT32_MAX;
        if (moreA)
            next = inA ? A[ia].bottom : A[ia].top;
        if (moreB)
            next = std::min(next, inB ? B[ib].bottom : B[ib].top);
        if ((inA || !needA) && (inB || !needB) && (inA || inB)) {
            size_t first = out.m_spans.size();
            if (!inB)
                appendSpans(a.bandAt(ia).spans, out.m_spans);
            else if (!inA)
                appendSpans(b.bandAt(ib).spans, out.m_spans);
            else
                combineSpans(a.bandAt(ia).spans, b.bandAt(ib).spans, op, out.m_spans, first);
            // Neighbouring stretches that end up with equal spans are merged back into one band
            // here.
            out.closeBand(y, next, first);
        }
        y = next;
    }
}

// The values match the Win32 results NULLREGION, SIMPLEREGION and COMPLEXREGION.
int Region::complexity() const
{
    if (empty())
        return 1; // NULLREGION
    return isRect() ? 2 : 3;
}

// Finds the first band ending below y, which may still start below it: with bands 0 to 5 and 8 to
// 10, row 6 finds the second and returns nothing. The result points into the region's storage and
// must not outlive a change to it.
std::span<const Region::Span> Region::spansAt(LONG y) const
{
    auto it = std::upper_bound(m_bands.begin(), m_bands.end(), y,
                               [](LONG v, const BandRecord& b) { return v < b.bottom; });
    if (it == m_bands.end() || it->top > y)
        return {};
    return std::span<const Span>(m_spans.data() + it->first, it->count);
}

// The band found may begin after y. If none ends after y, the result is the number of bands.
size_t Region::firstBandEndingAfter(LONG y) const
{
    auto it = std::upper_bound(m_bands.begin(), m_bands.end(), y,
                               [](LONG v, const BandRecord& b) { return v < b.bottom; });
    return size_t(it - m_bands.begin());
}

bool Region::contains(LONG x, LONG y) const
{
    for (const Span& s : spansAt(y))
        if (x >= s.left && x < s.right)
            return true;
    return false;
}

// Skips straight to the first band reaching below the top of r and stops at the first one starting
// at or past its bottom. Sharing only an edge does not count.
bool Region::intersects(const RECT& r) const
{
    if (r.right <= r.left || r.bottom <= r.top || !rectsOverlap(r, m_bounds))
        return false;
    auto it = std::upper_bound(m_bands.begin(), m_bands.end(), r.top,
                               [](LONG v, const BandRecord& b) { return v < b.bottom; });
    for (; it != m_bands.end() && it->top < r.bottom; ++it)
        for (const Span& s : std::span<const Span>(m_spans.data() + it->first, it->count))
            if (s.left < r.right && s.right > r.left)
                return true;
    return false;
}

void Region::offset(LONG dx, LONG dy)
{
    if (empty() || (dx == 0 && dy == 0))
        return;
    auto within = [](int64_t v) { return v >= -kOffsetLimit && v <= kOffsetLimit; };
    // Everything lies inside the bounds, so checking the four moved sides covers each band and
    // span. A plain shift keeps order and differences, so no bands need merging.
    if (within(int64_t(m_bounds.left) + dx) && within(int64_t(m_bounds.right) + dx) &&
        within(int64_t(m_bounds.top) + dy) && within(int64_t(m_bounds.bottom) + dy)) {
        for (BandRecord& b : m_bands) {
            b.top += dy;
            b.bottom += dy;
        }
        for (Span& s : m_spans) {
            s.left += dx;
            s.right += dx;
        }
        m_bounds = RECT{m_bounds.left + dx, m_bounds.top + dy, m_bounds.right + dx, m_bounds.bottom + dy};
        return;
    }
    // Coordinates saturate instead of wrapping, which may squeeze bands or spans to nothing.
    auto move = [](LONG v, LONG d) { return LONG(std::clamp<int64_t>(int64_t(v) + d, -kOffsetLimit, kOffsetLimit)); };
    // Rebuilt through closeBand, because clamping can remove spans and make bands equal. With the
    // limit at 1073741824, the span {0, 10} moved by 1073741820 keeps just 4 pixels, and moved by
    // 1073741824 it vanishes.
    Region moved;
    for (size_t i = 0; i < m_bands.size(); ++i) {
        Band b = bandAt(i);
        size_t first = moved.m_spans.size();
        for (const Span& s : b.spans) {
            Span m{move(s.left, dx), move(s.right, dx)};
            if (m.right > m.left)
                moved.m_spans.push_back(m);
        }
        moved.closeBand(move(b.top, dy), move(b.bottom, dy), first);
    }
    *this = std::move(moved);
}

// Gives one rectangle for each span, from top to bottom and left to right within a band.
std::vector<RECT> Region::rects() const
{
    std::vector<RECT> out;
    out.reserve(m_spans.size());
    for (const Band& b : bands())
        for (const Span& s : b.spans)
            out.push_back({s.left, b.top, s.right, b.bottom});
    return out;
}

// Compares the stored form, relying on closeBand to merge equal adjoining rows so that the same
// pixels are not split into bands differently. The first indices need no check: spans are stored
// in band order, so equal counts imply equal positions.
bool Region::operator==(const Region& o) const
{
    if (m_bands.size() != o.m_bands.size() || m_spans.size() != o.m_spans.size())
        return false;
    for (size_t i = 0; i < m_bands.size(); ++i)
        if (m_bands[i].top != o.m_bands[i].top || m_bands[i].bottom != o.m_bands[i].bottom ||
            m_bands[i].count != o.m_bands[i].count)
            return false;
    return std::equal(m_spans.begin(), m_spans.end(), o.m_spans.begin());
}

} // namespace win::gdi
