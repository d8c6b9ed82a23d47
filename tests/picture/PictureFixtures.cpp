/*
 * Builds test pictures and moves them between three forms: index lists with a colour table, GIF
 * streams and packed bitmaps. GIF data comes either from giflib, through the encode and decode
 * pair, or byte by byte from small builders whose results Join strings together. MakeDib writes
 * the layout that DibHeader and DibPicture read back, and MakeBmp puts a file header before the
 * same block. The rest gives tests a memory device context whose pixels can be read and a resource
 * table keyed by text.
 */
#include "tests/picture/PictureFixtures.h"

#include "picture/PackedDib.h"
#include "testing/support/TempFolder.h"

#include <gif_lib.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

using win::BYTE;

IndexedPicture RandomPicture(int width, int height, int bits, uint32_t seed)
{
    IndexedPicture p;
    p.width = width;
    p.height = height;
    // The standard fixes the output of mt19937, so a seed gives the same picture on every
    // platform. The colours are drawn before the indices; changing the order of the draws changes
    // the picture for every seed.
    std::mt19937 rng(seed);
    for (int i = 0; i < (1 << bits); ++i)
        p.colors.push_back({BYTE(rng()), BYTE(rng()), BYTE(rng())});
    p.indices.resize(size_t(width) * height);
    // The mask keeps each index inside the table: with 4 bits it is 15, the last of 16 colours.
    for (BYTE& v : p.indices)
        v = BYTE(rng() & ((1u << bits) - 1));
    return p;
}

namespace {

// giflib's output callback. It must return the full n, because giflib takes a smaller count as a
// write error.
int WriteToVector(GifFileType* gif, const GifByteType* data, int n)
{
    auto* out = static_cast<Bytes*>(gif->UserData);
    out->insert(out->end(), data, data + n);
    return n;
}

struct ReadState
{
    std::span<const BYTE> data;
    size_t pos = 0;
};

int ReadFromSpan(GifFileType* gif, GifByteType* buffer, int n)
{
    auto* s = static_cast<ReadState*>(gif->UserData);
    // pos never passes the end, so the subtraction cannot wrap. At the end take is 0, and giflib
    // sees the short count as a read error.
    const size_t take = std::min(size_t(n), s->data.size() - s->pos);
    std::memcpy(buffer, s->data.data() + s->pos, take);
    s->pos += take;
    return int(take);
}

ColorMapObject* MakeMap(const std::vector<Rgb>& colors)
{
    // GifMakeMapObject refuses a count that is not a power of two, so five colours become a map of
    // eight whose last three are black.
    int size = 2;
    while (size < int(colors.size()))
        size *= 2;
    std::vector<GifColorType> entries(size_t(size), GifColorType{0, 0, 0});
    for (size_t i = 0; i < colors.size(); ++i)
        entries[i] = {colors[i].r, colors[i].g, colors[i].b};
    return GifMakeMapObject(size, entries.data());
}

// Rows in the order an interlaced image stores them.
std::vector<int> RowOrder(int height, bool interlaced)
{
    std::vector<int> rows;
    if (!interlaced) {
        for (int r = 0; r < height; ++r)
            rows.push_back(r);
        return rows;
    }
    // The four GIF passes. For a height of 10 they give 0 8, then 4, then 2 6, then 1 3 5 7 9; a
    // pass that starts below the picture adds nothing.
    const int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int r = start[pass]; r < height; r += step[pass])
            rows.push_back(r);
    return rows;
}

} // namespace

Bytes GiflibEncode(const IndexedPicture& picture, bool interlaced, GifTable table)
{
    Bytes out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, WriteToVector, &error);
    if (!gif)
        return {};
    // The version goes out with the screen descriptor, so it has to be chosen before that call.
    EGifSetGifVersion(gif, true);
    ColorMapObject* map = MakeMap(picture.colors);
    ColorMapObject* blackWhite = MakeMap({{0, 0, 0}, {255, 255, 255}});
    const bool local = table == GifTable::Local;
    bool ok = EGifPutScreenDesc(gif, picture.width, picture.height, map->BitsPerPixel, 0,
                                local ? blackWhite : map) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, picture.width, picture.height, interlaced, local ? map : nullptr) ==
                  GIF_OK;
    Bytes line(size_t(picture.width));
    // giflib stores lines in the order it is given them and does not interlace by itself, so the
    // rows are picked in stored order here.
    for (int row : RowOrder(picture.height, interlaced)) {
        if (!ok)
            break;
        std::memcpy(line.data(), &picture.indices[size_t(row) * picture.width], line.size());
        ok = EGifPutLine(gif, line.data(), picture.width) == GIF_OK;
    }
    // giflib keeps its own copies of both maps, so these two are still ours to free.
    GifFreeMapObject(map);
    GifFreeMapObject(blackWhite);
    // Closing stands first in the condition so that it also runs after a failed step. It writes
    // the trailer byte too, so out is complete only after it.
    if (EGifCloseFile(gif, &error) != GIF_OK || !ok)
        return {};
    return out;
}

