// The region maker on pictures made pixel by pixel, over a child window of a frame as the
// promotion window is one: the background it detects, the region it hands the window for figures
// and for what cannot be traced, the shift by a border, and that the window system then shows and
// hits only the figure.

#include "client/community/promo/CRegionMaker.h"

#include "picture/CDib.h"
#include "platform/framework/CPaintDC.h"
#include "tests/client/room/StripsTestSupport.h"

#include <functional>
#include <memory>
#include <string>

namespace {

using strips::StripOwnerFrame;
using win::COLORREF;
using win::CRect;

constexpr COLORREF kWhite = win::RGB(255, 255, 255);
constexpr COLORREF kBlue = win::RGB(0, 0, 200);
constexpr COLORREF kRed = win::RGB(220, 0, 0);
constexpr COLORREF kGreen = win::RGB(0, 160, 0);

// The child window's client area; pictures of 20 x 20 sit centred in it at (5, 5).
constexpr int kClient = 30;

std::unique_ptr<CDib> Picture(int width, int height, const std::function<COLORREF(int, int)>& colourAt)
{
    const std::string bytes = strips::StripBmp(width, height, colourAt);
    auto picture = std::make_unique<CDib>();
    EXPECT_TRUE(
        picture->LoadFromMemory(std::span(reinterpret_cast<const win::BYTE*>(bytes.data()), bytes.size())));
    return picture;
}

// A 20 x 20 picture of white with blue where the figure says.
std::unique_ptr<CDib> BlueOnWhite(const std::function<bool(int, int)>& figure)
{
    return Picture(20, 20, [&](int x, int y) { return figure(x, y) ? kBlue : kWhite; });
}

bool Within(int v, int from, int to)
{
    return v >= from && v < to;
}

class ShapedChild : public win::CWnd
{
public:
    ShapedChild(StripOwnerFrame& frame, bool border)
    {
        const int edge = border ? win::GetSystemMetrics(win::SM_CXBORDER) : 0;
        CreateEx(0, nullptr, "", win::WS_CHILD | win::WS_VISIBLE | (border ? win::WS_BORDER : 0),
                 CRect(40, 30, 40 + kClient + 2 * edge, 30 + kClient + 2 * edge), &frame, 1);
    }
    ~ShapedChild() override { DestroyWindow(); }

protected:
    // Red wherever the window may paint.
    void OnPaint() override
    {
        win::CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        const win::HBRUSH red = win::CreateSolidBrush(kRed);
        win::FillRect(dc.m_hDC, &client, red);
        win::DeleteObject(red);
    }
};

// The window's region as a rectangle list compared with an expected one.
testing::AssertionResult RegionIs(const win::CWnd& window, win::HRGN expected)
{
    win::HRGN actual = win::CreateRectRgn(0, 0, 0, 0);
    const int kind = win::GetWindowRgn(window.m_hWnd, actual);
    win::RECT box{};
    win::GetRgnBox(actual, &box);
    const bool same = kind != win::ERROR && win::EqualRgn(actual, expected);
    win::DeleteObject(actual);
    win::DeleteObject(expected);
    if (same)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "region box (" << box.left << ", " << box.top << ", " << box.right
                                       << ", " << box.bottom << "), kind " << kind;
}

win::HRGN Rect(int left, int top, int right, int bottom)
{
    return win::CreateRectRgn(left, top, right, bottom);
}

class CRegionMakerTest : public strips::StripsTest
{
};

// Figures become their outline; what cannot be traced becomes a rectangle: the whole window when
// nothing or too little is there, one pixel short on the right and bottom for a lone pixel.
TEST_F(CRegionMakerTest, RegionForEachKindOfPicture)
{
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<CDib>()> picture;
        std::function<win::HRGN()> region; // in window coordinates
    };
    const Case cases[] = {
        {"square",
         [] { return BlueOnWhite([](int x, int y) { return Within(x, 5, 15) && Within(y, 5, 15); }); },
         [] { return Rect(10, 10, 20, 20); }},
        {"one colour", [] { return Picture(20, 20, [](int, int) { return kGreen; }); },
         [] { return Rect(0, 0, kClient, kClient); }},
        {"bar 5 high",
         [] { return BlueOnWhite([](int x, int y) { return Within(x, 2, 18) && Within(y, 8, 13); }); },
         [] { return Rect(7, 13, 23, 18); }},
        {"bar 4 high",
         [] { return BlueOnWhite([](int x, int y) { return Within(x, 2, 18) && Within(y, 8, 12); }); },
         [] { return Rect(0, 0, kClient, kClient); }},
        {"bar 4 wide",
         [] { return BlueOnWhite([](int x, int y) { return Within(x, 8, 12) && Within(y, 2, 18); }); },
         [] { return Rect(0, 0, kClient, kClient); }},
        {"lone pixel", [] { return BlueOnWhite([](int x, int y) { return x == 9 && y == 9; }); },
         [] { return Rect(0, 0, kClient - 1, kClient - 1); }},
        // A picture larger than the client area is squeezed into it: its white border stays
        // background and its middle half becomes the figure.
        {"squeezed",
         [] {
             return Picture(60, 60, [](int x, int y) {
                 return Within(x, 15, 45) && Within(y, 15, 45) ? kBlue : kWhite;
             });
         },
         [] { return Rect(8, 8, 23, 23); }},
        // The hole in the ring is not traced and the square beside it is not reached.
        {"ring and square",
         [] {
             return BlueOnWhite([](int x, int y) {
                 const bool ring =
                     Within(x, 1, 12) && Within(y, 1, 12) && !(Within(x, 4, 9) && Within(y, 4, 9));
                 return ring || (Within(x, 14, 19) && Within(y, 14, 19));
             });
         },
         [] { return Rect(6, 6, 17, 17); }},
        {"no image", [] { return std::make_unique<CDib>(); }, [] { return Rect(0, 0, kClient, kClient); }},
    };
    InFrame([&](StripOwnerFrame& frame) {
        for (const Case& c : cases) {
            ShapedChild child(frame, false);
            CRegionMaker maker(child);
            const std::unique_ptr<CDib> picture = c.picture();
            maker.Apply(picture.get());
            EXPECT_TRUE(RegionIs(child, c.region())) << c.name;
        }
        ShapedChild child(frame, false);
        CRegionMaker(child).Apply(nullptr);
        EXPECT_TRUE(RegionIs(child, Rect(0, 0, kClient, kClient))) << "no picture";
    });
}

