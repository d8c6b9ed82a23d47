// Device bitmaps, DIB sections and the conversions between bitmaps and DIB bits.

#include "platform/gdi/DeviceContext.h"

#include <algorithm>
#include <cstring>

namespace win {

using namespace gdi;

namespace {

// Limits the product of the sides, not each side: 16384 x 16384 is exactly 2^28 and passes, 16385
// x 16384 does not.
constexpr uint64_t kMaxBitmapPixels = uint64_t(1) << 28;

HBITMAP addBitmap(std::shared_ptr<BitmapObject> b)
{
    return ToHandle<HBITMAP>(AddObject(std::move(b)));
}

// Zero sides pass, and the callers deal with them. The product is formed in 64 bits because 65536
// x 65536 would not fit in 32.
bool sizeAllowed(int width, int height)
{
    return width >= 0 && height >= 0 && uint64_t(width) * uint64_t(height) <= kMaxBitmapPixels;
}

// Rows [first, first + lines) of the picture (top-down numbering) present in a DIB band whose
// rows are numbered from `start` in the DIB's own order.
int bandFirstRow(const DibFormat& f, UINT start, int lines)
{
    // A bottom-up DIB numbers its rows from the bottom: with height 100, start 0 and 10 lines the
    // band covers picture rows 90 to 99, with start 90 it covers rows 0 to 9.
    return f.topDown ? int(start) : f.height - int(start) - lines;
}

// Offset of picture row y in a buffer that holds the band alone. Bottom-up, the lowest row comes
// first: for rows 90 to 99, y = 99 gives offset 0 and y = 90 gives nine strides.
size_t bandOffset(const DibFormat& f, int firstRow, int lines, int y)
{
    return f.stride * size_t(f.topDown ? y - firstRow : firstRow + lines - 1 - y);
}

} // namespace

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    if (planes != 1 || !sizeAllowed(width, height) || bitsPerPixel == 0 || bitsPerPixel > 32) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // An empty size yields a 1 x 1 monochrome bitmap instead of a failure.
    if (width == 0 || height == 0)
        width = height = 1, bitsPerPixel = 1;
    bool mono = bitsPerPixel == 1;
    auto b = MakeBitmap(width, height, mono);
    if (bits) {
        // Device bitmap rows are aligned to 16 bits.
        const uint8_t* p = static_cast<const uint8_t*>(bits);
        // A monochrome row of 17 pixels takes (17 + 15) / 16 * 2 = 4 bytes, a 24-bit row of 3
        // pixels (72 + 15) / 16 * 2 = 10.
        size_t stride = ((size_t(width) * bitsPerPixel + 15) / 16) * 2;
        for (int y = 0; y < height; ++y) {
            const uint8_t* row = p + stride * size_t(y);
            uint32_t* out = b->surface->row(y);
            for (int x = 0; x < width; ++x) {
                // The leftmost pixel is the top bit of its byte, so x = 10 reads byte 1 shifted
                // right by 5. Colour pixels are stored blue first and packed with red in bits 16
                // to 23; the fourth byte of a 32-bit pixel is dropped.
                if (mono)
                    out[x] = ((row[x >> 3] >> (7 - (x & 7))) & 1) ? kWhitePixel : 0;
                else if (bitsPerPixel == 32)
                    out[x] = (uint32_t(row[4 * x + 2]) << 16) | (uint32_t(row[4 * x + 1]) << 8) | row[4 * x];
                else if (bitsPerPixel == 24)
                    out[x] = (uint32_t(row[3 * x + 2]) << 16) | (uint32_t(row[3 * x + 1]) << 8) | row[3 * x];
            }
        }
    }
    return addBitmap(std::move(b));
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height)
{
    auto dc = FindDC(hdc);
    if (!dc || !sizeAllowed(width, height))
        return nullptr;
    if (width == 0 || height == 0)
        return addBitmap(MakeBitmap(1, 1, true));
    // Compatible with a memory context that holds a monochrome bitmap means monochrome.
    return addBitmap(MakeBitmap(width, height, dc->mono));
}

HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD)
{
    // Cleared first, so each failure below leaves the caller a null pointer.
    if (bits)
        *bits = nullptr;
    auto dc = hdc ? FindDC(hdc) : nullptr;
    if (hdc && !dc)
        return nullptr;
    auto format = ReadDibFormat(info, usage, dc ? &dc->paletteEntries() : nullptr);
    if (!format || section) { // file-mapping sections are not supported
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto b = std::make_shared<BitmapObject>();
    // Rounded up to whole 32-bit words, which start as zero: an image of 10 bytes takes 3 words.
    size_t words = (format->imageSize() + 3) / 4;
    b->dibBits.reset(new uint32_t[words]());
    b->dibHeader = info->bmiHeader;
    // Only the plain header was copied, so its size is set to match, and the image size is the
    // computed one whatever the caller passed.
    b->dibHeader.biSize = sizeof(BITMAPINFOHEADER);
    b->dibHeader.biSizeImage = DWORD(format->imageSize());
    b->bitsPixel = format->bitCount;
    b->dib = *format;
    if (format->isNative()) {
        // The surface is the bits themselves, bottom-up rows included.
        uint8_t* base = b->bits();
        ptrdiff_t stride = ptrdiff_t(format->stride);
        if (!format->topDown) {
            // Picture row 0 is the last row in memory, so the view starts there and steps
            // backwards. With 3 rows of stride 8 it starts at byte 16, and row 2 lies at byte 0.
            base += size_t(format->height - 1) * format->stride;
            stride = -stride;
        }
        b->surface = Surface::view(format->width, format->height, base, stride);
    } else {
        // Other formats get a surface apart from their bits, so the two have to be brought into
        // step around each access, as SetDIBits and GetDIBits do.
        b->surface = Surface::create(format->width, format->height);
    }
    if (bits)
        *bits = b->bits();
    return addBitmap(std::move(b));
}

HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage)
{
    if (!header)
        return nullptr;
    auto dc = hdc ? FindDC(hdc) : nullptr;
    if (hdc && !dc)
        return nullptr;
    LONG width = header->biWidth;
    // INT32_MIN has no positive counterpart, so it becomes -1 and is refused below. For other
    // heights the sign is dropped, since it tells only the row order of a DIB.
    LONG height = header->biHeight == INT32_MIN ? -1 : std::abs(header->biHeight);
    if (width <= 0 || height <= 0 || !sizeAllowed(width, height)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    HBITMAP h = addBitmap(MakeBitmap(width, height, dc && dc->mono));
    if ((init & CBM_INIT) && bits && info) {
        auto format = ReadDibFormat(info, usage, dc ? &dc->paletteEntries() : nullptr);
        if (!format) {
            // The bitmap already exists here, so it is released before the call fails.
            DeleteObject(h);
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        SetDIBits(hdc, h, 0, UINT(format->height), bits, info, usage);
    }
    return h;
}

int SetDIBits(HDC hdc, HBITMAP bitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info,
              UINT usage)
{
    auto dc = hdc ? FindDC(hdc) : nullptr;
    auto b = FindAs<BitmapObject>(bitmap, ObjKind::Bitmap);
    if (!b || !bits) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    auto format = ReadDibFormat(info, usage, dc ? &dc->paletteEntries() : nullptr);
    if (!format || start >= UINT(format->height))
        return 0;
    // start is below the height by now, so the subtraction cannot wrap: height 100, start 95 and
    // 10 lines leave 5.
    int count = int(std::min<UINT>(lines, UINT(format->height) - start));
    int first = bandFirstRow(*format, start, count);
    const uint8_t* p = static_cast<const uint8_t*>(bits);
    Surface& s = *b->surface;
    // Comes before the rows are changed, so pixels outside the band keep their current values when
    // the surface is stored back below.
    b->loadFromBits();
    int width = std::min(format->width, s.width());
    for (int y = first; y < first + count; ++y) {
        // Rows beyond the bitmap's height are skipped but still counted in the result.
        if (y >= s.height())
            continue;
        uint32_t* out = s.row(y);
        DecodeDibRow(*format, p + bandOffset(*format, first, count, y), 0, width, out);
        // A monochrome surface may hold only its two pixel values, so decoded colours are reduced
        // to them.
        if (b->mono)
            for (int x = 0; x < width; ++x)
                out[x] = MonoPixel(out[x]);
    }
    b->storeToBits();
    return count;
}

int GetDIBits(HDC hdc, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT usage)
{
    auto dc = FindDC(hdc);
    auto b = FindAs<BitmapObject>(bitmap, ObjKind::Bitmap);
    if (!dc || !b || !info || info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    BITMAPINFOHEADER& h = info->bmiHeader;
    const Surface& s = *b->surface;
    // A zero bit count asks for the bitmap's own format, with 32 bits reported for a colour bitmap
    // that is no DIB section. If bits is given too, the call goes on and writes the pixels in that
    // format.
    if (h.biBitCount == 0) {
        // Describe the bitmap.
        h.biWidth = s.width();
        h.biHeight = s.height();
        h.biPlanes = 1;
        h.biBitCount = WORD(b->mono ? 1 : (b->dib ? b->dib->bitCount : 32));
        h.biCompression = BI_RGB;
        h.biSizeImage = DWORD(DibStride(s.width(), h.biBitCount) * size_t(s.height()));
        h.biClrUsed = 0;
        if (!bits)
            return TRUE;
    }
    // The caller's size gives way to the bitmap's; only the sign of the height, which chooses the
    // row order, is kept.
    h.biWidth = s.width();
    h.biHeight = h.biHeight < 0 ? -s.height() : s.height();
    h.biPlanes = 1;
    if (h.biBitCount <= 8 && usage == DIB_RGB_COLORS) {
        // The colour table the pixels are written with.
        uint32_t n = 1u << h.biBitCount;
        h.biClrUsed = 0;
        // Writes 2 entries for 1 bit, 16 for 4 and 256 for 8, so info needs room for them after
        // its header even when bits is null.
        for (uint32_t i = 0; i < n; ++i) {
            RGBQUAD q{0, 0, 0, 0};
            if (h.biBitCount == 1) {
                q = i ? RGBQUAD{255, 255, 255, 0} : RGBQUAD{0, 0, 0, 0};
            } else {
                const auto& pal = DefaultPaletteEntries();
                // Sixteen colours: the first and last eight of the static colours.
                size_t k = h.biBitCount == 4 ? (i < 8 ? i : i + 4) : i;
                // With sixteen colours i = 7 reads entry 7, i = 8 entry 12 and i = 15 entry 19. An
                // index past the palette leaves the colour black.
                if (k < pal.size())
                    q = RGBQUAD{pal[k].peBlue, pal[k].peGreen, pal[k].peRed, 0};
            }
            info->bmiColors[i] = q;
        }
    }
    // Read only after the header and colour table are filled in, since both describe the pixels to
    // be written.
    auto format = ReadDibFormat(info, usage, &dc->paletteEntries());
    if (!format)
        return 0;
    h.biSizeImage = DWORD(format->imageSize());
    if (!bits)
        return TRUE;
    if (start >= UINT(format->height))
        return 0;
    int count = int(std::min<UINT>(lines, UINT(format->height) - start));
    int first = bandFirstRow(*format, start, count);
    // A program may have drawn into a section's bits directly, so the surface is refreshed before
    // it is read.
    b->loadFromBits();
    uint8_t* out = static_cast<uint8_t*>(bits);
    // The band is written from the first byte of bits, wherever start lies in the picture.
    for (int y = first; y < first + count; ++y)
        EncodeDibRow(*format, s.row(y), s.width(), out + bandOffset(*format, first, count, y));
    return count;
}

} // namespace win
