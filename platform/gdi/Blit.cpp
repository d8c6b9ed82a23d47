// Bit-block transfers: BitBlt, StretchBlt, PatBlt, StretchDIBits, SetDIBitsToDevice, pixels.
// Every transfer runs through one routine: normalise negative extents into mirroring, map each
// destination pixel to its source block, fetch and (for shrinking) combine the source pixels,
// convert them between monochrome and colour by the contexts' colours, and apply the ternary
// raster operation with the context's brush, inside the destination's clip region.

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Paint.h"
#include "platform/gdi/Rop.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace win::gdi {

namespace {

// A source of pixels: rows of raw values (a surface's pixels or a decoded DIB) and the
// conversion that makes them destination pixels.
class BlitSource
{
public:
    enum class Convert
    {
        None,
        MonoToColor,
        ColorToMono,
        Nearest
    };

    virtual ~BlitSource() = default;
    int width = 0;
    int height = 0;
    Convert convert = Convert::None;
    uint32_t zero = 0, one = 0; // MonoToColor: destination text and background pixels
    uint32_t key = 0;           // ColorToMono: the source background pixel

    virtual bool hasRow(int) const { return true; }
    virtual void raw(int y, int x0, int n, uint32_t* out) = 0;
    // The row's pixels in place when they need no conversion, else null.
    virtual const uint32_t* direct(int, int) { return nullptr; }

