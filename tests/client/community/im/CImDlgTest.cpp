// The "Send Instant Message" window over its dialog and a real pending list whose place is
// recorded: a typed recipient is looked up first, the answer's table decides between a box and
// the send, a closed window's late answer finds nobody, and the new-IM command raises the one
// window without a recipient.

#include "client/community/im/CImDlg.h"
#include "client/community/im/CPendingList.h"
#include "lib/tmbl/TmblList.h"
#include "lib/tmbl/TmblNdrStream.h"
#include "lib/zx/place/ZxElementData.h"
#include "platform/controls/Controls.h"
#include "platform/user/wm/WinUserWm.h"
#include "server/wire/WireWriter.h"
#include "server/services/MemberLocation.h"
#include "server/place/TypeWord.h"
#include "tests/client/community/DialogTestSupport.h"
#include "tests/client/community/im/ImWindowTestSite.h"
#include "tests/client/community/im/PendingListTestSite.h"
#include "tests/client/room/FakeRoomApp.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace imtest {
namespace {

using Log = std::vector<std::string>;
using zxserver::MemberLocation;
using zxserver::TypeWord;

// The place behind the pending list and the windows' boxes record on one log.
struct RecordedPlace
{
    // One object stands for all three roles the pending list asks for, so its log keeps their true
    // order. It is declared first because pending is built from it.
    RecordingPendingSite place;
    CPendingList pending{place, place, place};
};

// The server's answer: its member descriptions as the library reads them.
class Found
{
public:
    // Builds the answer by writing each member with the server's writer and reading it back as the
    // library does, in the order given. An empty vector makes an empty list, the answer for a name
    // nobody has.
    explicit Found(const std::vector<MemberLocation>& members)
    {
        for (const MemberLocation& member : members) {
            zxserver::WireWriter w;
            member.write(w);
            TmblNdrStream stream(uint32_t(w.data().size()), w.data().data());
            uint32_t ok = 0;
            auto* entry = new ZxMemberLocation(stream, ok, 1);
            // A constructor cannot use the ASSERT macros, which return from the function, so a
            // failed read is reported and the loop goes on.
            EXPECT_EQ(ok, 1u) << member.name;
            list.append(entry);
        }
    }
    TmblList list{0};
};

// The place and group types keep their defaults, which the send accepts; OnStage sets them for the
// auditorium cases.
MemberLocation Member(uint32_t id, const std::string& name, const std::string& realName = "")
{
    MemberLocation m;
    m.id = id;
    m.name = name;
    m.realName = realName;
    m.placeName = "room.htm";
    return m;
}

// The row flag decides the outcome: false gives a member on the stage itself, who is answered with
// a box, and true a member in a row, who can be sent to.
MemberLocation OnStage(uint32_t id, const std::string& name, bool inRow)
{
    MemberLocation m = Member(id, name);
    m.placeType = TypeWord::Auditorium;
    m.groupType = inRow ? TypeWord::Row : TypeWord::List0;
    m.inGroup = inRow ? 1 : 0;
    return m;
}

class CImDlgTest : public community_test::ScreenTest
{
protected:
    void TearDown() override
    {
        // Destroying a window takes it out of site.windows, so the loop runs over a copy; erasing
        // from the map being walked would break the iteration.
        for (auto [key, window] : std::map<uint32_t, CImDlg*>(site.windows))
            window->DestroyWindow();
        ScreenTest::TearDown();
    }

