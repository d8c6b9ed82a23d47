#include "picture/CGifCodec.h"

#include "picture/GifCodecTables.h"
#include "picture/GifReader.h"
#include "picture/PackedDib.h"

#include <algorithm>
#include <cstring>
#include <new>

using win::BYTE;
using win::DWORD;

namespace {

unsigned U16(const BYTE* p)
{
    return unsigned(p[0]) | (unsigned(p[1]) << 8);
}

unsigned TableBytes(BYTE packed)
{
    return 3u * (2u << (packed & 7));
}

// Reads LZW codes, least significant bit first, from the image's sub-blocks.
class CodeReader
{
public:
    explicit CodeReader(GifReader& in) : m_in(in) {}

    // The next code of size bits, or -1 when no further sub-block could be read.
    int Read(int size)
    {
        if (m_bits < size) {
            if (m_end - m_cur >= 8) {
                // Eight bytes at once; the bytes not counted yet sit above m_bits and are put
                // there again, identically, by the next refill.
                uint64_t v;
                std::memcpy(&v, m_cur, 8);
                m_acc |= v << m_bits;
                const int take = (63 - m_bits) >> 3;
                m_cur += take;
                m_bits += take * 8;
            } else {
                while (m_bits < size) {
                    if (m_cur == m_end && !NextBlock())
                        return -1;
                    m_acc |= uint64_t(*m_cur++) << m_bits;
                    m_bits += 8;
                }
            }
        }
        const int code = int(m_acc & ((1u << size) - 1));
        m_acc >>= size;
        m_bits -= size;
        return code;
    }

private:
    bool NextBlock()
    {
        size_t n;
        const BYTE* p = m_in.SubBlock(n);
        if (!p)
            return false;
        m_cur = p;
        m_end = p + n;
        return true;
    }

    GifReader& m_in;
    const BYTE* m_cur = nullptr;
    const BYTE* m_end = nullptr;
    uint64_t m_acc = 0;
    int m_bits = 0;
};

// Takes decoded indices, one byte each, row by row in the image's row order (interlaced or not)
// and puts each row straight into its final place in the bottom-up bitmap: 8-bit rows are written
// in place, 4-bit rows are collected in a scratch line and packed when complete. Padding stays 0.
class RowWriter
{
public:
    RowWriter(BYTE* pixels, size_t stride, unsigned width, unsigned height, bool interlaced, unsigned bits,
              BYTE* scratch)
        : m_pixels(pixels), m_stride(stride), m_width(width), m_height(height), m_interlaced(interlaced),
          m_packed(bits == 4), m_scratch(scratch)
    {
        m_step = interlaced ? 8 : 1;
        StartRow();
    }

    bool Done() const { return m_row >= m_height; }

    // Room for n indices in the current row, or null when they would cross its end.
    BYTE* Reserve(size_t n) { return n <= m_width - m_x ? m_line + m_x : nullptr; }
    void Advance(size_t n)
    {
        m_x += unsigned(n);
        if (m_x == m_width)
            NextRow();
    }

    void Put(const BYTE* s, size_t n)
    {
        while (n > 0 && !Done()) {
            const size_t take = std::min<size_t>(n, m_width - m_x);
            std::memcpy(m_line + m_x, s, take);
            s += take;
            n -= take;
            Advance(take);
        }
    }

    // Packs a 4-bit row left unfinished when the image data ended early.
    void Finish()
    {
        if (m_packed && !Done() && m_x > 0)
            Pack(m_x);
    }

private:
    BYTE* Row() const { return m_pixels + (m_height - 1 - m_row) * m_stride; }

    void StartRow()
    {
        m_x = 0;
        if (!Done())
            m_line = m_packed ? m_scratch : Row();
    }

    void Pack(unsigned count)
    {
        BYTE* out = Row();
        unsigned x = 0;
        for (; x + 1 < count; x += 2)
            out[x >> 1] = BYTE((m_scratch[x] << 4) | (m_scratch[x + 1] & 0x0F));
        if (x < count)
            out[x >> 1] = BYTE(m_scratch[x] << 4);
    }

