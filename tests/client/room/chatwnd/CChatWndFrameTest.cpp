// The chat window's frame: its class, the tool buttons the edition's tool bar gives with their
// special data and flags, the first split, the banner at its spacer, the status bar's panes with
// the level meter, the panes laid out through the window layout, and the drag of the splitter
// that leaves the people area its width.

#include "client/core/commands/CommandIds.h"
#include "client/room/bars/CBannerWnd.h"
#include "client/room/bars/CLevelMeter.h"
#include "client/room/bars/CScrollStatusBar.h"
#include "client/room/chatwnd/CPplManager.h"
#include "client/browser/spy/CSpyWnd.h"
#include "client/room/tabrows/CDragTabRow.h"
#include "client/room/tabrows/CTabRowBar.h"
#include "client/room/tabrows/CToolButton.h"
#include "client/room/tabs/CChatFrame.h"
#include "client/room/tabs/CChatTabHost.h"
#include "platform/framework/MessageMap.h"
#include "platform/gdi/WinGdi.h"
#include "platform/present/HeadlessPresenter.h"
#include "platform/resources/Resources.h"
#include "platform/user/wm/WinUserWm.h"
#include "tests/client/room/chatwnd/ChatWndTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace chatwnd {
namespace {

using strips::kDisabled;
using strips::kHot;
using strips::kNormal;
using strips::kPressed;

bool PictureLoads(int32_t id)
{
    return win::FindResource(win::GetCurrentResourceModule(), win::ResourceId(win::UINT(id)),
                             win::RT_BITMAP) != nullptr;
}

CToolButton* ButtonAt(CDragTabRow& row, int index)
{
    return dynamic_cast<CToolButton*>(row.GetTab(index));
}

// A chat window that notes the commands its tool buttons send.
class CommandWatchingChatWnd : public CChatWnd
{
public:
    using CChatWnd::CChatWnd;
    void OnWatched(win::UINT id) { commands.push_back(id); }
    const win::MessageMap* GetMessageMap() const override
    {
        static const win::MessageMap map(
            CChatWnd::GetMessageMap(), {win::MapCommandRange(1, 0xFFFF, &CommandWatchingChatWnd::OnWatched)});
        return &map;
    }
    std::vector<win::UINT> commands;
};

using ChatWndFrameTest = ChatWndTest;

// The window is of the class other programs look for, never topmost, with the frame's menu.
TEST_F(ChatWndFrameTest, IsAZxFrameWithTheMenuAndNotTopmost)
{
    CChatWnd& wnd = Make();
    char cls[32] = {};
    win::GetClassName(wnd.m_hWnd, cls, sizeof cls);
    EXPECT_STREQ(cls, "ZXFrame");
    EXPECT_EQ(win::FindWindow("ZXFrame", nullptr), wnd.m_hWnd);
    EXPECT_FALSE(wnd.GetExStyle() & win::WS_EX_TOPMOST);
    EXPECT_TRUE(wnd.GetStyle() & win::WS_CLIPCHILDREN);
    ASSERT_NE(wnd.GetMenu(), nullptr);
    EXPECT_EQ(wnd.GetMenu()->GetMenuString(4, win::MF_BYPOSITION), "&Guided Tours");
    EXPECT_EQ(site.log.front(), "splash");
    // The parts made once the window exists.
    EXPECT_NE(wnd.GetTabHost(), nullptr);
    EXPECT_NE(wnd.GetBalloonManager(), nullptr);
    ASSERT_NE(wnd.GetNameBubble(), nullptr);
    EXPECT_TRUE(wnd.GetNameBubble()->m_hWnd != nullptr);
    EXPECT_EQ(wnd.GetTabHost()->GetParent(), wnd.GetInnerSplitter().GetPane(1, 0));
    EXPECT_NE(dynamic_cast<CSpyWnd*>(wnd.GetInnerPane()), nullptr);
    EXPECT_NE(dynamic_cast<CPplManager*>(wnd.GetOuterPane()), nullptr);
}

// The tab row may paint before the panes above it in the chat window do (it is redrawn on its
// own when a page is activated): their painting leaves its pixels alone.
TEST_F(ChatWndFrameTest, PanesPaintedAfterTheTabRowLeaveItsPixels)
{
    CChatWnd& wnd = Make();
    wnd.ShowWindow(win::SW_SHOW);
    wnd.MoveWindow(0, 0, 800, 600);
    wnd.UpdateWindow();
    CChatTabHost* host = wnd.GetTabHost();
    ASSERT_NE(host, nullptr);
    win::CRect row;
    host->GetClientRect(&row);
    ASSERT_GT(row.Width(), 40);
    auto pixels = [&] {
        std::vector<win::COLORREF> out;
        win::HDC dc = win::GetDC(host->m_hWnd);
        for (int x = 0; x < row.Width(); x += 7)
            for (int y = 0; y < row.Height(); y += 3)
                out.push_back(win::GetPixel(dc, x, y));
        win::ReleaseDC(host->m_hWnd, dc);
        return out;
    };
    const std::vector<win::COLORREF> painted = pixels();
    win::RedrawWindow(wnd.GetOuterSplitter().m_hWnd, nullptr, nullptr,
                      win::RDW_INVALIDATE | win::RDW_ERASE | win::RDW_ALLCHILDREN);
    host->UpdateWindow();
    wnd.UpdateWindow();
    EXPECT_EQ(pixels(), painted);
}

// The edition's tool bar 0 as the resource library gives it: its buttons in order (each one whose
// pictures the library holds), 1336 among them as the special button that fires at the press.
TEST_F(ChatWndFrameTest, RealToolBarGivesItsButtonsInOrder)
{
    site.realToolBar = true;
    CChatWnd& wnd = Make();
    CDragTabRow& row = *wnd.GetToolButtonRow();

    // Each button with its command and its hot, normal, disabled and pressed pictures.
    std::vector<std::vector<win::UINT>> expected;
    for (uint32_t i = 0;; ++i) {
        int32_t p[8] = {};
        const int32_t id = ::GetToolBar(0, i, &p[0], &p[1], &p[2], &p[3], &p[4], &p[5], &p[6], &p[7]);
        if (id == 0)
            break;
        if (PictureLoads(p[0]) && PictureLoads(p[1]) && PictureLoads(p[3]))
            expected.push_back({win::UINT(id), win::UINT(p[0]), win::UINT(p[1]),
                                PictureLoads(p[2]) ? win::UINT(p[2]) : 0u, win::UINT(p[3])});
    }
    std::vector<std::vector<win::UINT>> buttons;
    for (int i = 0; i < row.GetTabCount(); ++i) {
        const CToolButton* b = ButtonAt(row, i);
        ASSERT_NE(b, nullptr);
        buttons.push_back(
            {b->commandId, b->hotPictureId, b->normalPictureId, b->disabledPictureId, b->pressedPictureId});
    }
    EXPECT_EQ(buttons, expected);
    // This edition's bar: ten buttons, each with its hot, normal, disabled and pressed pictures.
    const std::vector<std::vector<win::UINT>> edition = {
        {32629, 442, 415, 384, 508}, {32630, 443, 421, 388, 509}, {32634, 444, 412, 393, 510},
        {32632, 445, 426, 392, 511}, {32631, 446, 423, 390, 512}, {32898, 550, 553, 551, 552},
        {1336, 519, 521, 520, 522},  {1326, 523, 525, 524, 526},  {32832, 325, 425, 391, 514},
        {61262, 801, 801, 801, 801}};
    EXPECT_EQ(buttons, edition);
    EXPECT_EQ(row.GetTabData(CTabRowBase::kByCommand, int(kCmdPlayGame)), CToolButton::kCommandAtPress);

    // 1336 is there, 32845 and 32782 are not: the row serves popups, the favourites flag stays
    // and the room button has no pictures.
    EXPECT_TRUE(wnd.HasSpecialButton());
    EXPECT_TRUE(wnd.HasFavouritesButton());
    EXPECT_EQ(wnd.GetToolBarRow(), &row);
    int32_t a = -1, b = -1, c = -1, d = -1;
    wnd.GetEnterButtonPictures(a, b, c, d);
    EXPECT_EQ(std::vector<int32_t>({a, b, c, d}), std::vector<int32_t>({0, 0, 0, 0}));
    wnd.GetLeaveButtonPictures(a, b, c, d);
    EXPECT_EQ(std::vector<int32_t>({a, b, c, d}), std::vector<int32_t>({0, 0, 0, 0}));
}

// The buttons that drop menus fire at the press; the favourites button clears its flag; the room
// button's eight numbers are kept; 32877 only marks the row.
TEST_F(ChatWndFrameTest, SpecialButtonsTakeTheirDataAndFlags)
{
    site.toolBar = {
        Item(32845, {kHot, kNormal, kDisabled, kPressed, 0, 0, 0, 0}),
        Item(32782, {kHot, kNormal, kDisabled, kPressed, 611, 612, 604, 613}),
        Item(32804, {kHot, kNormal, kDisabled, kPressed, 0, 0, 0, 0}),
        Item(1336, {kHot, kNormal, kDisabled, kPressed, 0, 0, 0, 0}),
        Item(32877, {kHot, kNormal, kDisabled, kPressed, 0, 0, 0, 0}),
        Item(100, {kHot, kNormal, kDisabled, kPressed, 0, 0, 0, 0}),
    };
    window = new CommandWatchingChatWnd(site, site.app, ChatWndServices{state, modal});
    ASSERT_TRUE(window->FinishCreate());
    window->RestorePosition();
    window->ShowWindow(win::SW_SHOW);
    win::test::Pump();
    CDragTabRow& row = *window->GetToolButtonRow();

    struct Case
    {
        win::UINT command;
        win::LONG data;
    };
    for (const Case& c :
         {Case{32845, 2}, Case{32782, 2}, Case{32804, 2}, Case{1336, 2}, Case{32877, 0}, Case{100, 0}})
        EXPECT_EQ(row.GetTabData(CTabRowBase::kByCommand, int(c.command)), c.data) << c.command;
    EXPECT_FALSE(window->HasFavouritesButton());
    EXPECT_TRUE(window->HasSpecialButton());
    int32_t a = 0, b = 0, c = 0, d = 0;
    window->GetEnterButtonPictures(a, b, c, d);
    EXPECT_EQ(std::vector<int32_t>({a, b, c, d}), std::vector<int32_t>({kHot, kNormal, kDisabled, kPressed}));
    window->GetLeaveButtonPictures(a, b, c, d);
    EXPECT_EQ(std::vector<int32_t>({a, b, c, d}), std::vector<int32_t>({611, 612, 604, 613}));
    CToolButton* game = ButtonAt(row, row.FindTab(1336));
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->hotPictureId, win::UINT(kHot));
    EXPECT_EQ(game->normalPictureId, win::UINT(kNormal));
    EXPECT_EQ(game->disabledPictureId, win::UINT(kDisabled));
    EXPECT_EQ(game->pressedPictureId, win::UINT(kPressed));

