#pragma once
// Pictures the end-to-end tests hand the server: a field in a frame kFrame pixels wide, written as
// GIF89a by giflib, a writer that is not the program's own.

#include <cstdint>
#include <string>

namespace firstscreen {

// The picture's size and its colours (0xRRGGBB).
struct FramedPicture
{
    int width, height;
    uint32_t field, frame;
};
inline constexpr int kFrame = 4;

// Empty when giflib fails.
std::string FramedGif(const FramedPicture& p);

} // namespace firstscreen
