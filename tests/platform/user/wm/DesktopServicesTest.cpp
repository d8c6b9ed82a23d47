// The caret, the clipboard with its global memory, system metrics and colours, and the
// broadcasts that follow colour and palette changes.

#include "WmTestSupport.h"

#include <cstring>

namespace win::test {
namespace {

class DesktopServicesTest : public WmTest
{
};

// The caret inverts its rectangle while shown, blinks on the clock, and is out of the way
// while the window paints.
TEST_F(DesktopServicesTest, CaretShowsBlinksAndHidesForPainting)
{
    Behaviour b("w");
    HWND w = Make(&b, WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
    Pump();
    const COLORREF white = RGB(255, 255, 255), black = RGB(0, 0, 0);
    ASSERT_TRUE(CreateCaret(w, nullptr, 2, 10));
    SetCaretPos(5, 5);
    EXPECT_EQ(Pixel(w, 5, 5), white); // created hidden
    ShowCaret(w);
    EXPECT_EQ(Pixel(w, 6, 14), black);
    EXPECT_EQ(Pixel(w, 7, 5), white);
    clock::Advance(GetCaretBlinkTime());
    Pump();
    EXPECT_EQ(Pixel(w, 5, 5), white); // blinked off
    clock::Advance(GetCaretBlinkTime());
    Pump();
    EXPECT_EQ(Pixel(w, 5, 5), black);
    // Painting over the caret's place does not leave a stale inversion behind.
    InvalidateRect(w, nullptr, TRUE);
    Pump();
    EXPECT_EQ(Pixel(w, 5, 5), black);
    SetCaretPos(20, 20);
    EXPECT_EQ(Pixel(w, 5, 5), white);
    EXPECT_EQ(Pixel(w, 20, 20), black);
    POINT p;
    GetCaretPos(&p);
    EXPECT_EQ(p.x, 20);
    HideCaret(w);
    EXPECT_EQ(Pixel(w, 20, 20), white);
    EXPECT_TRUE(DestroyCaret());
    EXPECT_FALSE(ShowCaret(w));
}

// Text on the clipboard in movable memory: the clipboard owns it from SetClipboardData on,
// and the previous owner hears WM_DESTROYCLIPBOARD when another empties it.
TEST_F(DesktopServicesTest, TextClipboard)
{
    Log log;
    Behaviour ab("a", &log, {WM_DESTROYCLIPBOARD}), bb("b", &log, {WM_DESTROYCLIPBOARD});
    HWND a = Make(&ab, WS_POPUP, 0, 0, 10, 10);
    HWND b = Make(&bb, WS_POPUP, 0, 0, 10, 10);
    EXPECT_EQ(SetClipboardData(CF_TEXT, nullptr), nullptr); // not open
    ASSERT_TRUE(OpenClipboard(a));
    ASSERT_TRUE(EmptyClipboard());
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 6);
    std::memcpy(GlobalLock(h), "hello", 5);
    GlobalUnlock(h);
    EXPECT_EQ(SetClipboardData(CF_TEXT, h), h);
    EXPECT_TRUE(CloseClipboard());
    EXPECT_EQ(GetClipboardOwner(), a);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));

    ASSERT_TRUE(OpenClipboard(b));
    HANDLE got = GetClipboardData(CF_TEXT);
    ASSERT_NE(got, nullptr);
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(got)), "hello");
    GlobalUnlock(got);
    EXPECT_EQ(EnumClipboardFormats(0), CF_TEXT);
    EXPECT_EQ(EnumClipboardFormats(CF_TEXT), 0u);
    EmptyClipboard();
    EXPECT_EQ(log, (Log{{"a", WM_DESTROYCLIPBOARD}}));
    EXPECT_EQ(GlobalSize(h), 0u); // freed by the clipboard
    CloseClipboard();
    EXPECT_EQ(CountClipboardFormats(), 0);
    EXPECT_EQ(RegisterClipboardFormat("Zx Private"), RegisterClipboardFormat("Zx Private"));
}

