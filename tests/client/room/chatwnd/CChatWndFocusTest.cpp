// The chat window gaining the focus: torn-off pages whose floating windows were hidden show
// again; unless the pointer is on the tab row, the tab row shows the active page's tab again; the
// page of the selected tab takes the input focus, unless it is torn off.

#include "client/room/tabs/CChatTabHost.h"
#include "client/room/tabs/CChatTabPage.h"
#include "platform/user/wm/Presenter.h"
#include "tests/client/room/TabHostTestKit.h"
#include "tests/client/room/chatwnd/ChatWndTestKit.h"

#include <gtest/gtest.h>

namespace chatwnd {
namespace {

using ChatWndFocusTest = ChatWndTest;
using tabhost::PlainTabPage;

TEST_F(ChatWndFocusTest, TornOffPagesShowAndTheSelectedDockedPageTakesTheFocus)
{
    CChatWnd& wnd = Make();
    CChatTabHost& host = *wnd.GetTabHost();
    auto* room = dynamic_cast<PlainTabPage*>(host.GetRoomPage());
    auto* broadcast = dynamic_cast<PlainTabPage*>(host.GetBroadcastPage());
    auto* tour = dynamic_cast<PlainTabPage*>(wnd.OpenTourPage(7));
    ASSERT_TRUE(room && broadcast && tour);
    host.ActivatePage(room, true);
    // The tour page torn off while not active: its tab stays selectable.
    ASSERT_EQ(host.Explode(tour), 1);
    ASSERT_TRUE(tour->floatingWnd.IsWindowVisible());
    const auto tabOf = [&](CChatTabPage* page) { return host.GetEntry(host.IndexOfPage(page))->tabId; };

    win::CRect row;
    host.GetWindowRect(&row);
    const win::POINT onRow = row.CenterPoint();
    win::CRect outer;
    wnd.GetWindowRect(&outer);
    const win::POINT awayFromRow{outer.left + 5, outer.top + 5};

    struct Case
    {
        const char* what;
        win::POINT pointer;
        CChatTabPage* selectedBefore;
        CChatTabPage* selectedAfter;
        PlainTabPage* focused; // null: no page takes the focus
    };
    const Case cases[] = {
        {"pointer away: the active page's tab again", awayFromRow, tour, room, room},
        {"pointer on the row, a docked page's tab", onRow, broadcast, broadcast, broadcast},
        {"pointer on the row, a torn-off page's tab", onRow, tour, tour, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Hidden as when the chat window was minimised.
        tour->floatingWnd.ShowWindow(win::SW_HIDE);
        host.SelectTab(tabOf(c.selectedBefore));
        ASSERT_EQ(host.GetSelectedTabPage(), c.selectedBefore);
        win::wm::InjectMouseMove(c.pointer);
        for (PlainTabPage* page : {room, broadcast, tour})
            page->focused = 0;

        wnd.SendMessage(win::WM_SETFOCUS, 0, 0);

        EXPECT_TRUE(tour->floatingWnd.IsWindowVisible());
        EXPECT_NE(win::GetActiveWindow(), tour->floatingWnd.m_hWnd) << "shown, not activated";
        EXPECT_EQ(host.GetSelectedTabPage(), c.selectedAfter);
        for (PlainTabPage* page : {room, broadcast, tour})
            EXPECT_EQ(page->focused, page == c.focused ? 1 : 0) << page->title;
        EXPECT_EQ(host.GetActivePage(), room) << "the focus activates no page";
    }
}

} // namespace
} // namespace chatwnd
