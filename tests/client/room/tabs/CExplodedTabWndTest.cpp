// Tearing tab pages off into floating windows and docking them again: the refusal of the last
// docked page, the cascade, the remembered rectangle, closing and focusing the floating window,
// the minimised chat window, retitling the room page, and the docked page's background.

#include "client/room/tabrows/CTextTab.h"
#include "client/room/tabs/ExplodedCascade.h"
#include "platform/resources/Resources.h"
#include "tests/client/room/TabHostTestKit.h"

namespace tabhost {
namespace {

using win::CPoint;
using win::CRect;

// One edge is enough to block a place: a window counts as near when its left or its top lies
// within the caption height of the place's, whatever the other coordinate is. Neighbouring places
// lie the caption height plus 5 apart, so 18 gives steps of 23. When each of the six places is
// blocked, the first one is given again.
TEST(ExplodedCascadeTest, TakesTheFirstPlaceNoFloatingWindowStandsNear)
{
    // Caption 18, below 40: the places are (0, 40), (23, 63), (46, 86) ... (115, 155).
    struct Case
    {
        const char* what;
        std::vector<CPoint> windows;
        CPoint place;
    };
    // The coordinate 500 is far from every place, so only the other one decides. Left -18 is
    // exactly 18 from 0 and still blocks (0, 40); -19 is 19 away and does not. Top 22 is likewise
    // 18 above 40.
    const Case cases[] = {
        {"none", {}, {0, 40}},
        {"one at the first place", {{0, 40}}, {23, 63}},
        {"left edge within the caption height", {{-18, 500}}, {23, 63}},
        {"left edge just beyond it", {{-19, 500}}, {0, 40}},
        {"top edge within it", {{500, 22}}, {23, 63}},
        {"first and second taken", {{0, 40}, {23, 63}}, {46, 86}},
        {"all six taken", {{0, 40}, {23, 63}, {46, 86}, {69, 109}, {92, 132}, {115, 155}}, {0, 40}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CascadePlace(18, 40, c.windows), c.place) << c.what;
}

// The metrics are read at run time, so the expected places follow the platform's caption, menu and
// frame sizes instead of fixed numbers.
class ExplodeTest : public TabHostTest
{
protected:
    static int CaptionHeight() { return win::GetSystemMetrics(win::SM_CYCAPTION); }
    // The top of the first cascade place: caption, menu and two frame widths. With 18, 18 and 4,
    // for instance, it would be 18 + 18 + 2 * 4 = 44.
    static int Below()
    {
        return CaptionHeight() + win::GetSystemMetrics(win::SM_CYMENU) +
               2 * win::GetSystemMetrics(win::SM_CXSIZEFRAME);
    }
};

// The host starts with the room page and the broadcast page. Tearing off the first leaves the
// second as the last docked one, so its own Explode must answer 0 and change nothing.
TEST_F(ExplodeTest, TheLastDockedPageRefusesToBeTornOff)
{
    // An ASSERT that fails inside this lambda leaves only the lambda, so the string check after it
    // still runs.
    WithHost([](HostBench& b) {
        // The room page is not the active one: torn off, its tab left as it is.
        ASSERT_EQ(b.host.Explode(b.Room()), 1);
        EXPECT_TRUE(b.Room()->exploded);
        EXPECT_FALSE(b.TabOf(b.Room())->greyed);
        EXPECT_EQ(b.host.Explode(b.Broadcast()), 0);
        EXPECT_FALSE(b.Broadcast()->exploded);
        EXPECT_EQ(b.Broadcast()->floatingWnd.GetSafeHwnd(), nullptr);
        EXPECT_EQ(b.host.GetActivePage(), b.Broadcast());
        // One box, named by its three string ids; the middle one, 207, is the text loaded from the
        // library below.
        EXPECT_EQ(b.site.infoBoxes, (std::vector<std::vector<unsigned>>{{199, 207, 199}}));
    });
    // Ties the id to its wording: the box above is recorded as numbers only, so a changed string
    // 207 would otherwise go unnoticed.
    win::HMODULE zxres = win::LoadLibrary("ZxRes.dll");
    ASSERT_NE(zxres, nullptr);
    char text[128] = {};
    win::LoadString(zxres, 207, text, int(sizeof text));
    EXPECT_STREQ(text, "You can not explode the last page/conversation.");
    win::FreeLibrary(zxres);
}

TEST_F(ExplodeTest, TheActivePageHandsOverToTheNextDockedPageAndGreysItsTab)
{
    WithHost([](HostBench& b) {
        CChatTabPage* tour = b.host.OpenTourPage(501);
        // The page must be active before it is torn off; for an inactive page the tab stays
        // ungreyed and no other page has to take over.
        b.host.ActivatePage(tour, true);
        ASSERT_EQ(b.host.Explode(tour), 1);
        EXPECT_EQ(b.host.GetActivePage(), b.Room()) << "the first docked page from the start";
        EXPECT_TRUE(b.TabOf(tour)->greyed);
        // The floating window is a member of the page and yet becomes the page's parent window;
        // the page object itself stays where it is.
        EXPECT_EQ(tour->GetParent(), &tour->floatingWnd);
        EXPECT_EQ(tour->floatingWnd.GetWindowText(), "Tour");
        // An owned window stays above its owner and is destroyed with it, which the chat window's
        // closing relies on.
        EXPECT_EQ(tour->floatingWnd.GetOwner(), &b.chatWindow);
        EXPECT_TRUE(tour->floatingWnd.IsWindowVisible());
        EXPECT_TRUE(tour->IsWindowVisible());
        CRect page;
        tour->GetWindowRect(&page);
        CRect client;
        tour->floatingWnd.GetClientRect(&client);
        // GetWindowRect answers in screen coordinates and GetClientRect in the window's own, so
        // the client area is converted before the two are compared.
        tour->floatingWnd.ClientToScreen(&client);
        EXPECT_EQ(page, client) << "the page fills the floating window";

        // A size change of the floating window sizes the page with it.
        tour->floatingWnd.SetWindowPos(nullptr, 0, 0, 400, 300, win::SWP_NOMOVE | win::SWP_NOZORDER);
        tour->floatingWnd.GetClientRect(&client);
        EXPECT_EQ(strips::ClientOf(*tour), client);

        // A double click on its tab docks the page and activates it.
        tour->floatingWnd.MoveWindow(700, 500, 300, 200);
        // The tab's rectangle is in the host's coordinates, while the click is made at a screen
        // point, hence the conversion. The floating window was moved away first, since a window
        // lying over the tab would take the click.
        const CRect tab = b.TabOf(tour)->rect;
        win::present::HeadlessPresenter::DoubleClick(
            strips::ScreenPoint(b.host, tab.CenterPoint().x, tab.CenterPoint().y));
        // The click arrives as queued messages; the page is docked only once they have been
        // handled.
        win::test::PumpPending();
        EXPECT_FALSE(tour->exploded);
        EXPECT_EQ(b.host.GetActivePage(), tour);
        EXPECT_FALSE(b.TabOf(tour)->greyed);
        EXPECT_EQ(tour->GetParent(), &b.pane);

        // The Explode command toggles.
        tour->SendMessage(win::WM_COMMAND, 32823, 0);
        // SendMessage returns after the command has been handled, so the state can be read without
        // pumping.
        EXPECT_TRUE(tour->exploded);
        tour->SendMessage(win::WM_COMMAND, 32823, 0);
        EXPECT_FALSE(tour->exploded);
    });
}

TEST_F(ExplodeTest, FloatingWindowsCascadeFromTheMetrics)
{
    WithHost([](HostBench& b) {
        const int t = CaptionHeight();
        const int below = Below();
        CChatTabPage* tour = b.host.OpenTourPage(501);
        CChatTabPage* row = b.host.OpenRowPage(502, "Row");
        // The order matters: the first page torn off takes the first place and so pushes the
        // second one step on.
        ASSERT_EQ(b.host.Explode(tour), 1);
        ASSERT_EQ(b.host.Explode(row), 1);
        // Each window is 335 x 240. With a caption of 18 the second one starts at (23, below + 23)
        // and its right edge is 23 + 335 = 358.
        EXPECT_EQ(WindowRectOf(tour->floatingWnd), CRect(0, below, 335, below + 240));
        EXPECT_EQ(WindowRectOf(row->floatingWnd),
                  CRect(t + 5, t + 5 + below, t + 5 + 335, t + 5 + below + 240));
    });
}

TEST_F(ExplodeTest, DockingRemembersTheRectangleUnlessMinimisedOrMaximised)
{
    WithHost([](HostBench& b) {
        CChatTabPage* tour = b.host.OpenTourPage(501);
        ASSERT_EQ(b.host.Explode(tour), 1);
        tour->floatingWnd.MoveWindow(100, 120, 300, 260);
        b.host.Dock(tour);
        // MoveWindow took a position and a size, the rectangle holds edges: 100 + 300 = 400 and
        // 120 + 260 = 380.
        EXPECT_EQ(tour->GetFloatingRect(), CRect(100, 120, 400, 380));
        EXPECT_EQ(tour->floatingWnd.GetSafeHwnd(), nullptr);

        // Later tearing off goes back there, not to the cascade.
        ASSERT_EQ(b.host.Explode(tour), 1);
        EXPECT_EQ(WindowRectOf(tour->floatingWnd), CRect(100, 120, 400, 380));
        // A minimised or maximised window does not have the rectangle the user gave it, so docking
        // from either state must keep the one remembered before. Each pass tears the page off
        // again at its end, so that the next has a window to work on.
        for (int show : {win::SW_MINIMIZE, win::SW_MAXIMIZE}) {
            tour->floatingWnd.ShowWindow(show);
            b.host.Dock(tour);
            EXPECT_EQ(tour->GetFloatingRect(), CRect(100, 120, 400, 380)) << show;
            ASSERT_EQ(b.host.Explode(tour), 1);
        }
    });
}

TEST_F(ExplodeTest, ClosingTheFloatingWindowClosesAnImPageAndDocksOthersByTheirMakeTabButton)
{
    WithHost([this](HostBench& b) {
        // With this off, an instant-message page opens already torn off, as the ASSERT below
        // confirms.
        b.site.imInternal = false;
        b.host.OpenImPage({43, "pal43"}, "yo", nullptr, "", 0, "Pal43");
        CChatTabPage* im = b.host.FindPageByMemberId(43);
        ASSERT_TRUE(im && im->exploded);
        // Opening the page may already have activated the chat window, so only the difference is
        // checked.
        const int activations = b.site.chatActivations;
        im->floatingWnd.SendMessage(win::WM_CLOSE);
        win::test::PumpPending();
        // The page is looked up by its id, because the pointer im must not be used once the page
        // has been closed.
        EXPECT_EQ(b.host.FindPageByMemberId(43), nullptr);
        EXPECT_EQ(b.site.removedPending, std::vector<uint32_t>{43});
        EXPECT_EQ(b.site.chatActivations, activations + 1);

        CChatTabPage* tour = b.host.OpenTourPage(501);
        // The cast gives both list elements the same pointer type, without which the loop's list
        // would not compile. Each page is docked again before the next is torn off.
        for (CChatTabPage* page : {tour, static_cast<CChatTabPage*>(b.Broadcast())}) {
            ASSERT_EQ(b.host.Explode(page), 1);
            // The close request must be ignored while the application is modal, and the same
            // request must work as soon as the flag is cleared.
            app.modal = true;
            page->floatingWnd.SendMessage(win::WM_CLOSE);
            win::test::PumpPending();
            EXPECT_TRUE(page->exploded) << page->title << ": nothing while modal";
            app.modal = false;
            page->floatingWnd.SendMessage(win::WM_CLOSE);
            win::test::PumpPending();
            EXPECT_FALSE(page->exploded) << page->title;
            EXPECT_EQ(b.host.GetActivePage(), page);
        }
    });
}

TEST_F(ExplodeTest, FocusInTheFloatingWindowClearsBothAttentionMarks)
{
    WithHost([](HostBench& b) {
        // The concrete type is needed to read the page's focus count further down.
        auto* tour = static_cast<PlainTabPage*>(b.host.OpenTourPage(501));
        ASSERT_EQ(b.host.Explode(tour), 1);
        // While its floating window is active the page is seen.
        b.host.AddImLine(501, "Pal", false, false, "seen");
        EXPECT_FALSE(tour->attention);
        EXPECT_FALSE(b.TabOf(tour)->attention);

        // Activating the chat window takes the activation from the floating window, so the next
        // line counts as unseen and marks both the page and its tab.
        b.chatWindow.SetActiveWindow();
        b.host.AddImLine(501, "Pal", false, false, "unseen");
        EXPECT_TRUE(tour->attention);
        EXPECT_TRUE(b.TabOf(tour)->attention);
        const int focused = tour->focused;
        tour->floatingWnd.SetActiveWindow();
        tour->floatingWnd.SetFocus();
        win::test::PumpPending();
        EXPECT_FALSE(tour->attention);
        EXPECT_FALSE(b.TabOf(tour)->attention);
        // Only growth is required, because activating the window and setting the focus may each
        // reach the page.
        EXPECT_GT(tour->focused, focused);

        // Its tab brings the floating window to the top without activating the page.
        CChatTabPage* active = b.host.GetActivePage();
        b.host.OnPageSelected(tour);
        EXPECT_EQ(b.host.GetActivePage(), active);
        EXPECT_TRUE(tour->exploded);
    });
}

TEST_F(ExplodeTest, AMinimisedChatWindowHidesANewFloatingWindow)
{
    WithHost([](HostBench& b) {
        CChatTabPage* tour = b.host.OpenTourPage(501);
        // Minimised before the page is torn off: the floating window is still created, as the
        // handle shows, but must not appear on its own.
        b.chatWindow.ShowWindow(win::SW_MINIMIZE);
        ASSERT_EQ(b.host.Explode(tour), 1);
        ASSERT_NE(tour->floatingWnd.GetSafeHwnd(), nullptr);
        EXPECT_FALSE(tour->floatingWnd.IsWindowVisible());
    });
}

TEST_F(ExplodeTest, RetitlingTheRoomPageDocksItExceptWhileModal)
{
    struct Case
    {
        int mode;
        const char* title;
        const char* tip;
    };
    // Kinds 3 and 0 give the same title and tip. Kind 0 comes last, so the page leaves the loop as
    // "Chat Room", on which the unchanged-title step below depends.
    const Case cases[] = {{1, "Auditorium", "Event Transcript"},
                          {2, "Private Room", "Chat to Private Room"},
                          {3, "Chat Room", "Chat to Room"},
                          {0, "Chat Room", "Chat to Room"}};
    WithHost([&](HostBench& b) {
        for (const Case& c : cases) {
            b.host.SetRoomPageKind(c.mode, TRUE);
            EXPECT_EQ(b.Room()->title, c.title);
            EXPECT_EQ(b.TabOf(b.Room())->label, c.title);
            EXPECT_EQ(b.TabOf(b.Room())->tipText, c.tip);
        }
        ASSERT_EQ(b.host.Explode(b.Room()), 1);
        b.host.SetRoomPageKind(0, TRUE);
        EXPECT_TRUE(b.Room()->exploded) << "the title did not change";
        app.modal = true;
        b.host.SetRoomPageKind(1, TRUE);
        EXPECT_TRUE(b.Room()->exploded) << "not while modal";
        app.modal = false;
        // "Private Room" differs from both "Chat Room" and "Auditorium", so this counts as a new
        // title whatever the call made while modal left behind.
        b.host.SetRoomPageKind(2, TRUE);
        EXPECT_FALSE(b.Room()->exploded);
        EXPECT_EQ(b.host.GetActivePage(), b.Room());
    });
}

TEST_F(ExplodeTest, TheDockedPageIsColourNineWithABlackRightColumn)
{
    WithHost([](HostBench& b) {
        b.host.ActivatePage(b.Room(), true);
        b.Room()->RedrawWindow();
        const CRect page = strips::ClientOf(*b.Room());
        // The mask drops the top byte, leaving just the colour to compare with a screen pixel.
        const win::COLORREF nine = GetColor(9) & 0xFFFFFF;
        // The right edge is exclusive, so right - 1 is the last column, the black one; right - 2
        // already shows the background.
        EXPECT_EQ(strips::ScreenPixel(*b.Room(), page.right - 1, page.bottom - 5), 0u);
        EXPECT_EQ(strips::ScreenPixel(*b.Room(), page.right - 2, page.bottom - 5), nine);
        EXPECT_EQ(strips::ScreenPixel(*b.Room(), page.right / 2, page.bottom - 5), nine);
        CRect right(page.right - 40, page.bottom - 30, page.right, page.bottom);
        b.Room()->ClientToScreen(&right);
        EXPECT_TRUE(strips::MatchesReference(right, "tab_page_background"));
    });
}

TEST_F(ExplodeTest, RedockBringsEveryTornOffPageBackAndActivatesTheRoomPage)
{
    WithHost([](HostBench& b) {
        CChatTabPage* tour = b.host.OpenTourPage(501);
        // The instant-message page therefore opens torn off and needs no Explode of its own. The
        // broadcast page stays docked, which lets the room page be torn off last.
        b.site.imInternal = false;
        b.host.OpenImPage({43, "pal43"}, "yo", nullptr, "", 0, "Pal43");
        CChatTabPage* im = b.host.FindPageByMemberId(43);
        ASSERT_EQ(b.host.Explode(tour), 1);
        ASSERT_EQ(b.host.Explode(b.Room()), 1);
        b.host.Redock();
        for (CChatTabPage* page : {tour, im, static_cast<CChatTabPage*>(b.Room())}) {
            EXPECT_FALSE(page->exploded) << page->title;
            EXPECT_EQ(page->GetParent(), &b.pane) << page->title;
            EXPECT_EQ(page->floatingWnd.GetSafeHwnd(), nullptr) << page->title;
            EXPECT_FALSE(b.TabOf(page)->greyed) << page->title;
        }
        EXPECT_EQ(b.host.GetActivePage(), b.Room());
        EXPECT_EQ(b.host.GetSelectedTabPage(), b.Room());
        // Room, broadcast, tour and instant message: docking moves pages and closes none.
        EXPECT_EQ(b.host.GetPageCount(), 4);
    });
}

// The chat window going takes its floating windows with it; the pages they held stay the host's
// until the host goes.
TEST_F(ExplodeTest, TheChatWindowGoingWithPagesTornOffLeavesThePagesToTheHost)
{
    WithHost([](HostBench& b) {
        CChatTabPage* tour = b.host.OpenTourPage(501);
        ASSERT_EQ(b.host.Explode(tour), 1);
        ASSERT_EQ(b.host.Explode(b.Room()), 1);
        // The floating window is destroyed directly, without Dock, and the page must still return
        // to the pane instead of going down with its parent.
        tour->floatingWnd.DestroyWindow();
        EXPECT_EQ(tour->GetParent(), &b.pane);
        EXPECT_FALSE(tour->exploded);
        EXPECT_EQ(b.host.FindPageByMemberId(501), tour);
        // The room page is still torn off here, so its floating window goes along with its owner
        // while the host still holds the page.
        b.chatWindow.DestroyWindow();
    });
}

} // namespace
} // namespace tabhost