// A transparent colour is the background whatever the border says: here the blue square becomes
// background and the white around it the figure.
TEST_F(CRegionMakerTest, TransparentColourIsTheBackground)
{
    InFrame([](StripOwnerFrame& frame) {
        for (const bool transparent : {false, true}) {
            ShapedChild child(frame, false);
            const std::unique_ptr<CDib> picture =
                BlueOnWhite([](int x, int y) { return Within(x, 5, 15) && Within(y, 5, 15); });
            picture->SetTransparentColor(transparent, kBlue);
            CRegionMaker(child).Apply(picture.get());
            EXPECT_TRUE(RegionIs(child, transparent ? Rect(5, 5, 25, 25) : Rect(10, 10, 20, 20)))
                << transparent;
        }
    });
}

// In a window with a border the outline moves by the border, so it lies over the picture on screen;
// the fallbacks stay in window coordinates.
TEST_F(CRegionMakerTest, BorderShiftsTheOutline)
{
    InFrame([](StripOwnerFrame& frame) {
        const int edge = win::GetSystemMetrics(win::SM_CXBORDER);
        const int edgeY = win::GetSystemMetrics(win::SM_CYBORDER);
        ShapedChild child(frame, true);
        const std::unique_ptr<CDib> square =
            BlueOnWhite([](int x, int y) { return Within(x, 5, 15) && Within(y, 5, 15); });
        CRegionMaker maker(child);
        maker.Apply(square.get());
        EXPECT_TRUE(RegionIs(child, Rect(10 + edge, 10 + edgeY, 20 + edge, 20 + edgeY)));
        const std::unique_ptr<CDib> plain = Picture(20, 20, [](int, int) { return kGreen; });
        maker.Apply(plain.get());
        EXPECT_TRUE(RegionIs(child, Rect(0, 0, kClient + 2 * edge, kClient + 2 * edgeY)));
    });
}

