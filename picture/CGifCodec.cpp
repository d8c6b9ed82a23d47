#include "picture/CGifCodec.h"

#include "picture/GifBlockWalker.h"
#include "picture/GifCodecTables.h"
#include "picture/GifDescriptors.h"
#include "picture/GifReader.h"
#include "picture/PackedDib.h"

#include <algorithm>
#include <cstring>

using win::BYTE;
using win::DWORD;

namespace {

// Data of this many bytes or fewer is too short to be checked.
constexpr size_t kTooShortToCheck = 24;
// An interlaced image on a logical screen of this many rows is refused.
constexpr unsigned kRefusedInterlacedScreenRows = 4;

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
        const auto block = m_in.SubBlock();
        if (block.empty())
            return false;
        m_cur = block.data();
        m_end = m_cur + block.size();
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

// What the decoder knows of the image before its data: the descriptor, the colour table (its own,
// else the global one) and the LZW minimum code size.
struct GifImage
{
    gif::ImageDescriptor descriptor;
    std::span<const BYTE> table;
    int minCodeSize = 0;
};

// Where the decoded rows go in the packed bitmap being made.
struct BitmapRows
{
    BYTE* pixels = nullptr;
    size_t stride = 0;
    unsigned bits = 0; // 4 or 8
};

// The checks of the first image after the blocks in front of it, in the copy that will be decoded.
int CheckFirstImage(std::span<const BYTE> tidied, size_t blocksAt, const gif::Screen& screen)
{
    win::ByteReader in(tidied);
    in.skip(blocksAt);
    switch (gif::WalkToFirstImage(in, gif::WalkRules::Strict)) {
    case gif::WalkEnd::Image:
        break;
    case gif::WalkEnd::NoImage:
        return CGifCodec::CHECK_NO_IMAGE;
    case gif::WalkEnd::BadExtension:
        return CGifCodec::CHECK_BAD_EXTENSION;
    }
    // The descriptor, and at least one byte behind it.
    if (in.remaining() < gif::kImageDescriptorSize + 1)
        return CGifCodec::CHECK_NO_IMAGE;
    const gif::ImageDescriptor d = gif::ReadImageDescriptor(in);
    if (d.left > screen.width || d.top > screen.height || d.left + d.width > screen.width ||
        d.top + d.height > screen.height)
        return CGifCodec::CHECK_IMAGE_OUTSIDE;
    // The image's own table must be there, whatever the size of the global one.
    if (d.HasTable() && in.remaining() < gif::ColorTableBytes(d.packed))
        return CGifCodec::CHECK_SHORT_LOCAL_TABLE;
    if (d.Interlaced() && screen.height == kRefusedInterlacedScreenRows)
        return CGifCodec::CHECK_INTERLACED_4_ROWS;
    return CGifCodec::CHECK_OK;
}

// The image's descriptor, its own table if it has one, and its minimum code size.
DWORD ReadImage(GifReader& in, std::span<const BYTE> globalTable, GifImage& image)
{
    image.descriptor = gif::ReadImageDescriptor(in);
    if (!in.ok())
        return in.Error();
    const gif::ImageDescriptor& d = image.descriptor;
    if (d.width == 0 || d.height == 0)
        return CGifCodec::GIF_ZERO_SIZE;
    image.table = globalTable;
    if (d.HasTable()) {
        image.table = in.bytes(gif::ColorTableBytes(d.packed));
        if (!in.ok())
            return in.Error();
    }
    image.minCodeSize = in.u8();
    if (!in.ok())
        return in.Error();
    // Minimum code size 1 is not in the format but some writers use it for two-colour images.
    if (image.minCodeSize < 1 || image.minCodeSize > 8)
        return CGifCodec::GIF_BAD_CODE;
    return CGifCodec::GIF_OK;
}

// The packed bitmap's header and colour table, and room for its rows: 4 bits per pixel when the
// codes start with at most 16 colours, else 8.
DWORD StartBitmap(const GifImage& image, std::vector<BYTE>& out, BitmapRows& rows)
{
    const unsigned width = image.descriptor.width, height = image.descriptor.height;
    const unsigned bits = image.minCodeSize < 5 ? 4 : 8;
    const unsigned colors = 1u << bits;
    const size_t stride = size_t(win::DibStride(width, bits));
    const size_t imageBytes = stride * height;
    if (imageBytes > CGifCodec::kMaxImageBytes)
        return CGifCodec::GIF_NO_MEMORY;
    const size_t pixelOffset = dib::kHeaderSize + 4 * colors;
    if (!dib::TryResize(out, pixelOffset + imageBytes))
        return CGifCodec::GIF_NO_MEMORY;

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
    const std::span<const BYTE> table = image.table;
    for (unsigned i = 0; i < std::min(unsigned(table.size() / 3), colors); ++i, quad += 4) {
        quad[0] = table[3 * i + 2];
        quad[1] = table[3 * i + 1];
        quad[2] = table[3 * i];
    }
    rows = {out.data() + pixelOffset, stride, bits};
    return CGifCodec::GIF_OK;
}

// The LZW codes into the bitmap's rows, until the rows are full, the end code comes or the data
// ends; a code that cannot be decoded stops it too. Why it stopped is left in the reader. Kept out
// of line with its row writer and code reader: inlined into the phases around it, the loop loses
// registers to them and runs some 3% more instructions.
[[gnu::noinline]] void DecodeCodes(GifReader& in, const GifImage& image, const BitmapRows& bitmap,
                                   BYTE* scratch, GifDecodeTables& t)
{
    const gif::ImageDescriptor& d = image.descriptor;
    RowWriter rows(bitmap.pixels, bitmap.stride, d.width, d.height, d.Interlaced(), bitmap.bits, scratch);
    const int minCodeSize = image.minCodeSize;
    const int clear = 1 << minCodeSize;
    const int end = clear + 1;
    // Only the colours need entries now: every other code is written when it is made, before it
    // can be read (a code above the next free one is refused).
    for (int i = 0; i < clear; ++i) {
        t.prefix[i] = 0;
        t.suffix[i] = BYTE(i);
        t.length[i] = 1;
    }

    CodeReader codes(in);
    int size = minCodeSize + 1;
    int limit = 1 << size;
    int next = clear + 2;
    int oldCode = -1; // none since the last clear code (or the start)
    BYTE firstChar = 0;
    BYTE* const stackEnd = t.stack + GifDecodeTables::kStackSize;
    while (!rows.Done()) {
        const int code = codes.Read(size);
        if (code < 0)
            break;
        if (code > next) {
            in.SetError(CGifCodec::GIF_BAD_CODE);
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
            in.SetError(CGifCodec::GIF_END_OF_DATA);
            break;
        }
        if (oldCode < 0) {
            // The first code of a run must be a colour of its own.
            if (code >= clear) {
                in.SetError(CGifCodec::GIF_BAD_CODE);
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
}

// The image data into the bitmap's rows; only a lack of memory is answered here, the codes' end
// is left in the reader.
DWORD DecodePixels(GifReader& in, const GifImage& image, const BitmapRows& bitmap, GifDecodeTables& t)
{
    // 4-bit rows are collected one index a byte and packed when complete.
    std::vector<BYTE> scratch;
    if (bitmap.bits == 4 && !dib::TryResize(scratch, image.descriptor.width))
        return CGifCodec::GIF_NO_MEMORY;
    DecodeCodes(in, image, bitmap, scratch.data(), t);
    return CGifCodec::GIF_OK;
}

} // namespace

CGifCodec::CGifCodec() = default;
CGifCodec::~CGifCodec() = default;

int CGifCodec::Sanitize(std::span<const BYTE> data, std::vector<BYTE>& tidied)
{
    tidied.clear();
    if (data.size() <= kTooShortToCheck)
        return CHECK_TOO_SHORT;
    if (!gif::HasSignature(data))
        return CHECK_NOT_GIF;
    const gif::Screen screen = gif::ReadScreen(data);
    if (screen.width > kMaxScreen || screen.height > kMaxScreen)
        return CHECK_SCREEN_TOO_LARGE;
    if (!screen.HasTable())
        return CHECK_NO_GLOBAL_TABLE;
    const size_t blocksAt = screen.BlocksAt();
    if (data.size() <= blocksAt)
        return CHECK_NO_BLOCKS;

    const auto blocks = data.begin() + blocksAt;
    const auto first = std::find_if(blocks, data.end(), gif::OpensBlock);
    if (first == data.end())
        return CHECK_NO_BLOCK_FOUND;
    // Junk before the first block is dropped from the copy that will be decoded.
    tidied.reserve(data.size() - size_t(first - blocks));
    tidied.assign(data.begin(), blocks);
    tidied.insert(tidied.end(), first, data.end());
    return CheckFirstImage(tidied, blocksAt, screen);
}

win::SIZE CGifCodec::GetImageSize(std::span<const BYTE> data)
{
    m_error = GIF_OK;
    if (!gif::HasSignature(data)) {
        m_error = GIF_NOT_GIF;
        return {};
    }
    if (data.size() < gif::kScreenEnd)
        return {};
    GifReader in(data, gif::ReadScreen(data).BlocksAt());
    if (gif::WalkToFirstImage(in, gif::WalkRules::Lenient) != gif::WalkEnd::Image)
        return {};
    const gif::ImageDescriptor d = gif::ReadImageDescriptor(in);
    if (!in.ok())
        return {};
    return {win::LONG(d.width), win::LONG(d.height)};
}

std::vector<BYTE> CGifCodec::Decode(std::span<const BYTE> data)
{
    m_error = GIF_OK;
    if (!gif::HasSignature(data)) {
        Fail(GIF_NOT_GIF);
        return {};
    }
    if (data.size() < gif::kScreenEnd) {
        Fail(GIF_OUT_OF_DATA);
        return {};
    }
    const gif::Screen screen = gif::ReadScreen(data);
    if (!screen.HasTable())
        return {};
    if (data.size() < screen.BlocksAt()) {
        Fail(GIF_OUT_OF_DATA);
        return {};
    }
    if (!MakeTables(m_decode)) {
        Fail(GIF_NO_MEMORY);
        return {};
    }

    GifReader in(data, screen.BlocksAt());
    // The trailer, a byte that starts no block or the end of the data: there is no image to give.
    if (gif::WalkToFirstImage(in, gif::WalkRules::Lenient) != gif::WalkEnd::Image) {
        Fail(GIF_OUT_OF_DATA);
        return {};
    }
    std::vector<BYTE> out;
    if (!DecodeImage(in, data.subspan(gif::kScreenEnd, gif::ColorTableBytes(screen.packed)), out))
        out.clear();
    return out;
}

bool CGifCodec::DecodeImage(GifReader& in, std::span<const BYTE> globalTable, std::vector<BYTE>& out)
{
    GifImage image;
    BitmapRows rows;
    if (DWORD e = ReadImage(in, globalTable, image))
        return Fail(e);
    if (DWORD e = StartBitmap(image, out, rows))
        return Fail(e);
    if (DWORD e = DecodePixels(in, image, rows, *m_decode))
        return Fail(e);
    // Image data that ends before every row was filled still makes a picture; any other
    // failure does not.
    m_error = in.Error();
    return m_error == GIF_OK || m_error == GIF_END_OF_DATA;
}

bool CGifCodec::Fail(DWORD error)
{
    m_error = error;
    return false;
}