TEST_F(DesktopServicesTest, GlobalMemoryBlocks)
{
    HGLOBAL fixed = GlobalAlloc(GPTR, 16);
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(GlobalLock(fixed), static_cast<void*>(fixed)); // a fixed block is its address
    EXPECT_EQ(static_cast<const char*>(GlobalLock(fixed))[15], 0);
    EXPECT_EQ(GlobalSize(fixed), 16u);
    HGLOBAL movable = GlobalAlloc(GHND, 4);
    EXPECT_EQ(GlobalReAlloc(movable, 64, 0), movable);
    EXPECT_EQ(GlobalSize(movable), 64u);
    void* p = GlobalLock(movable);
    EXPECT_EQ(GlobalReAlloc(movable, 128, 0), nullptr); // not while locked
    EXPECT_EQ(GlobalLock(movable), p);
    EXPECT_TRUE(GlobalUnlock(movable));
    EXPECT_FALSE(GlobalUnlock(movable));
    EXPECT_EQ(GlobalFree(movable), nullptr);
    EXPECT_EQ(GlobalFree(movable), movable); // already gone
    EXPECT_EQ(GlobalFree(fixed), nullptr);
    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, size_t(1) << 40), nullptr);
}

TEST_F(DesktopServicesTest, SystemMetricsOfTheClassicLook)
{
    struct Case
    {
        int index;
        int value;
    };
    const Case cases[] = {{SM_CXSCREEN, 1024}, {SM_CYSCREEN, 768}, {SM_CYCAPTION, 18}, {SM_CXFRAME, 4},
                          {SM_CXDLGFRAME, 3},  {SM_CXBORDER, 1},   {SM_CYMENU, 18},    {SM_CXVSCROLL, 16},
                          {SM_CXEDGE, 2},      {SM_CXICON, 32},    {SM_CXSMICON, 16},  {SM_CXDOUBLECLK, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(GetSystemMetrics(c.index), c.value) << c.index;
    RECT work;
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
    EXPECT_EQ(work.right, 1024);
    EXPECT_EQ(GetDoubleClickTime(), 500u);
}

// Changing the system colours reaches every top-level window; realising a palette that
// changes the system palette tells them all too.
TEST_F(DesktopServicesTest, ColourAndPaletteBroadcasts)
{
    Log log;
    Behaviour ab("a", &log, {WM_SYSCOLORCHANGE, WM_PALETTECHANGED}), bb("b", &log, {WM_SYSCOLORCHANGE});
    HWND a = Make(&ab, WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
    Make(&bb, WS_POPUP, 0, 0, 10, 10);
    Pump();
    log.clear();
    INT index = COLOR_WINDOW;
    COLORREF old = GetSysColor(COLOR_WINDOW), fresh = RGB(250, 250, 240);
    SetSysColors(1, &index, &fresh);
    Pump();
    SetSysColors(1, &index, &old);
    Pump();
    EXPECT_EQ(CountOf(log, "a", WM_SYSCOLORCHANGE), 2u);
    EXPECT_EQ(CountOf(log, "b", WM_SYSCOLORCHANGE), 2u);

    log.clear();
    struct
    {
        LOGPALETTE head;
        PALETTEENTRY more[3];
    } pal{};
    pal.head.palVersion = 0x300;
    pal.head.palNumEntries = 4;
    PALETTEENTRY* e = pal.head.palPalEntry;
    for (int i = 0; i < 4; ++i)
        e[i] = PALETTEENTRY{BYTE(10 + i), BYTE(20 + i), BYTE(30 + i), 0};
    HPALETTE hp = CreatePalette(&pal.head);
    HDC dc = GetDC(a);
    HPALETTE prev = SelectPalette(dc, hp, FALSE);
    EXPECT_GT(RealizePalette(dc), 0u);
    SelectPalette(dc, prev, FALSE);
    ReleaseDC(a, dc);
    DeleteObject(hp);
    EXPECT_EQ(CountOf(log, "a", WM_PALETTECHANGED), 1u);
}

} // namespace
} // namespace win::test
