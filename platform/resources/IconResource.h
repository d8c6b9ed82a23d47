#pragma once
// Icons and cursors: a group resource lists the images, each image is a resource of its own
// (RT_ICON, or RT_CURSOR with its hot spot in front).

#include "platform/resources/Resources.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace win::res {

struct IconGroupEntry
{
    WORD width = 0;
    WORD height = 0;
    WORD bitCount = 0;
    WORD imageId = 0;
    DWORD size = 0;
};

// An image as read from an .ico or .cur file.
struct IconFileImage
{
    WORD width = 0;
    WORD height = 0;
    WORD bitCount = 0;
    WORD hotX = 0, hotY = 0;
    std::vector<BYTE> bits; // packed DIB of twice the height, or PNG
};

std::vector<BYTE> EncodeIconGroup(bool cursor, const std::vector<IconGroupEntry>& entries);
std::optional<std::vector<IconGroupEntry>> DecodeIconGroup(std::span<const BYTE> bytes, bool cursor);

// Checks an image (packed DIB with mask, or PNG) and answers its size and bit count.
bool ReadIconImageInfo(std::span<const BYTE> image, WORD& width, WORD& height, WORD& bitCount,
                       std::string* error = nullptr);

// The images of an .ico file (cursor false) or a .cur file (cursor true).
std::optional<std::vector<IconFileImage>> ReadIconFile(std::span<const BYTE> file, bool cursor,
                                                       std::string& error);

} // namespace win::res
