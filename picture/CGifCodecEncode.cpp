// The encoding half of CGifCodec: a packed bitmap of 4 or 8 bits per pixel to a GIF89a file.

#include "picture/CGifCodec.h"

#include "picture/GifCodecTables.h"
#include "picture/GifFormat.h"
#include "picture/PackedDib.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/Paths.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string_view>

using win::BYTE;
using win::DWORD;

namespace {

constexpr int kNoPrefix = 4098;
constexpr int kLastCode = 4095;

void Put16(std::vector<BYTE>& out, unsigned v)
{
    out.push_back(BYTE(v));
    out.push_back(BYTE(v >> 8));
}

// LZW codes into bytes, the bytes into sub-blocks of 254 bytes, the sub-blocks into out.
class CodeWriter
{
public:
    explicit CodeWriter(std::vector<BYTE>& out) : m_out(out) {}

    void Emit(uint32_t code, int size)
    {
        m_acc |= code << m_bits;
        m_bits += size;
        while (m_bits > 7) {
            PutByte(BYTE(m_acc));
            m_acc >>= 8;
            m_bits -= 8;
        }
    }

    void Flush()
    {
        while (m_bits > 0) {
            PutByte(BYTE(m_acc));
            m_acc >>= 8;
            m_bits -= 8;
        }
        if (m_count > 0)
            WriteBlock();
        m_out.push_back(0);
    }

private:
    void PutByte(BYTE b)
    {
        if (m_count == sizeof m_block)
            WriteBlock();
        m_block[m_count++] = b;
    }

    void WriteBlock()
    {
        m_out.push_back(BYTE(m_count));
        m_out.insert(m_out.end(), m_block, m_block + m_count);
        m_count = 0;
    }

    std::vector<BYTE>& m_out;
    uint32_t m_acc = 0;
    int m_bits = 0;
    BYTE m_block[254];
    unsigned m_count = 0;
};

// What the encoder takes from the packed bitmap.
struct EncodeSource
{
    unsigned width = 0;
    unsigned height = 0;
    unsigned bits = 0; // 4 or 8
    unsigned colors = 0;
    size_t stride = 0;
    std::span<const BYTE> table;  // RGBQUADs
    const BYTE* pixels = nullptr; // bottom-up rows
};

// Only pictures of 4 and 8 bits per pixel map onto a GIF's indices; the stored rows must be
// bottom-up and hold the whole width, and the size must fit the format's 16-bit fields.
DWORD ReadSource(std::span<const BYTE> dib, EncodeSource& src)
{
    BITMAPINFOHEADER h;
    if (dib.size() < dib::kHeaderSize)
        return CGifCodec::GIF_CANNOT_ENCODE;
    std::memcpy(&h, dib.data(), sizeof h);
    if (h.biWidth == 0 || h.biHeight == 0)
        return CGifCodec::GIF_ZERO_SIZE;
    const unsigned b = h.biBitCount & 0xFF;
    if (b != 4 && b != 8)
        return CGifCodec::GIF_CANNOT_ENCODE;
    if (h.biWidth < 0 || h.biHeight < 0 || h.biWidth > 0xFFFF || h.biHeight > 0xFFFF)
        return CGifCodec::GIF_CANNOT_ENCODE;
    const unsigned width = unsigned(h.biWidth), height = unsigned(h.biHeight);
    const unsigned colors = h.biClrUsed ? h.biClrUsed : 1u << b;
    const uint64_t imageBytes = h.biSizeImage ? h.biSizeImage : win::DibStride(width, b) * height;
    const uint64_t pixelOffset = dib::kHeaderSize + 4ull * colors;
    if (colors > 256 || pixelOffset + imageBytes > dib.size())
        return CGifCodec::GIF_CANNOT_ENCODE;
    const size_t stride = size_t(imageBytes / height);
    if ((b == 4 ? stride * 2 : stride) < width)
        return CGifCodec::GIF_CANNOT_ENCODE;
    src.width = width;
    src.height = height;
    src.bits = b;
    src.colors = colors;
    src.stride = stride;
    src.table = dib.subspan(dib::kHeaderSize, 4 * colors);
    src.pixels = dib.data() + pixelOffset;
    return CGifCodec::GIF_OK;
}

// Room for the usual case: header and screen, table, image descriptor, code size, codes and the
// trailer. Noise that does not compress makes the codes grow past it.
size_t EstimatedSize(const EncodeSource& src)
{
    const size_t tableBytes = 3u << src.bits;
    const uint64_t codes = std::min<uint64_t>(uint64_t(src.width) * src.height * 2, 1 << 22);
    return gif::kScreenEnd + tableBytes + 1 + gif::kImageDescriptorSize + 1 + codes + 1;
}

// Header, logical screen and the global colour table, of 2^bits entries (those the bitmap does
// not have are black).
void WriteScreen(std::vector<BYTE>& out, const EncodeSource& src)
{
    const unsigned sizeBits = src.bits - 1;
    out.insert(out.end(), gif::kVersion89a, gif::kVersion89a + gif::kVersionSize);
    Put16(out, src.width);
    Put16(out, src.height);
    out.push_back(BYTE(gif::kHasColorTable | (sizeBits << gif::kColorResolutionShift) | sizeBits));
    out.push_back(0); // background colour
    out.push_back(0); // aspect ratio
    const size_t tableAt = out.size();
    out.resize(tableAt + (3u << src.bits), 0);
    const BYTE* quad = src.table.data();
    for (unsigned i = 0; i < std::min(src.colors, 1u << src.bits); ++i, quad += 4) {
        out[tableAt + 3 * i] = quad[2];
        out[tableAt + 3 * i + 1] = quad[1];
        out[tableAt + 3 * i + 2] = quad[0];
    }
}

// One image over the whole screen, not interlaced, with the global table. The table-size bits
// are written though no local table follows, as they have always been.
void WriteImageDescriptor(std::vector<BYTE>& out, const EncodeSource& src)
{
    out.push_back(gif::kImageSeparator);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, src.width);
    Put16(out, src.height);
    out.push_back(BYTE(src.bits - 1));
}

