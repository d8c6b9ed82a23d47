// A stage member's queue and answer: the lines the ITEM texts add, Respond and Delete following
// the selection, the queue closing with its last line or after asking, and the answer going to
// the service and, always, to the contributor.

#include "client/community/events/CInteractionQueueDlg.h"
#include "client/community/events/CInviteeResponseDlg.h"
#include "platform/controls/ListControls.h"
#include "tests/client/community/events/EventDialogKit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using community_test::ItemText;
using events_test::EventDialogTest;
using Log = std::vector<std::string>;

constexpr int kList = CInteractionQueueDlg::kList;

class CInteractionQueueDlgTest : public EventDialogTest
{
protected:
    void TearDown() override
    {
        // Both calls also run when the test has already closed the dialogs. The response is opened
        // from the queue, so it is ended first.
        CInviteeResponseDlg::End();
        CInteractionQueueDlg::End();
        EventDialogTest::TearDown();
    }

    // The queue with bob's and ann's contributions.
    CInteractionQueueDlg& Queue()
    {
        CInteractionQueueDlg* queue = CInteractionQueueDlg::OpenOrMake(site, site);
        EXPECT_NE(queue, nullptr);
        // Only the first three commas part the fields: kind, id, contributor, and then the words,
        // which keep their own commas. The number 7 is where the answer will later be whispered.
        EXPECT_TRUE(queue->AddItemText(7, "ITEM Question,r9,bob,Why, really?"));
        // Without the words the text is refused and adds neither a line nor an item, so bob is
        // item 0 and ann is item 1.
        EXPECT_FALSE(queue->AddItemText(8, "ITEM Question,r10,eve"));
        EXPECT_TRUE(queue->AddItemText(9, "ITEM Comment,r11,ann,Nice show"));
        return *queue;
    }
    static void Select(win::HWND dialog, int line)
    {
        const win::HWND list = win::GetDlgItem(dialog, kList);
        // LB_SETCURSEL does not notify the parent, as a click would. The LBN_SELCHANGE is
        // therefore sent by hand, and with it the buttons follow the selection.
        win::SendMessage(list, win::LB_SETCURSEL, win::WPARAM(line), 0);
        win::SendMessage(dialog, win::WM_COMMAND, win::MAKEWPARAM(kList, win::LBN_SELCHANGE),
                         reinterpret_cast<win::LPARAM>(list));
    }
    static int Lines(win::HWND dialog)
    {
        return int(win::SendMessage(win::GetDlgItem(dialog, kList), win::LB_GETCOUNT, 0, 0));
    }
    static std::string Line(win::HWND dialog, int line)
    {
        // LB_GETTEXT is given no buffer size, so every line used in these tests has to be shorter
        // than 128 bytes.
        char text[128] = {};
        win::SendMessage(win::GetDlgItem(dialog, kList), win::LB_GETTEXT, win::WPARAM(line),
                         reinterpret_cast<win::LPARAM>(text));
        return text;
    }
    // Respond on the line, then the answer typed and sent.
    void Answer(win::HWND queue, int line, const char* response)
    {
        Select(queue, line);
        Press(queue, CInteractionQueueDlg::kRespond);
        // ASSERT_NE leaves the function on failure, which gtest allows only where nothing is
        // returned; it also guards the dereference on the next line.
        ASSERT_NE(CInviteeResponseDlg::Open(), nullptr);
        const win::HWND dialog = CInviteeResponseDlg::Open()->m_hWnd;
        win::SetDlgItemText(dialog, CInviteeResponseDlg::kResponse, response);
        Press(dialog, win::IDOK);
    }
};

TEST_F(CInteractionQueueDlgTest, LinesAndButtonsFollowTheSelectionAndTheLastDeleteCloses)
{
    CInteractionQueueDlg& queue = Queue();
    const win::HWND dialog = queue.m_hWnd;
    ASSERT_EQ(Lines(dialog), 2);
    EXPECT_EQ(Line(dialog, 0), "bob Why, really?");
    EXPECT_EQ(Line(dialog, 1), "ann Nice show");
    // Nothing is selected when lines are added, so both buttons start disabled.
    EXPECT_FALSE(Enabled(dialog, CInteractionQueueDlg::kRespond));
    EXPECT_FALSE(Enabled(dialog, CInteractionQueueDlg::kDelete));
    Select(dialog, 1);
    EXPECT_TRUE(Enabled(dialog, CInteractionQueueDlg::kRespond));
    EXPECT_TRUE(Enabled(dialog, CInteractionQueueDlg::kDelete));
    Press(dialog, CInteractionQueueDlg::kDelete);
    EXPECT_EQ(Lines(dialog), 1);
    // Delete takes the line out of the list box but only marks the item done. Items keeps its
    // length and order, so an index held elsewhere, as by an open response, still means the same
    // contribution.
    EXPECT_TRUE(queue.Items()[1].done);
    EXPECT_FALSE(queue.Items()[0].done);
    // The deleted line took the selection with it, so the buttons go back to disabled although
    // bob's line is still there.
    EXPECT_FALSE(Enabled(dialog, CInteractionQueueDlg::kRespond));
    EXPECT_FALSE(Enabled(dialog, CInteractionQueueDlg::kDelete));
    Select(dialog, 0);
    // This was the last line, so the queue closes by itself, without the question that Cancel
    // asks. Deleting also sends nothing to the service or the contributor.
    Press(dialog, CInteractionQueueDlg::kDelete);
    EXPECT_FALSE(win::IsWindow(dialog));
    EXPECT_EQ(CInteractionQueueDlg::Open(), nullptr);
    EXPECT_TRUE(site.Take().empty());
}

