// kesto's main frame as a window: its menu bar, its accelerators, its class and icon, and the
// palette picture behind the client area.

#include "platform/framework/StandardIds.h"
#include "platform/gdi/WinGdi.h"
#include "platform/resources/Resources.h"
#include "tests/buddylist/frame/FrameKit.h"
#include "tests/client/room/chatwnd/ShownMenuItems.h"
#include "widgets/CNameBubble.h"

#include <algorithm>
#include <utility>

using namespace frametest;

namespace {

TEST_F(FrameTest, TheMenuBarHoldsItsFourPopups)
{
    StartFrame();
    const win::HMENU bar = win::GetMenu(frame->m_hWnd);
    ASSERT_TRUE(bar);
    EXPECT_EQ(menutest::ShownItems(bar), (std::vector<std::string>{"&File", "&People", "&Options", "&Help"}));
    // The prompt of a command comes from its string.
    std::string prompt;
    frame->GetMessageString(32775, prompt);
    EXPECT_EQ(prompt, "Reconnect to the server");
}

TEST_F(FrameTest, TheAcceleratorsAreTheFramesTable)
{
    StartFrame();
    ASSERT_TRUE(frame->m_hAccelTable);
    const int count = win::CopyAcceleratorTable(frame->m_hAccelTable, nullptr, 0);
    std::vector<win::ACCEL> table(static_cast<size_t>(count));
    win::CopyAcceleratorTable(frame->m_hAccelTable, table.data(), count);
    using win::FALT, win::FCONTROL, win::FSHIFT, win::FVIRTKEY;
    const std::vector<win::ACCEL> expected = {
        {FVIRTKEY, win::VK_INSERT, 32772},
        {FVIRTKEY, win::VK_DELETE, 32773},
        {FVIRTKEY, win::VK_RETURN, 32774},
        {FVIRTKEY, win::VK_UP, 32794},
        {FVIRTKEY, win::VK_DOWN, 32795},
        {FVIRTKEY | FCONTROL, 'C', 57634},
        {FVIRTKEY | FCONTROL, win::VK_INSERT, 57634},
        {FVIRTKEY | FCONTROL, 'V', 57637},
        {FVIRTKEY | FSHIFT, win::VK_INSERT, 57637},
        {FVIRTKEY | FCONTROL, 'X', 57635},
        {FVIRTKEY | FSHIFT, win::VK_DELETE, 57635},
        {FVIRTKEY | FCONTROL, 'Z', 57643},
        {FVIRTKEY | FALT, win::VK_BACK, 57643},
        {FVIRTKEY | FCONTROL, 'N', 57600},
        {FVIRTKEY | FCONTROL, 'O', 57601},
        {FVIRTKEY | FCONTROL, 'S', 57603},
        {FVIRTKEY, win::VK_F6, 57680},
        {FVIRTKEY | FSHIFT, win::VK_F6, 57681},
    };
    ASSERT_EQ(table.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(table[i].fVirt & ~win::FNOINVERT, expected[i].fVirt);
        EXPECT_EQ(table[i].key, expected[i].key);
        EXPECT_EQ(table[i].cmd, expected[i].cmd);
    }
}

TEST_F(FrameTest, ThePalettePictureFillsTheClientAreaUnderTheFramesTop)
{
    StartFrame();
    frame->SetWindowPos(nullptr, 0, 0, 200, 360, win::SWP_NOZORDER);
    frame->ShowWindow(win::SW_SHOW);
    win::UpdateWindow(frame->m_hWnd);
    win::test::PumpPending();
    win::RECT client;
    frame->GetClientRect(&client);
    const win::HDC dc = win::GetDC(frame->m_hWnd);
    // The picture's wash: pale blue, lighter at the top than at the bottom, nowhere the plain
    // window colour.
    // The frame's top picture at the corner: its band's blue.
    EXPECT_EQ(win::GetPixel(dc, 0, 0), win::RGB(70, 110, 190));
    const win::COLORREF top = win::GetPixel(dc, client.right / 2, 40);
    const win::COLORREF bottom = win::GetPixel(dc, client.right / 2, client.bottom - 30);
    win::ReleaseDC(frame->m_hWnd, dc);
    EXPECT_NE(top, win::GetSysColor(win::COLOR_WINDOW));
    EXPECT_GT(win::GetBValue(top), win::GetRValue(top));
    EXPECT_GT(win::GetRValue(top) + win::GetGValue(top), win::GetRValue(bottom) + win::GetGValue(bottom));
}

// The tray's icons, normal (160) and blinking (161), in the notification area's size and the
// large one; a blink that showed the same picture would not be seen.
TEST(FrameResourcesTest, TheTrayIconsComeInBothSizesAndTheBlinkDiffers)
{
    const auto normal = win::LoadIconGroup(nullptr, 160);
    const auto blink = win::LoadIconGroup(nullptr, 161);
    ASSERT_TRUE(normal && blink);
    for (const win::IconGroup* group : {&*normal, &*blink}) {
        std::vector<std::pair<int, int>> sizes;
        for (const win::IconImage& image : group->images)
            sizes.emplace_back(image.width, image.height);
        EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{16, 16}, {32, 32}}));
    }
    ASSERT_EQ(normal->images.size(), blink->images.size());
    for (size_t i = 0; i < normal->images.size(); ++i)
        EXPECT_FALSE(std::ranges::equal(normal->images[i].bits, blink->images[i].bits)) << i;
}