    void apply(uint32_t* p, int n) const
    {
        switch (convert) {
        case Convert::None:
            return;
        case Convert::MonoToColor:
            for (int i = 0; i < n; ++i)
                p[i] = p[i] ? one : zero;
            return;
        case Convert::ColorToMono:
            for (int i = 0; i < n; ++i)
                p[i] = (p[i] & kPixelMask) == key ? kWhitePixel : 0;
            return;
        case Convert::Nearest:
            for (int i = 0; i < n; ++i)
                p[i] = MonoPixel(p[i]);
            return;
        }
    }
};

class SurfaceSource : public BlitSource
{
public:
    explicit SurfaceSource(const Surface& s) : m_surface(s)
    {
        width = s.width();
        height = s.height();
    }
    void raw(int y, int x0, int n, uint32_t* out) override
    {
        std::memcpy(out, m_surface.row(y) + x0, size_t(n) * 4);
    }
    const uint32_t* direct(int y, int x0) override
    {
        return convert == Convert::None ? m_surface.row(y) + x0 : nullptr;
    }

private:
    const Surface& m_surface;
};

// A DIB given as a header and bits; `firstRow`/`rowCount` name the top-down rows present in
// `bits` (all of them, except for SetDIBitsToDevice bands).
class DibSource : public BlitSource
{
public:
    DibSource(const DibFormat& f, const uint8_t* bits, int firstRow, int rowCount)
        : m_format(f), m_bits(bits), m_first(firstRow), m_count(rowCount)
    {
        width = f.width;
        height = f.height;
    }
    bool hasRow(int y) const override { return y >= m_first && y < m_first + m_count; }
    void raw(int y, int x0, int n, uint32_t* out) override
    {
        DecodeDibRow(m_format, rowPointer(y), x0, n, out);
    }
    const uint32_t* direct(int y, int x0) override
    {
        const uint8_t* row = rowPointer(y);
        if (convert != Convert::None || !m_format.isNative() || reinterpret_cast<uintptr_t>(row) % 4 != 0)
            return nullptr;
        return reinterpret_cast<const uint32_t*>(row) + x0;
    }

private:
    const uint8_t* rowPointer(int y) const
    {
        // Bands of a bottom-up DIB hold their lowest row first.
        size_t index = m_format.topDown ? size_t(y - m_first) : size_t(m_first + m_count - 1 - y);
        return m_bits + index * m_format.stride;
    }
    const DibFormat& m_format;
    const uint8_t* m_bits;
    int m_first;
    int m_count;
};

struct Extent
{
    int64_t pos;
    int64_t size;
};

// Negative sizes mirror: (p, -n) covers p - n + 1 .. p.
void normalise(Extent& e, bool& flip)
{
    if (e.size < 0) {
        e.pos = e.pos + e.size + 1;
        e.size = -e.size;
        flip = !flip;
    }
}

// Source block [first, last) of destination index i.
struct Block
{
    LONG first;
    LONG last;
};

Block blockOf(int64_t i, const Extent& dst, const Extent& src, bool flip)
{
    // Most transfers copy one to one: no division (of 128 bits, dear per pixel) is needed then.
    int64_t lo = i;
    int64_t hi = i + 1;
    if (src.size != dst.size) {
        lo = int64_t(__int128(i) * src.size / dst.size);
        hi = int64_t(__int128(i + 1) * src.size / dst.size);
    }
    if (hi <= lo)
        hi = lo + 1;
    if (flip) {
        int64_t a = src.size - hi, b = src.size - lo;
        lo = a;
        hi = b;
    }
    // Source positions far outside any image are clamped; they are dropped as outside anyway.
    auto clamp = [](int64_t v) { return LONG(std::clamp<int64_t>(v, -kCoordMax, kCoordMax)); };
    return {clamp(src.pos + lo), clamp(src.pos + hi)};
}

thread_local std::vector<uint32_t> tlsS, tlsP, tlsRaw;
thread_local std::vector<uint64_t> tlsSumR, tlsSumG, tlsSumB, tlsCount;

template <typename T> T* ensure(std::vector<T>& v, size_t n)
{
    if (v.size() < n)
        v.resize(n);
    return v.data();
}

// One transfer's geometry: the extents with mirroring taken out, the destination rows and
// columns it visits, and the source block behind each of those columns.
struct TransferPlan
{
    Extent dx, dy, sx, sy; // destination in surface coordinates, source in its pixel coordinates
    bool flipX = false;
    bool flipY = false;
    LONG y0 = 0, y1 = 0;         // destination rows
    LONG x0 = 0, x1 = 0;         // destination columns
    std::vector<Block> cols;     // with a source: the source block of each column from x0
    LONG srcMin = 0, srcMax = 0; // the source columns those blocks read
};

// Negative sizes become mirroring; a transfer without a source walks its destination extents in
// their place. False when an extent is empty.
bool NormaliseExtents(TransferPlan& p, bool useSource)
{
    normalise(p.dx, p.flipX);
    normalise(p.dy, p.flipY);
    if (useSource) {
        normalise(p.sx, p.flipX);
        normalise(p.sy, p.flipY);
        if (p.sx.size == 0 || p.sy.size == 0)
            return false;
    } else {
        p.sx = p.dx;
        p.sy = p.dy;
    }
    return p.dx.size != 0 && p.dy.size != 0;
}

// Only destination pixels inside the clip box are visited. False when none is.
bool ClipToBox(TransferPlan& p, const RECT& clipBox)
{
    p.y0 = LONG(std::max<int64_t>(p.dy.pos, clipBox.top));
    p.y1 = LONG(std::min<int64_t>(p.dy.pos + p.dy.size, clipBox.bottom));
    p.x0 = LONG(std::max<int64_t>(p.dx.pos, clipBox.left));
    p.x1 = LONG(std::min<int64_t>(p.dx.pos + p.dx.size, clipBox.right));
    return p.y0 < p.y1 && p.x0 < p.x1;
}

// The source block of each destination column, the columns narrowed to those whose block lies
// inside the source image. False when none does.
bool MapSourceColumns(TransferPlan& p, LONG srcWidth)
{
    p.cols.resize(size_t(p.x1 - p.x0));
    LONG first = -1, last = -1;
    for (LONG c = p.x0; c < p.x1; ++c) {
        Block b = blockOf(c - p.dx.pos, p.dx, p.sx, p.flipX);
        b.first = std::max<LONG>(b.first, 0);
        b.last = std::min<LONG>(b.last, srcWidth);
        p.cols[size_t(c - p.x0)] = b;
        if (b.first < b.last) {
            if (first < 0)
                first = c;
            last = c + 1;
        }
    }
    if (first < 0)
        return false;
    p.cols.erase(p.cols.begin() + (last - p.x0), p.cols.end());
    p.cols.erase(p.cols.begin(), p.cols.begin() + (first - p.x0));
    p.x0 = first;
    p.x1 = last;
    p.srcMin = p.cols.front().first;
    p.srcMax = p.cols.front().last;
    for (const Block& b : p.cols) {
        p.srcMin = std::min(p.srcMin, b.first);
        p.srcMax = std::max(p.srcMax, b.last);
    }
    return true;
}

// Shrinking: the source pixels of each column's block, over the rows given, ANDed (BLACKONWHITE),
// ORed (WHITEONBLACK) or averaged (HALFTONE) in the source's own values, then converted.
void CombineRows(BlitSource& src, const TransferPlan& p, Block rows, int mode, uint32_t* out)
{
    const size_t span = p.cols.size();
    const size_t rawWidth = size_t(p.srcMax - p.srcMin);
    const LONG srcMin = p.srcMin;
    const Block* cols = p.cols.data();
    uint32_t* raw = ensure(tlsRaw, rawWidth);
    uint64_t* sr = ensure(tlsSumR, span);
    uint64_t* sg = ensure(tlsSumG, span);
    uint64_t* sb = ensure(tlsSumB, span);
    uint64_t* cnt = ensure(tlsCount, span);
    for (size_t i = 0; i < span; ++i) {
        out[i] = mode == BLACKONWHITE ? ~0u : 0u;
        sr[i] = sg[i] = sb[i] = cnt[i] = 0;
    }
    for (LONG r = rows.first; r < rows.last; ++r) {
        if (!src.hasRow(r))
            continue;
        src.raw(r, srcMin, int(rawWidth), raw);
        for (size_t i = 0; i < span; ++i) {
            const Block& b = cols[i];
            for (LONG c = b.first; c < b.last; ++c) {
                uint32_t v = raw[c - srcMin];
                if (mode == BLACKONWHITE)
                    out[i] &= v;
                else if (mode == WHITEONBLACK)
                    out[i] |= v;
                else {
                    sr[i] += (v >> 16) & 0xFF;
                    sg[i] += (v >> 8) & 0xFF;
                    sb[i] += v & 0xFF;
                    ++cnt[i];
                }
            }
        }
    }
    if (mode == HALFTONE) {
        for (size_t i = 0; i < span; ++i) {
            uint64_t n = cnt[i] ? cnt[i] : 1;
            out[i] = uint32_t((((sr[i] + n / 2) / n) << 16) | (((sg[i] + n / 2) / n) << 8) |
                              ((sb[i] + n / 2) / n));
        }
    }
    for (size_t i = 0; i < span; ++i)
        out[i] &= kPixelMask;
    src.apply(out, int(span));
}

// The source pixels behind each destination row, as destination pixels, for the plan's columns.
class SourceRows
{
public:
    SourceRows(BlitSource& src, const TransferPlan& plan, int mode)
        : m_src(src), m_plan(plan), m_mode(mode),
          m_combine(mode != COLORONCOLOR && (plan.sx.size > plan.dx.size || plan.sy.size > plan.dy.size)),
          m_straight(!plan.flipX && plan.sx.size == plan.dx.size), m_out(ensure(tlsS, plan.cols.size()))
    {
    }

