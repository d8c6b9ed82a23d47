#pragma once
// Pictures for the picture library's tests: GIFs written and read by giflib (the reference),
// GIF data assembled from its parts, and packed bitmaps made from index lists.

#include "picture/DibTypes.h"
#include "picture/PictureResources.h"
#include "platform/gdi/WinGdi.h"

#include <cstdint>
#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

using Bytes = std::vector<win::BYTE>;

struct Rgb
{
    win::BYTE r, g, b;
    bool operator==(const Rgb&) const = default;
};

// Indices top-down, width x height.
struct IndexedPicture
{
    int width = 0;
    int height = 0;
    std::vector<Rgb> colors;
    Bytes indices;
};

// A picture of random indices below 2^bits (seeded, so runs repeat) with a table of 2^bits colours.
IndexedPicture RandomPicture(int width, int height, int bits, uint32_t seed);

enum class GifTable
{
    Global,
    Local, // the image's own table; the global one then holds only black and white
};

// giflib's writing of the picture (table size rounded up to a power of two).
Bytes GiflibEncode(const IndexedPicture& picture, bool interlaced = false, GifTable table = GifTable::Global);
// giflib's reading of the first image, with the table that applies to it; false when giflib
// refuses the data.
bool GiflibDecode(std::span<const win::BYTE> gif, IndexedPicture& out);

// LZW codes (code, bit size) packed least significant bit first into sub-blocks of at most
// 255 bytes, followed by the zero-length terminator unless terminate is false.
Bytes PackCodes(std::initializer_list<std::pair<int, int>> codes, bool terminate = true);

// "GIF89a", a logical screen and a global table of tableEntries colours (0: no table), the
// colours being entry i = (i, 2i, 3i) mod 256.
Bytes GifStart(int width, int height, int tableEntries);
// An image descriptor (0x2C...) with a local table of tableEntries colours when above 0.
Bytes ImageDescriptor(int left, int top, int width, int height, bool interlaced = false,
                      int tableEntries = 0);
Bytes Join(std::initializer_list<Bytes> parts);

// A packed bitmap of 1, 4, 8 or 24 bits per pixel from top-down indices (24 bits: index i
// becomes the colour (i, i, i)).
Bytes MakeDib(const IndexedPicture& picture, int bits);
// The indices of a packed bitmap of 4 or 8 bits per pixel, top-down; its colours into colors.
IndexedPicture DibPicture(std::span<const win::BYTE> dib);
BITMAPINFOHEADER DibHeader(std::span<const win::BYTE> dib);

std::string TempPath(const std::string& name);
Bytes ReadAll(const std::string& path);

// A BMP file of the picture (8 bits per pixel, or 24 when bits is 24), rows bottom-up.
Bytes MakeBmp(const IndexedPicture& picture, int bits = 8);

// A memory device context with a true-colour bitmap of its own, filled with one colour.
class TestDC
{
public:
    TestDC(int width, int height, win::COLORREF fill = win::RGB(255, 255, 255));
    ~TestDC();
    TestDC(const TestDC&) = delete;
    TestDC& operator=(const TestDC&) = delete;

    win::HDC dc() const { return m_dc; }
    win::COLORREF At(int x, int y) const { return win::GetPixel(m_dc, x, y); }
    // One row of pixels from x0 (count of them), as colours.
    std::vector<win::COLORREF> Row(int y, int x0, int count) const;

private:
    win::HDC m_dc;
    win::HBITMAP m_bitmap;
    win::HGDIOBJ m_old;
};

// Resources the tests hand to the picture code, by module, name and type; every lookup is
// recorded as "name/type".
class FakeResources : public IPictureResources
{
public:
    FakeResources() { SetPictureResources(this); }
    ~FakeResources() override { SetPictureResources(nullptr); }

    void Add(win::HMODULE module, win::ResourceId name, win::ResourceId type, Bytes bytes);
    std::span<const win::BYTE> Find(win::HMODULE module, win::ResourceId name, win::ResourceId type) override;
    win::HMODULE CurrentModule() override { return current; }

    win::HMODULE current = nullptr;
    std::vector<std::string> lookups;

private:
    static std::string Key(win::ResourceId id);
    std::map<std::string, Bytes> m_resources;
};