    // Sends the dialog the command a button would send. This bypasses the button itself, so a
    // disabled one would not stop it; the tests check the enabled state separately.
    void Click(CImDlg& dialog, int id)
    {
        win::SendMessage(dialog.m_hWnd, win::WM_COMMAND, win::MAKEWPARAM(id, win::BN_CLICKED),
                         reinterpret_cast<win::LPARAM>(win::GetDlgItem(dialog.m_hWnd, id)));
    }
    // OnEditChange is called directly so that the buttons' state follows the new text at once.
    void Type(CImDlg& dialog, int id, const std::string& text)
    {
        win::SetDlgItemText(dialog.m_hWnd, id, text.c_str());
        dialog.OnEditChange();
    }
    // A new window with the recipient and the message typed.
    CImDlg& Typed(const std::string& recipient, const std::string& message)
    {
        CImDlg* dialog = CImDlg::ShowNewImWindow(site, site, app);
        // The function returns a reference, so the fatal ASSERT form, which returns nothing,
        // cannot be used here.
        EXPECT_NE(dialog, nullptr);
        Type(*dialog, CImDlg::kRecipientEdit, recipient);
        Type(*dialog, CImDlg::kMessageEdit, message);
        return *dialog;
    }
    bool Enabled(CImDlg& dialog, int id) { return win::IsWindowEnabled(win::GetDlgItem(dialog.m_hWnd, id)); }