    void NextRow()
    {
        if (m_packed)
            Pack(m_width);
        m_row += m_step;
        // Interlaced passes start at rows 4, 2, 1; a pass that starts outside the image is skipped.
        while (m_interlaced && m_row >= m_height && m_pass < 3) {
            static constexpr unsigned kStart[] = {4, 2, 1};
            static constexpr unsigned kStep[] = {8, 4, 2};
            m_row = kStart[m_pass];
            m_step = kStep[m_pass];
            ++m_pass;
        }
        StartRow();
    }

    BYTE* m_pixels;
    size_t m_stride;
    unsigned m_width;
    unsigned m_height;
    bool m_interlaced;
    bool m_packed;
    BYTE* m_scratch;
    unsigned m_row = 0;
    unsigned m_step = 1;
    unsigned m_pass = 0;
    unsigned m_x = 0;
    BYTE* m_line = nullptr;
};

} // namespace

CGifCodec::CGifCodec() = default;
CGifCodec::~CGifCodec() = default;

int CGifCodec::Sanitize(std::span<const BYTE> data, std::vector<BYTE>& tidied)
{
    tidied.clear();
    if (data.size() <= 24)
        return CHECK_TOO_SHORT;
    if (std::memcmp(data.data(), "GIF", 3) != 0)
        return CHECK_NOT_GIF;
    const unsigned screenWidth = U16(&data[6]);
    const unsigned screenHeight = U16(&data[8]);
    if (screenWidth > kMaxScreen || screenHeight > kMaxScreen)
        return CHECK_SCREEN_TOO_LARGE;
    if (!(data[10] & 0x80))
        return CHECK_NO_GLOBAL_TABLE;
    const size_t blocks = 13 + TableBytes(data[10]);
    if (data.size() <= blocks)
        return CHECK_NO_BLOCKS;

    size_t first = blocks;
    while (first < data.size() && data[first] != 0x2C && data[first] != 0x21)
        ++first;
    if (first == data.size())
        return CHECK_NO_BLOCK_FOUND;
    // Junk before the first block is dropped from the copy that will be decoded.
    tidied.reserve(data.size() - (first - blocks));
    tidied.assign(data.begin(), data.begin() + blocks);
    tidied.insert(tidied.end(), data.begin() + first, data.end());

    const size_t n = tidied.size();
    auto at = [&](size_t i) -> unsigned { return i < n ? tidied[i] : 0; };
    auto skipSubBlocks = [&](size_t pos) {
        while (pos < n && tidied[pos] != 0)
            pos += size_t(tidied[pos]) + 1;
        return pos + 1;
    };

    size_t pos = blocks;
    while (at(pos) == 0x21) {
        const size_t label = pos + 1;
        switch (at(label)) {
        case 0x01:
            pos = skipSubBlocks(label + 14);
            break;
        case 0xF9:
            pos = label + at(label + 1) + 3;
            break;
        case 0xFE:
            pos = skipSubBlocks(label + 1);
            break;
        case 0xFF:
            pos = skipSubBlocks(label + 13);
            break;
        default:
            return CHECK_BAD_EXTENSION;
        }
    }

    if (at(pos) != 0x2C || n - pos < 11)
        return CHECK_NO_IMAGE;
    const BYTE* d = &tidied[pos + 1];
    const unsigned left = U16(d), top = U16(d + 2), width = U16(d + 4), height = U16(d + 6);
    const BYTE packed = d[8];
    if (left > screenWidth || top > screenHeight || left + width > screenWidth || top + height > screenHeight)
        return CHECK_IMAGE_OUTSIDE;
    // The image's own table must be there, whatever the size of the global one.
    if ((packed & 0x80) && n < pos + 10 + TableBytes(packed))
        return CHECK_SHORT_LOCAL_TABLE;
    if ((packed & 0x40) && screenHeight == 4)
        return CHECK_INTERLACED_4_ROWS;
    return CHECK_OK;
}

