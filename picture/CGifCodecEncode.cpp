// The encoding half of CGifCodec: a packed bitmap of 4 or 8 bits per pixel to a GIF89a file.

#include "picture/CGifCodec.h"

#include "picture/GifCodecTables.h"
#include "picture/PackedDib.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/Paths.h"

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

} // namespace

std::vector<BYTE> CGifCodec::Encode(std::span<const BYTE> dib)
{
    using Tables = EncodeTables;
    m_error = GIF_OK;
    auto fail = [&](DWORD e) {
        m_error = e;
        return std::vector<BYTE>();
    };

    BITMAPINFOHEADER h;
    if (dib.size() < dib::kHeaderSize)
        return fail(GIF_CANNOT_ENCODE);
    std::memcpy(&h, dib.data(), sizeof h);
    if (h.biWidth == 0 || h.biHeight == 0)
        return fail(GIF_ZERO_SIZE);
    const unsigned b = h.biBitCount & 0xFF;
    // Only pictures of 4 and 8 bits per pixel map onto a GIF's indices; the stored rows must be
    // bottom-up and hold the whole width, and the size must fit the format's 16-bit fields.
    if (b != 4 && b != 8)
        return fail(GIF_CANNOT_ENCODE);
    if (h.biWidth < 0 || h.biHeight < 0 || h.biWidth > 0xFFFF || h.biHeight > 0xFFFF)
        return fail(GIF_CANNOT_ENCODE);
    const unsigned width = unsigned(h.biWidth), height = unsigned(h.biHeight);
    const unsigned colors = h.biClrUsed ? h.biClrUsed : 1u << b;
    const uint64_t imageBytes = h.biSizeImage ? h.biSizeImage : win::DibStride(width, b) * height;
    const uint64_t pixelOffset = dib::kHeaderSize + 4ull * colors;
    if (colors > 256 || pixelOffset + imageBytes > dib.size())
        return fail(GIF_CANNOT_ENCODE);
    const size_t stride = size_t(imageBytes / height);
    if ((b == 4 ? stride * 2 : stride) < width)
        return fail(GIF_CANNOT_ENCODE);

    if (!m_encode) {
        try {
            m_encode.reset(new Tables);
        } catch (const std::bad_alloc&) {
            return fail(GIF_NO_MEMORY);
        }
    }

    std::vector<BYTE> out;
    const size_t tableBytes = 3u << b;
    try {
        // Room for the usual case; noise that does not compress makes the block grow.
        out.reserve(6 + 7 + tableBytes + 10 + 1 + std::min<uint64_t>(uint64_t(width) * height * 2, 1 << 22) +
                    1);
    } catch (const std::bad_alloc&) {
        return fail(GIF_NO_MEMORY);
    }

    try {
        out.insert(out.end(), {'G', 'I', 'F', '8', '9', 'a'});
        Put16(out, width);
        Put16(out, height);
        out.push_back(BYTE(0x80 | ((b - 1) << 4) | (b - 1)));
        out.push_back(0);
        out.push_back(0);
        const size_t tableAt = out.size();
        out.resize(tableAt + tableBytes, 0);
        const BYTE* quad = dib.data() + dib::kHeaderSize;
        for (unsigned i = 0; i < std::min(colors, 1u << b); ++i, quad += 4) {
            out[tableAt + 3 * i] = quad[2];
            out[tableAt + 3 * i + 1] = quad[1];
            out[tableAt + 3 * i + 2] = quad[0];
        }
        out.push_back(0x2C);
        Put16(out, 0);
        Put16(out, 0);
        Put16(out, width);
        Put16(out, height);
        out.push_back(BYTE(b - 1));

        // Compress.
        const int m = int(b);
        out.push_back(BYTE(m));
        uint32_t* const hash = m_encode->hash;
        auto clearHash = [&] { std::memset(hash, 0xFF, sizeof m_encode->hash); };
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
        const BYTE* pixels = dib.data() + pixelOffset;
        for (size_t row = height; row-- > 0;) {
            const BYTE* line = pixels + row * stride;
            for (unsigned x = 0; x < width; ++x) {
                const int p = b == 8 ? line[x] : (x & 1) ? (line[x >> 1] & 0x0F) : (line[x >> 1] >> 4);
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
        out.push_back(0x3B);
    } catch (const std::bad_alloc&) {
        return fail(GIF_NO_MEMORY);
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
