/*
 * Turns bitmap data into one normalised packed block and a block back into a BMP file. ReadBmpFile
 * passes what follows the file header to ReadPackedDib, where TakeHeader checks and rewrites the
 * header before anything is allocated or copied. TakeBlockHeader runs the same check to accept
 * only blocks already in that form. The caller's info is written only on success.
 */
#include "picture/PackedDib.h"

#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>

using win::BYTE;
using win::DWORD;

static_assert(std::endian::native == std::endian::little, "headers are read in place as little-endian");

namespace dib {

size_t ColorTableBytes(const BITMAPINFOHEADER& header)
{
    return size_t(header.biClrUsed) * sizeof(RGBQUAD);
}

size_t PackedSize(const BITMAPINFOHEADER& header)
{
    return kHeaderSize + ColorTableBytes(header) + header.biSizeImage;
}

bool TryResize(std::vector<BYTE>& block, size_t n)
{
    try {
        block.assign(n, 0);
        return true;
    } catch (const std::bad_alloc&) {
        // Emptied so that no earlier contents remain after a failure.
        block.clear();
        return false;
    }
}

DWORD TakeHeader(std::span<const BYTE> data, DibInfo& info, DibLayout& layout)
{
    BITMAPINFOHEADER h;
    if (data.size() < kHeaderSize)
        return DIB_SHORT_FILE;
    std::memcpy(&h, data.data(), kHeaderSize);

    if (h.biSize < kHeaderSize || h.biSize > kMaxHeaderSize)
        return DIB_NOT_BMP;
    // INT32_MIN is refused because its magnitude, 2147483648, does not fit the positive biHeight
    // stored further down.
    if (h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == INT32_MIN)
        return DIB_NOT_BMP;
    if (!win::IsDibBitCount(h.biBitCount))
        return DIB_NOT_BMP;
    if (h.biCompression != BI_RGB)
        return DIB_NOT_BMP;

    const bool topDown = h.biHeight < 0;
    const uint32_t height = topDown ? uint32_t(-int64_t(h.biHeight)) : uint32_t(h.biHeight);
    // The rows are always padded; the stored image size is ours, not the file's, so that the
    // pixels read and written never disagree with the header.
    const uint64_t image = win::DibStride(uint32_t(h.biWidth), h.biBitCount) * height;
    // Tested while still 64 bits wide, since biSizeImage holds only 32.
    if (image > kMaxImageSize)
        return DIB_NO_MEMORY;

    if (h.biBitCount > 8) {
        h.biClrUsed = 0;
        h.biClrImportant = 0;
    } else {
        // Zero means a full table: 4 bits per pixel gives 16 entries, or 64 bytes.
        if (h.biClrUsed == 0)
            h.biClrUsed = 1u << h.biBitCount;
        if (h.biClrImportant == 0)
            h.biClrImportant = 1u << h.biBitCount;
        if (h.biClrUsed > kMaxColors)
            return DIB_NOT_BMP;
    }
    // The table lies behind the header at its declared length, which may exceed 40 bytes. With a
    // 40-byte header and 256 colours it spans 1024 bytes and the pixels start at 1064.
    const size_t tableOffset = h.biSize;
    const size_t tableBytes = size_t(h.biClrUsed) * sizeof(RGBQUAD);
    if (data.size() < tableOffset + tableBytes)
        return DIB_SHORT_FILE;

    // From here the header describes the packed form: any extra header bytes are dropped and the
    // height is positive, so the original row order survives only in layout.topDown.
    h.biSize = kHeaderSize;
    h.biHeight = int32_t(height);
    h.biSizeImage = DWORD(image);

    info.header = h;
    std::memset(info.colors, 0, sizeof info.colors);
    std::memcpy(info.colors, data.data() + tableOffset, tableBytes);
    layout.tableOffset = tableOffset;
    layout.pixelOffset = tableOffset + tableBytes;
    layout.topDown = topDown;
    return DIB_OK;
}

DWORD ReadPackedDib(std::span<const BYTE> data, DibInfo& info, std::vector<BYTE>& block)
{
    DibInfo taken;
    DibLayout layout;
    if (DWORD e = TakeHeader(data, taken, layout))
        return e;
    const BITMAPINFOHEADER& h = taken.header;
    const size_t total = PackedSize(h);
    if (total > kMaxPackedSize)
        return DIB_NO_MEMORY;
    // The subtraction cannot wrap, because TakeHeader has already made sure that the data reaches
    // pixelOffset.
    if (data.size() - layout.pixelOffset < h.biSizeImage)
        return DIB_SHORT_FILE;
    if (!TryResize(block, total))
        return DIB_NO_MEMORY;

    BYTE* out = block.data();
    std::memcpy(out, &h, kHeaderSize);
    const size_t table = ColorTableBytes(h);
    std::memcpy(out + kHeaderSize, data.data() + layout.tableOffset, table);
    BYTE* pixels = out + kHeaderSize + table;
    const BYTE* in = data.data() + layout.pixelOffset;
    if (!layout.topDown) {
        std::memcpy(pixels, in, h.biSizeImage);
    } else {
        const size_t stride = size_t(win::DibStride(uint32_t(h.biWidth), h.biBitCount));
        const size_t rows = size_t(h.biHeight);
        // Reverses the row order: of three rows, source row 0 lands in row 2 and source row 2 in
        // row 0.
        for (size_t r = 0; r < rows; ++r)
            std::memcpy(pixels + (rows - 1 - r) * stride, in + r * stride, stride);
    }
    info = taken;
    return DIB_OK;
}

DWORD ReadBmpFile(std::span<const BYTE> file, DibInfo& info, std::vector<BYTE>& block)
{
    if (file.size() < 2 || file[0] != 'B' || file[1] != 'M')
        return DIB_NOT_BMP;
    if (file.size() < kFileHeaderSize)
        return DIB_SHORT_FILE;
    return ReadPackedDib(file.subspan(kFileHeaderSize), info, block);
}

DWORD TakeBlockHeader(std::span<const BYTE> block, DibInfo& info)
{
    DibInfo taken;
    DibLayout layout;
    if (DWORD e = TakeHeader(block, taken, layout))
        return e;
    // A block of ours is already normalised; anything else did not come from this library.
    if (std::memcmp(block.data(), &taken.header, kHeaderSize) != 0)
        return DIB_NOT_BMP;
    if (block.size() < PackedSize(taken.header))
        return DIB_SHORT_FILE;
    info = taken;
    return DIB_OK;
}

std::vector<BYTE> BmpFileBytes(std::span<const BYTE> block)
{
    if (block.size() < kHeaderSize)
        return {};
    BITMAPINFOHEADER h;
    std::memcpy(&h, block.data(), kHeaderSize);
    const DWORD fileSize = DWORD(block.size() + kFileHeaderSize);
    // The offset counts from the start of the file: 40 + 1024 + 14 = 1078 for 256 colours. It
    // relies on biClrUsed holding the real table length, as it does in a normalised header.
    const DWORD pixelOffset = DWORD(h.biSize + ColorTableBytes(h) + kFileHeaderSize);
    std::vector<BYTE> out;
    out.reserve(fileSize);
    auto put16 = [&](uint32_t v) {
        out.push_back(BYTE(v));
        out.push_back(BYTE(v >> 8));
    };
    auto put32 = [&](uint32_t v) {
        put16(v & 0xFFFF);
        put16(v >> 16);
    };
    // Written low byte first, this gives the letters B and M.
    put16(0x4D42);
    put32(fileSize);
    put16(0);
    put16(0);
    put32(pixelOffset);
    out.insert(out.end(), block.begin(), block.end());
    return out;
}

} // namespace dib
