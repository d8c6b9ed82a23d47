/*
 * Turns a caller's BITMAPINFO into a checked description of its pixel layout, then converts single
 * rows between that layout and 32-bit pixels. ReadDibFormat has to come first: the decoder and
 * encoder rely on the masks and colour table it worked out and do not check them again. Both
 * converters switch on the bit count, sending small depths through the colour table and 16 and 32
 * bits through the channel masks, with a near copy when the layout already matches. The only state
 * passed between the steps is the DibFormat, and callers must supply buffers big enough for the
 * columns they ask for.
 */
#include "platform/gdi/Dib.h"

#include "platform/gdi/Surface.h"

#include <cstring>

namespace win::gdi {

namespace {

constexpr uint64_t kMaxPixels = uint64_t(1) << 28;

// One colour channel of a masked pixel: where its bits lie and the largest value they hold. For
// mask 0x03E0, shift is 5 and max is 31.
struct Channel
{
    uint32_t mask = 0;
    int shift = 0;
    uint32_t max = 0;
};

Channel channelOf(uint32_t mask)
{
    Channel c;
    c.mask = mask;
    // A zero mask has no set bit, so the loop below would never find one; the channel keeps max 0,
    // which expand and compress treat as absent.
    if (!mask)
        return c;
    while (!((mask >> c.shift) & 1))
        ++c.shift;
    c.max = mask >> c.shift;
    return c;
}

uint32_t expand(uint32_t value, const Channel& c)
{
    if (!c.max)
        return 0;
    // Scales 0..max to 0..255; adding half of max rounds to nearest. With 5 bits, 16 gives (16 *
    // 255 + 15) / 31 = 132, and 31 gives exactly 255.
    return (((value & c.mask) >> c.shift) * 255 + c.max / 2) / c.max;
}

uint32_t compress(uint32_t byte, const Channel& c)
{
    if (!c.max)
        return 0;
    // The reverse scaling, rounded the same way and moved into place. For 5 bits, 132 gives (132 *
    // 31 + 127) / 255 = 16, so a value widened by expand comes back unchanged.
    return ((byte * c.max + 127) / 255) << c.shift;
}

// Assembled from single bytes, low byte first, so p needs no alignment.
uint32_t read16(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8);
}
uint32_t read32(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

} // namespace

bool DibFormat::isNative() const
{
    return bitCount == 32 && masks[0] == 0x00FF0000 && masks[1] == 0x0000FF00 && masks[2] == 0x000000FF;
}

std::optional<DibFormat> ReadDibFormat(const BITMAPINFO* info, UINT usage,
                                       const std::vector<PALETTEENTRY>* palette)
{
    if (!info)
        return std::nullopt;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    // INT32_MIN is refused because the negation below could not represent it. A negative height is
    // otherwise valid and marks a top-down picture.
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biSize > 1024 || h.biWidth <= 0 || h.biHeight == 0 ||
        h.biHeight == INT32_MIN || h.biPlanes != 1)
        return std::nullopt;
    DibFormat f;
    f.width = h.biWidth;
    f.height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    f.topDown = h.biHeight < 0;
    f.bitCount = h.biBitCount;
    f.compression = h.biCompression;
    // Multiplied in 64 bits, since width times height can exceed 32 bits before the limit is
    // applied.
    if (uint64_t(f.width) * uint64_t(f.height) > kMaxPixels)
        return std::nullopt;
    switch (f.bitCount) {
    case 1:
    case 4:
    case 8:
    case 24:
        if (f.compression != BI_RGB)
            return std::nullopt;
        break;
    case 16:
    case 32:
        if (f.compression != BI_RGB && f.compression != BI_BITFIELDS)
            return std::nullopt;
        break;
    default:
        return std::nullopt;
    }
    f.stride = DibStride(f.width, f.bitCount);
    // The colour table, or the masks of a plain header, start where the header says it ends, not
    // at a fixed offset.
    const uint8_t* table = reinterpret_cast<const uint8_t*>(info) + h.biSize;
    if (f.compression == BI_BITFIELDS) {
        // A plain header is followed by the three masks; the longer headers hold them inside.
        const uint8_t* m = h.biSize >= 52 ? reinterpret_cast<const uint8_t*>(info) + 40 : table;
        for (int i = 0; i < 3; ++i)
            f.masks[i] = read32(m + 4 * i);
        if (!f.masks[0] || !f.masks[1] || !f.masks[2])
            return std::nullopt;
        for (int i = 0; i < 3; ++i) {
            uint32_t shifted = f.masks[i] >> channelOf(f.masks[i]).shift;
            // Adding 1 to an unbroken run of low bits carries past all of them, so the AND is 0:
            // 0x1F & 0x20. A gap leaves a bit over: 5 & 6 = 4. expand and compress need the
            // unbroken run, as they treat max as the top of a continuous range.
            if (shifted & (shifted + 1)) // not one run of bits
                return std::nullopt;
        }
    } else if (f.bitCount == 16) {
        f.masks[0] = 0x7C00, f.masks[1] = 0x03E0, f.masks[2] = 0x001F;
    } else if (f.bitCount == 32) {
        f.masks[0] = 0x00FF0000, f.masks[1] = 0x0000FF00, f.masks[2] = 0x000000FF;
    }
    if (f.bitCount <= 8) {
        uint32_t maxColors = 1u << f.bitCount;
        // A count of 0 means a full table, and a larger one is cut to what the bit count can
        // index: 300 at 8 bits becomes 256. A shorter table is kept short, and DecodeDibRow turns
        // indices past its end into black.
        uint32_t n = h.biClrUsed ? h.biClrUsed : maxColors;
        if (n > maxColors)
            n = maxColors;
        f.colors.resize(n);
        for (uint32_t i = 0; i < n; ++i) {
            if (usage == DIB_PAL_COLORS) {
                // These tables hold 16-bit palette indices, so the step is 2 bytes instead of 4.
                // Without a palette, or with an index beyond it, the entry becomes black.
                uint32_t index = read16(table + 2 * i);
                PALETTEENTRY e{0, 0, 0, 0};
                if (palette && index < palette->size())
                    e = (*palette)[index];
                f.colors[i] = (uint32_t(e.peRed) << 16) | (uint32_t(e.peGreen) << 8) | e.peBlue;
            } else {
                const uint8_t* q = table + 4 * i;
                f.colors[i] = (uint32_t(q[2]) << 16) | (uint32_t(q[1]) << 8) | q[0];
            }
        }
    }
    return f;
}