bool GiflibDecode(std::span<const BYTE> data, IndexedPicture& out)
{
    ReadState state{data};
    int error = 0;
    GifFileType* gif = DGifOpen(&state, ReadFromSpan, &error);
    if (!gif)
        return false;
    bool ok = false;
    for (;;) {
        GifRecordType type;
        if (DGifGetRecordType(gif, &type) != GIF_OK)
            break;
        if (type == EXTENSION_RECORD_TYPE) {
            int code;
            GifByteType* ext;
            if (DGifGetExtension(gif, &code, &ext) != GIF_OK)
                break;
            // An extension's sub-blocks have to be read to the end before the next record can be
            // found; ext becomes null at the terminator.
            while (ext && DGifGetExtensionNext(gif, &ext) == GIF_OK) {
            }
            continue;
        }
        // The trailer record also leaves here, with ok still false, so a GIF without an image
        // counts as refused.
        if (type != IMAGE_DESC_RECORD_TYPE || DGifGetImageDesc(gif) != GIF_OK)
            break;
        out.width = gif->Image.Width;
        out.height = gif->Image.Height;
        // The image's own table takes precedence over the global one. With neither, map is null
        // and colors stays empty.
        const ColorMapObject* map = gif->Image.ColorMap ? gif->Image.ColorMap : gif->SColorMap;
        out.colors.clear();
        for (int i = 0; map && i < map->ColorCount; ++i)
            out.colors.push_back({map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue});
        out.indices.assign(size_t(out.width) * out.height, 0);
        ok = true;
        // Each line read goes to the picture row it belongs to, so the indices end up top-down for
        // interlaced images as well. A failed line leaves out partly filled and the result false.
        for (int row : RowOrder(out.height, gif->Image.Interlace))
            if (DGifGetLine(gif, &out.indices[size_t(row) * out.width], out.width) != GIF_OK) {
                ok = false;
                break;
            }
        break;
    }
    DGifCloseFile(gif, &error);
    return ok;
}

// The codes (4, 3), (1, 3), (5, 3) add up to 4 + 8 + 320 = 0x14C in nine bits. That gives the
// bytes 4C 01, and the result is 02 4C 01 00: the sub-block length, the data and the terminator.
Bytes PackCodes(std::initializer_list<std::pair<int, int>> codes, bool terminate)
{
    Bytes data;
    uint32_t acc = 0;
    int bits = 0;
    for (auto [code, size] : codes) {
        acc |= uint32_t(code) << bits;
        bits += size;
        while (bits >= 8) {
            data.push_back(BYTE(acc));
            acc >>= 8;
            bits -= 8;
        }
    }
    // The last bits get a byte of their own, with zeros in its unused upper part.
    if (bits > 0)
        data.push_back(BYTE(acc));
    Bytes out;
    // 300 data bytes become sub-blocks of 255 and 45. With no codes the loop adds nothing, and
    // only the terminator can follow.
    for (size_t i = 0; i < data.size(); i += 255) {
        const size_t n = std::min<size_t>(255, data.size() - i);
        out.push_back(BYTE(n));
        out.insert(out.end(), data.begin() + long(i), data.begin() + long(i + n));
    }
    if (terminate)
        out.push_back(0);
    return out;
}

namespace {

// The GIF size field n stands for 2^(n+1) colours. This finds the smallest n that holds the
// entries: 2 gives 0, 5 gives 2 and 256 gives 7.
int SizeBits(int entries)
{
    int n = 0;
    while ((2 << n) < entries)
        ++n;
    return n;
}

// Writes exactly the entries asked for, without filling up to the power of two that SizeBits
// stands for.
void PutTable(Bytes& out, int entries)
{
    for (int i = 0; i < entries; ++i) {
        out.push_back(BYTE(i));
        out.push_back(BYTE(2 * i));
        out.push_back(BYTE(3 * i));
    }
}

} // namespace

