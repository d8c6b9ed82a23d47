#pragma once
// The logical screen and image descriptors of GIF data.

#include "picture/GifFormat.h"
#include "platform/base/ByteReader.h"

namespace gif {

struct Screen
{
    unsigned width = 0;
    unsigned height = 0;
    win::BYTE packed = 0;

    bool HasTable() const { return (packed & kHasColorTable) != 0; }
    // Where the blocks start: behind the global colour table when there is one.
    size_t BlocksAt() const { return kScreenEnd + (HasTable() ? ColorTableBytes(packed) : 0); }
};

// The screen of data that holds at least kScreenEnd bytes.
Screen ReadScreen(std::span<const win::BYTE> data);

struct ImageDescriptor
{
    unsigned left = 0;
    unsigned top = 0;
    unsigned width = 0;
    unsigned height = 0;
    win::BYTE packed = 0;

    bool HasTable() const { return (packed & kHasColorTable) != 0; }
    bool Interlaced() const { return (packed & kInterlaced) != 0; }
};

// The descriptor behind an image separator; the reader fails when it is cut short.
ImageDescriptor ReadImageDescriptor(win::ByteReader& in);

} // namespace gif