    // 1336 goes out while the button is still held; 100 only when it is let go.
    auto& watcher = static_cast<CommandWatchingChatWnd&>(*window);
    const win::CPoint gameMiddle = game->rect.CenterPoint();
    strips::PressLeft(row, gameMiddle.x, gameMiddle.y);
    win::test::Pump();
    EXPECT_EQ(watcher.commands, std::vector<win::UINT>{1336});
    strips::ReleaseLeft(row, gameMiddle.x, gameMiddle.y);
    watcher.commands.clear();
    const win::CPoint plainMiddle = ButtonAt(row, row.FindTab(100))->rect.CenterPoint();
    strips::PressLeft(row, plainMiddle.x, plainMiddle.y);
    win::test::Pump();
    EXPECT_TRUE(watcher.commands.empty());
    strips::ReleaseLeft(row, plainMiddle.x, plainMiddle.y);
    win::test::Pump();
    EXPECT_EQ(watcher.commands, std::vector<win::UINT>{100});
}

// Before the window layout takes over, the left column has two thirds of the width and the page
// row two thirds of the height between the bars.
TEST_F(ChatWndFrameTest, FirstSplitIsTwoThirdsByTwoThirds)
{
    window = new CChatWnd(site, site.app, ChatWndServices{state, modal});
    ASSERT_TRUE(window->FinishCreate());
    win::CRect client;
    window->GetClientRect(&client);
    const int width = client.Width();
    const int height = client.Height() - window->GetTopBarHeight() - window->GetStatusBarHeight();
    int left = 0, upper = 0, minimum = 0;
    window->GetOuterSplitter().GetColumnInfo(0, left, minimum);
    window->GetInnerSplitter().GetRowInfo(0, upper, minimum);
    EXPECT_EQ(left, 2 * width / 3);
    EXPECT_EQ(upper, 2 * height / 3);
    // The outer splitter starts below the top bar.
    EXPECT_EQ(strips::RectIn(window->GetOuterSplitter(), *window).top, window->GetTopBarHeight());
    EXPECT_GT(window->GetTopBarHeight(), 0);
}

