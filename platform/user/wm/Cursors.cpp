// Cursors and icons: pictures with a transparency mask and, for cursors, a hot spot. The
// system's own are drawn here; the others come from resource modules (packed DIB images of
// colour and mask) or from bitmaps.

#include "platform/base/HandleTable.h"
#include "platform/gdi/Dib.h"
#include "platform/user/wm/Presenter.h"
#include "platform/user/wm/WmInternal.h"

#include <cstring>
#include <map>

namespace win {

using namespace wm;

namespace {

// One picture, used for cursors and icons alike. color and mask both hold width * height entries,
// row by row from the top, so pixel (x, y) is at y * width + x in either; code that builds an
// object must keep the two the same size.
struct CursorObject
{
    int width = 0;
    int height = 0;
    POINT hot{};
    std::vector<uint32_t> color; // 0x00RRGGBB
    std::vector<uint8_t> mask;   // 1: the screen shows through (inverted where color is not 0)
    bool shared = false;         // system and resource cursors live for the process
};

// Cursors and icons share this one table, which is why their handles can be cast into each other.
// It is allocated once and not freed, so handles still resolve while other static objects are
// being destroyed at exit.
HandleTable<CursorObject>& Cursors()
{
    static auto* table = new HandleTable<CursorObject>;
    return *table;
}

// The shared pointer keeps the picture alive for the caller even if the handle is destroyed in the
// meantime. An unknown handle gives null, which callers must test.
std::shared_ptr<CursorObject> FindCursor(const void* h)
{
    return Cursors().find(reinterpret_cast<uintptr_t>(h));
}

// State of the whole process, read and changed with the state lock held. The two maps cache
// handles, so loading the same cursor again returns the handle given out before.
struct CursorState
{
    HCURSOR current = nullptr;
    int showCount = 0;
    std::map<uintptr_t, HCURSOR> system;               // by id
    std::map<std::pair<HMODULE, std::string>, HCURSOR> loaded; // resource cursors and icons
};

CursorState& TheCursors()
{
    static auto* s = new CursorState;
    return *s;
}

// Pictures of the system cursors and icons: '#' black, '.' white, 'o' the icon colour,
// ' ' transparent.
struct Art
{
    POINT hot;
    // Rows may differ in length: a row ends at its terminator, and what lies to the right of it
    // stays transparent.
    std::vector<const char*> rows;
};

// The same id names different pictures for cursors and icons: 32513 is the text beam as a cursor
// and the round mark as an icon. An id without a picture gives null.
const Art* ArtFor(uintptr_t id, bool icon)
{
    static const Art arrow{{0, 0},
                           {"#", "##", "#.#", "#..#", "#...#", "#....#", "#.....#", "#......#", "#.......#",
                            "#........#", "#.....#####", "#..#..#", "#.# #..#", "##  #..#", "#    #..#",
                            "     #..#", "      #..#", "      #..#", "       ##"}};
    static const Art ibeam{{4, 8},
                           {"### ###", "   #   ", "   #   ", "   #   ", "   #   ", "   #   ", "   #   ", "   #   ",
                            "   #   ", "   #   ", "   #   ", "   #   ", "   #   ", "   #   ", "   #   ", "### ###"}};
    static const Art wait{{7, 10},
                          {"###############", "#.............#", "###############", " #...........# ",
                           " #...........# ", "  #.#.#.#.#.#  ", "   #.#.#.#.#   ", "    #.#.#.#    ",
                           "     #.#.#     ", "      #.#      ", "      #.#      ", "     #...#     ",
                           "    #..#..#    ", "   #.......#   ", "  #....#....#  ", " #...#.#.#...# ",
                           " #..#.#.#.#..# ", "###############", "#.............#", "###############"}};
    static const Art cross{{7, 7},
                           {"      #      ", "      #      ", "      #      ", "      #      ", "      #      ",
                            "             ", "######  #####", "             ", "      #      ", "      #      ",
                            "      #      ", "      #      ", "      #      "}};
    static const Art no{{8, 8},
                        {"     ######     ", "   ##......##   ", "  #..######..#  ", " #..#......#..# ",
                         " #.#.......##.# ", "#.#.......#.#.# ", "#.#......#..#.# ", "#.#.....#...#.# ",
                         "#.#....#....#.# ", "#.#...#.....#.# ", "#.#..#......#.# ", " #.##.......#.# ",
                         " #..#......#..# ", "  #..######..#  ", "   ##......##   ", "     ######     "}};
    static const Art hand{{5, 0},
                          {"     ##      ", "    #..#     ", "    #..#     ", "    #..#     ", "    #..###   ",
                           "    #..#..## ", "    #..#..#.#", "### #..#..#.#", "#..##.......#", "#...#.......#",
                           " #..........#", "  #.........#", "  #........# ", "   #.......# ", "   #......#  ",
                           "    #.....#  ", "    #######  "}};
    static const Art sizeWE{{8, 4},
                            {"   #       #   ", "  ##       ##  ", " #.#########.# ", "#.............#",
                             " #.#########.# ", "  ##       ##  ", "   #       #   "}};
    static const Art sizeNS{{3, 8},
                            {"   #   ", "  #.#  ", " #...# ", "###.###", "  #.#  ", "  #.#  ", "  #.#  ", "  #.#  ",
                             "  #.#  ", "  #.#  ", "  #.#  ", "###.###", " #...# ", "  #.#  ", "   #   "}};
    static const Art sizeNWSE{{6, 6},
                              {"#######     ", "#....#      ", "#...#       ", "#....#      ", "#.#..#      ",
                               "##  #..#    ", "     #..#  #", "      #..#.#", "      #....#", "       #...#",
                               "      #....#", "     #######"}};
    static const Art sizeNESW{{6, 6},
                              {"     #######", "      #....#", "       #...#", "      #....#", "      #..#.#",
                               "    #..#  ##", "#  #..#     ", "#.#..#      ", "#....#      ", "#...#       ",
                               "#....#      ", "#######     "}};
    static const Art sizeAll{{8, 8},
                             {"       #       ", "      #.#      ", "     #...#     ", "    ###.###    ",
                              "   #  #.#  #   ", "  ##  #.#  ##  ", " #.#########.# ", "#.............#",
                              " #.#########.# ", "  ##  #.#  ##  ", "   #  #.#  #   ", "    ###.###    ",
                              "     #...#     ", "      #.#      ", "       #       "}};
    static const Art upArrow{{4, 0},
                             {"    #    ", "   #.#   ", "  #...#  ", " #.....# ", "####.####", "   #.#   ",
                              "   #.#   ", "   #.#   ", "   #.#   ", "   #.#   ", "   ###   "}};
    static const Art appIcon{{0, 0},
                             {"################################", "#oooooooooooooooooooooooooooooo#",
                              "#oooooooooooooooooooooooooooooo#", "#oooooooooooooooooooooooooooooo#",
                              "#oooooooooooooooooooooooooooooo#", "#oooooooooooooooooooooooooooooo#",
                              "#oooooooooooooooooooooooooooooo#", "################################",
                              "#..............................#", "#..............................#",
                              "#..............................#", "#..............................#",
                              "#..............................#", "#..............................#",
                              "#..............................#", "#..............................#",
                              "#..............................#", "#..............................#",
                              "#..............................#", "#..............................#",
                              "#..............................#", "#..............................#",
                              "#..............................#", "#..............................#",
                              "#..............................#", "#..............................#",
                              "#..............................#", "#..............................#",
                              "#..............................#", "#..............................#",
                              "#..............................#", "################################"}};
    static const Art mark{{0, 0},
                          {"          ############          ", "        ##oooooooooooo##        ",
                           "      ##oooooooooooooooo##      ", "     #oooooooooooooooooooo#     ",
                           "    #oooooooooo..oooooooooo#    ", "   #ooooooooo....ooooooooo#    ",
                           "  #oooooooooo....oooooooooo#   ", "  #ooooooooooo..ooooooooooo#   ",
                           " #oooooooooooooooooooooooooo#  ", " #oooooooooooo...ooooooooooo#  ",
                           "#ooooooooooooo...oooooooooooo# ", "#ooooooooooooo...oooooooooooo# ",
                           "#ooooooooooooo...oooooooooooo# ", "#ooooooooooooo...oooooooooooo# ",
                           "#ooooooooooooo...oooooooooooo# ", "#ooooooooooooo...oooooooooooo# ",
                           " #oooooooooooo...ooooooooooo#  ", " #ooooooooooo.....oooooooooo#  ",
                           "  #oooooooooooooooooooooooo#   ", "  #oooooooooooooooooooooooo#   ",
                           "   #oooooooooooooooooooooo#    ", "    #oooooooooooooooooooo#     ",
                           "     #oooooooooooooooooo#      ", "      ##oooooooooooooo##       ",
                           "        ##oooooooooo##         ", "          ##########           "}};
    if (icon) {
        switch (id) {
        case 32512: return &appIcon;
        // Four ids share one drawing. They differ in the colour that IconColour gives to its 'o'
        // pixels.
        case 32513:
        case 32514:
        case 32515:
        case 32516: return &mark;
        default: return nullptr;
        }
    }
    switch (id) {
    // Both ids show the arrow, but SystemCursor caches by id, so they get separate handles.
    case 32512:
    case 32650: return &arrow;
    case 32513: return &ibeam;
    case 32514: return &wait;
    case 32515: return &cross;
    case 32516: return &upArrow;
    case 32642: return &sizeNWSE;
    case 32643: return &sizeNESW;
    case 32644: return &sizeWE;
    case 32645: return &sizeNS;
    case 32646: return &sizeAll;
    case 32648: return &no;
    case 32649: return &hand;
    default: return nullptr;
    }
}

uint32_t IconColour(uintptr_t id)
{
    switch (id) {
    case 32513: return 0xFF0000; // error: red
    case 32514: return 0x0000FF; // question: blue
    case 32515: return 0xFFFF00; // warning: yellow
    case 32516: return 0x0000FF; // information: blue
    default: return 0x000080;    // the application: a navy caption
    }
}

// Moves the object into the table; the handle is the table's key cast to a pointer type, which
// FindCursor casts back.
HCURSOR AddCursor(std::shared_ptr<CursorObject> c)
{
    return reinterpret_cast<HCURSOR>(Cursors().add(std::move(c)));
}

// Draws the art into the top left of a 32 x 32 picture. Smaller art is not scaled, so its hot spot
// can be used as it stands.
HCURSOR FromArt(const Art& art, uintptr_t id, bool icon)
{
    auto c = std::make_shared<CursorObject>();
    c->width = c->height = 32;
    c->hot = art.hot;
    // Colour 0 with mask 1 means transparent, so what the art does not reach stays clear. A
    // nonzero colour here would make those pixels invert the screen instead.
    c->color.assign(32 * 32, 0);
    c->mask.assign(32 * 32, 1);
    c->shared = true;
    for (size_t y = 0; y < art.rows.size() && y < 32; ++y)
        for (size_t x = 0; art.rows[y][x] && x < 32; ++x) {
            char ch = art.rows[y][x];
            // In the arrow, row 2 is "#.#": its '.' at x = 1 goes to entry 2 * 32 + 1 = 65, which
            // becomes opaque white.
            size_t i = y * 32 + x;
            if (ch == ' ')
                continue;
            c->mask[i] = 0;
            c->color[i] = ch == '.' ? 0xFFFFFF : ch == 'o' ? IconColour(id) : 0;
        }
    (void)icon;
    return AddCursor(std::move(c));
}

// Draws a system picture on first use and returns the cached handle from then on. The lock is held
// from lookup to insertion, so two threads asking for the same id cannot both create it.
HCURSOR SystemCursor(uintptr_t id, bool icon)
{
    Lock lock = LockState();
    CursorState& s = TheCursors();
    // Bit 16 tells icons from cursors. Both callers pass ids from 32512 to 32650, which lie below
    // that bit, so the keys cannot collide: icon 32513 is stored under 98049, cursor 32513 under
    // 32513.
    uintptr_t key = id | (icon ? 0x10000 : 0);
    auto it = s.system.find(key);
    if (it != s.system.end())
        return it->second;
    const Art* art = ArtFor(id, icon);
    if (!art)
        return nullptr;
    HCURSOR h = FromArt(*art, id, icon);
    s.system[key] = h;
    return h;
}

// A packed DIB of twice the picture's height: the colour rows, then the 1-bit mask rows.
std::shared_ptr<CursorObject> DecodeImage(const IconImage& image)
{
    // The header is copied below, so the data must hold at least that many bytes.
    if (image.bits.size() < sizeof(BITMAPINFOHEADER))
        return nullptr;
    // Copied out rather than read in place, since the resource bytes need not be aligned for the
    // structure.
    BITMAPINFOHEADER h;
    std::memcpy(&h, image.bits.data(), sizeof h);
    // Height may reach 512 because it counts colour and mask rows together, for pictures up to 256
    // high. Negative heights are refused. The limits also keep the size calculations below small.
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biWidth <= 0 || h.biWidth > 256 || h.biHeight <= 0 ||
        h.biHeight > 512)
        return nullptr;
    // A header of 32 x 64 describes a 32 x 32 picture. A height of 1 halves to 0 and is refused
    // next.
    int width = h.biWidth, height = h.biHeight / 2;
    if (height <= 0)
        return nullptr;
    // The colour part is described by the header with half the height.
    std::vector<uint8_t> info(image.bits.begin(), image.bits.end());
    // The halved header goes into a private copy of the data, so that imageSize() and rowOffset()
    // describe the colour rows alone and the mask can be found right after them.
    BITMAPINFOHEADER half = h;
    half.biHeight = height;
    std::memcpy(info.data(), &half, sizeof half);
    auto format = gdi::ReadDibFormat(reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS);
    if (!format)
        return nullptr;
    // What lies between header and pixels is either the colour table or, for BI_BITFIELDS, three
    // channel masks; both have 4 bytes per entry.
    size_t colours = format->colors.size();
    if (format->compression == BI_BITFIELDS)
        colours = 3;
    // With a 40-byte header and 16 table entries the colour rows start at 40 + 16 * 4 = 104.
    size_t offset = h.biSize + colours * 4;
    // Mask rows have one bit per pixel and are padded to 4 bytes: width 32 takes 4 bytes, width 48
    // takes 8.
    size_t maskStride = ((size_t(width) + 31) / 32) * 4;
    // Covers both parts before any pixel is read; the row loop below does no bounds checks of its
    // own and relies on this one.
    if (offset + format->imageSize() + maskStride * size_t(height) > info.size())
        return nullptr;
    auto c = std::make_shared<CursorObject>();
    c->width = width;
    c->height = height;
    c->hot = POINT{image.hotX, image.hotY};
    c->color.assign(size_t(width) * size_t(height), 0);
    c->mask.assign(size_t(width) * size_t(height), 0);
    const uint8_t* bits = info.data() + offset;
    const uint8_t* mask = bits + format->imageSize();
    for (int y = 0; y < height; ++y) {
        gdi::DecodeDibRow(*format, bits + format->rowOffset(y), 0, width, c->color.data() + size_t(y) * size_t(width));
        // The mask is stored bottom row first, so at height 32 picture row 0 comes from mask row
        // 31. For the colour rows rowOffset() finds the place.
        const uint8_t* mrow = mask + maskStride * size_t(height - 1 - y);
        // The leftmost pixel is the highest bit of its byte: x = 10 is read from byte 1, bit 5.
        for (int x = 0; x < width; ++x)
            c->mask[size_t(y) * size_t(width) + size_t(x)] = (mrow[x / 8] >> (7 - x % 8)) & 1;
    }
    // LoadFromModule caches the handle, so DestroyCursor must leave the picture in place or later
    // loads would return a dead handle.
    c->shared = true;
    return c;
}

// Returns the cached handle for this module and name, or decodes the best image of the group and
// caches it. Failure returns null with the last error set and caches nothing, so a later call
// tries again.
HCURSOR LoadFromModule(HINSTANCE instance, LPCSTR name, bool cursor)
{
    ResourceId id(name);
    // Number 5 becomes "#5/c" for a cursor and "#5/i" for an icon. The suffix keeps the two kinds
    // apart, as a module may use one id for both.
    std::string key = id.isNumber() ? "#" + std::to_string(id.number()) : std::string(id.name());
    key += cursor ? "/c" : "/i";
    {
        // The block ends the lock after the lookup, so reading and decoding the resource do not
        // hold up other users of the window state.
        Lock lock = LockState();
        auto it = TheCursors().loaded.find({instance, key});
        if (it != TheCursors().loaded.end())
            return it->second;
    }
    std::optional<IconGroup> group = cursor ? LoadCursorGroup(instance, id) : LoadIconGroup(instance, id);
    if (!group || group->images.empty()) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    // The image nearest to the standard size, the deepest of equals.
    const IconImage* best = &group->images.front();
    int want = 32;
    // Only widths are compared. Of 24 and 48 the distances are 8 and 16, so 24 wins; of 16 and 48,
    // both 16 away, the one with more bits per pixel wins, and the earlier one if these are equal
    // too.
    for (const IconImage& im : group->images) {
        int d = std::abs(int(im.width) - want), bd = std::abs(int(best->width) - want);
        if (d < bd || (d == bd && im.bitCount > best->bitCount))
            best = &im;
    }
    std::shared_ptr<CursorObject> c = DecodeImage(*best);
    if (!c) {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    HCURSOR h = AddCursor(std::move(c));
    Lock lock = LockState();
    TheCursors().loaded[{instance, key}] = h;
    return h;
}

// A range test only: an id inside the range may still have no picture, and SystemCursor then
// returns null. IS_INTRESOURCE comes first so that a pointer to a name is not taken for a number.
bool IsSystemId(LPCSTR name)
{
    return IS_INTRESOURCE(name) && reinterpret_cast<uintptr_t>(name) >= 32512 &&
           reinterpret_cast<uintptr_t>(name) <= 32650;
}

} // namespace

namespace wm {

HCURSOR CurrentCursor()
{
    Lock lock = LockState();
    return TheCursors().current;
}

// Draws the picture scaled to cx by cy, pixel by pixel, taking the nearest source pixel above and
// to the left. Sizes must be positive here; DrawIconEx replaces zeros before it calls.
bool DrawIconImage(HDC hdc, int x, int y, HICON icon, int cx, int cy, UINT flags)
{
    auto c = FindCursor(icon);
    if (!c || cx <= 0 || cy <= 0)
        return false;
    for (int dy = 0; dy < cy; ++dy) {
        // Shrinking 32 rows to 16 maps row 5 to source row 10, and enlarging to 64 maps it to row
        // 2. As dy stays below cy, the result stays below the picture's height.
        int sy = dy * c->height / cy;
        for (int dx = 0; dx < cx; ++dx) {
            int sx = dx * c->width / cx;
            size_t i = size_t(sy) * size_t(c->width) + size_t(sx);
            uint32_t px = c->color[i];
            // The picture keeps red in bits 16 to 23 while COLORREF keeps it in the lowest byte,
            // so the channels are taken apart and put together again.
            COLORREF colour = RGB(BYTE(px >> 16), BYTE(px >> 8), BYTE(px));
            // Opaque pixels take their colour, or black when DI_MASK is given without DI_IMAGE,
            // which leaves a silhouette. Pixels with mask 1 and colour 0 match neither branch and
            // the target shows through.
            if (!c->mask[i]) {
                if (flags & DI_IMAGE)
                    SetPixelV(hdc, x + dx, y + dy, colour);
                else if (flags & DI_MASK)
                    SetPixelV(hdc, x + dx, y + dy, RGB(0, 0, 0));
            } else if (px && (flags & DI_IMAGE)) {
                // Inverting needs the colour already on the target. Where GetPixel cannot supply
                // one, as outside the clipping region, the pixel is skipped, since CLR_INVALID is
                // not a colour to invert.
                COLORREF under = GetPixel(hdc, x + dx, y + dy);
                if (under != CLR_INVALID)
                    SetPixelV(hdc, x + dx, y + dy, under ^ 0x00FFFFFF);
            }
        }
    }
    return true;
}

} // namespace wm

// Turns colour and mask into pixels with alpha for a display that blends. An unknown handle, null
// included, gives no picture, so the caller must check the result.
std::optional<wm::CursorPicture> wm::GetCursorPicture(HCURSOR cursor)
{
    auto c = FindCursor(cursor);
    if (!c)
        return std::nullopt;
    CursorPicture p;
    p.width = c->width;
    p.height = c->height;
    p.hotSpot = c->hot;
    // An opaque red pixel becomes 0xFFFF0000 and a transparent one 0, so the alpha byte takes over
    // the role of the mask.
    p.argb.resize(c->color.size());
    for (size_t i = 0; i < c->color.size(); ++i) {
        // Inverting pixels show black on a display that cannot invert.
        p.argb[i] = c->mask[i] ? (c->color[i] ? 0xFF000000 : 0) : (0xFF000000 | c->color[i]);
    }
    return p;
}

// Without a module the name must be a system id and the picture is drawn here; with one it is
// looked up in the module's resources.
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name)
{
    if (!instance) {
        if (!IsSystemId(name)) {
            SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
            return nullptr;
        }
        return SystemCursor(reinterpret_cast<uintptr_t>(name), false);
    }
    return LoadFromModule(instance, name, true);
}

