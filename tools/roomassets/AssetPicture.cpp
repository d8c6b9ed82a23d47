/*
 * Draws pictures as palette indexes and turns them into BMP or GIF bytes. The circle, rectangle
 * and paste methods all write through Set, which does the clipping, so they need no bounds checks
 * of their own. The two file writers read width, height, palette and pixels directly, and rely on
 * pixels holding exactly width times height entries, top row first. SampleFace builds on all of
 * this, and its colours depend on SamplePalette laying out its entries in the order of the colour
 * constants.
 */
#include "tools/roomassets/AssetPicture.h"

#include "tools/roomassets/AssetBytes.h"

#include <algorithm>
#include <cstring>

namespace roomassets {

namespace {

// Entry i becomes palette index kFirstFace + i, so the order here decides which face gets which
// colour.
constexpr Rgb kFaceColourTable[colour::kFaceColours] = {
    {255, 204, 0}, {255, 128, 0}, {230, 40, 40}, {200, 60, 200}, {90, 90, 230},
    {0, 170, 220}, {0, 180, 90},  {140, 200, 0}, {150, 100, 50}, {250, 150, 180},
};

} // namespace

// The pixel buffer is sized once, here; w and h must not be negative, as both are cast to size_t.
// Changing width or height later would break the row arithmetic in Set and the writers.
AssetPicture::AssetPicture(int w, int h, std::vector<Rgb> colours, uint8_t background)
    : width(w), height(h), palette(std::move(colours)), pixels(size_t(w) * size_t(h), background)
{
}

// Points outside the picture are dropped silently, so shapes may hang over an edge.
void AssetPicture::Set(int x, int y, uint8_t c)
{
    if (x >= 0 && y >= 0 && x < width && y < height)
        pixels[size_t(y) * size_t(width) + size_t(x)] = c;
}

// Tests each point of the bounding square against the squared radius, with no square root. A
// negative radius leaves both loops empty.
void AssetPicture::FillCircle(int cx, int cy, int radius, uint8_t c)
{
    for (int y = cy - radius; y <= cy + radius; ++y)
        for (int x = cx - radius; x <= cx + radius; ++x)
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius)
                Set(x, y, c);
}

// Right and bottom are exclusive: left 3 and right 5 paint columns 3 and 4. A right edge at or
// before the left paints nothing.
void AssetPicture::FillRect(int left, int top, int right, int bottom, uint8_t c)
{
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            Set(x, y, c);
}

// Indexes are copied without translating colours, and background pixels overwrite too, so nothing
// shows through.
void AssetPicture::Paste(const AssetPicture& other, int x, int y)
{
    for (int row = 0; row < other.height; ++row)
        for (int col = 0; col < other.width; ++col)
            Set(x + col, y + row, other.pixels[size_t(row) * size_t(other.width) + size_t(col)]);
}

std::vector<uint8_t> BmpFile(const AssetPicture& p)
{
    // Rounds the row length up to a multiple of 4: a width of 150 gives 152, so each row ends in
    // two zero bytes.
    const uint32_t stride = (uint32_t(p.width) + 3) & ~3u;
    const uint32_t table = uint32_t(p.palette.size()) * 4;
    // With the 13 sample colours the table takes 52 bytes and the pixels start at 106.
    const uint32_t offset = 14 + 40 + table;
    const uint32_t image = stride * uint32_t(p.height);
    std::vector<uint8_t> out{'B', 'M'};
    PutLe(out, offset + image, 4);
    PutLe(out, 0, 4);
    PutLe(out, offset, 4);
    PutLe(out, 40, 4);
    PutLe(out, uint32_t(p.width), 4);
    PutLe(out, uint32_t(p.height), 4);
    PutLe(out, 1, 2);
    PutLe(out, 8, 2);
    PutLe(out, 0, 4); // uncompressed
    PutLe(out, image, 4);
    PutLe(out, 2835, 4);
    PutLe(out, 2835, 4);
    PutLe(out, uint32_t(p.palette.size()), 4);
    PutLe(out, 0, 4);
    // BMP stores colours as blue, green, red and a zero byte, the reverse of Rgb.
    for (const Rgb& c : p.palette)
        out.insert(out.end(), {c[2], c[1], c[0], 0});
    // A positive height in the header means the bottom row comes first, hence the backward loop.
    for (int y = p.height - 1; y >= 0; --y) {
        const uint8_t* row = p.pixels.data() + size_t(y) * size_t(p.width);
        out.insert(out.end(), row, row + p.width);
        out.insert(out.end(), stride - uint32_t(p.width), 0);
    }
    return out;
}

