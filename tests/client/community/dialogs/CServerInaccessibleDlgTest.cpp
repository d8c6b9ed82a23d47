// Server Inaccessible: More Info shows the information page and then the question again, so the
// question's own answer alone decides; Reconnect answers yes once, Cancel no.

#include "client/community/dialogs/CServerInaccessibleDlg.h"
#include "client/community/dialogs/CServerInaccessibleInfoDlg.h"
#include "tests/client/community/DialogTestSupport.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

using community_test::ItemText;

// Follows one call of Ask through the chain of modal dialogs it shows. The script runs once for
// each dialog, notes whether the question or the information page is up, and presses the next
// button from a queue. Afterwards the answer, the order of the dialogs and the emptied queue are
// compared with the row. The script is set directly because a single call can bring up several
// dialogs.
class CServerInaccessibleDlgTest : public community_test::SmallDialogTest
{
};

constexpr char kQuestion[] =
    "Press Cancel to try again later, Reconnect to try again now, or More Information for additional "
    "information.";
constexpr char kInformation[] =
    "Corporate User - If you are behind a corporate firewall and have never been able to connect to the "
    "VOzeda community server, contact your firewall/system administrator. Ask him to ensure that "
    "Raruviz's well known port (1533) is open for outgoing TCP/IP. \n\n\nNetwork Connectivity - Check if "
    "you have network connectivity by using your Web browser to navigate to a URL that you haven't "
    "visited recently (not cached).";

TEST_F(CServerInaccessibleDlgTest, OnlyTheQuestionsOwnAnswerDecides)
{
    const int cancel = win::IDCANCEL, reconnect = win::IDOK, moreInfo = CServerInaccessibleDlg::kMoreInfo;
    struct Case
    {
        const char* what;
        std::deque<int> presses; // one button for each dialog shown, in turn
        bool reconnects;
        std::vector<std::string> shown; // "question" or "information"
    };
    // A Cancel that follows moreInfo closes the information page and decides nothing. In
    // {moreInfo, cancel, reconnect} the question returns after it, and the third press makes Ask
    // answer true. With cancel in third place the answer is false.
    const Case cases[] = {
        {"Cancel", {cancel}, false, {"question"}},
        {"Reconnect", {reconnect}, true, {"question"}},
        {"More Info, then Cancel twice",
         {moreInfo, cancel, cancel},
         false,
         {"question", "information", "question"}},
        {"More Info, then Reconnect",
         {moreInfo, cancel, reconnect},
         true,
         {"question", "information", "question"}},
        {"More Info twice",
         {moreInfo, cancel, moreInfo, cancel, reconnect},
         true,
         {"question", "information", "question", "information", "question"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The script uses the queue up, so it works on a copy of the const row.
        std::deque<int> presses = c.presses;
        std::vector<std::string> shownDialogs;
        win::SetDialogScript([&](const win::DialogShown& shown) {
            EXPECT_EQ(shown.caption, "Server Inaccessible");
            const std::string text = ItemText(shown.dialog, CServerInaccessibleDlg::kText);
            // Both dialogs have the same caption and the same text control, so the More Info
            // button tells them apart: only the question has it.
            const bool question = shown.find(CServerInaccessibleDlg::kMoreInfo) != nullptr;
            EXPECT_EQ(text, question ? kQuestion : kInformation);
            shownDialogs.push_back(question ? "question" : "information");
            // More dialogs came up than the row plans for. Cancelling lets Ask come to an end, and
            // the extra entry in shownDialogs then fails the comparison.
            if (presses.empty()) {
                shown.end(win::IDCANCEL);
                return;
            }
            const int press = presses.front();
            presses.pop_front();
            EXPECT_TRUE(shown.click(press));
        });
        EXPECT_EQ(CServerInaccessibleDlg::Ask(nullptr), c.reconnects);
        // The script holds references to this pass's locals, so it is removed before they go.
        win::SetDialogScript(nullptr);
        EXPECT_EQ(shownDialogs, c.shown);
        // Presses left over would mean that Ask returned after fewer dialogs than planned.
        EXPECT_TRUE(presses.empty());
    }
}

} // namespace
