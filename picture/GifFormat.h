#pragma once
// The numbers of the GIF format that the codec reads and writes: where the header's fields lie,
// the bytes that open blocks, the extension labels and the flags of the packed bytes.

#include "platform/base/WinTypes.h"

#include <cstddef>
#include <cstring>
#include <span>

namespace gif {

// Header: "GIF87a" or "GIF89a"; only the first three bytes are looked at.
constexpr char kSignature[] = "GIF";
constexpr size_t kSignatureSize = 3;
constexpr char kVersion89a[] = "GIF89a";
constexpr size_t kVersionSize = 6;
// Logical screen descriptor: u16 width, u16 height, packed byte, background, aspect ratio.
constexpr size_t kScreenWidthAt = 6;
constexpr size_t kScreenHeightAt = 8;
constexpr size_t kScreenPackedAt = 10;
constexpr size_t kScreenEnd = 13; // where the global colour table (if any) starts

// The bytes that open blocks, and the one that ends the data.
constexpr win::BYTE kExtensionIntroducer = 0x21;
constexpr win::BYTE kImageSeparator = 0x2C;
constexpr win::BYTE kTrailer = 0x3B;

// Extension labels, and the fixed part in front of the sub-blocks of those that have one.
constexpr win::BYTE kPlainTextLabel = 0x01;
constexpr size_t kPlainTextHeader = 13; // block size 12 and the text grid
constexpr win::BYTE kGraphicControlLabel = 0xF9;
constexpr win::BYTE kCommentLabel = 0xFE;
constexpr win::BYTE kApplicationLabel = 0xFF;
constexpr size_t kApplicationHeader = 12; // block size 11, identifier and authentication code

// Image descriptor after its separator: u16 left, top, width, height and the packed byte.
constexpr size_t kImageDescriptorSize = 9;

// Packed bytes of the screen and of an image: a colour table follows, of 2^(n+1) entries of three
// bytes where n is the low three bits. An image's packed byte also says whether it is interlaced;
// the screen's holds the colour resolution in bits 4 to 6.
constexpr win::BYTE kHasColorTable = 0x80;
constexpr win::BYTE kInterlaced = 0x40;
constexpr win::BYTE kTableSizeBits = 0x07;
constexpr int kColorResolutionShift = 4;

inline unsigned ColorTableBytes(win::BYTE packed)
{
    return 3u * (2u << (packed & kTableSizeBits));
}

inline bool HasSignature(std::span<const win::BYTE> data)
{
    return data.size() >= kSignatureSize && std::memcmp(data.data(), kSignature, kSignatureSize) == 0;
}

// A byte where a block may start: an extension or an image.
inline bool OpensBlock(win::BYTE b)
{
    return b == kExtensionIntroducer || b == kImageSeparator;
}

} // namespace gif
