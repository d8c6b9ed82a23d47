#pragma once
// Packed device-independent bitmaps: the rules for taking a header in, reading BMP data into a
// packed block and writing a block out as a BMP file. A packed block as this library keeps it
// is always a 40-byte header, the colour table (biClrUsed entries) and bottom-up pixel rows of
// biSizeImage bytes, so every reader of a block finds the pixels at the same place.

#include "picture/DibTypes.h"
#include "platform/base/DibRow.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// The header and the room for a full colour table that the drawing calls take as bitmap info.
struct DibInfo
{
    BITMAPINFOHEADER header;
    RGBQUAD colors[256];
};
static_assert(sizeof(DibInfo) == 1064);

// The picture's error codes.
enum DibError : win::DWORD
{
    DIB_OK = 0,
    DIB_NO_MEMORY = 4, // also: over the picture's size limits
    DIB_NOT_BMP = 6,   // no "BM", or a header this library does not read
    DIB_CANNOT_CREATE = 7,
    DIB_CANNOT_OPEN = 8,
    DIB_SHORT_FILE = 9, // the data ends before what its header announces
    DIB_EMPTY = 10,
};

namespace dib {

constexpr win::DWORD kMaxImageSize = 250000;
constexpr win::DWORD kMaxHeaderSize = 50000;
constexpr win::DWORD kMaxPackedSize = 80000;
constexpr win::DWORD kMaxColors = 256;
constexpr size_t kHeaderSize = 40;
constexpr size_t kFileHeaderSize = 14;

// Where a header's colour table and pixels lie in the data it was read from.
struct DibLayout
{
    size_t tableOffset = 0;
    size_t pixelOffset = 0;
    bool topDown = false;
};

// Takes in the header at the start of data and the colour table behind it. The header is
// checked against the bytes there and normalised: size 40, positive height, image size of the
// padded rows, colour counts of 2^bits when 0 (pictures of 8 bits or less) or 0 (deeper ones).
// info is written only on success.
win::DWORD TakeHeader(std::span<const win::BYTE> data, DibInfo& info, DibLayout& layout);

// Header, colour table and image of a normalised header.
size_t PackedSize(const BITMAPINFOHEADER& header);
size_t ColorTableBytes(const BITMAPINFOHEADER& header);

// Packed bitmap data (a bitmap resource: header first) into a new block; top-down pictures are
// turned bottom-up. The whole block may not exceed kMaxPackedSize.
win::DWORD ReadPackedDib(std::span<const win::BYTE> data, DibInfo& info, std::vector<win::BYTE>& block);

// A whole BMP file ("BM" and the 14-byte file header, then packed bitmap data).
win::DWORD ReadBmpFile(std::span<const win::BYTE> file, DibInfo& info, std::vector<win::BYTE>& block);

// Takes in the header of a block this library made (a decoded GIF, a copy) and checks that the
// block holds everything the header announces.
win::DWORD TakeBlockHeader(std::span<const win::BYTE> block, DibInfo& info);

// Sizes a byte block to n zero bytes; false when there is no memory for it.
bool TryResize(std::vector<win::BYTE>& block, size_t n);

// The BMP file of a block: "BM", file size, two reserved words, offset of the pixels, the block.
std::vector<win::BYTE> BmpFileBytes(std::span<const win::BYTE> block);

} // namespace dib