HICON LoadIcon(HINSTANCE instance, LPCSTR name)
{
    if (!instance) {
        if (!IsSystemId(name)) {
            SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
            return nullptr;
        }
        // Cursors and icons are the same kind of object in the same table, so changing the handle
        // type is enough.
        return reinterpret_cast<HICON>(SystemCursor(reinterpret_cast<uintptr_t>(name), true));
    }
    return reinterpret_cast<HICON>(LoadFromModule(instance, name, false));
}

// Copies the pixels out of the given bitmaps. The bitmaps are neither kept nor deleted, so they
// remain the caller's to free.
HICON CreateIconIndirect(const ICONINFO* info)
{
    // The mask is required even with a colour bitmap, as it sets the size and the transparency.
    if (!info || !info->hbmMask) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    BITMAP mb{};
    if (!GetObject(info->hbmMask, sizeof mb, &mb))
        return nullptr;
    int width = mb.bmWidth;
    // Without a colour bitmap the mask bitmap holds two pictures, the mask above and the colours
    // below, so 32 x 64 yields a 32 x 32 icon.
    int height = info->hbmColor ? mb.bmHeight : mb.bmHeight / 2;
    if (width <= 0 || height <= 0)
        return nullptr;
    // Reads a bitmap as 32-bit pixels and keeps the h rows that follow the first top rows.
    auto read = [](HBITMAP bmp, int w, int h, int top, std::vector<uint32_t>& out) {
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bi.bmiHeader.biWidth = w;
        // A negative height asks for the top row first, which matches CursorObject and lets the
        // upper rows be dropped from the front of the buffer.
        bi.bmiHeader.biHeight = -(top + h);
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        std::vector<uint32_t> all(size_t(w) * size_t(top + h));
        HDC dc = CreateCompatibleDC(nullptr);
        GetDIBits(dc, bmp, 0, UINT(top + h), all.data(), &bi, DIB_RGB_COLORS);
        DeleteDC(dc);
        // For a width of 32 and top = 32 the first 1024 pixels are skipped, which leaves the lower
        // half.
        out.assign(all.begin() + long(size_t(w) * size_t(top)), all.end());
    };
    auto c = std::make_shared<CursorObject>();
    c->width = width;
    c->height = height;
    // An icon's hot spot is its centre, and the given one is ignored: a 32 x 32 icon gets (16,
    // 16).
    c->hot = info->fIcon ? POINT{width / 2, height / 2} : POINT{LONG(info->xHotspot), LONG(info->yHotspot)};
    std::vector<uint32_t> mask;
    read(info->hbmMask, width, height, 0, mask);
    // The colours come from their own bitmap or from the lower half of the mask bitmap, which is
    // why top is height in the second case.
    if (info->hbmColor)
        read(info->hbmColor, width, height, 0, c->color);
    else
        read(info->hbmMask, width, height, height, c->color);
    c->mask.resize(mask.size());
    for (size_t i = 0; i < mask.size(); ++i) {
        c->mask[i] = (mask[i] & 0xFFFFFF) ? 1 : 0;
        // The top byte must go: drawing treats a nonzero colour under mask 1 as inverting, so
        // leftover alpha would turn transparent pixels into inverted ones.
        c->color[i] &= 0xFFFFFF;
    }
    return reinterpret_cast<HICON>(AddCursor(std::move(c)));
}

