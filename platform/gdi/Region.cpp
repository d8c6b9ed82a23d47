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

int64_t floorDiv(int64_t a, int64_t b)
{
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

int64_t ceilDiv(int64_t a, int64_t b)
{
    return -floorDiv(-a, b);
}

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

void combineSpans(const std::vector<Region::Span>* a, const std::vector<Region::Span>* b, Region::Op op,
                  std::vector<Region::Span>& out)
{
    static const std::vector<Region::Span> none;
    const auto& A = a ? *a : none;
    const auto& B = b ? *b : none;
    size_t i = 0, j = 0;
    bool inA = false, inB = false, cur = false;
    LONG start = 0;
    for (;;) {
        int64_t na = i < A.size() ? (inA ? A[i].right : A[i].left) : INT64_MAX;
        int64_t nb = j < B.size() ? (inB ? B[j].right : B[j].left) : INT64_MAX;
        int64_t next = std::min(na, nb);
        if (next == INT64_MAX)
            break;
        LONG x = LONG(next);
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
        } else if (!out.empty() && out.back().right == start) {
            out.back().right = x;
        } else {
            out.push_back({start, x});
        }
        cur = now;
    }
}

// Builds a region from per-row span lists starting at row `top`.
Region fromRows(LONG top, const std::vector<std::vector<Region::Span>>& rows)
{
    Region r;
    for (size_t i = 0; i < rows.size(); ++i)
        if (!rows[i].empty())
            r.appendBand(top + LONG(i), top + LONG(i) + 1, rows[i]);
    return r;
}

} // namespace

Region::Region(const RECT& r)
{
    if (r.right > r.left && r.bottom > r.top)
        m_bands.push_back({r.top, r.bottom, {{r.left, r.right}}});
}

Region Region::fromRect(LONG left, LONG top, LONG right, LONG bottom)
{
    return Region(RECT{left, top, right, bottom});
}

void Region::appendBand(LONG top, LONG bottom, std::vector<Span> spans)
{
    if (spans.empty() || bottom <= top)
        return;
    if (!m_bands.empty() && m_bands.back().bottom == top && m_bands.back().spans == spans) {
        m_bands.back().bottom = bottom;
        return;
    }
    m_bands.push_back({top, bottom, std::move(spans)});
}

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
    // cannot make the row table huge.
    ymin = std::max<LONG>(ymin, -kCoordLimit);
    ymax = std::min<LONG>(ymax, kCoordLimit);
    if (ymax <= ymin)
        return {};
    std::vector<std::vector<Span>> rows(static_cast<size_t>(ymax - ymin));
    std::vector<std::pair<int64_t, int>> xs;
    for (LONG y = ymin; y < ymax; ++y) {
        xs.clear();
        for (const Edge& e : edges) {
            POINT a = e.from, b = e.to;
            int dir = 1;
            if (a.y == b.y)
                continue;
            if (a.y > b.y) {
                std::swap(a, b);
                dir = -1;
            }
            if (y < a.y || y >= b.y)
                continue;
            // Pixel centres are the integer points, as for lines. The edge crosses row y at
            // x = N / D; a pixel belongs to the span when its centre lies at or right of the left
            // crossing and left of the right one (top and left edges are inside).
            int64_t D = int64_t(b.y - a.y);
            int64_t N = int64_t(a.x) * D + (int64_t(y) - a.y) * (int64_t(b.x) - a.x);
            xs.emplace_back(ceilDiv(N, D), dir);
        }
        std::sort(xs.begin(), xs.end());
        std::vector<Span>& row = rows[size_t(y - ymin)];
        auto add = [&row](int64_t l, int64_t r) {
            if (r <= l)
                return;
            if (!row.empty() && row.back().right >= l)
                row.back().right = std::max<LONG>(row.back().right, LONG(r));
            else
                row.push_back({LONG(l), LONG(r)});
        };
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
    }
    return fromRows(ymin, rows);
}

Region Region::fromPolygon(const POINT* points, int count, bool winding)
{
    if (!points || count < 3)
        return {};
    std::vector<Edge> edges;
    for (int i = 0; i < count; ++i)
        edges.push_back({points[i], points[(i + 1) % count]});
    return fromEdges(edges, winding);
}

Region Region::ellipse(const RECT& box)
{
    int64_t w = int64_t(box.right) - box.left, h = int64_t(box.bottom) - box.top;
    if (w <= 0 || h <= 0 || w > 2 * kCoordLimit || h > 2 * kCoordLimit)
        return {};
    // Pixel (x, y) is inside when ((2x+1-l-r)/w)^2 + ((2y+1-t-b)/h)^2 <= 1.
    std::vector<std::vector<Span>> rows(static_cast<size_t>(h));
    int64_t cx2 = int64_t(box.left) + box.right, cy2 = int64_t(box.top) + box.bottom;
    for (int64_t y = box.top; y < box.bottom; ++y) {
        int64_t dy = 2 * y + 1 - cy2;
        int64_t rest = w * w * h * h - dy * dy * w * w; // (2x+1-cx2)^2 * h^2 must not exceed it
        if (rest < 0)
            continue;
        auto inside = [&](int64_t x) {
            int64_t dx = 2 * x + 1 - cx2;
            return dx * dx * h * h <= rest;
        };
        double half = std::sqrt(double(rest)) / double(h); // bound on |2x+1-cx2|
        int64_t left = int64_t(std::floor((double(cx2) - half - 1) / 2));
        while (left < box.right && !inside(left))
            ++left;
        while (left - 1 >= box.left && inside(left - 1))
            --left;
        if (left >= box.right || !inside(left))
            continue;
        int64_t right = cx2 - 1 - left; // symmetric about the centre
        rows[size_t(y - box.top)].push_back({LONG(left), LONG(right + 1)});
    }
    return fromRows(box.top, rows);
}