// The banner stands at its spacer, which is the banner's width plus the edition's right space,
// at the right end of the top bar.
TEST_F(ChatWndFrameTest, BannerSitsAtItsRightAlignedSpacer)
{
    CChatWnd& wnd = Make();
    CBannerWnd& banner = *wnd.GetBanner();
    CDragTabRow& bannerRow = *wnd.GetBannerRow();
    win::RECT spacer{};
    bannerRow.GetTabRect(spacer, CTabRowBase::kByCommand, int(CChatWnd::kBannerSpacer));
    EXPECT_EQ(spacer.right - spacer.left, banner.frameWidth + ::GetAnimationRightSpace());
    EXPECT_EQ(spacer.bottom - spacer.top, banner.frameHeight);
    const win::CRect bannerPlace = strips::RectIn(banner, bannerRow);
    EXPECT_EQ(bannerPlace.left, spacer.left);
    EXPECT_EQ(bannerPlace.top, spacer.top);
    EXPECT_TRUE(banner.GetStyle() & win::WS_VISIBLE);
    // Right-aligned: the row ends where the bar ends.
    const win::CRect rowPlace = strips::RectIn(bannerRow, *wnd.GetTopBar());
    win::CRect bar;
    wnd.GetTopBar()->GetClientRect(&bar);
    EXPECT_EQ(rowPlace.right, bar.right);
    EXPECT_TRUE(wnd.GetTopBar()->FindPlace(bannerRow.m_hWnd)->rightAligned);
}

