/*
 * Converts between surfaces of 32-bit pixels and PNG data through libpng. The save functions
 * reduce their source to a surface and a rectangle, which saveArea opens a file for and writeRows
 * encodes as 24-bit RGB. The load functions turn a path or a block of memory into a FILE, which
 * LoadPngFrom decodes into a new surface; BitmapOf wraps that in a handle when a bitmap is wanted.
 * libpng reports errors by jumping back to a setjmp point, so buffers and files are held by
 * objects that the jump does not skip over.
 */
#include "platform/gdi/Png.h"

#include "platform/gdi/DeviceContext.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace win::gdi {

namespace {

constexpr png_uint_32 kMaxSide = 16384;

// Closes the file on every way out. It is held by the callers of the functions that use setjmp, so
// a libpng error still ends in an ordinary return that runs this destructor.
struct File
{
    explicit File(FILE* f) : f(f) {}
    ~File()
    {
        if (f)
            std::fclose(f);
    }
    FILE* f;
};

// Asks row for each line in turn, top to bottom, and packs it into one reused buffer. The pointer
// it gets back must cover width pixels.
bool writeRows(FILE* f, int width, int height, const std::function<const uint32_t*(int)>& row)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    std::vector<png_byte> line(size_t(width) * 3);
    // Must be set before the first libpng call that can fail below: an error lands here a second
    // time, frees the structs and returns false.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        const uint32_t* src = row(y);
        for (int x = 0; x < width; ++x) {
            // Red comes from bits 16 to 23, so pixel 0x00112233 is written as bytes 11 22 33; the
            // top byte is ignored.
            line[3 * size_t(x)] = png_byte(src[x] >> 16);
            line[3 * size_t(x) + 1] = png_byte(src[x] >> 8);
            line[3 * size_t(x) + 2] = png_byte(src[x]);
        }
        png_write_row(png, line.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool saveArea(const Surface& s, const RECT& area, const std::string& path)
{
    int w = area.right - area.left, h = area.bottom - area.top;
    if (w <= 0 || h <= 0)
        return false;
    File file(std::fopen(path.c_str(), "wb"));
    if (!file.f)
        return false;
    // Picture row y is surface row area.top + y, starting at area.left, so the area must lie
    // within the surface.
    bool ok = writeRows(file.f, w, h, [&](int y) { return s.row(area.top + y) + area.left; });
    // The flush comes first so that a write error still held in the buffer, such as a full disk,
    // turns the result false.
    return std::fflush(file.f) == 0 && ok;
}

} // namespace

bool SavePng(const Surface& surface, const std::string& path)
{
    return saveArea(surface, RECT{0, 0, surface.width(), surface.height()}, path);
}

// Visible coordinates are relative to the context's origin, so they are shifted before being cut
// to the surface. With origin (30, 20), a visible area of 50 x 40 at (0, 0) becomes {30, 20, 80,
// 60}. A visible area that is not a rectangle is saved as its bounding box, and an empty one gives
// false.
bool SavePng(HDC hdc, const std::string& path)
{
    auto dc = FindDC(hdc);
    if (!dc || !dc->surface)
        return false;
    dc->beginDraw();
    Region area(RECT{0, 0, dc->surface->width(), dc->surface->height()});
    if (dc->visible) {
        Region v = *dc->visible;
        v.offset(dc->origin.x, dc->origin.y);
        area = Region::combine(area, v, Region::Op::And);
    }
    return saveArea(*dc->surface, area.bounds(), path);
}

bool SavePng(HBITMAP bitmap, const std::string& path)
{
    auto b = FindAs<BitmapObject>(bitmap, ObjKind::Bitmap);
    if (!b)
        return false;
    b->loadFromBits();
    return SavePng(*b->surface, path);
}

namespace {

// What a read fills in. It lives outside the frame that libpng's error jump leaves, so a broken
// picture that fails half-way frees it like any other.
struct PngReadState
{
    std::shared_ptr<Surface> surface;
    std::vector<png_byte> image;
    std::vector<png_bytep> rows;
};

// Leaves f open for the caller to close. Any libpng error returns null, however far the read has
// got.
std::shared_ptr<Surface> LoadPngFrom(FILE* f)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return nullptr;
    png_infop info = png_create_info_struct(png);
    const auto state = std::make_unique<PngReadState>();
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        return nullptr;
    }
    png_init_io(png, f);
    // Set before the header is read, so an oversized picture fails before any pixel buffer is
    // allocated.
    png_set_user_limits(png, kMaxSide, kMaxSide);
    png_read_info(png, info);
    png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    // Everything becomes 8-bit RGB.
    png_set_expand(png);
    // Expansion may turn transparency into an alpha channel, which strip_alpha then removes. All
    // these requests must precede png_read_update_info, which makes the row size reflect them.
    png_set_strip_16(png);
    png_set_strip_alpha(png);
    png_set_gray_to_rgb(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // The buffers below assume 3 bytes a pixel; any other size would overrun them. png_error does
    // not return but jumps to the setjmp branch.
    if (png_get_rowbytes(png, info) != size_t(w) * 3)
        png_error(png, "unexpected row format");
    state->surface = Surface::create(int(w), int(h));
    // Interlaced pictures need the whole image; read it row by row into the surface's rows.
    state->image.resize(size_t(w) * 3 * h);
    // The row pointers point into image, so image must not be resized once they are filled.
    state->rows.resize(h);
    for (png_uint_32 y = 0; y < h; ++y)
        state->rows[y] = state->image.data() + size_t(y) * w * 3;
    png_read_image(png, state->rows.data());
    for (png_uint_32 y = 0; y < h; ++y) {
        uint32_t* out = state->surface->row(int(y));
        const png_bytep in = state->rows[y];
        for (png_uint_32 x = 0; x < w; ++x)
            out[x] = (uint32_t(in[3 * x]) << 16) | (uint32_t(in[3 * x + 1]) << 8) | in[3 * x + 2];
    }
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return std::move(state->surface);
}

// Passes null through, so a failed load becomes a null handle and no object is added.
HBITMAP BitmapOf(std::shared_ptr<Surface> surface)
{
    if (!surface)
        return nullptr;
    auto b = std::make_shared<BitmapObject>();
    b->surface = std::move(surface);
    return ToHandle<HBITMAP>(AddObject(std::move(b)));
}

} // namespace

std::shared_ptr<Surface> LoadPng(const std::string& path)
{
    File file(std::fopen(path.c_str(), "rb"));
    return file.f ? LoadPngFrom(file.f) : nullptr;
}

// The stream is opened for reading only, which is why casting away const is acceptable. The bytes
// need to live only until this returns.
std::shared_ptr<Surface> LoadPngBytes(std::string_view bytes)
{
    if (bytes.empty())
        return nullptr;
    File file(fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb"));
    return file.f ? LoadPngFrom(file.f) : nullptr;
}

HBITMAP LoadPngBitmap(const std::string& path)
{
    return BitmapOf(LoadPng(path));
}

HBITMAP LoadPngBitmapBytes(std::string_view bytes)
{
    return BitmapOf(LoadPngBytes(bytes));
}

} // namespace win::gdi
