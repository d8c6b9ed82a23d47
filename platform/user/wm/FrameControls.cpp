// DrawFrameControl and the small glyphs of the classic look: caption buttons, scroll arrows,
// menu check marks, bullets and sub-menu arrows.

#include "platform/user/wm/WmInternal.h"

#include <cstring>

namespace win {

using namespace wm;

namespace {

// Draws caption buttons, scroll arrows, menu marks and check or radio boxes from system colours,
// edges and small bitmaps written as text. In a bitmap '#' marks a pixel to set, and other cells
// leave the background alone. DrawFrameControl generally paints a face for the type and state
// first, then centres a glyph over it with DrawGlyphIn, which measures the glyph and plots it
// pixel by pixel. For captions, arrows and menu marks the low bits of the state choose the glyph,
// while higher bits can press or dim caption buttons and arrows.
struct GlyphBits
{
    int width;
    int height;
    const char* rows[9];
};

// The bitmaps are function statics, so the returned reference stays valid. Width and height must
// agree with the strings, because DrawGlyph indexes the rows by them without looking for a
// terminator. SubMenu shares the right arrow, and a value outside the enum gets the close glyph.
const GlyphBits& BitsOf(Glyph glyph)
{
    static const GlyphBits close{8, 7, {"##....##", ".##..##.", "..####..", "...##...", "..####..", ".##..##.", "##....##"}};
    static const GlyphBits minimize{6, 2, {"######", "######"}};
    static const GlyphBits maximize{9, 9, {"#########", "#########", "#.......#", "#.......#", "#.......#",
                                           "#.......#", "#.......#", "#.......#", "#########"}};
    static const GlyphBits restore{8, 9, {"..######", "..######", "..#....#", "######.#", "######.#", "#....###",
                                          "#....#..", "#....#..", "######.."}};
    static const GlyphBits up{7, 4, {"...#...", "..###..", ".#####.", "#######"}};
    static const GlyphBits down{7, 4, {"#######", ".#####.", "..###..", "...#..."}};
    static const GlyphBits left{4, 7, {"...#", "..##", ".###", "####", ".###", "..##", "...#"}};
    static const GlyphBits right{4, 7, {"#...", "##..", "###.", "####", "###.", "##..", "#..."}};
    static const GlyphBits check{7, 7, {"......#", ".....##", "#...###", "##.###.", "#####..", ".###...", "..#...."}};
    static const GlyphBits bullet{5, 5, {".###.", "#####", "#####", "#####", ".###."}};
    switch (glyph) {
    case Glyph::Close: return close;
    case Glyph::Minimize: return minimize;
    case Glyph::Maximize: return maximize;
    case Glyph::Restore: return restore;
    case Glyph::ArrowUp: return up;
    case Glyph::ArrowDown: return down;
    case Glyph::ArrowLeft: return left;
    case Glyph::ArrowRight: return right;
    case Glyph::Check: return check;
    case Glyph::Bullet: return bullet;
    case Glyph::SubMenu: return right;
    }
    return close;
}

void FaceWithEdge(HDC hdc, const RECT& rect, bool pushed)
{
    // DrawEdge takes a writable rectangle, so it works on a copy. BF_MIDDLE also fills the inside,
    // which wipes out an earlier glyph.
    RECT r = rect;
    DrawEdge(hdc, &r, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE);
}

} // namespace

namespace wm {

SIZE GlyphSize(Glyph glyph)
{
    const GlyphBits& g = BitsOf(glyph);
    return SIZE{g.width, g.height};
}

void DrawGlyph(HDC hdc, int x, int y, Glyph glyph, COLORREF color)
{
    const GlyphBits& g = BitsOf(glyph);
    for (int row = 0; row < g.height; ++row)
        for (int col = 0; col < g.width; ++col)
            if (g.rows[row][col] == '#')
                SetPixelV(hdc, x + col, y + row, color);
}

void DrawGlyphIn(HDC hdc, const RECT& rect, Glyph glyph, COLORREF color, bool disabled)
{
    SIZE s = GlyphSize(glyph);
    // Halves round down, so a spare pixel goes to the right or bottom: a 7 pixel glyph in a 16
    // pixel width starts at (16 - 7) / 2 = 4.
    int x = rect.left + (rect.right - rect.left - s.cx) / 2;
    int y = rect.top + (rect.bottom - rect.top - s.cy) / 2;
    if (disabled) {
        // The light copy, one pixel down and right, goes first so that the shadow copy lies over
        // it and the glyph looks engraved. The color argument plays no part here.
        DrawGlyph(hdc, x + 1, y + 1, glyph, GetSysColor(COLOR_3DHILIGHT));
        DrawGlyph(hdc, x, y, glyph, GetSysColor(COLOR_3DSHADOW));
    } else {
        DrawGlyph(hdc, x, y, glyph, color);
    }
}

} // namespace wm

BOOL DrawFrameControl(HDC hdc, LPRECT rect, UINT type, UINT state)
{
    if (!hdc || !rect)
        return FALSE;
    RECT r = *rect;
    bool pushed = (state & DFCS_PUSHED) != 0;
    bool inactive = (state & DFCS_INACTIVE) != 0;
    RECT inner = r;
    // Only the glyph's rectangle moves with a press; the face is still drawn in r, so the button
    // keeps its outline.
    if (pushed)
        OffsetRect(&inner, 1, 1);
    COLORREF text = GetSysColor(COLOR_BTNTEXT);
    switch (type) {
    case DFC_CAPTION: {
        FaceWithEdge(hdc, r, pushed);
        static const Glyph glyphs[] = {Glyph::Close, Glyph::Minimize, Glyph::Maximize, Glyph::Restore};
        UINT kind = state & 0xFF;
        // The table follows the caption values 0 to 3. A higher one, such as the help button's 4,
        // falls back to the close glyph.
        Glyph g = kind < 4 ? glyphs[kind] : Glyph::Close;
        if (g == Glyph::Minimize) {
            // The bar sits low in the button.
            SIZE s = GlyphSize(g);
            int x = inner.left + (inner.right - inner.left - s.cx) / 2 - 1;
            // In a button 16 by 14 at the origin the 6 by 2 bar starts at x = 5 - 1 = 4 and y = 14
            // - 5 = 9, leaving three rows below it.
            int y = inner.bottom - 5;
            if (inactive) {
                DrawGlyph(hdc, x + 1, y + 1, g, GetSysColor(COLOR_3DHILIGHT));
                DrawGlyph(hdc, x, y, g, GetSysColor(COLOR_3DSHADOW));
            } else {
                DrawGlyph(hdc, x, y, g, text);
            }
        } else {
            RECT gr = inner;
            // Trimming right and bottom pulls the glyph towards the top left: the 8 pixel close
            // glyph in a 16 pixel button starts at (15 - 8) / 2 = 3 instead of 4.
            gr.right -= 1;
            gr.bottom -= 1;
            DrawGlyphIn(hdc, gr, g, text, inactive);
        }
        return TRUE;
    }
    case DFC_SCROLL: {
        // The grip is tested before the arrows, since its flag leaves the two low bits at 0 and
        // would otherwise select the up arrow.
        if (state & DFCS_SCROLLSIZEGRIP) {
            // A system colour index plus one, cast to a brush handle, stands for that colour's
            // brush, so there is nothing to delete.
            FillRect(hdc, &r, reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1));
            HPEN light = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DHILIGHT));
            HPEN dark = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DSHADOW));
            HGDIOBJ old = SelectObject(hdc, dark);
            for (int i = 0; i < 3; ++i) {
                // Each pass draws two dark diagonals and a light one, four pixels further from the
                // corner than the last. With right and bottom at 20, the first pass has d = 2 and
                // runs from (19, 16) to (16, 19), then from (19, 15) and (19, 14).
                int d = 4 * i + 2;
                SelectObject(hdc, dark);
                MoveToEx(hdc, r.right - 1, r.bottom - 1 - d - 1, nullptr);
                LineTo(hdc, r.right - 1 - d - 1, r.bottom - 1);
                MoveToEx(hdc, r.right - 1, r.bottom - 1 - d - 2, nullptr);
                LineTo(hdc, r.right - 1 - d - 2, r.bottom - 1);
                SelectObject(hdc, light);
                MoveToEx(hdc, r.right - 1, r.bottom - 1 - d - 3, nullptr);
                LineTo(hdc, r.right - 1 - d - 3, r.bottom - 1);
            }
            // The old pen goes back first, because a pen must not be deleted while it is selected.
            SelectObject(hdc, old);
            DeleteObject(light);
            DeleteObject(dark);
            return TRUE;
        }
        if (state & DFCS_FLAT) {
            FillRect(hdc, &r, reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1));
            FrameRect(hdc, &r, reinterpret_cast<HBRUSH>(COLOR_3DSHADOW + 1));
        } else {
            FaceWithEdge(hdc, r, pushed);
        }
        static const Glyph arrows[] = {Glyph::ArrowUp, Glyph::ArrowDown, Glyph::ArrowLeft, Glyph::ArrowRight};
        // The mask also serves the combo box value 5, which becomes 1 and so gets the down arrow.
        UINT kind = state & 0x3;
        DrawGlyphIn(hdc, inner, arrows[kind], text, inactive);
        return TRUE;
    }
    case DFC_MENU: {
        // Black on white, so that callers may use it as a mask, as on the platform.
        FillRect(hdc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        UINT kind = state & 0xFF;
        Glyph g = kind == DFCS_MENUCHECK ? Glyph::Check : kind == DFCS_MENUBULLET ? Glyph::Bullet : Glyph::SubMenu;
        // The pressed and inactive bits are ignored here: the glyph is centred in the unshifted r
        // and stays plain black.
        DrawGlyphIn(hdc, r, g, RGB(0, 0, 0), false);
        return TRUE;
    }
    case DFC_BUTTON: {
        if (state & DFCS_BUTTONPUSH) {
            // A checked push button has no mark of its own; it shows its state by staying sunken.
            FaceWithEdge(hdc, r, pushed || (state & DFCS_CHECKED));
            return TRUE;
        }
        // The box is a square of at most 13 pixels, at the left and centred vertically: in a
        // rectangle 100 by 20 it takes x 0 to 13 and y 3 to 16.
        int side = std::min<LONG>(13, std::min(r.right - r.left, r.bottom - r.top));
        RECT box{r.left, r.top + (r.bottom - r.top - side) / 2, r.left + side, r.top + (r.bottom - r.top - side) / 2 + side};
        bool radio = (state & DFCS_BUTTONRADIO) != 0;
        COLORREF fill = (inactive || pushed) ? GetSysColor(COLOR_3DFACE) : GetSysColor(COLOR_WINDOW);
        if (radio) {
            HBRUSH b = CreateSolidBrush(fill);
            HPEN p = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DSHADOW));
            HGDIOBJ ob = SelectObject(hdc, b), op = SelectObject(hdc, p);
            Ellipse(hdc, box.left, box.top, box.right - 1, box.bottom - 1);
            SelectObject(hdc, ob);
            SelectObject(hdc, op);
            DeleteObject(b);
            DeleteObject(p);
            // The bullet is centred in the same rectangle as the ellipse, one pixel short at right
            // and bottom. For a 13 pixel box that puts it (12 - 5) / 2 = 3 pixels in.
            if (state & DFCS_CHECKED)
                DrawGlyphIn(hdc, RECT{box.left, box.top, box.right - 1, box.bottom - 1}, Glyph::Bullet,
                            inactive ? GetSysColor(COLOR_GRAYTEXT) : text, false);
        } else {
            RECT e = box;
            DrawEdge(hdc, &e, EDGE_SUNKEN, BF_RECT);
            HBRUSH b = CreateSolidBrush(fill);
            // The inset of two pixels keeps the fill off the sunken edge just drawn. A 13 pixel
            // box leaves 9, so the 7 pixel check mark has one pixel around it.
            RECT in{box.left + 2, box.top + 2, box.right - 2, box.bottom - 2};
            FillRect(hdc, &in, b);
            DeleteObject(b);
            if (state & DFCS_CHECKED)
                DrawGlyphIn(hdc, in, Glyph::Check, inactive ? GetSysColor(COLOR_GRAYTEXT) : text, false);
        }
        return TRUE;
    }
    default:
        return FALSE;
    }
}

} // namespace win