// At least 240 pixels wide, the text pane takes all but 240 and the meter sits centred in the
// other; narrower, the panes stay as they were.
TEST_F(ChatWndFrameTest, StatusPanesAndMeterFollowTheWidth)
{
    CChatWnd& wnd = Make();
    CScrollStatusBar& bar = *wnd.GetStatusBar();
    auto resizeClient = [&](int clientWidth) {
        win::CRect window, client;
        wnd.GetWindowRect(&window);
        wnd.GetClientRect(&client);
        wnd.SetWindowPos(nullptr, 0, 0, clientWidth + window.Width() - client.Width(), window.Height(),
                         win::SWP_NOMOVE | win::SWP_NOZORDER);
        win::test::Pump();
        wnd.GetClientRect(&client);
        EXPECT_EQ(client.Width(), clientWidth);
    };
    auto paneWidth = [&](int pane) {
        win::UINT id = 0, style = 0;
        int width = 0;
        bar.GetPaneInfo(pane, id, style, width);
        return width;
    };
    struct Case
    {
        int width;
        int pane0;
        int meterLeft;
    };
    // 239 comes after 800, so that "as they were" differs from anything 239 would give.
    for (const Case c : {Case{800, 560, 580}, Case{239, 560, 580}, Case{240, 0, 20}, Case{239, 0, 20}}) {
        resizeClient(c.width);
        EXPECT_EQ(paneWidth(0), c.pane0) << c.width;
        EXPECT_EQ(paneWidth(1), 240) << c.width;
        EXPECT_EQ(strips::RectIn(*wnd.GetLevelMeter(), bar),
                  win::CRect(c.meterLeft, 5, c.meterLeft + 200, 15))
            << c.width;
    }
}

// Every size change lays the panes out in the layout mode (here the classic one: 75 % of the width
// and 60 % of the height between the bars), below the top bar.
TEST_F(ChatWndFrameTest, SizeChangesLayThePanesOutByTheLayoutMode)
{
    CChatWnd& wnd = Make();
    win::CRect client;
    wnd.GetClientRect(&client);
    const int height = client.Height() - wnd.GetTopBarHeight() - wnd.GetStatusBarHeight();
    int left = 0, page = 0, minimum = 0;
    wnd.GetOuterSplitter().GetColumnInfo(0, left, minimum);
    wnd.GetInnerSplitter().GetRowInfo(0, page, minimum);
    EXPECT_EQ(left, 75 * client.Width() / 100);
    EXPECT_EQ(page, 60 * height / 100);
    EXPECT_EQ(strips::RectIn(wnd.GetOuterSplitter(), wnd),
              win::CRect(0, wnd.GetTopBarHeight(), client.Width(), wnd.GetTopBarHeight() + height));

    site.layoutMode = 3;
    wnd.RecalcLayout();
    wnd.GetInnerSplitter().GetRowInfo(0, page, minimum);
    EXPECT_EQ(page, 0);
}

