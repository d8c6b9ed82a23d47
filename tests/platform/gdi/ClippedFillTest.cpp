// Fills through a clip of several bands with several parts each: every pixel inside both the
// clip and the shape is drawn exactly once (an inversion drawn twice would undo itself), and
// nothing outside either.

#include "tests/platform/gdi/GdiTestSupport.h"

#include <functional>

namespace win::test {
namespace {

// The clip: two parts above, two below with a gap between them.
//     .XXXXXX.
//     .XXXXXX.
//     XXX..XXX
//     XXX..XXX
//     XXX..XXX
//     ........
HRGN MakeClip()
{
    HRGN clip = CreateRectRgn(1, 0, 7, 2);
    for (const RECT& r : {RECT{0, 2, 3, 5}, RECT{5, 2, 8, 5}}) {
        HRGN part = CreateRectRgn(r.left, r.top, r.right, r.bottom);
        CombineRgn(clip, clip, part, RGN_OR);
        DeleteObject(part);
    }
    return clip;
}

TEST(ClippedFillTest, RectanglesAndRegionsAreDrawnOnceWhereTheClipLetsThem)
{
    const RECT shape{0, 1, 6, 4};
    const Picture inside = {
        "........",
        ".xxxxx..",
        "xxx..x..",
        "xxx..x..",
        "........",
        "........",
    };
    auto expected = [&](char ink) {
        Picture p = inside;
        for (std::string& row : p)
            for (char& c : row)
                c = c == 'x' ? ink : '.';
        return p;
    };
    struct Case
    {
        const char* what;
        std::function<void(HDC)> draw;
        char ink;
    };
    const Case cases[] = {
        {"a solid rectangle", [&](HDC dc) {
             HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
             FillRect(dc, &shape, red);
             DeleteObject(red);
         }, 'r'},
        {"an inverted rectangle", [&](HDC dc) { InvertRect(dc, &shape); }, '#'},
        {"an inverted region", [&](HDC dc) {
             HRGN area = CreateRectRgn(shape.left, shape.top, shape.right, shape.bottom);
             InvertRgn(dc, area);
             DeleteObject(area);
         }, '#'},
        {"a region painted with an inverting brush", [&](HDC dc) {
             HRGN area = CreateRectRgn(shape.left, shape.top, shape.right, shape.bottom);
             HBRUSH cyan = CreateSolidBrush(RGB(0, 255, 255));
             HGDIOBJ old = SelectObject(dc, cyan);
             SetROP2(dc, R2_XORPEN);
             PaintRgn(dc, area);
             SetROP2(dc, R2_COPYPEN);
             SelectObject(dc, old);
             DeleteObject(cyan);
             DeleteObject(area);
         }, 'r'},
    };
    for (const Case& c : cases) {
        MemDC dc(8, 6);
        HRGN clip = MakeClip();
        SelectClipRgn(dc, clip);
        DeleteObject(clip);
        c.draw(dc);
        SelectClipRgn(dc, nullptr); // pixels outside the clip read as invalid
        EXPECT_EQ(dc.Read(), expected(c.ink)) << c.what << Show(dc.Read());
    }
}

} // namespace
} // namespace win::test
