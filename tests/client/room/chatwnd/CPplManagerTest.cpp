// The people manager's frame: the page under its tool bar, the place's events handed to the
// page, and what minimising the frame does to its caption and the chat window.

#include "client/room/chatwnd/CPplManager.h"
#include "lib/zx/place/ZxElementData.h"
#include "lib/zx/place/ZxGroup.h"
#include "tests/client/room/chatwnd/ChatWndTestKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace chatwnd {
namespace {

class PplManagerTest : public ChatWndTest
{
protected:
    CPplManager& MakeWithPage()
    {
        site.peoplePane = [this] { return std::make_unique<LoggingPeoplePane>(site.log); };
        return *Make().GetPeopleManager();
    }

    win::CRect PageRect(CPplManager& people)
    {
        win::CRect rect;
        win::CWnd* page = people.GetPeoplePage()->PaneWindow();
        page->GetWindowRect(&rect);
        people.ScreenToClient(&rect);
        return rect;
    }
};

// Each forwarder reaches the page; without a page each does nothing and nobody may chat.
TEST_F(PplManagerTest, ForwardersReachThePageAndNothingWithoutOne)
{
    ZxGroup element;
    const ZxElementData described(0x100);
    struct Case
    {
        const char* call;
        std::function<void(CPplManager&)> run;
    };
    const std::vector<Case> cases = {
        {"page UpdateMember", [&](CPplManager& p) { p.UpdateMember(element); }},
        {"page OnGroupCreated", [&](CPplManager& p) { p.RefreshMember(element); }},
        {"page RemoveMember", [&](CPplManager& p) { p.RemoveEntry(element); }},
        {"page Reset 1", [&](CPplManager& p) { p.Rebuild(1); }},
        {"page Reset 0", [&](CPplManager& p) { p.Rebuild(0); }},
        {"page IsAllowedToChat 7", [&](CPplManager& p) { EXPECT_TRUE(p.IsAllowedToChat(7)); }},
        {"page RedrawMyRow", [&](CPplManager& p) { p.RedrawMyRow(); }},
        {"page ShowMenuFor", [&](CPplManager& p) { p.ShowMenuFor(described, true, 10, 20); }},
        {"page OnElementData 21", [&](CPplManager& p) { p.OnElementData(21, described); }},
        {"page Redraw", [&](CPplManager& p) { p.Redraw(); }},
        {"page AddMember", [&](CPplManager& p) { p.OnMemberEntered(element); }},
        {"page RemoveMember", [&](CPplManager& p) { p.OnMemberLeft(element); }},
    };
    CPplManager& people = MakeWithPage();
    for (const Case& c : cases) {
        site.log.clear();
        c.run(people);
        EXPECT_EQ(site.log, CallLog{c.call});
    }
    window->DestroyWindow();
    window = nullptr;

    site.peoplePane = nullptr;
    CPplManager& bare = *Make().GetPeopleManager();
    EXPECT_EQ(bare.GetPeoplePage(), nullptr);
    for (const Case& c : cases)
        if (std::string(c.call).find("IsAllowedToChat") == std::string::npos)
            c.run(bare);
    EXPECT_FALSE(bare.IsAllowedToChat(7));
}

// The page fills the frame below the bar; a frame lower than two bars keeps the page one bar
// high, and the page moves up again when the bar goes.
TEST_F(PplManagerTest, PageStandsUnderTheToolBarWithItsMinimum)
{
    CPplManager& people = MakeWithPage();
    win::CRect client;
    people.GetClientRect(&client);
    EXPECT_EQ(PageRect(people), client);

    window->SetRoomMode(1, TRUE);
    win::test::Pump();
    ASSERT_NE(people.GetToolBar(), nullptr);
    const int bar = people.GetToolBar()->GetRowHeight();
    ASSERT_GT(bar, 0);
    people.GetClientRect(&client);
    EXPECT_EQ(PageRect(people), win::CRect(0, bar, client.right, client.bottom));

    people.SendMessage(win::WM_SIZE, win::SIZE_RESTORED, win::MAKELPARAM(client.right, bar / 2));
    EXPECT_EQ(PageRect(people).top, bar);
    EXPECT_EQ(PageRect(people).Height(), bar);

    window->SetRoomMode(0, TRUE);
    win::test::Pump();
    EXPECT_EQ(people.GetToolBar(), nullptr);
    EXPECT_EQ(PageRect(people).top, 0);
}

// Minimising the frame empties its caption and minimises the chat window; the next size change
// gives the caption back.
TEST_F(PplManagerTest, MinimisingKeepsTheCaptionAndMinimisesTheMainWindow)
{
    CPplManager& people = MakeWithPage();
    people.SetWindowText("Pomerly Chat - [chat.example]");
    people.SendMessage(win::WM_SIZE, win::SIZE_RESTORED, win::MAKELPARAM(200, 400));

    people.SendMessage(win::WM_SIZE, win::SIZE_MINIMIZED, 0);
    EXPECT_TRUE(people.IsMinimized());
    EXPECT_EQ(people.GetWindowText(), "");
    EXPECT_TRUE(window->IsIconic());

    people.SendMessage(win::WM_SIZE, win::SIZE_RESTORED, win::MAKELPARAM(200, 400));
    EXPECT_FALSE(people.IsMinimized());
    EXPECT_EQ(people.GetWindowText(), "Pomerly Chat - [chat.example]");
}

} // namespace
} // namespace chatwnd