// The pixels, top row first, as LZW codes in sub-blocks behind the minimum code size.
void CompressPixels(std::vector<BYTE>& out, const EncodeSource& src, GifEncodeTables& tables)
{
    using Tables = GifEncodeTables;
    const int m = int(src.bits);
    out.push_back(BYTE(m));
    uint32_t* const hash = tables.hash;
    auto clearHash = [&] { std::memset(hash, 0xFF, sizeof tables.hash); };
    auto slotOf = [](uint32_t key) { return (key ^ (key >> 12)) & (Tables::kSlots - 1); };

    const int clear = 1 << m;
    const int end = clear + 1;
    int next = clear + 2;
    int size = m + 1;
    int limit = 1 << size;
    CodeWriter codes(out);
    auto emit = [&](int code) {
        codes.Emit(uint32_t(code), size);
        if (next >= limit) {
            ++size;
            limit = 1 << size;
        }
    };

    clearHash();
    emit(clear);
    int prefix = kNoPrefix;
    const unsigned width = src.width;
    const bool eightBits = src.bits == 8;
    for (size_t row = src.height; row-- > 0;) {
        const BYTE* line = src.pixels + row * src.stride;
        for (unsigned x = 0; x < width; ++x) {
            const int p = eightBits ? line[x] : (x & 1) ? (line[x >> 1] & 0x0F) : (line[x >> 1] >> 4);
            if (prefix == kNoPrefix) {
                prefix = p;
                continue;
            }
            const uint32_t key = (uint32_t(prefix) << 8) | uint32_t(p);
            size_t slot = slotOf(key);
            int found = 0;
            for (;;) {
                const uint32_t k = hash[slot] >> 12;
                if (k == Tables::kFreeKey)
                    break;
                if (k == key) {
                    found = int(hash[slot] & 0xFFF);
                    break;
                }
                slot = (slot + 1) & (Tables::kSlots - 1);
            }
            if (found > 0) {
                prefix = found;
                continue;
            }
            emit(prefix);
            prefix = p;
            if (next < kLastCode) {
                hash[slot] = (key << 12) | uint32_t(next);
                ++next;
            } else {
                emit(clear);
                next = end + 1;
                size = m + 1;
                limit = 1 << size;
                clearHash();
            }
        }
    }
    emit(prefix);
    emit(end);
    codes.Flush();
}

} // namespace

std::vector<BYTE> CGifCodec::Encode(std::span<const BYTE> dib)
{
    m_error = GIF_OK;
    EncodeSource src;
    if (DWORD e = ReadSource(dib, src)) {
        Fail(e);
        return {};
    }
    if (!MakeTables(m_encode)) {
        Fail(GIF_NO_MEMORY);
        return {};
    }
    std::vector<BYTE> out;
    try {
        out.reserve(EstimatedSize(src));
        WriteScreen(out, src);
        WriteImageDescriptor(out, src);
        CompressPixels(out, src, *m_encode);
        out.push_back(gif::kTrailer);
    } catch (const std::bad_alloc&) {
        Fail(GIF_NO_MEMORY);
        return {};
    }
    return out;
}

int CGifCodec::SaveFile(std::span<const BYTE> dib, const std::string& fileName)
{
    std::vector<BYTE> gif = Encode(dib);
    if (gif.empty())
        return 0;
    const std::string path = win::paths::Resolve(fileName);
    if (path.empty() || !win::files::ReplaceFile(
                            path, std::string_view(reinterpret_cast<const char*>(gif.data()), gif.size()))) {
        m_error = GIF_CANNOT_CREATE;
        return 0;
    }
    return 1;
}