    // site and place refer to parts of recorded, so it must be declared before them.
    RecordedPlace recorded;
    RecordingImSite site{recorded.pending, recorded.place.log};
    roomtest::FakeRoomApp app{roomtest::kLibraryEdition};
    RecordingPendingSite& place = recorded.place;
    win::fwtest::ResourceScope resources{win::fwtest::CompileModule(
        "include \"" ZX_SOURCE_DIR "/resources/InstantMessages.zxr\"\ninclude \"" ZX_SOURCE_DIR
        "/platform/framework/Framework.zxr\"\n")};
};

// The typed "  Bob " is looked up as 'Bob' and matches "bob" whatever the case, while "bobby" gets
// the same box as no result at all. Each box leaves the window open for another try; a send closes
// it.
TEST_F(CImDlgTest, TheLookupsAnswerDecidesBetweenABoxAndTheSend)
{
    struct Case
    {
        const char* what;
        bool available; // "Available?" rather than Send
        std::vector<MemberLocation> found;
        Log after;
        bool open;
    };
    const Case cases[] = {
        {"none", false, {}, {"box 208 'Bob'"}, true},
        {"several", false, {Member(31, "bob"), Member(32, "bob")}, {"box 209 'Bob'"}, true},
        {"name mismatch", false, {Member(31, "bobby")}, {"box 208 'Bob'"}, true},
        {"available", true, {Member(31, "bob")}, {"box 211 'Bob'"}, true},
        {"stage", false, {OnStage(31, "bob", false)}, {"box 296 'Bob'"}, true},
        {"auditorium row", false, {OnStage(31, "bob", true)},
         {"whisper 31 'hello' [01 00 04 77 61 76 65]", "notify 'hello'", "idle 0"}, false},
        {"exact match", false, {Member(31, "bob")}, {"whisper 31 'hello' [01 00 04 77 61 76 65]", "notify 'hello'", "idle 0"},
         false},
    };
    for (const Case& c : cases) {
        CImDlg& dialog = Typed("  Bob ", "hello");
        // The four last bytes in the expected whisper, 77 61 76 65, are the letters of "wave".
        // Without a gesture the brackets stay empty, as in the tests below.
        dialog.gestureButton.text = "wave"; // as the palette's choice leaves it
        Click(dialog, c.available ? CImDlg::kAvailableButton : CImDlg::kSendButton);
        // Read now, because a successful send destroys the dialog. After the answer the reference
        // may be used only in the cases that leave the window open.
        const uint32_t request = dialog.request;
        EXPECT_TRUE(dialog.busy) << c.what;
        EXPECT_FALSE(Enabled(dialog, CImDlg::kSendButton)) << c.what;
        EXPECT_EQ(place.Take(), Log{"lookup " + std::to_string(request) + " 'Bob'"}) << c.what;

        Found answer(c.found);
        EXPECT_TRUE(recorded.pending.CompleteRequest(request, "", answer.list)) << c.what;
        EXPECT_EQ(place.Take(), c.after) << c.what;
        EXPECT_EQ(site.GetImWindow(0) != nullptr, c.open) << c.what;
        if (c.open) {
            EXPECT_FALSE(dialog.busy) << c.what;
            EXPECT_TRUE(Enabled(dialog, CImDlg::kSendButton)) << c.what;
            dialog.DestroyWindow();
        }
        EXPECT_TRUE(recorded.pending.Entries().size() <= 1u) << c.what;
        // A send can leave an entry for member 31 in the pending list, which all cases share, so
        // it is removed before the next one.
        recorded.pending.RemoveById(31);
    }
}

// With showNames set, "bob smith" is compared with the real name "Bob Smith"; the nickname "bob"
// alone would not match it.
TEST_F(CImDlgTest, TheDisplayNameIsTheNameFieldWhenNamesAreShownCaseAside)
{
    site.showNames = true;
    CImDlg& dialog = Typed("bob smith", "hi");
    Click(dialog, CImDlg::kSendButton);
    const uint32_t request = dialog.request;
    // Throws away the lookup's line so that the last check sees the send alone.
    place.Take();
    Found answer({Member(31, "bob", "Bob Smith")});
    EXPECT_TRUE(recorded.pending.CompleteRequest(request, "", answer.list));
    EXPECT_EQ(place.Take(), (Log{"whisper 31 'hi' []", "notify 'hi'", "idle 0"}));
}

TEST_F(CImDlgTest, AWindowClosedDuringItsLookupLeavesTheLateAnswerToNobody)
{
    CImDlg& dialog = Typed("bob", "hello");
    Click(dialog, CImDlg::kSendButton);
    const uint32_t request = dialog.request;
    ASSERT_NE(request, 0u);
    dialog.DestroyWindow();
    EXPECT_EQ(site.GetImWindow(0), nullptr);
    EXPECT_TRUE(recorded.pending.Entries().empty());
    Found answer({Member(31, "bob")});
    // False means no one was waiting for the answer. The log then holds the lookup alone, so
    // neither a box nor a whisper came from the closed window.
    EXPECT_FALSE(recorded.pending.CompleteRequest(request, "", answer.list));
    EXPECT_EQ(place.Take(), Log{"lookup 1 'bob'"});
}

TEST_F(CImDlgTest, TheNewImCommandRaisesTheOneWindowWithoutARecipient)
{
    CImDlg* first = CImDlg::ShowNewImWindow(site, site, app);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(CImDlg::ShowNewImWindow(site, site, app), first);
    // Counted before a member's window is opened, so a single window shows that the second call
    // created nothing. A member's window is kept under the member's id, apart from the one without
    // a recipient.
    EXPECT_EQ(community_test::ScreenTest::TopLevelWindows().size(), 1u);
    CImDlg* member = CImDlg::ShowImWindow(site, site, app, 31, "bob");
    EXPECT_NE(member, first);
    EXPECT_EQ(CImDlg::ShowImWindow(site, site, app, 31, "bob"), member);
}

TEST_F(CImDlgTest, AKnownRecipientIsSentToAtOnceAndNotEditable)
{
    CImDlg* dialog = CImDlg::ShowImWindow(site, site, app, 31, "bob");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(community_test::ItemText(dialog->m_hWnd, CImDlg::kRecipientEdit), "bob");
    EXPECT_FALSE(Enabled(*dialog, CImDlg::kRecipientEdit));
    EXPECT_FALSE(Enabled(*dialog, CImDlg::kSendButton)) << "nothing to send yet";
    Type(*dialog, CImDlg::kMessageEdit, "hello");
    EXPECT_TRUE(Enabled(*dialog, CImDlg::kSendButton));
    Click(*dialog, CImDlg::kSendButton);
    // The log has no lookup line before the whisper: the id given on opening is used as it stands.
    EXPECT_EQ(place.Take(), (Log{"whisper 31 'hello' []", "notify 'hello'", "idle 0"}));
    EXPECT_EQ(site.GetImWindow(31), nullptr);
}

} // namespace
} // namespace imtest