void DecodeDibRow(const DibFormat& f, const uint8_t* row, int x0, int n, uint32_t* out)
{
    const size_t ncolors = f.colors.size();
    auto lookup = [&](unsigned index) { return index < ncolors ? f.colors[index] : 0u; };
    switch (f.bitCount) {
    case 1:
        for (int i = 0; i < n; ++i) {
            int x = x0 + i;
            // The leftmost pixel is the highest bit. Column 10 is in byte 1, shifted right by 7 -
            // 2 = 5.
            out[i] = lookup((row[x >> 3] >> (7 - (x & 7))) & 1);
        }
        return;
    case 4:
        for (int i = 0; i < n; ++i) {
            int x = x0 + i;
            out[i] = lookup((x & 1) ? (row[x >> 1] & 0x0F) : (row[x >> 1] >> 4));
        }
        return;
    case 8:
        for (int i = 0; i < n; ++i)
            out[i] = lookup(row[x0 + i]);
        return;
    case 24:
        for (int i = 0; i < n; ++i) {
            const uint8_t* p = row + 3 * size_t(x0 + i);
            out[i] = (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
        }
        return;
    case 16: {
        Channel r = channelOf(f.masks[0]), g = channelOf(f.masks[1]), b = channelOf(f.masks[2]);
        for (int i = 0; i < n; ++i) {
            uint32_t v = read16(row + 2 * size_t(x0 + i));
            out[i] = (expand(v, r) << 16) | (expand(v, g) << 8) | expand(v, b);
        }
        return;
    }
    case 32: {
        if (f.isNative()) {
            const uint8_t* p = row + 4 * size_t(x0);
            // Copied as bytes because the row may not be aligned for uint32_t. The fourth byte of
            // a source pixel can hold anything, so it is masked off afterwards.
            std::memcpy(out, p, size_t(n) * 4);
            for (int i = 0; i < n; ++i)
                out[i] &= kPixelMask;
            return;
        }
        Channel r = channelOf(f.masks[0]), g = channelOf(f.masks[1]), b = channelOf(f.masks[2]);
        for (int i = 0; i < n; ++i) {
            uint32_t v = read32(row + 4 * size_t(x0 + i));
            out[i] = (expand(v, r) << 16) | (expand(v, g) << 8) | expand(v, b);
        }
        return;
    }
    default:
        // Fills the output even for an unknown depth, so the caller never reads unset pixels.
        for (int i = 0; i < n; ++i)
            out[i] = 0;
    }
}

unsigned NearestColorIndex(const std::vector<uint32_t>& table, uint32_t pixel)
{
    unsigned best = 0;
    // Larger than any real distance (at most 3 * 255 * 255 = 195075), so the first entry is always
    // taken. The strict comparison then keeps the earlier of two equally near entries. An empty
    // table yields 0.
    uint32_t bestDistance = UINT32_MAX;
    int r = int((pixel >> 16) & 0xFF), g = int((pixel >> 8) & 0xFF), b = int(pixel & 0xFF);
    for (unsigned i = 0; i < table.size(); ++i) {
        int dr = r - int((table[i] >> 16) & 0xFF), dg = g - int((table[i] >> 8) & 0xFF),
            db = b - int(table[i] & 0xFF);
        uint32_t d = uint32_t(dr * dr + dg * dg + db * db);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
            if (d == 0)
                break;
        }
    }
    return best;
}