win::SIZE CGifCodec::GetImageSize(std::span<const BYTE> data)
{
    m_error = GIF_OK;
    if (data.size() < 3 || std::memcmp(data.data(), "GIF", 3) != 0) {
        m_error = GIF_NOT_GIF;
        return {};
    }
    if (data.size() < 13)
        return {};
    const size_t start = 13 + ((data[10] & 0x80) ? TableBytes(data[10]) : 0);
    GifReader in(data, start);
    for (;;) {
        BYTE b;
        if (!in.Byte(b))
            return {};
        if (b == 0x00)
            continue;
        if (b == 0x21) {
            if (!in.Take(1) || !in.SkipSubBlocks())
                return {};
            continue;
        }
        if (b == 0x2C) {
            const BYTE* d = in.Take(9);
            if (!d)
                return {};
            return {win::LONG(U16(d + 4)), win::LONG(U16(d + 6))};
        }
        return {};
    }
}

std::vector<BYTE> CGifCodec::Decode(std::span<const BYTE> data)
{
    m_error = GIF_OK;
    if (data.size() < 3 || std::memcmp(data.data(), "GIF", 3) != 0) {
        m_error = GIF_NOT_GIF;
        return {};
    }
    if (data.size() < 13) {
        m_error = GIF_OUT_OF_DATA;
        return {};
    }
    const BYTE screenPacked = data[10];
    if (!(screenPacked & 0x80))
        return {};
    const size_t tableBytes = TableBytes(screenPacked);
    if (data.size() < 13 + tableBytes) {
        m_error = GIF_OUT_OF_DATA;
        return {};
    }
    const BYTE* globalTable = data.data() + 13;

    if (!m_decode) {
        try {
            m_decode.reset(new DecodeTables);
        } catch (const std::bad_alloc&) {
            m_error = GIF_NO_MEMORY;
            return {};
        }
    }

    GifReader in(data, 13 + tableBytes);
    std::vector<BYTE> out;
    for (;;) {
        BYTE b;
        if (!in.Byte(b))
            break;
        if (b == 0x00)
            continue;
        if (b == 0x21) {
            if (!in.Take(1) || !in.SkipSubBlocks())
                break;
            continue;
        }
        if (b == 0x2C) {
            if (!DecodeImage(in, globalTable, tableBytes / 3, out))
                out.clear();
            return out;
        }
        // The trailer, or a byte that starts no block: there is no image to give.
        break;
    }
    m_error = in.Error() ? in.Error() : DWORD(GIF_OUT_OF_DATA);
    return {};
}

