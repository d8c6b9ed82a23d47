// Event Invitee Selection: the buttons following the name, Invite and UnIvite as stage staff in
// an auditorium or closing only otherwise, and the search's answer inviting the exact member.

#include "client/community/events/CInviteeSelectionDlg.h"
#include "lib/tmbl/TmblList.h"
#include "lib/zx/place/ZxElementData.h"
#include "tests/client/community/events/EventDialogKit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using community_test::ItemText;
using events_test::EventDialogTest;
using Log = std::vector<std::string>;

// A member as a search describes it.
struct DescribedMember : ZxElementData
{
    // Fills the inherited fields that a search answer is matched on, name and network, and the id
    // the invitation is sent to.
    DescribedMember(uint32_t id, const char* name, uint32_t network)
    {
        m_id = id;
        m_name = name;
        m_network = network;
    }
};

class CInviteeSelectionDlgTest : public EventDialogTest
{
protected:
    void TearDown() override
    {
        CInviteeSelectionDlg::End();
        EventDialogTest::TearDown();
    }

    win::HWND Show()
    {
        CInviteeSelectionDlg::Show(site);
        return CInviteeSelectionDlg::Open() ? CInviteeSelectionDlg::Open()->m_hWnd : nullptr;
    }
    static void Type(win::HWND dialog, const char* name)
    {
        win::SetDlgItemText(dialog, CInviteeSelectionDlg::kName, name);
        // Lets waiting messages be handled, so the buttons and the trimmed text are up to date
        // when a test looks at them.
        win::test::Pump();
    }
    static ZxElementData* Member(uint32_t id, const char* name, uint32_t network)
    {
        return new DescribedMember(id, name, network);
    }
};

TEST_F(CInviteeSelectionDlgTest, ButtonsFollowTheNameWhichKeepsSixteenBytes)
{
    const win::HWND dialog = Show();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(CInviteeSelectionDlg::Shown());
    EXPECT_EQ(ItemText(dialog, CInviteeSelectionDlg::kUninvite), "UnIvite");
    // The second empty name checks that the buttons are disabled again, not only that they start
    // so.
    for (const char* name : {"", "b", ""}) {
        Type(dialog, name);
        const bool named = *name != '\0';
        EXPECT_EQ(Enabled(dialog, CInviteeSelectionDlg::kInvite), named) << name;
        EXPECT_EQ(Enabled(dialog, CInviteeSelectionDlg::kUninvite), named) << name;
    }
    // Seventeen letters, one more than the field keeps, so the "q" is dropped.
    Type(dialog, "abcdefghijklmnopq");
    EXPECT_EQ(ItemText(dialog, CInviteeSelectionDlg::kName), "abcdefghijklmnop");
    // Fifteen letters and a two-byte UTF-8 character make 17 bytes. Cutting at 16 would leave half
    // the character, so all of it goes and 15 bytes remain.
    Type(dialog, "abcdefghijklmno\xC3\xA9");
    EXPECT_EQ(ItemText(dialog, CInviteeSelectionDlg::kName), "abcdefghijklmno");
}

TEST_F(CInviteeSelectionDlgTest, InviteAndUninviteActOnlyForStageStaffInAnAuditorium)
{
    struct Case
    {
        const char* what;
        bool mayInvite;
        int button;
        Log log;
    };
    // Invite also starts a search, because the invitation needs the member's number; UnIvite works
    // by name alone. Without the right to invite nothing is sent, yet the dialog is still put
    // away.
    const Case cases[] = {
        {"Invite", true, CInviteeSelectionDlg::kInvite, {"Op28(Bob)", "Search(Bob)"}},
        {"UnIvite", true, CInviteeSelectionDlg::kUninvite, {"Op29(Bob)"}},
        {"Invite by an ordinary member", false, CInviteeSelectionDlg::kInvite, {}},
        {"UnIvite by an ordinary member", false, CInviteeSelectionDlg::kUninvite, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        site.mayInvite = c.mayInvite;
        const win::HWND dialog = Show();
        Type(dialog, "Bob");
        Press(dialog, c.button);
        EXPECT_EQ(site.Take(), c.log);
        // Hidden, the object waiting for the search's answer.
        EXPECT_FALSE(win::IsWindowVisible(dialog));
        EXPECT_FALSE(CInviteeSelectionDlg::Shown());
        // The object has to outlive the hiding, since OnReply is called on it when the search
        // answers.
        ASSERT_NE(CInviteeSelectionDlg::Open(), nullptr);
    }
    // The next command shows the same dialog again, empty.
    const win::HWND again = Show();
    EXPECT_TRUE(win::IsWindowVisible(again));
    EXPECT_EQ(ItemText(again, CInviteeSelectionDlg::kName), "");
    EXPECT_FALSE(Enabled(again, CInviteeSelectionDlg::kInvite));
}

TEST_F(CInviteeSelectionDlgTest, TheAnswerInvitesTheExactMemberOfNetworkTwo)
{
    const win::HWND dialog = Show();
    Type(dialog, "Bob");
    Press(dialog, CInviteeSelectionDlg::kInvite);
    // Discards the entries of the button press, so the checks below see only what the answers
    // cause.
    site.Take();
    CInviteeSelectionDlg& open = *CInviteeSelectionDlg::Open();
    TmblList members;
    // Each entry fails or passes for one reason: 11 differs in letter case, 12 is on network 1,
    // and 13 and 14 both match. The first match, 13, gets the only invitation.
    members.append(Member(11, "bob", 2));
    members.append(Member(12, "Bob", 1));
    members.append(Member(13, "Bob", 2));
    members.append(Member(14, "Bob", 2));
    // An answer with another id is turned down with false and sends nothing. It does not use up
    // the wait either: 41 is still accepted next.
    EXPECT_FALSE(open.OnReply(40, "Bob", members));
    EXPECT_TRUE(site.Take().empty());
    EXPECT_TRUE(open.OnReply(41, "Bob", members));
    EXPECT_EQ(site.Take(), Log{"Whisper(13, http://x/aud, 4/3, 2 bytes)"});
    // Answered once: the same id is no longer its own.
    EXPECT_FALSE(open.OnReply(41, "Bob", members));

    // An answer naming nobody of network 2 sends nothing.
    Show();
    Type(dialog, "Bob");
    Press(dialog, CInviteeSelectionDlg::kInvite);
    site.Take();
    TmblList others;
    others.append(Member(12, "Bob", 1));
    // True means the answer belonged to this search, not that somebody was invited.
    EXPECT_TRUE(open.OnReply(41, "Bob", others));
    EXPECT_TRUE(site.Take().empty());
}

} // namespace