Region Region::combine(const Region& a, const Region& b, Op op)
{
    if (op == Op::Copy)
        return a;
    std::vector<LONG> ys;
    ys.reserve((a.m_bands.size() + b.m_bands.size()) * 2);
    for (const Band& band : a.m_bands) {
        ys.push_back(band.top);
        ys.push_back(band.bottom);
    }
    for (const Band& band : b.m_bands) {
        ys.push_back(band.top);
        ys.push_back(band.bottom);
    }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    Region out;
    size_t ia = 0, ib = 0;
    std::vector<Span> spans;
    for (size_t k = 0; k + 1 < ys.size(); ++k) {
        LONG y0 = ys[k], y1 = ys[k + 1];
        while (ia < a.m_bands.size() && a.m_bands[ia].bottom <= y0)
            ++ia;
        while (ib < b.m_bands.size() && b.m_bands[ib].bottom <= y0)
            ++ib;
        const std::vector<Span>* sa =
            (ia < a.m_bands.size() && a.m_bands[ia].top <= y0) ? &a.m_bands[ia].spans : nullptr;
        const std::vector<Span>* sb =
            (ib < b.m_bands.size() && b.m_bands[ib].top <= y0) ? &b.m_bands[ib].spans : nullptr;
        spans.clear();
        combineSpans(sa, sb, op, spans);
        out.appendBand(y0, y1, spans);
    }
    return out;
}

RECT Region::bounds() const
{
    if (m_bands.empty())
        return {};
    RECT r{INT32_MAX, m_bands.front().top, INT32_MIN, m_bands.back().bottom};
    for (const Band& b : m_bands) {
        r.left = std::min(r.left, b.spans.front().left);
        r.right = std::max(r.right, b.spans.back().right);
    }
    return r;
}

int Region::complexity() const
{
    if (m_bands.empty())
        return 1; // NULLREGION
    return isRect() ? 2 : 3;
}

const std::vector<Region::Span>* Region::spansAt(LONG y) const
{
    auto it = std::upper_bound(m_bands.begin(), m_bands.end(), y,
                               [](LONG v, const Band& b) { return v < b.bottom; });
    if (it == m_bands.end() || it->top > y)
        return nullptr;
    return &it->spans;
}

bool Region::contains(LONG x, LONG y) const
{
    const auto* spans = spansAt(y);
    if (!spans)
        return false;
    for (const Span& s : *spans)
        if (x >= s.left && x < s.right)
            return true;
    return false;
}

bool Region::intersects(const RECT& r) const
{
    if (r.right <= r.left || r.bottom <= r.top)
        return false;
    for (const Band& b : m_bands) {
        if (b.bottom <= r.top || b.top >= r.bottom)
            continue;
        for (const Span& s : b.spans)
            if (s.left < r.right && s.right > r.left)
                return true;
    }
    return false;
}

void Region::offset(LONG dx, LONG dy)
{
    // Coordinates saturate at +-2^30 instead of wrapping.
    auto move = [](LONG v, LONG d) {
        int64_t r = int64_t(v) + d;
        return LONG(std::clamp<int64_t>(r, -(int64_t(1) << 30), int64_t(1) << 30));
    };
    for (Band& b : m_bands) {
        b.top = move(b.top, dy);
        b.bottom = move(b.bottom, dy);
        for (Span& s : b.spans) {
            s.left = move(s.left, dx);
            s.right = move(s.right, dx);
        }
    }
    // Saturation may have squeezed bands or spans to nothing.
    std::vector<Band> kept;
    for (Band& b : m_bands) {
        if (b.bottom <= b.top)
            continue;
        std::vector<Span> spans;
        for (const Span& s : b.spans)
            if (s.right > s.left)
                spans.push_back(s);
        if (!spans.empty())
            kept.push_back({b.top, b.bottom, std::move(spans)});
    }
    m_bands = std::move(kept);
}

std::vector<RECT> Region::rects() const
{
    std::vector<RECT> out;
    for (const Band& b : m_bands)
        for (const Span& s : b.spans)
            out.push_back({s.left, b.top, s.right, b.bottom});
    return out;
}

bool Region::operator==(const Region& o) const
{
    if (m_bands.size() != o.m_bands.size())
        return false;
    for (size_t i = 0; i < m_bands.size(); ++i)
        if (m_bands[i].top != o.m_bands[i].top || m_bands[i].bottom != o.m_bands[i].bottom ||
            m_bands[i].spans != o.m_bands[i].spans)
            return false;
    return true;
}

} // namespace win::gdi
