// The stage invitation: its sentence, Accept in this place (a move only) or towards another
// (the arrival's flag and the way there), and addresses the place must not follow.

#include "client/community/events/CInvitationDlg.h"
#include "tests/client/community/events/EventDialogKit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using community_test::ItemText;
using events_test::EventDialogTest;
using Log = std::vector<std::string>;

// No TearDown is needed here: each test closes its dialogs itself with Accept or Cancel.
class CInvitationDlgTest : public EventDialogTest
{
protected:
    win::HWND Open(const std::string& address)
    {
        // The dialog is found as the front top-level window. Comparing the count before and after
        // shows that Make opened exactly one, so the front one is taken to be it.
        const auto before = TopLevelWindows().size();
        EXPECT_TRUE(CInvitationDlg::Make(site, "Teo", address));
        const auto tops = TopLevelWindows();
        EXPECT_EQ(tops.size(), before + 1);
        return tops.empty() ? nullptr : tops.front();
    }
};

TEST_F(CInvitationDlgTest, AcceptGoesOnStageHereOrTravelsThere)
{
    struct Case
    {
        const char* what;
        std::string address;
        Log log;
    };
    const Case cases[] = {
        {"this place: a move only", "http://x/aud", {"Status(0)", "MoveToDefault"}},
        {"another place", "http://y/aud", {"Status(0)", "EnterOnArrival", "Navigate(http://y/aud)"}},
        {"the same address in other letters", "HTTP://X/AUD", {"Status(0)", "EnterOnArrival", "Navigate(HTTP://X/AUD)"}},
        {"https", "https://y/aud", {"Status(0)", "EnterOnArrival", "Navigate(https://y/aud)"}},
        {"no scheme: an http address", "y/aud", {"Status(0)", "EnterOnArrival", "Navigate(http://y/aud)"}},
        {"a file address is not followed", "file:///etc/passwd", {}},
        {"nor one of the suite's own links", "zx:go", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const win::HWND dialog = Open(c.address);
        EXPECT_EQ(ItemText(dialog, CInvitationDlg::kInvitationText),
                  "Teo is inviting you to enter the auditorium stage at " + c.address);
        Press(dialog, win::IDOK);
        // The dialog closes in every case, even when the address is not followed.
        EXPECT_FALSE(win::IsWindow(dialog));
        EXPECT_EQ(site.Take(), c.log);
    }
}

TEST_F(CInvitationDlgTest, CancelOnlyCloses)
{
    const win::HWND dialog = Open("http://y/aud");
    Press(dialog, win::IDCANCEL);
    EXPECT_FALSE(win::IsWindow(dialog));
    EXPECT_TRUE(site.Take().empty());
}

} // namespace