    // Null when no source row lies behind destination row y.
    const uint32_t* at(LONG y)
    {
        Block rows = rowsBehind(y);
        if (rows.first >= rows.last)
            return nullptr;
        if (m_straight && rows.last - rows.first == 1)
            return straight(rows.first);
        if (!m_combine)
            return sampled(rows.first);
        CombineRows(m_src, m_plan, rows, m_mode, m_out);
        return m_out;
    }

private:
    // The source rows inside the image and present in the source; one unless shrinking combines.
    Block rowsBehind(LONG y) const
    {
        Block rows = blockOf(y - m_plan.dy.pos, m_plan.dy, m_plan.sy, m_plan.flipY);
        rows.first = std::max<LONG>(rows.first, 0);
        rows.last = std::min<LONG>(rows.last, m_src.height);
        if (!m_combine)
            rows.last = std::min(rows.last, rows.first + 1);
        while (rows.first < rows.last && !m_src.hasRow(rows.first))
            ++rows.first;
        return rows;
    }

    // Same width, not mirrored: the row read across, in place when it needs no conversion.
    const uint32_t* straight(LONG row)
    {
        LONG sx0 = m_plan.cols.front().first;
        if (const uint32_t* direct = m_src.direct(row, sx0))
            return direct;
        int span = int(m_plan.cols.size());
        m_src.raw(row, sx0, span, m_out);
        m_src.apply(m_out, span);
        return m_out;
    }

    // Nearest pixel: one source row, sampled per column; the row read last serves again.
    const uint32_t* sampled(LONG row)
    {
        const size_t span = m_plan.cols.size();
        const size_t rawWidth = size_t(m_plan.srcMax - m_plan.srcMin);
        const LONG srcMin = m_plan.srcMin;
        const Block* cols = m_plan.cols.data();
        uint32_t* raw = ensure(tlsRaw, rawWidth);
        uint32_t* out = m_out;
        if (m_cachedRow != row) {
            m_src.raw(row, srcMin, int(rawWidth), raw);
            m_cachedRow = row;
        }
        for (size_t i = 0; i < span; ++i)
            out[i] = raw[cols[i].first - srcMin];
        m_src.apply(out, int(span));
        return out;
    }

