// Renders one picture of what the module draws and saves it as gdi-sample.png in the build
// folder, to be looked at by eye.

#include "platform/gdi/Png.h"
#include "platform/gdi/WinGdi.h"

#include "tests/platform/gdi/GdiTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace win {
namespace {

void Text(HDC dc, int x, int y, const char* s)
{
    TextOut(dc, x, y, s, int(std::strlen(s)));
}

HFONT Font(const char* face, int h, int w, int weight, bool italic = false, bool underline = false)
{
    // A positive height is the cell height and a negative one the character height. Width 0 leaves
    // the proportions to the font.
    return CreateFont(h, w, 0, 0, weight, italic, underline, 0, ANSI_CHARSET, 0, 0, 0, 0, face);
}

TEST(SampleTest, RendersTheSamplePicture)
{
    const int W = 480, H = 320;
    test::MemDC dc(W, H);
    RECT all{0, 0, W, H};
    // FillRect takes a system colour index plus one in place of a brush handle; the one keeps
    // index 0 apart from null.
    FillRect(dc, &all, HBRUSH(uintptr_t(COLOR_3DFACE + 1)));
    SetBkMode(dc, TRANSPARENT);

    // Buttons and edges.
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    RECT b1{10, 10, 85, 33}, b2{95, 10, 170, 33}, well{180, 10, 300, 33};
    DrawEdge(dc, &b1, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    DrawEdge(dc, &b2, EDGE_SUNKEN, BF_RECT | BF_MIDDLE);
    DrawEdge(dc, &well, EDGE_ETCHED, BF_RECT);
    DrawText(dc, "&Open", -1, &b1, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // The edge is already drawn, so only the label moves a pixel right and down, as on a pressed
    // button.
    OffsetRect(&b2, 1, 1);
    DrawText(dc, "Pressed", -1, &b2, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    RECT focus = b1;
    InflateRect(&focus, -4, -4);
    DrawFocusRect(dc, &focus);
    DrawText(dc, "A long text that ends with an ellipsis", -1, &well,
             DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);

    // The fonts the suite uses.
    struct
    {
        HFONT font;
        const char* text;
    } samples[] = {
        {Font("Courier New", 20, 10, FW_BOLD), "Courier New 20x10 bold"},
        {Font("Arial", 14, 6, FW_BOLD), "Arial 14x6 bold: Click to keep"},
        {Font("Times New Roman", 20, 8, 0), "Times New Roman 20x8"},
        {Font("Arial", -13, 0, FW_NORMAL, true, true), "Arial 10 pt italic underlined"},
        {Font("", 15, 0, 0), "Transcript font, height 15: Hello, world!"},
        {HFONT(GetStockObject(SYSTEM_FONT)), "System font"},
    };
    int y = 45;
    for (auto& s : samples) {
        SelectObject(dc, s.font);
        SetTextColor(dc, RGB(0, 0, 128));
        Text(dc, 10, y, s.text);
        TEXTMETRIC tm{};
        GetTextMetrics(dc, &tm);
        // Advancing by the measured height keeps fonts of different sizes from overlapping.
        y += tm.tmHeight + 2;
    }
    // Another font is selected first so that none of the samples is in use when deleted. The stock
    // system font in the list survives its deletion.
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    for (auto& s : samples)
        DeleteObject(s.font);

    // A wrapped paragraph in a white box.
    SetTextColor(dc, RGB(0, 0, 0));
    RECT para{10, 190, 200, 300};
    FillRect(dc, &para, HBRUSH(GetStockObject(WHITE_BRUSH)));
    // The box is filled before it shrinks, which leaves the text a margin of 4 pixels.
    InflateRect(&para, -4, -4);
    DrawText(dc,
             "Word wrapping: lines break between words,\nexplicit breaks start new lines, and a "
             "Supercalifragilisticexpialidocious word stays whole.",
             -1, &para, DT_WORDBREAK);

    // Shapes, pens, brushes, XOR and regions.
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HBRUSH red = CreateSolidBrush(RGB(200, 30, 30));
    HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(0, 120, 0));
    SelectObject(dc, pen);
    SelectObject(dc, red);
    Ellipse(dc, 320, 45, 400, 105);
    SelectObject(dc, hatch);
    Rectangle(dc, 410, 45, 470, 105);
    const POINT star[] = {{350, 115}, {365, 165}, {320, 135}, {380, 135}, {335, 165}};
    // The star's outline crosses itself. Winding mode fills the middle, which alternate mode would
    // leave open.
    SetPolyFillMode(dc, WINDING);
    SelectObject(dc, GetStockObject(GRAY_BRUSH));
    Polygon(dc, star, 5);
    HPEN dotted = CreatePen(PS_DOT, 1, RGB(0, 0, 255));
    SelectObject(dc, dotted);
    MoveToEx(dc, 390, 120, nullptr);
    LineTo(dc, 470, 160);
    HPEN wide = CreatePen(PS_INSIDEFRAME, 3, RGB(0, 0, 0));
    SelectObject(dc, wide);
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    // R2_NOT inverts the pixels under the frame whatever the pen's colour, and the null brush
    // leaves the inside alone.
    SetROP2(dc, R2_NOT);
    Rectangle(dc, 300, 30, 480, 175);
    SetROP2(dc, R2_COPYPEN);
    SelectObject(dc, GetStockObject(BLACK_PEN));

    // A paletted DIB stretched, mirrored, and drawn with a transparent colour through a mask.
    struct
    {
        // The colour table follows the header directly, as BITMAPINFO requires. Its entries are in
        // blue, green, red order, so index 0 is magenta, the colour treated as transparent below.
        BITMAPINFOHEADER h;
        RGBQUAD c[4];
    } info{{sizeof(BITMAPINFOHEADER), 4, 4, 1, 8, BI_RGB, 0, 0, 0, 4, 0},
           {{255, 0, 255, 0}, {0, 0, 255, 0}, {0, 200, 0, 0}, {255, 0, 0, 0}}};
    const uint8_t bits[16] = {3, 0, 0, 3, 0, 2, 2, 0, 0, 2, 2, 2, 1, 1, 0, 0}; // bottom row first
    auto* bi = reinterpret_cast<BITMAPINFO*>(&info);
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchDIBits(dc, 220, 190, 60, 60, 0, 0, 4, 4, bits, bi, DIB_RGB_COLORS, SRCCOPY);
    // The negative width mirrors the picture, which runs leftward from x = 349.
    StretchDIBits(dc, 349, 190, -60, 60, 0, 0, 4, 4, bits, bi, DIB_RGB_COLORS, SRCCOPY);
    test::MemDC image(60, 60), mask(60, 60, true), back(60, 60);
    StretchDIBits(image, 0, 0, 60, 60, 0, 0, 4, 4, bits, bi, DIB_RGB_COLORS, SRCCOPY);
    BitBlt(back, 0, 0, 60, 60, dc, 360, 190, SRCCOPY);
    // Copying colour to one bit turns pixels of the source's background colour white and the rest
    // black, so the mask is white where the picture is magenta.
    SetBkColor(image, RGB(255, 0, 255));
    BitBlt(mask, 0, 0, 60, 60, image, 0, 0, SRCCOPY);
    // The background survives where the mask is white and turns black where the picture will go.
    BitBlt(back, 0, 0, 60, 60, mask, 0, 0, SRCAND);
    BitBlt(mask, 0, 0, 60, 60, nullptr, 0, 0, DSTINVERT);
    // The image is now the destination, and white mask bits take its background colour. Left at
    // magenta, the AND would strip the green channel from the picture.
    SetBkColor(image, RGB(255, 255, 255));
    BitBlt(image, 0, 0, 60, 60, mask, 0, 0, SRCAND);
    // Each pixel is black in one of the two images by now, so OR joins them without mixing
    // colours.
    BitBlt(image, 0, 0, 60, 60, back, 0, 0, SRCPAINT);
    BitBlt(dc, 360, 190, 60, 60, image, 0, 0, SRCCOPY);
    SetTextColor(dc, RGB(0, 0, 0));
    Text(dc, 220, 255, "stretched, mirrored, transparent");

    // A stock pen, brush and font are selected by now, so none of these objects is still in use.
    for (HGDIOBJ o : {HGDIOBJ(pen), HGDIOBJ(red), HGDIOBJ(hatch), HGDIOBJ(dotted), HGDIOBJ(wide)})
        DeleteObject(o);
    const std::string path = std::string(ZX_GDI_SAMPLE_DIR) + "/gdi-sample.png";
    ASSERT_TRUE(gdi::SavePng(HDC(dc), path));
    auto loaded = gdi::LoadPng(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width(), W);
    EXPECT_EQ(loaded->height(), H);
    EXPECT_EQ(loaded->pixel(10, 12), 0xDFDFDFu); // the raised edge's light left side
}

} // namespace
} // namespace win