std::vector<uint8_t> GifFile(const AssetPicture& p)
{
    // Codes start one bit wider than the minimum code size, so the clear and end codes, 256 and
    // 257, fit beside the 256 colour indexes.
    constexpr int kMinCodeSize = 8, kCodeWidth = 9;
    constexpr uint32_t kClear = 256, kEnd = 257;
    // A reader adds a table entry for each code after the first since a clear; the width would
    // grow at entry 512, so a clear comes before 254 entries are added.
    constexpr int kCodesPerClear = 250;
    std::vector<uint8_t> out{'G', 'I', 'F', '8', '7', 'a'};
    PutLe(out, uint32_t(p.width), 2);
    PutLe(out, uint32_t(p.height), 2);
    out.insert(out.end(), {0xF7, 0, 0}); // a global table of 256 colours, background 0
    // The header promises 256 colours, so a shorter palette is filled up with black; entries past
    // 256 are left out.
    for (int i = 0; i < 256; ++i) {
        const Rgb c = size_t(i) < p.palette.size() ? p.palette[size_t(i)] : Rgb{0, 0, 0};
        out.insert(out.end(), c.begin(), c.end());
    }
    out.push_back(',');
    PutLe(out, 0, 4);
    PutLe(out, uint32_t(p.width), 2);
    PutLe(out, uint32_t(p.height), 2);
    out.push_back(0);
    out.push_back(kMinCodeSize);

    std::vector<uint8_t> data;
    uint32_t bits = 0;
    int count = 0;
    // Packs codes from the low bit up. A clear (256) sends out byte 0 and keeps one set bit; a
    // pixel of index 1 then joins above it, making byte 3 with two bits left over. At most 7 bits
    // wait between calls, so 32 bits are plenty.
    auto put = [&](uint32_t code) {
        bits |= code << count;
        count += kCodeWidth;
        while (count >= 8) {
            data.push_back(uint8_t(bits));
            bits >>= 8;
            count -= 8;
        }
    };
    for (size_t i = 0; i < p.pixels.size(); ++i) {
        // Clears go before pixels 0, 250, 500 and so on. Between two of them a reader adds 249
        // entries, 258 to 506, which stays below 512.
        if (i % kCodesPerClear == 0)
            put(kClear);
        put(p.pixels[i]);
    }
    put(kEnd);
    if (count > 0)
        data.push_back(uint8_t(bits));
    // GIF data travels in blocks of at most 255 bytes, each led by its length: 600 bytes go as
    // 255, 255 and 90. The zero byte after the loop ends the chain.
    for (size_t at = 0; at < data.size(); at += 255) {
        const size_t n = std::min<size_t>(255, data.size() - at);
        out.push_back(uint8_t(n));
        out.insert(out.end(), data.begin() + long(at), data.begin() + long(at + n));
    }
    out.push_back(0);
    out.push_back(';');
    return out;
}

// Key, black and white must stay at indexes 0, 1 and 2, with the faces from 3, to match the colour
// constants.
std::vector<Rgb> SamplePalette(Rgb key)
{
    std::vector<Rgb> palette{key, {0, 0, 0}, {255, 255, 255}};
    palette.insert(palette.end(), std::begin(kFaceColourTable), std::end(kFaceColourTable));
    return palette;
}

AssetPicture SampleFace(int index, int side, Rgb key)
{
    AssetPicture face(side, side, SamplePalette(key));
    // Wraps any index into 0 to 9, negative ones included: -1 gives 9 and 10 gives 0.
    const int i = ((index % colour::kFaceColours) + colour::kFaceColours) % colour::kFaceColours;
    const int c = side / 2, r = side / 2 - 1;
    // The face circle is one pixel smaller than the ink circle under it, which leaves a black
    // outline.
    face.FillCircle(c, c, r, colour::kInk);
    face.FillCircle(c, c, r - 1, uint8_t(colour::kFirstFace + i));
    // Eyes, then a mouth of its own for each of the ten.
    const int eye = side / 4 + 1, eyeY = side / 3 + 1;
    face.FillRect(c - eye, eyeY, c - eye + 2, eyeY + 2, colour::kInk);
    // Face 2 gets a white right eye, so it seems to wink. At side 16 the eyes cover columns 3 to 4
    // and 12 to 13, even about the centre column 8.
    face.FillRect(c + eye - 1, eyeY, c + eye + 1, eyeY + 2, i == 2 ? colour::kWhite : colour::kInk);
    const int mouthY = side * 2 / 3, half = side / 4;
    // Five mouths serve ten faces; faces i and i + 5 share one and differ by colour and hat. Rows
    // count downwards, so the smile's corners sit at mouthY - 1 and the frown's at mouthY + 1.
    switch (i % 5) {
    case 0: // smile
        face.FillRect(c - half, mouthY, c + half, mouthY + 1, colour::kInk);
        face.Set(c - half - 1, mouthY - 1, colour::kInk);
        face.Set(c + half, mouthY - 1, colour::kInk);
        break;
    case 1: // frown
        face.FillRect(c - half, mouthY, c + half, mouthY + 1, colour::kInk);
        face.Set(c - half - 1, mouthY + 1, colour::kInk);
        face.Set(c + half, mouthY + 1, colour::kInk);
        break;
    case 2: // open mouth
        face.FillRect(c - 2, mouthY - 1, c + 2, mouthY + 2, colour::kInk);
        break;
    case 3: // straight
        face.FillRect(c - half, mouthY, c + half, mouthY + 1, colour::kInk);
        break;
    default: // tongue out
        face.FillRect(c - half, mouthY, c + half, mouthY + 1, colour::kInk);
        face.FillRect(c, mouthY + 1, c + 2, mouthY + 3, colour::kWhite);
        break;
    }
    if (i >= 5) // a hat for the second five
        face.FillRect(c - half, 0, c + half, 2, colour::kInk);
    return face;
}

} // namespace roomassets