TEST_F(CInteractionQueueDlgTest, CancelWithLinesLeftAsksFirst)
{
    const win::HWND dialog = Queue().m_hWnd;
    // The site's reply to Ask. A no keeps the queue and its lines; the yes further down lets the
    // same Cancel close it.
    site.yes = false;
    Press(dialog, win::IDCANCEL);
    EXPECT_EQ(site.Take(),
              Log{"Ask(All the items will be deleted. Are you sure you want to close the window?)"});
    EXPECT_TRUE(win::IsWindow(dialog));
    site.yes = true;
    Press(dialog, win::IDCANCEL);
    EXPECT_EQ(site.Take().size(), 1u);
    EXPECT_FALSE(win::IsWindow(dialog));
}

TEST_F(CInteractionQueueDlgTest, TheAnswerGoesToTheServiceAndTheContributorAndItsLineGoes)
{
    const win::HWND queue = Queue().m_hWnd;
    Select(queue, 0);
    Press(queue, CInteractionQueueDlg::kRespond);
    ASSERT_NE(CInviteeResponseDlg::Open(), nullptr);
    const win::HWND response = CInviteeResponseDlg::Open()->m_hWnd;
    // The label begins with the kind named in the ITEM text, here "Question".
    EXPECT_EQ(ItemText(response, CInviteeResponseDlg::kFrom), "Question From:");
    EXPECT_EQ(ItemText(response, CInviteeResponseDlg::kSenderName), "bob");
    EXPECT_EQ(ItemText(response, CInviteeResponseDlg::kText), "Why, really?");
    EXPECT_EQ(win::GetFocus(), win::GetDlgItem(response, CInviteeResponseDlg::kResponse));
    // An empty answer is refused by the name of string 1314.
    Press(response, win::IDOK);
    EXPECT_EQ(site.Take(), Log{"Box(Please enter your Answer.)"});
    EXPECT_TRUE(win::IsWindow(response));
    win::SetDlgItemText(response, CInviteeResponseDlg::kResponse, "Because.");
    Press(response, win::IDOK);
    // The service gets the item's id with the answer. The contributor, 7, gets kind, name and the
    // original words, then "<,>" as the divider and the answer, so the message can be read without
    // the queue.
    EXPECT_EQ(site.Take(), (Log{"Send(4, ANSWER r9,Because.)",
                                "Whisper(7, ANSWER Question,bob,Why, really?<,>Because., 4/22, 2 bytes)"}));
    EXPECT_FALSE(win::IsWindow(response));
    EXPECT_EQ(Lines(queue), 1);
    // Ann's line has moved up to 0 while her item is still number 1, so a line number cannot be
    // used as an index into Items once something is done.
    EXPECT_EQ(Line(queue, 0), "ann Nice show");
    EXPECT_TRUE(CInteractionQueueDlg::Open()->Items()[0].done);
}

TEST_F(CInteractionQueueDlgTest, WithoutAServiceTheContributorStillHearsTheAnswer)
{
    // The two flags give the ways to a service: keeps for one the site holds, lists for one the
    // place can find by number when none is held.
    struct Case
    {
        const char* what;
        bool keeps;
        bool lists;
        Log log;
        int linesLeft;
    };
    // The whisper goes out in both cases. The line goes only when the service was reached: with
    // none at all the user is told, and ann's contribution stays in the queue, leaving 2 lines.
    const Case cases[] = {
        {"the place's service found by its number", false, true,
         {"SendListed(4, ANSWER r11,Thanks)", "Whisper(9, ANSWER Comment,ann,Nice show<,>Thanks, 4/22, 2 bytes)"}, 1},
        {"no service at all", false, false,
         {"Box(This Auditorium is not active. Try again later.)",
          "Whisper(9, ANSWER Comment,ann,Nice show<,>Thanks, 4/22, 2 bytes)"},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        site.keepsService = c.keeps;
        site.listsService = c.lists;
        const win::HWND queue = Queue().m_hWnd;
        Answer(queue, 1, "Thanks");
        EXPECT_EQ(site.Take(), c.log);
        EXPECT_EQ(Lines(queue), c.linesLeft);
        // Ended so that the next case starts with a fresh queue; OpenOrMake would otherwise add to
        // the one already open.
        CInteractionQueueDlg::End();
    }
}

TEST_F(CInteractionQueueDlgTest, AnAnswerOutlivingItsQueueMarksNothing)
{
    const win::HWND queue = Queue().m_hWnd;
    Select(queue, 0);
    Press(queue, CInteractionQueueDlg::kRespond);
    const win::HWND response = CInviteeResponseDlg::Open()->m_hWnd;
    // The response is a window of its own and stays open when the queue ends, holding an answer
    // for an item that is no longer there.
    CInteractionQueueDlg::End();
    EXPECT_FALSE(win::IsWindow(queue));
    win::SetDlgItemText(response, CInviteeResponseDlg::kResponse, "Late");
    Press(response, win::IDOK);
    // Both messages still go out, as they do with the queue open. Only the marking of the item has
    // nothing left to act on, and it must not reach into the ended queue.
    EXPECT_EQ(site.Take().size(), 2u);
    EXPECT_FALSE(win::IsWindow(response));
}

} // namespace