    BlitSource& m_src;
    const TransferPlan& m_plan;
    const int m_mode;
    const bool m_combine;  // shrinking, with a mode that combines what it drops
    const bool m_straight; // columns map one to one
    uint32_t* const m_out;
    LONG m_cachedRow = -1;
};

// The raster operation over destination row y, inside the clip region; srow (null without a
// source) holds the source pixels of the plan's columns.
void WriteRow(DeviceContext& dst, const TransferPlan& p, LONG y, const uint32_t* srow, uint8_t rop,
              const Paint& paint, uint32_t* patternRow)
{
    uint32_t* drow = dst.surface->row(y);
    const LONG x0 = p.x0;
    dst.forEachSpan(y, x0, p.x1, [&](LONG, LONG a, LONG b) {
        int n = int(b - a);
        const uint32_t* s = srow ? srow + (a - x0) : nullptr;
        if (rop == kRopSrcCopy) {
            std::memmove(drow + a, s, size_t(n) * 4);
            return;
        }
        const uint32_t* pattern = nullptr;
        if (RopUsesPattern(rop)) {
            paint.row(y, a, n, patternRow, nullptr);
            pattern = patternRow;
        }
        RopRow(rop, pattern, s, drow + a, n);
    });
}

// The transfer. Destination extents are in surface coordinates, source extents in the source's
// pixel coordinates (top-down rows).
BOOL Transfer(DeviceContext& dst, Extent dx, Extent dy, BlitSource* src, Extent sx, Extent sy, uint8_t rop)
{
    bool useSource = RopUsesSource(rop);
    if (useSource && !src)
        return FALSE;
    TransferPlan plan;
    plan.dx = dx;
    plan.dy = dy;
    plan.sx = sx;
    plan.sy = sy;
    if (!NormaliseExtents(plan, useSource))
        return TRUE;
    Paint paint = RopUsesPattern(rop) ? Paint::fromBrush(dst, dst.brush.get()) : Paint::none();
    if (RopUsesPattern(rop) && paint.isNull())
        return TRUE; // a hollow brush paints nothing
    if (!ClipToBox(plan, dst.clip.bounds()))
        return TRUE;
    if (useSource && !MapSourceColumns(plan, src->width))
        return TRUE;

    dst.beginDraw();
    // The source scratch row is taken before the pattern row: the other order puts them where
    // the stretching benchmarks run a tenth slower.
    std::optional<SourceRows> rows;
    if (useSource)
        rows.emplace(*src, plan, dst.stretchMode);
    uint32_t* patternRow = ensure(tlsP, size_t(plan.x1 - plan.x0));
    for (LONG y = plan.y0; y < plan.y1; ++y) {
        if (dst.clip.spansAt(y).empty())
            continue;
        const uint32_t* srow = rows ? rows->at(y) : nullptr;
        if (rows && !srow)
            continue;
        WriteRow(dst, plan, y, srow, rop, paint, patternRow);
    }
    const RECT touched{plan.x0, plan.y0, plan.x1, plan.y1};
    dst.endDraw(&touched);
    return TRUE;
}

// Prepares a context as a source for `dst`: the conversion between their kinds of pixels.
void setConversion(BlitSource& s, const DeviceContext& src, const DeviceContext& dst)
{
    if (src.mono && !dst.mono) {
        s.convert = BlitSource::Convert::MonoToColor;
        s.zero = dst.pixelOf(dst.textColor);
        s.one = dst.pixelOf(dst.bkColor);
    } else if (!src.mono && dst.mono) {
        s.convert = BlitSource::Convert::ColorToMono;
        s.key = src.pixelOf(src.bkColor);
    }
}

BOOL StretchFromDC(HDC hdst, int x, int y, int cx, int cy, HDC hsrc, int xs, int ys, int cxs, int cys,
                   DWORD rop)
{
    auto dst = FindDC(hdst);
    if (!dst)
        return FALSE;
    uint8_t index = RopIndex(rop);
    Extent dx{dst->toSurfX(x), cx}, dy{dst->toSurfY(y), cy};
    if (!RopUsesSource(index))
        return Transfer(*dst, dx, dy, nullptr, {}, {}, index);
    auto src = FindDC(hsrc);
    if (!src)
        return FALSE;
    src->beginDraw();
    Extent sx{src->toSurfX(xs), cxs}, sy{src->toSurfY(ys), cys};
    // A copy within one surface reads from a snapshot, so overlapping areas move intact.
    std::shared_ptr<Surface> snapshot;
    const Surface* from = src->surface.get();
    if (src->surface == dst->surface) {
        snapshot = Surface::create(from->width(), from->height());
        for (int r = 0; r < from->height(); ++r)
            std::memcpy(snapshot->row(r), from->row(r), size_t(from->width()) * 4);
        from = snapshot.get();
    }
    SurfaceSource source(*from);
    setConversion(source, *src, *dst);
    return Transfer(*dst, dx, dy, &source, sx, sy, index);
}

} // namespace

} // namespace win::gdi

