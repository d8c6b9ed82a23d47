#pragma once
// Packed DIBs: the checks every bitmap passes before it is handed out, and the conversion of a
// BMP file into one.

#include "platform/resources/Resources.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace win::res {

struct DibLayout
{
    DWORD headerSize = 0;
    LONG width = 0;
    LONG height = 0; // as stored (negative: top-down; icons: twice the picture's height)
    WORD bitCount = 0;
    DWORD compression = 0;
    size_t colorTableSize = 0; // bytes, including bit-field masks
    size_t bitsSize = 0;       // bytes of pixel data (for icons: colour and mask)
};

// Reads and checks a DIB's info header. withMask: an icon or cursor image, whose height covers
// the picture and its 1-bit mask. Error text on failure.
std::optional<DibLayout> ReadDibLayout(std::span<const BYTE> dib, bool withMask,
                                       std::string* error = nullptr);

// True when the bytes hold a whole packed DIB.
bool IsPackedDib(std::span<const BYTE> dib, bool withMask = false);

// A BMP file without its 14-byte file header, the bits moved right behind the colour table.
std::optional<std::vector<BYTE>> PackedDibFromBmpFile(std::span<const BYTE> file, std::string& error);

} // namespace win::res
