#include "platform/gdi/LineRaster.h"

#include "platform/gdi/Rop.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace win::gdi {

namespace {

// i * d / steps rounded half up, without overflow for any 32-bit end points.
int64_t floorDiv(int64_t i, int64_t d, int64_t steps)
{
    __int128 a = __int128(2) * i * d + steps, b = __int128(2) * steps;
    __int128 q = a / b;
    if ((a % b != 0) && (a < 0))
        --q;
    return int64_t(q);
}

// floorDiv(i, d, steps) for i, i + 1, ...: the quotient and remainder of (2 i d + steps) by
// 2 steps, the remainder kept in [0, 2 steps).
struct Stepper
{
    Stepper(int64_t i, int64_t d, int64_t steps) : step(2 * d), divisor(2 * steps)
    {
        if (steps <= 0)
            return;
        quotient = floorDiv(i, d, steps);
        const __int128 rest = __int128(2) * i * d + steps - __int128(quotient) * divisor;
        remainder = int64_t(rest);
    }
    void next()
    {
        remainder += step;
        if (remainder >= divisor) {
            remainder -= divisor;
            ++quotient;
        } else if (remainder < 0) {
            remainder += divisor;
            --quotient;
        }
    }
    int64_t step, divisor;
    int64_t quotient = 0, remainder = 0;
};

// On and off runs of the styled one-pixel pens.
const std::vector<int>& styleRuns(int style)
{
    static const std::vector<int> dash{18, 6}, dot{3, 3}, dashDot{9, 6, 3, 6}, dashDotDot{9, 3, 3, 3, 3, 3},
        none{};
    switch (style) {
    case PS_DASH:
        return dash;
    case PS_DOT:
        return dot;
    case PS_DASHDOT:
        return dashDot;
    case PS_DASHDOTDOT:
        return dashDotDot;
    default:
        return none;
    }
}

bool styleOn(const std::vector<int>& runs, int64_t position)
{
    int period = 0;
    for (int r : runs)
        period += r;
    int pos = int(position % period);
    for (size_t i = 0; i < runs.size(); ++i) {
        if (pos < runs[i])
            return i % 2 == 0;
        pos -= runs[i];
    }
    return true;
}

int penStyle(const DeviceContext& dc)
{
    return dc.pen ? (dc.pen->style & PS_STYLE_MASK) : PS_NULL;
}
int penWidth(const DeviceContext& dc)
{
    return dc.pen ? std::max(dc.pen->width, 1) : 1;
}

void wideLine(DeviceContext& dc, POINT a, POINT b, int width, const Paint& paint, uint8_t rop)
{
    // Pixels whose centres lie within width/2 of the segment: round caps, each pixel once.
    double r = width / 2.0, r2 = r * r + 1e-9;
    int64_t pad = int64_t(std::ceil(r));
    // Only the part inside the clip box is walked.
    RECT box = dc.clip.bounds();
    LONG x0 = LONG(std::max<int64_t>(int64_t(std::min(a.x, b.x)) - pad, box.left));
    LONG x1 = LONG(std::min<int64_t>(int64_t(std::max(a.x, b.x)) + pad, int64_t(box.right) - 1));
    LONG y0 = LONG(std::max<int64_t>(int64_t(std::min(a.y, b.y)) - pad, box.top));
    LONG y1 = LONG(std::min<int64_t>(int64_t(std::max(a.y, b.y)) + pad, int64_t(box.bottom) - 1));
    double vx = double(b.x) - a.x, vy = double(b.y) - a.y, len2 = vx * vx + vy * vy;
    for (LONG y = y0; y <= y1; ++y) {
        LONG runStart = 0;
        bool inRun = false;
        for (LONG x = x0; x <= x1 + 1; ++x) {
            bool in = false;
            if (x <= x1) {
                double px = double(x) - a.x, py = double(y) - a.y;
                double t = len2 > 0 ? std::clamp((px * vx + py * vy) / len2, 0.0, 1.0) : 0.0;
                double ex = px - t * vx, ey = py - t * vy;
                in = ex * ex + ey * ey <= r2;
            }
            if (in && !inRun) {
                runStart = x;
                inRun = true;
            } else if (!in && inRun) {
                FillSpan(dc, y, runStart, x, paint, rop);
                inRun = false;
            }
        }
    }
}

} // namespace