namespace win {

using namespace gdi;

BOOL BitBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int xSrc, int ySrc, DWORD rop)
{
    return StretchFromDC(dst, x, y, cx, cy, src, xSrc, ySrc, cx, cy, rop);
}

BOOL StretchBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int xSrc, int ySrc, int cxSrc, int cySrc,
                DWORD rop)
{
    return StretchFromDC(dst, x, y, cx, cy, src, xSrc, ySrc, cxSrc, cySrc, rop);
}

BOOL PatBlt(HDC hdc, int x, int y, int cx, int cy, DWORD rop)
{
    if (RopUsesSource(RopIndex(rop))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return StretchFromDC(hdc, x, y, cx, cy, nullptr, 0, 0, 0, 0, rop);
}

int StretchDIBits(HDC hdc, int x, int y, int cx, int cy, int xSrc, int ySrc, int cxSrc, int cySrc,
                  const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop)
{
    auto dc = FindDC(hdc);
    if (!dc)
        return 0;
    uint8_t index = RopIndex(rop);
    Extent dx{dc->toSurfX(x), cx}, dy{dc->toSurfY(y), cy};
    if (!RopUsesSource(index))
        return Transfer(*dc, dx, dy, nullptr, {}, {}, index) ? std::abs(cySrc) : 0;
    auto format = ReadDibFormat(info, usage, &dc->paletteEntries());
    if (!format || !bits) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    DibSource source(*format, static_cast<const uint8_t*>(bits), 0, format->height);
    if (dc->mono)
        source.convert = BlitSource::Convert::Nearest;
    Extent sx{xSrc, cxSrc}, sy{ySrc, cySrc};
    if (!format->topDown) {
        // Bottom-up source rectangles count from the picture's lower-left corner.
        bool flip = false;
        normalise(sy, flip);
        sy.pos = format->height - sy.pos - sy.size;
        if (flip) {
            sy.pos = sy.pos + sy.size - 1;
            sy.size = -sy.size;
        }
    }
    if (!Transfer(*dc, dx, dy, &source, sx, sy, index))
        return 0;
    return std::abs(cySrc);
}

int SetDIBitsToDevice(HDC hdc, int x, int y, DWORD cx, DWORD cy, int xSrc, int ySrc, UINT startScan,
                      UINT scanLines, const void* bits, const BITMAPINFO* info, UINT usage)
{
    auto dc = FindDC(hdc);
    if (!dc)
        return 0;
    auto format = ReadDibFormat(info, usage, &dc->paletteEntries());
    if (!format || !bits || cx > 0x7FFFFFFF || cy > 0x7FFFFFFF || startScan >= UINT(format->height)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    int lines = int(std::min<UINT>(scanLines, UINT(format->height) - startScan));
    // The band of rows present, as top-down rows of the whole picture.
    int first = format->topDown ? int(startScan) : format->height - int(startScan) - lines;
    DibSource source(*format, static_cast<const uint8_t*>(bits), first, lines);
    if (dc->mono)
        source.convert = BlitSource::Convert::Nearest;
    Extent sx{xSrc, LONG(cx)}, sy{format->topDown ? ySrc : format->height - ySrc - LONG(cy), LONG(cy)};
    if (!Transfer(*dc, {dc->toSurfX(x), LONG(cx)}, {dc->toSurfY(y), LONG(cy)}, &source, sx, sy, kRopSrcCopy))
        return 0;
    return lines;
}

COLORREF GetPixel(HDC hdc, int x, int y)
{
    auto dc = FindDC(hdc);
    if (!dc)
        return CLR_INVALID;
    LONG sx = dc->toSurfX(x), sy = dc->toSurfY(y);
    if (!dc->clip.contains(sx, sy))
        return CLR_INVALID;
    dc->beginDraw();
    return RgbFromPixel(dc->surface->pixel(sx, sy));
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color)
{
    auto dc = FindDC(hdc);
    if (!dc)
        return CLR_INVALID;
    LONG sx = dc->toSurfX(x), sy = dc->toSurfY(y);
    uint32_t px = dc->pixelOf(color);
    if (!dc->clip.contains(sx, sy))
        return CLR_INVALID;
    dc->beginDraw();
    dc->surface->setPixel(sx, sy, px);
    const RECT touched{sx, sy, sx + 1, sy + 1};
    dc->endDraw(&touched);
    return RgbFromPixel(px);
}

BOOL SetPixelV(HDC hdc, int x, int y, COLORREF color)
{
    return SetPixel(hdc, x, y, color) != CLR_INVALID;
}

} // namespace win