// The banner window's resources: its frame picture 204 (124 x 64 in the palette's 8 bits) and
// its dialog 208, a bare child of 75 x 33 dialog units.
TEST(FrameResourcesTest, TheBannersFramePictureAndDialogHaveTheirSizes)
{
    CDib frame;
    ASSERT_TRUE(frame.LoadDibResource(nullptr, win::ResourceId(204u)));
    EXPECT_EQ(frame.GetWidth(), 124);
    EXPECT_EQ(frame.GetHeight(), 64);
    const std::span<const win::BYTE> bits = win::LoadBitmapBits(nullptr, 204);
    ASSERT_GE(bits.size(), sizeof(win::BITMAPINFOHEADER));
    EXPECT_EQ(reinterpret_cast<const win::BITMAPINFOHEADER*>(bits.data())->biBitCount, 8);
    const auto dialog = win::LoadDialogTemplate(nullptr, 208);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->style & (win::WS_CHILD | win::WS_POPUP | win::WS_CAPTION), win::WS_CHILD);
    EXPECT_EQ(dialog->cx, 75);
    EXPECT_EQ(dialog->cy, 33);
    EXPECT_TRUE(dialog->items.empty());
}

// The frame's width is its top picture's (190) + 12 whatever is asked; the default rectangle's
// six banner heights are less than the least height 300, and a first start opens 480 tall, room
// for a list.
TEST_F(FrameTest, TheFirstWindowIsTheFramesWidthAndTallEnoughForAList)
{
    initializeFrame = true;
    StartFrame(true, {}, [](CSettings& s) { s.SetWindowRect(0, 0, 10, 10); });
    frame->GetServiceLink().UsePort(server->port());
    frame->ShowWindow(win::SW_SHOW);
    win::RECT r;
    frame->GetWindowRect(&r);
    EXPECT_EQ(r.right - r.left, 202);
    EXPECT_EQ(r.bottom - r.top, 480);
    win::MINMAXINFO limits{};
    frame->SendMessage(win::WM_GETMINMAXINFO, 0, reinterpret_cast<win::LPARAM>(&limits));
    EXPECT_EQ(limits.ptMinTrackSize.y, 300);
    EXPECT_EQ(limits.ptMinTrackSize.x, 202);
    EXPECT_EQ(limits.ptMaxTrackSize.x, 202);
}

// On every size the panel takes the client area below the banner's place (23 high, 6 above and
// below) down to the status strip, 6 above it.
TEST_F(FrameTest, ThePanelSitsBelowTheBannersPlaceDownToTheStatusBar)
{
    initializeFrame = true;
    StartFrame();
    // The panel's window, as the buddy panel makes it.
    win::CWnd pane;
    ASSERT_TRUE(pane.Create(nullptr, "", win::WS_CHILD | win::WS_VISIBLE, win::CRect(0, 0, 10, 10), frame,
                            win::AFX_IDW_PANE_FIRST));
    // Sized first while the frame is still hidden, as the program places it, then shown.
    for (int height : {400, 520}) {
        SCOPED_TRACE(height);
        frame->SetWindowPos(nullptr, 0, 0, 202, height, win::SWP_NOZORDER | win::SWP_NOMOVE);
        win::RECT client, bar, placed;
        frame->GetClientRect(&client);
        frame->GetStatusBar().GetWindowRect(&bar);
        pane.GetWindowRect(&placed);
        frame->ScreenToClient(&placed);
        EXPECT_EQ(placed.left, 0);
        EXPECT_EQ(placed.top, 35);
        EXPECT_EQ(placed.right, client.right);
        EXPECT_EQ(placed.bottom, client.bottom - 6 - (bar.bottom - bar.top) - 20) << "above the 20-high strip";
        frame->ShowWindow(win::SW_SHOW);
    }
    pane.DestroyWindow();
}

// The frame and the name bubble it makes are on its palette window list.
TEST_F(FrameTest, TheFrameAndItsBubbleAreOnThePaletteList)
{
    initializeFrame = true;
    StartFrame();
    ASSERT_TRUE(frame->GetNameBubble());
    EXPECT_TRUE(frame->GetNameBubble()->m_hWnd);
    EXPECT_EQ(frame->GetPaletteWindows().Windows(),
              (std::vector<win::CWnd*>{frame, frame->GetNameBubble()}));
}

} // namespace