bool CGifCodec::DecodeImage(GifReader& in, const BYTE* globalTable, unsigned globalCount,
                            std::vector<BYTE>& out)
{
    auto fail = [&](DWORD e) {
        m_error = e;
        return false;
    };
    const BYTE* d = in.Take(9);
    if (!d)
        return fail(in.Error());
    const unsigned width = U16(d + 4), height = U16(d + 6);
    const BYTE packed = d[8];
    if (width == 0 || height == 0)
        return fail(GIF_ZERO_SIZE);
    const BYTE* table = globalTable;
    unsigned tableCount = globalCount;
    if (packed & 0x80) {
        tableCount = TableBytes(packed) / 3;
        table = in.Take(tableCount * 3);
        if (!table)
            return fail(in.Error());
    }

    BYTE minCodeSize;
    if (!in.Byte(minCodeSize))
        return fail(in.Error());
    // Minimum code size 1 is not in the format but some writers use it for two-colour images.
    if (minCodeSize < 1 || minCodeSize > 8)
        return fail(GIF_BAD_CODE);
    const unsigned bits = minCodeSize < 5 ? 4 : 8;
    const unsigned colors = 1u << bits;
    const size_t stride = size_t(win::DibStride(width, bits));
    const size_t imageBytes = stride * height;
    if (imageBytes > kMaxImageBytes)
        return fail(GIF_NO_MEMORY);
    const size_t pixelOffset = dib::kHeaderSize + 4 * colors;
    if (!dib::TryResize(out, pixelOffset + imageBytes))
        return fail(GIF_NO_MEMORY);

    BITMAPINFOHEADER h{};
    h.biSize = dib::kHeaderSize;
    h.biWidth = win::LONG(width);
    h.biHeight = win::LONG(height);
    h.biPlanes = 1;
    h.biBitCount = win::WORD(bits);
    h.biCompression = BI_RGB;
    h.biSizeImage = DWORD(imageBytes);
    h.biClrUsed = colors;
    h.biClrImportant = colors;
    std::memcpy(out.data(), &h, sizeof h);
    // A table larger than the bitmap's is cut to it; entries the GIF does not define stay black.
    BYTE* quad = out.data() + dib::kHeaderSize;
    for (unsigned i = 0; i < std::min(tableCount, colors); ++i, quad += 4) {
        quad[0] = table[3 * i + 2];
        quad[1] = table[3 * i + 1];
        quad[2] = table[3 * i];
    }

    BYTE* pixels = out.data() + pixelOffset;
    const bool interlaced = (packed & 0x40) != 0;
    DecodeTables& t = *m_decode;
    const int clear = 1 << minCodeSize;
    const int end = clear + 1;
    // Only the colours need entries now: every other code is written when it is made, before it
    // can be read (a code above the next free one is refused).
    for (int i = 0; i < clear; ++i) {
        t.prefix[i] = 0;
        t.suffix[i] = BYTE(i);
        t.length[i] = 1;
    }

    std::vector<BYTE> scratch;
    if (bits == 4 && !dib::TryResize(scratch, width))
        return fail(GIF_NO_MEMORY);
    RowWriter rows(pixels, stride, width, height, interlaced, bits, scratch.data());
    CodeReader codes(in);
    int size = minCodeSize + 1;
    int limit = 1 << size;
    int next = clear + 2;
    int oldCode = -1; // none since the last clear code (or the start)
    BYTE firstChar = 0;
    BYTE* const stackEnd = t.stack + DecodeTables::kStackSize;
    while (!rows.Done()) {
        const int code = codes.Read(size);
        if (code < 0)
            break;
        if (code > next) {
            in.SetError(GIF_BAD_CODE);
            break;
        }
        if (code == clear) {
            size = minCodeSize + 1;
            limit = 1 << size;
            next = clear + 2;
            oldCode = -1;
            continue;
        }
        if (code == end) {
            in.SetError(GIF_END_OF_DATA);
            break;
        }
        if (oldCode < 0) {
            // The first code of a run must be a colour of its own.
            if (code >= clear) {
                in.SetError(GIF_BAD_CODE);
                break;
            }
            firstChar = BYTE(code);
            oldCode = code;
            rows.Put(&firstChar, 1);
            continue;
        }
        // The string of the code (for the code not yet in the table: the previous string and its
        // own first index), written from its end: straight into the row when it fits there.
        const bool pending = code == next;
        const size_t length = pending ? t.length[oldCode] + 1u : t.length[code];
        BYTE* direct = rows.Reserve(length);
        BYTE* const first = direct ? direct : stackEnd - length;
        BYTE* p = first + length;
        int c = code;
        if (pending) {
            *--p = firstChar;
            c = oldCode;
        }
        // Every entry's prefix is an older code and its length one less, so the walk fills
        // exactly the room taken.
        while (c >= clear && p > first + 1) {
            *--p = t.suffix[c];
            c = t.prefix[c];
        }
        *--p = BYTE(c);
        firstChar = BYTE(c);
        if (direct)
            rows.Advance(length);
        else
            rows.Put(first, length);
        if (next < kMaxCodes) {
            t.prefix[next] = uint16_t(oldCode);
            t.suffix[next] = firstChar;
            t.length[next] = uint16_t(t.length[oldCode] + 1);
            ++next;
            if (next >= limit && limit < kMaxCodes) {
                limit <<= 1;
                ++size;
            }
        }
        oldCode = code;
    }
    rows.Finish();
    // Image data that ends before every row was filled still makes a picture; any other
    // failure does not.
    m_error = in.Error();
    return m_error == GIF_OK || m_error == GIF_END_OF_DATA;
}