void StrokeLine(DeviceContext& dc, POINT a, POINT b)
{
    int style = penStyle(dc);
    if (style == PS_NULL)
        return;
    uint8_t rop = RopFromRop2(dc.rop2);
    Paint ink = Paint::solid(dc.pixelOf(dc.pen->color));
    int width = penWidth(dc);
    if (width > 1) {
        wideLine(dc, a, b, width, ink, rop);
        return;
    }
    const std::vector<int>& runs = styleRuns(style);
    Paint gap = dc.bkMode == OPAQUE ? Paint::solid(dc.pixelOf(dc.bkColor)) : Paint::none();
    int64_t dx = int64_t(b.x) - a.x, dy = int64_t(b.y) - a.y;
    int64_t steps = std::max(std::llabs(dx), std::llabs(dy));
    // The major coordinate moves one pixel per step, so the steps that fall inside the clip box
    // follow from it; the others are skipped (their style still counts).
    int64_t first = 0, last = steps;
    RECT box = dc.clip.bounds();
    if (steps > 0) {
        bool xMajor = std::llabs(dx) >= std::llabs(dy);
        int64_t from = xMajor ? a.x : a.y, dir = (xMajor ? dx : dy) < 0 ? -1 : 1;
        int64_t lo = xMajor ? box.left : box.top, hi = xMajor ? box.right : box.bottom; // [lo, hi)
        int64_t i0 = dir > 0 ? lo - from : from - (hi - 1);
        int64_t i1 = dir > 0 ? hi - from : from - lo + 1;
        first = std::clamp<int64_t>(i0, 0, steps);
        last = std::clamp<int64_t>(i1, first, steps);
    }
    dc.penStylePos += first;
    // Consecutive pixels of one row and paint are filled as one span.
    LONG spanY = 0, spanX0 = 0, spanX1 = 0;
    const Paint* spanPaint = nullptr;
    auto flush = [&] {
        if (spanPaint && !spanPaint->isNull())
            FillSpan(dc, spanY, spanX0, spanX1, *spanPaint, rop);
        spanPaint = nullptr;
    };
    // The pixel of step i is (a.x + floorDiv(i, dx, steps), a.y + floorDiv(i, dy, steps)): both
    // quotients are divided once, at the first step, and carried on by their remainders, since
    // one step adds 2 * d (at most the divisor) to each dividend.
    Stepper sx(first, dx, steps), sy(first, dy, steps);
    for (int64_t i = first; i < last; ++i, sx.next(), sy.next()) {
        LONG x = LONG(a.x + sx.quotient);
        LONG y = LONG(a.y + sy.quotient);
        const Paint* p = runs.empty() || styleOn(runs, dc.penStylePos) ? &ink : &gap;
        ++dc.penStylePos;
        if (spanPaint == p && y == spanY && x == spanX1) {
            ++spanX1;
            continue;
        }
        if (spanPaint == p && y == spanY && x == spanX0 - 1) {
            --spanX0;
            continue;
        }
        flush();
        spanPaint = p;
        spanY = y;
        spanX0 = x;
        spanX1 = x + 1;
    }
    flush();
    dc.penStylePos += steps - last;
}