// Makes an independent copy with its own handle, so destroying either one leaves the other usable.
HICON CopyIcon(HICON icon)
{
    auto c = FindCursor(icon);
    if (!c)
        return nullptr;
    auto copy = std::make_shared<CursorObject>(*c);
    // The flag was copied along with the pixels. Cleared, it lets DestroyIcon free the copy even
    // when the source was a system icon.
    copy->shared = false;
    return reinterpret_cast<HICON>(AddCursor(std::move(copy)));
}

// Shared pictures report success but stay, because the caches still hold their handles. Others
// leave the table, and their memory goes once nobody uses the object any more.
BOOL DestroyCursor(HCURSOR cursor)
{
    auto c = FindCursor(cursor);
    if (!c)
        return FALSE;
    if (!c->shared)
        Cursors().remove(reinterpret_cast<uintptr_t>(cursor));
    return TRUE;
}

BOOL DestroyIcon(HICON icon)
{
    return DestroyCursor(reinterpret_cast<HCURSOR>(icon));
}

// Creates two new bitmaps, colour and mask, on each successful call; the caller must delete both.
BOOL GetIconInfo(HICON icon, ICONINFO* info)
{
    auto c = FindCursor(icon);
    if (!c || !info)
        return FALSE;
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = c->width;
    // Negative because the stored rows run from top to bottom; a positive height would turn the
    // bitmaps upside down.
    bi.bmiHeader.biHeight = -c->height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    HDC screen = GetDC(nullptr);
    info->fIcon = TRUE;
    info->xHotspot = DWORD(c->hot.x);
    info->yHotspot = DWORD(c->hot.y);
    info->hbmColor = CreateDIBitmap(screen, &bi.bmiHeader, CBM_INIT, c->color.data(), &bi, DIB_RGB_COLORS);
    std::vector<uint32_t> mask(c->mask.size());
    // Mask 1 becomes white and 0 black, the convention CreateIconIndirect reads back, where any
    // nonzero colour counts as 1.
    for (size_t i = 0; i < mask.size(); ++i)
        mask[i] = c->mask[i] ? 0xFFFFFF : 0;
    info->hbmMask = CreateDIBitmap(screen, &bi.bmiHeader, CBM_INIT, mask.data(), &bi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return TRUE;
}

HCURSOR SetCursor(HCURSOR cursor)
{
    HCURSOR old;
    {
        Lock lock = LockState();
        old = TheCursors().current;
        // Setting the same cursor again, as happens with mouse moves inside one window, ends here
        // without a notification.
        if (old == cursor)
            return old;
        TheCursors().current = cursor;
    }
    // Called after the block has released the lock taken above, so whoever is told does not run
    // under it on this function's account.
    NotifyCursorChanged(cursor);
    return old;
}

HCURSOR GetCursor()
{
    return CurrentCursor();
}

// Returns the new count, which starts at 0 and may go negative: a first call with FALSE gives -1,
// and the matching TRUE brings it back to 0.
int ShowCursor(BOOL show)
{
    Lock lock = LockState();
    CursorState& s = TheCursors();
    s.showCount += show ? 1 : -1;
    return s.showCount;
}

BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int cx, int cy, UINT, HBRUSH, UINT flags)
{
    auto c = FindCursor(icon);
    if (!c)
        return FALSE;
    // A size of 0 means the system's icon size with DI_DEFAULTSIZE and the picture's own size
    // without it. Width and height are decided separately.
    if (cx == 0)
        cx = (flags & DI_DEFAULTSIZE) ? GetSystemMetrics(SM_CXICON) : c->width;
    if (cy == 0)
        cy = (flags & DI_DEFAULTSIZE) ? GetSystemMetrics(SM_CYICON) : c->height;
    // DI_NORMAL is DI_IMAGE and DI_MASK together. Flags that name neither part would draw nothing,
    // so they are taken to mean both.
    if (!(flags & DI_NORMAL))
        flags |= DI_NORMAL;
    return DrawIconImage(hdc, x, y, icon, cx, cy, flags) ? TRUE : FALSE;
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON icon)
{
    // The zero sizes together with DI_DEFAULTSIZE make DrawIconEx use the system's icon size
    // whatever the picture's own is.
    return DrawIconEx(hdc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE);
}

// Builds a bitmap that belongs to the caller from a packed DIB resource: header, then colour table
// or channel masks, then pixels.
HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name)
{
    std::span<const BYTE> bits = LoadBitmapBits(instance, ResourceId(name));
    if (bits.size() < sizeof(BITMAPINFOHEADER)) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    // info points into this copy, so the copy has to live until CreateDIBitmap has returned.
    std::vector<BYTE> copy(bits.begin(), bits.end());
    auto* info = reinterpret_cast<const BITMAPINFO*>(copy.data());
    auto format = gdi::ReadDibFormat(info, DIB_RGB_COLORS);
    if (!format)
        return nullptr;
    size_t colours = format->compression == BI_BITFIELDS ? 3 : format->colors.size();
    // A 24-bit image with a 40-byte header and no colour table has its pixels at 40; a table of
    // 256 entries moves them to 40 + 1024 = 1064.
    size_t offset = info->bmiHeader.biSize + colours * 4;
    if (offset > copy.size())
        return nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP bmp = CreateDIBitmap(screen, &info->bmiHeader, CBM_INIT, copy.data() + offset, info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return bmp;
}

} // namespace win
