// The chat window's room modes (the menus at position 4, the top bar, the people manager's tool
// bar), the Return menu's place, and the drag of a caption-less window by its menu bar.

#include "client/browser/spy/CSpyWnd.h"
#include "client/room/chatwnd/CPplManager.h"
#include "client/room/tabrows/CTabRowBar.h"
#include "client/room/tabs/CChatTabHost.h"
#include "client/room/tabs/CChatTabPage.h"
#include "platform/framework/CMenu.h"
#include "platform/present/HeadlessPresenter.h"
#include "tests/client/room/chatwnd/ChatWndTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace chatwnd {
namespace {

std::vector<std::string> TopMenus(CChatWnd& wnd)
{
    std::vector<std::string> texts;
    win::CMenu* bar = wnd.GetMenu();
    for (win::UINT i = 0; bar && i < bar->GetMenuItemCount(); ++i)
        texts.push_back(bar->GetMenuString(i, win::MF_BYPOSITION));
    return texts;
}

bool Visible(const win::CWnd* wnd)
{
    return wnd && wnd->m_hWnd && (wnd->GetStyle() & win::WS_VISIBLE);
}

using ChatWndModesTest = ChatWndTest;

const std::vector<std::string> kOrdinaryMenus = {"&File",  "&Edit",  "G&o",   "&Avatars", "&Guided Tours",
                                                 "Ga&mes", "&Tools", "&View", "Kiv&chat", "Raruviz &Help"};
const std::vector<std::string> kAuditoriumMenus = {
    "&File", "&Edit", "G&o", "&Avatars", "Au&ditorium", "&Tools", "&View", "Kiv&chat", "Raruviz &Help"};

// Each mode in turn: the menus, the top bar, the people manager's tool bar and the row that menu
// commands drop their popups under.
TEST_F(ChatWndModesTest, ModesSwitchMenusBarsAndTheToolBarRow)
{
    site.toolBar = {
        Item(1336, {strips::kHot, strips::kNormal, strips::kDisabled, strips::kPressed, 0, 0, 0, 0})};
    CChatWnd& wnd = Make();
    CPplManager& people = *wnd.GetPeopleManager();
    ASSERT_EQ(TopMenus(wnd), kOrdinaryMenus);

    struct Case
    {
        int mode;
        const std::vector<std::string>& menus;
        bool topBar;
        bool peopleBar;
        const char* roomTitle;
    };
    const Case cases[] = {
        {1, kAuditoriumMenus, false, true, "Auditorium"}, {0, kOrdinaryMenus, true, false, "Chat Room"},
        {3, kOrdinaryMenus, false, true, "Chat Room"},    {2, kOrdinaryMenus, true, false, "Private Room"},
        {1, kAuditoriumMenus, false, true, "Auditorium"}, {3, kOrdinaryMenus, false, true, "Chat Room"},
        {0, kOrdinaryMenus, true, false, "Chat Room"},
    };
    for (const Case& c : cases) {
        wnd.SetRoomMode(c.mode, TRUE);
        win::test::Pump();
        EXPECT_EQ(TopMenus(wnd), c.menus) << c.mode;
        EXPECT_EQ(Visible(wnd.GetTopBar()), c.topBar) << c.mode;
        EXPECT_EQ(Visible(people.GetToolBar()), c.peopleBar) << c.mode;
        // Tool bar 1 of the edition: its three buttons, which command the chat window.
        if (CDragTabRow* bar = people.GetToolBar()) {
            for (win::UINT command : {32827u, 1327u, 32832u})
                EXPECT_GE(bar->FindTab(command), 0) << c.mode << " " << command;
            EXPECT_EQ(bar->GetOwnerFrame(), &wnd);
        }
        EXPECT_EQ(wnd.GetToolBarRow(), c.peopleBar ? static_cast<CTabRowBase*>(people.GetToolBar())
                                                   : static_cast<CTabRowBase*>(wnd.GetToolButtonRow()))
            << c.mode;
        EXPECT_EQ(wnd.GetTabHost()->GetRoomPage()->title, c.roomTitle) << c.mode;
    }
    // A mode that changes neither flag leaves the people manager's bar alone.
    wnd.SetRoomMode(1, TRUE);
    const CDragTabRow* bar = people.GetToolBar();
    ASSERT_NE(bar, nullptr);
    wnd.SetRoomMode(1, FALSE);
    EXPECT_EQ(people.GetToolBar(), bar);
}

// Without a special button the ordinary modes have no row for popups.
// Room mode 0 uses the page frame's view, every other mode the browser frame's.
TEST_F(ChatWndModesTest, TheBrowserViewInUseFollowsTheRoomMode)
{
    win::CWnd frameView;
    site.browserFrameView = &frameView;
    CChatWnd& wnd = Make();
    // The page frame holds no view until its browser frame is made.
    ASSERT_EQ(wnd.GetSpyWnd()->GetView(), nullptr);
    EXPECT_EQ(wnd.GetBrowserView(), nullptr);
    // Modes 2 and 3 leave the auditorium and game flags as mode 0 has them.
    for (int mode : {1, 2, 3}) {
        wnd.SetRoomMode(mode, FALSE);
        EXPECT_EQ(wnd.GetBrowserView(), &frameView) << mode;
        wnd.SetRoomMode(0, FALSE);
        EXPECT_EQ(wnd.GetBrowserView(), nullptr) << mode;
    }
}

TEST_F(ChatWndModesTest, NoSpecialButtonNoToolBarRow)
{
    CChatWnd& wnd = Make();
    EXPECT_FALSE(wnd.HasSpecialButton());
    EXPECT_EQ(wnd.GetToolBarRow(), nullptr);
    wnd.SetRoomMode(3, TRUE);
    EXPECT_EQ(wnd.GetToolBarRow(), wnd.GetPeopleManager()->GetToolBar());
}

// The tab host picks the mode as pages become active: a game page gives 3, but in an auditorium
// place it is 1.
TEST_F(ChatWndModesTest, GamePageGivesTheGameModeExceptInAnAuditorium)
{
    CChatWnd& wnd = Make();
    wnd.OpenGamePage(501);
    EXPECT_TRUE(wnd.IsGameMode());
    EXPECT_FALSE(wnd.IsAuditoriumMode());
    wnd.GetTabHost()->ActivatePage(wnd.GetTabHost()->GetRoomPage(), true);
    EXPECT_FALSE(wnd.IsGameMode());

    site.tabSite.auditorium = true;
    wnd.OpenGamePage(502);
    EXPECT_FALSE(wnd.IsGameMode());
    EXPECT_TRUE(wnd.IsAuditoriumMode());
    EXPECT_EQ(TopMenus(wnd), kAuditoriumMenus);
}

// The Return menu goes before the Help menu: at 9, or at 8 where the auditorium menu replaced two.
TEST_F(ChatWndModesTest, ReturnMenuGoesBeforeHelp)
{
    CChatWnd& wnd = Make();
    wnd.InsertTopMenu(CChatWnd::kReturnMenu);
    std::vector<std::string> menus = TopMenus(wnd);
    ASSERT_EQ(menus.size(), 11u);
    EXPECT_EQ(menus[9], "&Return");
    EXPECT_EQ(menus[10], "Raruviz &Help");
    wnd.DeleteTopMenu(CChatWnd::kReturnMenu);
    EXPECT_EQ(TopMenus(wnd), kOrdinaryMenus);

    site.auditorium = true;
    wnd.SetRoomMode(1, TRUE);
    wnd.InsertTopMenu(CChatWnd::kReturnMenu);
    menus = TopMenus(wnd);
    ASSERT_EQ(menus.size(), 10u);
    EXPECT_EQ(menus[8], "&Return");
    EXPECT_EQ(menus[9], "Raruviz &Help");
    wnd.DeleteTopMenu(CChatWnd::kReturnMenu);
    EXPECT_EQ(TopMenus(wnd), kAuditoriumMenus);
}

// Without a caption the window moves with its menu bar, except on the first click after a popup
// menu was opened.
TEST_F(ChatWndModesTest, CaptionlessWindowDragsByItsMenuBar)
{
    CChatWnd& wnd = Make();
    wnd.ModifyStyle(win::WS_CAPTION, 0, win::SWP_FRAMECHANGED);
    win::test::Pump();
    auto place = [&] {
        win::CRect r;
        wnd.GetWindowRect(&r);
        return r.TopLeft();
    };
    // The empty end of the menu bar, just above the client area.
    auto barPoint = [&] {
        win::CRect r;
        wnd.GetWindowRect(&r);
        win::POINT origin{0, 0};
        wnd.ClientToScreen(&origin);
        return win::POINT{r.right - 12, origin.y - 4};
    };
    ASSERT_EQ(win::SendMessage(wnd.m_hWnd, win::WM_NCHITTEST, 0, win::MAKELPARAM(barPoint().x, barPoint().y)),
              win::LRESULT(win::HTMENU));

    // Drags from the bar's empty end by (dx, dy); later presses come after the double-click time.
    auto dragBar = [&](int dx, int dy) {
        const win::POINT from = barPoint();
        win::present::HeadlessPresenter::Drag(from, win::POINT{from.x + dx, from.y + dy});
        win::test::Pump();
        strips::PastDoubleClick();
    };

    const win::CPoint start = place();
    dragBar(30, 20);
    EXPECT_EQ(place(), win::CPoint(start.x + 30, start.y + 20));

    // A popup opens from the keyboard and closes again; the next click only ends its state.
    win::present::HeadlessPresenter::KeyCombo({win::VK_MENU}, 'F');
    win::present::HeadlessPresenter::KeyPress(win::VK_ESCAPE);
    win::present::HeadlessPresenter::KeyPress(win::VK_ESCAPE);
    win::test::Pump();
    const win::CPoint afterPopup = place();
    dragBar(30, 20);
    EXPECT_EQ(place(), afterPopup);
    dragBar(-10, 5);
    EXPECT_EQ(place(), win::CPoint(afterPopup.x - 10, afterPopup.y + 5));

    // With a caption the menu bar is only a menu bar.
    wnd.ModifyStyle(0, win::WS_CAPTION, win::SWP_FRAMECHANGED);
    win::test::Pump();
    const win::CPoint captioned = place();
    dragBar(30, 20);
    EXPECT_EQ(place(), captioned);
}

} // namespace
} // namespace chatwnd
