#pragma once
// Pictures of the room's test and sample assets, drawn here in a few colours and written as
// 8-bit BMP or GIF files by this tool's own writers (never by the picture library the client
// reads them with, so a fault shared by writer and reader cannot hide).

#include <array>
#include <cstdint>
#include <vector>

namespace roomassets {

using Rgb = std::array<uint8_t, 3>;

struct AssetPicture
{
    AssetPicture(int w, int h, std::vector<Rgb> colours, uint8_t background = 0);

    void Set(int x, int y, uint8_t colour);
    void FillCircle(int cx, int cy, int radius, uint8_t colour);
    void FillRect(int left, int top, int right, int bottom, uint8_t colour);
    // Copies another picture of the same colours to (x, y).
    void Paste(const AssetPicture& other, int x, int y);

    int width;
    int height;
    std::vector<Rgb> palette;
    std::vector<uint8_t> pixels; // colour indexes, rows from the top
};

// The BMP file: file header, 40-byte header, colour table, bottom-up rows padded to 4 bytes.
std::vector<uint8_t> BmpFile(const AssetPicture& picture);

// The GIF file (87a, one image, a 256-entry colour table): every pixel goes as its own 9-bit code,
// with a clear code often enough that the code width never grows. Large, but plain to read.
std::vector<uint8_t> GifFile(const AssetPicture& picture);

// The colours the sample pictures are drawn in.
namespace colour {
constexpr uint8_t kKey = 0; // the background each kind of asset makes transparent
constexpr uint8_t kInk = 1; // black
constexpr uint8_t kWhite = 2;
constexpr uint8_t kFirstFace = 3;
constexpr int kFaceColours = 10;
} // namespace colour

// The sample palette with the background colour given.
std::vector<Rgb> SamplePalette(Rgb key);

// A face of side `side`, with one of ten face colours and ten expressions chosen by index.
AssetPicture SampleFace(int index, int side, Rgb key);

} // namespace roomassets