// The background is the most frequent colour of the drawing rectangle's border, the transparent
// colour when the picture has one; between equal counts the colour met first (the top-left pixel)
// wins, whichever colour value is lower.
TEST_F(CRegionMakerTest, DetectsTheBackground)
{
    struct Case
    {
        const char* name;
        std::function<COLORREF(int, int)> colourAt;
        bool transparent;
        COLORREF expected;
    };
    const Case cases[] = {
        {"mostly white",
         [](int x, int y) {
             return (x == 3 && y == 0) || (x == 0 && y == 7) || (y == 19 && x < 6) ? kRed : kWhite;
         },
         false, kWhite},
        {"red border, blue transparent",
         [](int x, int y) { return Within(x, 4, 16) && Within(y, 4, 16) ? kBlue : kRed; }, true, kBlue},
        {"tie, green first", [](int x, int) { return x < 10 ? kGreen : kRed; }, false, kGreen},
        {"tie, red first", [](int x, int) { return x < 10 ? kRed : kGreen; }, false, kRed},
    };
    InFrame([&](StripOwnerFrame&) {
        win::HDC screen = win::GetDC(nullptr);
        win::HDC memory = win::CreateCompatibleDC(screen);
        win::HBITMAP bitmap = win::CreateCompatibleBitmap(screen, 40, 40);
        win::ReleaseDC(nullptr, screen);
        const win::HGDIOBJ old = win::SelectObject(memory, bitmap);
        for (const Case& c : cases) {
            const std::unique_ptr<CDib> picture = Picture(20, 20, c.colourAt);
            picture->SetTransparentColor(c.transparent, kBlue);
            EXPECT_EQ(CRegionMaker::DetectBackground(memory, *picture, CRect(10, 10, 30, 30)),
                      PaletteRelative(c.expected))
                << c.name;
        }
        win::SelectObject(memory, old);
        win::DeleteObject(bitmap);
        win::DeleteDC(memory);
    });
}

// The window system shows and hits only the figure: a point on it finds the promotion's child
// window, a background corner the frame beneath, and the frame's own colour stays there. The
// region outlives the maker: it belongs to the window.
TEST_F(CRegionMakerTest, WindowShowsAndHitsOnlyTheFigure)
{
    InFrame([](StripOwnerFrame& frame) {
        ShapedChild child(frame, false);
        const std::unique_ptr<CDib> square =
            BlueOnWhite([](int x, int y) { return Within(x, 5, 15) && Within(y, 5, 15); });
        const COLORREF before = strips::ScreenPixel(frame, 20, 20); // the frame, beside the child
        ASSERT_NE(before, kRed);
        CRegionMaker(child).Apply(square.get());
        EXPECT_TRUE(RegionIs(child, Rect(10, 10, 20, 20)));
        EXPECT_EQ(win::WindowFromPoint(strips::ScreenPoint(child, 15, 15)), child.m_hWnd);
        EXPECT_EQ(win::WindowFromPoint(strips::ScreenPoint(child, 1, 1)), frame.m_hWnd);
        child.Invalidate(TRUE);
        child.UpdateWindow();
        EXPECT_EQ(strips::ScreenPixel(frame, 55, 45), kRed);
        EXPECT_EQ(strips::ScreenPixel(frame, 41, 31), before);
    });
}

} // namespace