void EncodeDibRow(const DibFormat& f, const uint32_t* in, int n, uint8_t* row)
{
    switch (f.bitCount) {
    case 1:
    case 4:
    case 8: {
        // Runs of one colour are common; remember the last lookup.
        uint32_t lastPixel = ~0u;
        // The starting lastPixel has its top byte set, which no masked pixel has, so the first
        // pixel always does a real lookup.
        unsigned lastIndex = 0;
        // The 1 and 4 bit cases below only OR bits in, so old contents must go first. This also
        // zeroes the padding that belongs to n pixels.
        std::memset(row, 0, DibStride(n, f.bitCount));
        for (int x = 0; x < n; ++x) {
            uint32_t px = in[x] & kPixelMask;
            if (px != lastPixel) {
                lastPixel = px;
                lastIndex = f.colors.empty() ? 0 : NearestColorIndex(f.colors, px);
            }
            if (f.bitCount == 8)
                row[x] = uint8_t(lastIndex);
            else if (f.bitCount == 4)
                row[x >> 1] |= uint8_t((x & 1) ? (lastIndex & 0x0F) : (lastIndex << 4));
            else if (lastIndex & 1)
                row[x >> 3] |= uint8_t(0x80 >> (x & 7));
        }
        return;
    }
    case 24:
        for (int x = 0; x < n; ++x) {
            row[3 * x] = uint8_t(in[x]);
            row[3 * x + 1] = uint8_t(in[x] >> 8);
            row[3 * x + 2] = uint8_t(in[x] >> 16);
        }
        return;
    case 16:
    case 32: {
        if (f.isNative()) {
            for (int x = 0; x < n; ++x) {
                // The unused top byte is written as 0, whatever the input pixel carried there.
                uint32_t v = in[x] & kPixelMask;
                std::memcpy(row + 4 * size_t(x), &v, 4);
            }
            return;
        }
        Channel r = channelOf(f.masks[0]), g = channelOf(f.masks[1]), b = channelOf(f.masks[2]);
        for (int x = 0; x < n; ++x) {
            uint32_t v = compress((in[x] >> 16) & 0xFF, r) | compress((in[x] >> 8) & 0xFF, g) |
                         compress(in[x] & 0xFF, b);
            // One loop serves both depths: the step is 2 or 4 bytes, and the upper two bytes are
            // written only for 32 bits.
            uint8_t* p = row + size_t(x) * size_t(f.bitCount / 8);
            p[0] = uint8_t(v);
            p[1] = uint8_t(v >> 8);
            if (f.bitCount == 32) {
                p[2] = uint8_t(v >> 16);
                p[3] = uint8_t(v >> 24);
            }
        }
        return;
    }
    default:
        return;
    }
}

} // namespace win::gdi