Bytes GifStart(int width, int height, int tableEntries)
{
    Bytes out = {
        'G', 'I', 'F', '8', '9', 'a', BYTE(width), BYTE(width >> 8), BYTE(height), BYTE(height >> 8)};
    // The top bit announces a global table and the low three bits its size, so 4 entries give
    // 0x81.
    out.push_back(tableEntries ? BYTE(0x80 | SizeBits(tableEntries)) : 0);
    // The background colour index and the pixel aspect ratio, both zero.
    out.push_back(0);
    out.push_back(0);
    PutTable(out, tableEntries);
    return out;
}

Bytes ImageDescriptor(int left, int top, int width, int height, bool interlaced, int tableEntries)
{
    Bytes out = {0x2C,        BYTE(left),       BYTE(left >> 8), BYTE(top),        BYTE(top >> 8),
                 BYTE(width), BYTE(width >> 8), BYTE(height),    BYTE(height >> 8)};
    // An interlaced image with a local table of 4 gives 0x40 | 0x80 | 1 = 0xC1. The LZW minimum
    // code size byte is not part of the result; it has to come between this and the packed codes.
    out.push_back(BYTE((interlaced ? 0x40 : 0) | (tableEntries ? 0x80 | SizeBits(tableEntries) : 0)));
    PutTable(out, tableEntries);
    return out;
}

Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

Bytes MakeDib(const IndexedPicture& picture, int bits)
{
    BITMAPINFOHEADER h{};
    const int colors = bits <= 8 ? 1 << bits : 0;
    const size_t stride = size_t(win::DibStride(uint32_t(picture.width), uint32_t(bits)));
    h.biSize = 40;
    h.biWidth = picture.width;
    h.biHeight = picture.height;
    h.biPlanes = 1;
    h.biBitCount = win::WORD(bits);
    h.biSizeImage = win::DWORD(stride * picture.height);
    h.biClrUsed = h.biClrImportant = win::DWORD(colors);
    // The zero fill matters: the 1 and 4 bit cases below OR into these bytes, and the fourth byte
    // of each colour entry is never written.
    Bytes out(40 + 4 * size_t(colors) + h.biSizeImage, 0);
    std::memcpy(out.data(), &h, 40);
    // The table has 2^bits entries whatever the picture brings: missing colours stay black and
    // surplus ones are dropped. Entries are stored blue, green, red.
    for (int i = 0; i < colors && i < int(picture.colors.size()); ++i) {
        out[40 + 4 * i] = picture.colors[size_t(i)].b;
        out[40 + 4 * i + 1] = picture.colors[size_t(i)].g;
        out[40 + 4 * i + 2] = picture.colors[size_t(i)].r;
    }
    BYTE* pixels = out.data() + 40 + 4 * colors;
    for (int y = 0; y < picture.height; ++y) {
        // Rows are stored bottom-up, so row 0 of a picture three high is the last of the three in
        // the block.
        BYTE* line = pixels + size_t(picture.height - 1 - y) * stride;
        for (int x = 0; x < picture.width; ++x) {
            const BYTE v = picture.indices[size_t(y) * picture.width + x];
            switch (bits) {
            case 1:
                // The leftmost pixel is the highest bit: x = 10 sets bit 5 of byte 1.
                line[x / 8] |= BYTE((v & 1) << (7 - x % 8));
                break;
            case 4:
                // The even pixel takes the high half of the byte: 5 at x = 2 and 3 at x = 3 make
                // byte 1 0x53.
                line[x / 2] |= BYTE((x & 1) ? (v & 15) : (v << 4));
                break;
            case 8:
                line[x] = v;
                break;
            case 24:
                line[3 * x] = line[3 * x + 1] = line[3 * x + 2] = v;
                break;
            }
        }
    }
    return out;
}

BITMAPINFOHEADER DibHeader(std::span<const BYTE> dib)
{
    BITMAPINFOHEADER h{};
    // Data shorter than a header gives an all-zero header, not a partly filled one.
    if (dib.size() >= 40)
        std::memcpy(&h, dib.data(), 40);
    return h;
}