// Dragging the bar between the left column and the people area stops 165 pixels short of the
// splitter's right edge.
TEST_F(ChatWndFrameTest, SplitterDragLeavesThePeopleArea165Pixels)
{
    CChatWnd& wnd = Make();
    CChatSplitter& splitter = wnd.GetOuterSplitter();
    int left = 0, minimum = 0;
    splitter.GetColumnInfo(0, left, minimum);
    win::CRect area;
    splitter.GetClientRect(&area);
    // The bar lies in the 7-pixel gap after the left pane, 2 pixels in.
    const int barX = splitter.m_cxBorder + left + splitter.m_cxSplitterGap / 2;
    const win::POINT from = strips::ScreenPoint(splitter, barX, area.Height() / 2);
    const win::POINT to = strips::ScreenPoint(splitter, area.Width() - 20, area.Height() / 2);
    win::present::HeadlessPresenter::Drag(from, to);
    win::test::Pump();
    splitter.GetColumnInfo(0, left, minimum);
    EXPECT_GT(left, 75 * area.Width() / 100 - 10);
    EXPECT_LE(splitter.m_cxBorder + left, area.Width() - CChatSplitter::kMinPeopleWidth);
    win::CWnd* people = wnd.GetOuterPane();
    win::CRect peopleRect;
    people->GetWindowRect(&peopleRect);
    EXPECT_GE(peopleRect.Width() + splitter.m_cxSplitterGap + splitter.m_cxBorder,
              CChatSplitter::kMinPeopleWidth);
}

// The saved place puts the window there; a width or height of -1 shows it maximised.
TEST_F(ChatWndFrameTest, RestorePositionUsesTheSavedPlaceOrMaximises)
{
    struct Case
    {
        SavedWindowPlace saved;
        bool maximised;
    };
    const Case cases[] = {{{40, 30, 700, 500}, false},
                          {{0, 0, 300, 200}, false},
                          {{10, 10, -1, -1}, true},
                          {{10, 10, 700, -1}, true}};
    for (const Case& c : cases) {
        site.savedPlace = c.saved;
        CChatWnd& wnd = Make();
        EXPECT_EQ(wnd.IsMaximised(), c.maximised) << c.saved.width << " x " << c.saved.height;
        if (!c.maximised) {
            win::CRect r;
            wnd.GetWindowRect(&r);
            EXPECT_EQ(r, win::CRect(c.saved.left, c.saved.top, c.saved.left + c.saved.width,
                                    c.saved.top + c.saved.height));
        }
        wnd.DestroyWindow();
        window = nullptr;
    }
}

// The page frame in the upper left pane is the place's view: its content area leaves room for
// the scroll bars, and the chat window's meter shows the page's progress.
TEST_F(ChatWndFrameTest, PageFrameServesThePlacesView)
{
    CChatWnd& wnd = Make();
    CSpyWnd& spy = *wnd.GetSpyWnd();
    int cx = 0, cy = 0;
    spy.GetViewSize(cx, cy);
    win::CRect pane;
    spy.GetClientRect(&pane);
    EXPECT_EQ(cx, pane.Width() - win::GetSystemMetrics(win::SM_CXVSCROLL));
    EXPECT_EQ(cy, pane.Height() - win::GetSystemMetrics(win::SM_CYHSCROLL));
    EXPECT_EQ(win::CRect(wnd.GetPageScreenRect()), strips::ScreenRectOf(spy));

    for (const int percent : {0, 50, 100}) {
        spy.SetProgress(percent);
        EXPECT_EQ(wnd.GetLevelMeter()->value, percent);
    }

    // At exit the window hides, the view goes, then the window.
    win::HWND handle = wnd.m_hWnd;
    wnd.OnDestroyWindow();
    window = nullptr;
    EXPECT_FALSE(win::IsWindow(handle));
}

} // namespace
} // namespace chatwnd