namespace {

// The pixels of a region of one span per row whose four neighbours all lie in it: each row's
// span narrowed by one at both ends and cut to the spans of the rows above and below.
Region InnerOfRows(const Region& shape)
{
    RECT b = shape.bounds();
    auto rowSpan = [&](LONG y) {
        std::span<const Region::Span> s = shape.spansAt(y);
        return s.empty() ? Region::Span{0, 0} : s.front();
    };
    std::vector<Region::Span> rows;
    rows.reserve(size_t(std::max<LONG>(b.bottom - b.top, 0)));
    for (LONG y = b.top; y < b.bottom; ++y) {
        Region::Span above = rowSpan(y - 1), here = rowSpan(y), below = rowSpan(y + 1);
        if (above.left >= above.right || below.left >= below.right || here.left >= here.right) {
            rows.push_back({0, 0});
            continue;
        }
        rows.push_back({std::max({here.left + 1, above.left, below.left}),
                        std::min({here.right - 1, above.right, below.right})});
    }
    return Region::fromRows(b.top, rows);
}

RECT deflate(RECT r, LONG n)
{
    return {r.left + n, r.top + n, r.right - n, r.bottom - n};
}

// The box a pen of width w strokes around: centred on the figure's one-pixel outline, or inside
// it for inside-frame pens.
RECT penBox(const DeviceContext& dc, RECT box, int& width)
{
    int style = penStyle(dc);
    if (style == PS_NULL) {
        width = 0;
        // Without a pen the figure is one pixel smaller in both directions.
        return {box.left, box.top, box.right - 1, box.bottom - 1};
    }
    width = penWidth(dc);
    if (style == PS_INSIDEFRAME || width == 1)
        return box;
    LONG before = (width - 1) / 2;
    return {box.left - before, box.top - before, box.right - 1 - before + width,
            box.bottom - 1 - before + width};
}

} // namespace

Figure RectangleFigure(const DeviceContext& dc, RECT box)
{
    int width = 0;
    RECT outer = penBox(dc, box, width);
    Figure f;
    Region all(outer);
    f.interior = Region(deflate(outer, width));
    f.outline = Region::combine(all, f.interior, Region::Op::Diff);
    return f;
}

namespace {

Figure EllipseFigureAt(const RECT& outer, int width)
{
    Figure f;
    Region all = Region::ellipse(outer);
    if (width == 0) {
        f.interior = all;
    } else if (width == 1) {
        // The one-pixel outline: figure pixels with a 4-neighbour outside the figure.
        f.interior = InnerOfRows(all);
        f.outline = Region::combine(all, f.interior, Region::Op::Diff);
    } else {
        f.interior = Region::combine(all, Region::ellipse(deflate(outer, width)), Region::Op::And);
        f.outline = Region::combine(all, f.interior, Region::Op::Diff);
    }
    return f;
}

} // namespace

Figure EllipseFigure(const DeviceContext& dc, RECT box)
{
    int width = 0;
    const RECT outer = penBox(dc, box, width);
    // A room draws the same few ellipses (its avatars' eyes) again and again: the figures of the
    // last few sizes are kept made at the origin and moved to where they are drawn. A figure's
    // shape depends on its box's size and pen width only, not on where the box is.
    struct Kept
    {
        LONG width, height;
        int pen;
        Figure figure;
    };
    constexpr size_t kKept = 8;
    thread_local std::vector<Kept> kept;
    thread_local size_t next = 0;
    // Boxes far out or of no size are made where they are, as before.
    constexpr int64_t kNear = int64_t(1) << 20;
    auto near = [](LONG v) { return v >= -kNear && v <= kNear; };
    if (!near(outer.left) || !near(outer.right) || !near(outer.top) || !near(outer.bottom) ||
        outer.right <= outer.left || outer.bottom <= outer.top)
        return EllipseFigureAt(outer, width);
    const LONG w = outer.right - outer.left, h = outer.bottom - outer.top;
    auto found = std::find_if(kept.begin(), kept.end(),
                              [&](const Kept& k) { return k.width == w && k.height == h && k.pen == width; });
    if (found == kept.end()) {
        Kept made{w, h, width, EllipseFigureAt(RECT{0, 0, w, h}, width)};
        if (kept.size() < kKept) {
            kept.push_back(std::move(made));
            found = kept.end() - 1;
        } else {
            found = kept.begin() + std::ptrdiff_t(next);
            *found = std::move(made);
            next = (next + 1) % kKept;
        }
    }
    Figure f = found->figure;
    f.interior.offset(outer.left, outer.top);
    f.outline.offset(outer.left, outer.top);
    return f;
}

void PaintFigure(DeviceContext& dc, const Figure& f)
{
    uint8_t rop = RopFromRop2(dc.rop2);
    Paint brush = Paint::fromBrush(dc, dc.brush.get());
    if (!brush.isNull())
        FillSurfaceRegion(dc, f.interior, brush, rop);
    if (!f.outline.empty() && dc.pen)
        FillSurfaceRegion(dc, f.outline, Paint::solid(dc.pixelOf(dc.pen->color)), rop);
}

} // namespace win::gdi