IndexedPicture DibPicture(std::span<const BYTE> dib)
{
    const BITMAPINFOHEADER h = DibHeader(dib);
    IndexedPicture p;
    p.width = h.biWidth;
    p.height = h.biHeight;
    // The table length comes from biClrUsed alone, and so does the start of the pixels. A zero
    // there means no table, even at 8 bits per pixel; MakeDib always fills the field in.
    for (size_t i = 0; i < h.biClrUsed; ++i)
        p.colors.push_back({dib[40 + 4 * i + 2], dib[40 + 4 * i + 1], dib[40 + 4 * i]});
    const size_t stride = size_t(win::DibStride(uint32_t(h.biWidth), h.biBitCount));
    const BYTE* pixels = dib.data() + 40 + 4 * h.biClrUsed;
    for (int y = 0; y < p.height; ++y) {
        const BYTE* line = pixels + size_t(p.height - 1 - y) * stride;
        for (int x = 0; x < p.width; ++x)
            p.indices.push_back(h.biBitCount == 8 ? line[x] : (x & 1) ? line[x / 2] & 15 : line[x / 2] >> 4);
    }
    return p;
}

std::string TempPath(const std::string& name)
{
    // A private folder for the process, removed when it ends.
    static const win::test::TempFolder folder("picture-tests");
    return folder.path(name);
}

Bytes ReadAll(const std::string& path)
{
    // A file that cannot be opened reads as empty, the same as a file with no bytes.
    std::ifstream f(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

Bytes MakeBmp(const IndexedPicture& picture, int bits)
{
    const Bytes block = MakeDib(picture, bits);
    const BITMAPINFOHEADER h = DibHeader(block);
    const uint32_t size = uint32_t(block.size() + 14);
    // The pixels follow the 14 byte file header, the 40 byte bitmap header and the table: 1078 at
    // 8 bits per pixel, 54 at 24.
    const uint32_t offset = uint32_t(14 + 40 + 4 * h.biClrUsed);
    Bytes out = {'B', 'M', BYTE(size),   BYTE(size >> 8),   BYTE(size >> 16),   BYTE(size >> 24),  0, 0,
                 0,   0,   BYTE(offset), BYTE(offset >> 8), BYTE(offset >> 16), BYTE(offset >> 24)};
    out.insert(out.end(), block.begin(), block.end());
    return out;
}

TestDC::TestDC(int width, int height, win::COLORREF fill)
{
    win::HDC screen = win::CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    m_dc = win::CreateCompatibleDC(screen);
    // The bitmap is made from the screen, not from m_dc: a new memory context holds a monochrome
    // bitmap, and one compatible with it would be monochrome too.
    m_bitmap = win::CreateCompatibleBitmap(screen, width, height);
    win::DeleteDC(screen);
    m_old = win::SelectObject(m_dc, m_bitmap);
    win::HBRUSH brush = win::CreateSolidBrush(fill);
    const win::RECT all{0, 0, width, height};
    win::FillRect(m_dc, &all, brush);
    win::DeleteObject(brush);
}

TestDC::~TestDC()
{
    // A bitmap cannot be deleted while it is selected, so the old one goes back in first.
    win::SelectObject(m_dc, m_old);
    win::DeleteObject(m_bitmap);
    win::DeleteDC(m_dc);
}

std::vector<win::COLORREF> TestDC::Row(int y, int x0, int count) const
{
    std::vector<win::COLORREF> out;
    for (int x = x0; x < x0 + count; ++x)
        out.push_back(At(x, y));
    return out;
}

// Numbers become "#5" and names upper case, so names match whatever their case and the name "5"
// stays apart from the number 5.
std::string FakeResources::Key(win::ResourceId id)
{
    if (id.isNumber())
        return "#" + std::to_string(id.number());
    std::string text(id.name());
    for (char& c : text)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

void FakeResources::Add(win::HMODULE module, win::ResourceId name, win::ResourceId type, Bytes bytes)
{
    // Adding the same module, name and type again replaces the bytes and ends the life of any span
    // Find gave out for them.
    m_resources[std::to_string(reinterpret_cast<uintptr_t>(module)) + ":" + Key(name) + "/" + Key(type)] =
        std::move(bytes);
}

std::span<const BYTE> FakeResources::Find(win::HMODULE module, win::ResourceId name, win::ResourceId type)
{
    // Recorded before the search, so misses are listed as well; the module is left out of the
    // record.
    lookups.push_back(Key(name) + "/" + Key(type));
    const auto it = m_resources.find(std::to_string(reinterpret_cast<uintptr_t>(module)) + ":" + Key(name) +
                                     "/" + Key(type));
    if (it == m_resources.end())
        return {};
    // The span points into the stored bytes and does not own them. A miss gives an empty span,
    // which looks the same as a resource added without bytes.
    return it->second;
}
