// Member information (150) as a member sees it: the values, a private room with Goto Room off, and
// Goto Room taking the road into the chat client: its running window gets the room, else the chat
// client beside kesto starts with it, else a box says it is not installed.

#include "buddylist/dialogs/CMemberInfoDlg.h"

#include "platform/base/SuitePrograms.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/MessageBox.h"
#include "platform/present/HeadlessPresenter.h"
#include "testing/support/ProgramsFixture.h"
#include "tests/buddylist/im/ChatClientStandIn.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The address expected for Bob in "Main Lobby&Community=x" with replica 3. The blank becomes +, &
// becomes %26 and = becomes %3D, so the room's own & cannot split off a further parameter.
constexpr const char* kLobbyAddress = "zx:///?rep=3&place=Main+Lobby%26Community%3Dx";
constexpr const char* kNotInstalled = "The chat client is not installed on this computer. You can get it "
                                      "from http://www.rarozed.example/download/";

// Only the room varies between tests. The final 3 is the replica, which returns as rep=3 in the
// address.
MemberInfo Bob(const std::string& room)
{
    return {42, "bob", "Bob Example", "bob@example.org", room, 3};
}

class MemberInfoDlgTest : public win::test::ProgramsFixture
{
protected:
    MemberInfoDlgTest() : win::test::ProgramsFixture("meminfo") { programs.SetFolder(standIn.Folder()); }
    void SetUp() override
    {
        ProgramsFixture::SetUp();
        // Answers each box with OK at once and keeps its text, so no box can hold up a test.
        win::SetMessageBoxScript([this](const win::MessageBoxShown& box) {
            boxes.push_back(box.text);
            return win::IDOK;
        });
    }
    void TearDown() override
    {
        // Both scripts may refer to the fixture or to test locals, so they are removed before
        // these go away.
        win::SetDialogScript(nullptr);
        win::SetMessageBoxScript(nullptr);
        ProgramsFixture::TearDown();
    }
    // Opens the dialog for the member, runs the script on it and answers how it ended.
    win::INT_PTR Open(const MemberInfo& info, const std::function<void(const win::DialogShown&)>& script)
    {
        CMemberInfoDlg dialog(programs, nullptr,
                              [this](const std::string& name) { moreInfo.push_back(name); });
        // The member is set before DoModal, because the script reads the filled controls as soon
        // as the dialog is up.
        dialog.SetInfo(info);
        win::SetDialogScript(script);
        return dialog.DoModal();
    }
    // Clicks Goto Room and closes the dialog with OK when it stayed open.
    win::INT_PTR GotoRoom(const MemberInfo& info)
    {
        return Open(info, [](const win::DialogShown& d) {
            d.click(CMemberInfoDlg::kGotoRoom);
            // Cancel is clicked only on a dialog that is still up. The result thus tells the two
            // outcomes apart: IDOK when Goto Room closed the dialog, IDCANCEL when it stayed.
            if (win::IsWindow(d.dialog) && win::IsWindowVisible(d.dialog))
                d.click(win::IDCANCEL);
        });
    }

    imtest::ChatClientStandIn standIn{"meminfoprograms"};
    SuitePrograms programs;
    std::vector<std::string> boxes;
    std::vector<std::string> moreInfo;
};

TEST_F(MemberInfoDlgTest, ShowsTheValuesAndAPrivateRoomWithGotoRoomOff)
{
    struct Case
    {
        MemberInfo info;
        const char* room;
        // False only for the empty room, which is shown as "(Private Room)" with both the room
        // field and the button disabled.
        bool goesToRoom;
        const char* replica;
    } cases[] = {
        {Bob("Main Lobby&Community=x"), "Main Lobby&Community=x", true, "3"},
        {Bob(""), "(Private Room)", false, "3"},
        {{7, "ann", "", "", "http://127.0.0.1/lobby.htm", -2}, "http://127.0.0.1/lobby.htm", true, "-2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        win::DialogShown shown;
        EXPECT_EQ(Open(c.info,
                       [&](const win::DialogShown& d) {
                           // Kept for the checks after DoModal, and taken before the clicks so
                           // that it describes the dialog as it opened.
                           shown = d;
                           // More Info calls back without ending the dialog; the Cancel after it
                           // is what gives the expected result.
                           d.click(CMemberInfoDlg::kMoreInfo);
                           d.click(win::IDCANCEL);
                       }),
                  win::IDCANCEL);
        EXPECT_EQ(shown.caption, c.info.name + "'s member info...");
        const std::pair<int, std::string> values[] = {
            {CMemberInfoDlg::kMemberName, c.info.name}, {CMemberInfoDlg::kFullName, c.info.fullName},
            {CMemberInfoDlg::kEmail, c.info.email},     {CMemberInfoDlg::kRoom, c.room},
            {CMemberInfoDlg::kReplica, c.replica},
        };
        for (const auto& [id, text] : values) {
            // find may answer null, and the next line dereferences it, so a missing control ends
            // the test here.
            ASSERT_NE(shown.find(id), nullptr) << id;
            EXPECT_EQ(shown.find(id)->text, text) << id;
        }
        EXPECT_EQ(shown.find(CMemberInfoDlg::kGotoRoom)->enabled, c.goesToRoom);
        EXPECT_EQ(shown.find(CMemberInfoDlg::kRoom)->enabled, c.goesToRoom);
        EXPECT_EQ(moreInfo, std::vector<std::string>{c.info.name});
        // Emptied so that each case expects exactly one name.
        moreInfo.clear();
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(MemberInfoDlgTest, GotoRoomHandsTheRoomToARunningChatClientAndStartsNothing)
{
    // The client is installed as well, so that its not running proves the open window was
    // preferred and not that there was nothing to start.
    standIn.Install();
    imtest::RunningChatClient chat;
    // Without a published window the click would take the other road and start the program.
    ASSERT_TRUE(chat.Published());

    EXPECT_EQ(GotoRoom(Bob("Main Lobby&Community=x")), win::IDOK);
    EXPECT_EQ(chat.Records(), std::vector<std::string>{std::string("1553 ") + kLobbyAddress});
    EXPECT_FALSE(standIn.Ran());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(MemberInfoDlgTest, GotoRoomStartsTheChatClientBesideKestoWithTheRoom)
{
    standIn.Install();
    EXPECT_EQ(GotoRoom(Bob("Main Lobby&Community=x")), win::IDOK);
    // The started program gets the same escaped address that a running client is handed.
    EXPECT_EQ(standIn.Report(), standIn.ReportOf(kLobbyAddress));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(MemberInfoDlgTest, WithoutAChatClientBesideKestoABoxSaysSoAndTheDialogStays)
{
    // Also when the registry names a folder that holds one: code is never taken from there.
    for (bool registeredElsewhere : {false, true}) {
        SCOPED_TRACE(registeredElsewhere ? "registered elsewhere" : "none anywhere");
        std::unique_ptr<imtest::RegisteredChatClient> registered;
        if (registeredElsewhere) {
            // Held by pointer so that the registration exists in the second round only and ends
            // with it.
            registered = std::make_unique<imtest::RegisteredChatClient>();
            ASSERT_TRUE(registered->Registered());
        }
        // standIn is not installed here, so the folder beside kesto holds no client in either
        // round.
        EXPECT_EQ(GotoRoom(Bob("Main Lobby&Community=x")), win::IDCANCEL);
        EXPECT_EQ(boxes, std::vector<std::string>{kNotInstalled});
        // Launching without a room ends in the same box, which makes two in the list.
        EXPECT_FALSE(CMemberInfoDlg::LaunchChatClient(programs, nullptr));
        EXPECT_EQ(boxes, (std::vector<std::string>{kNotInstalled, kNotInstalled}));
        if (registered) {
            EXPECT_FALSE(registered->AnyRan());
        }
        boxes.clear();
    }
}

TEST_F(MemberInfoDlgTest, TheRoadWithoutTheDialogTellsOfAPrivateRoom)
{
    standIn.Install();
    // The dialog disables its button for an empty room, so this answer is reached by calling the
    // road directly. The client is installed, yet must not be started.
    EXPECT_FALSE(CMemberInfoDlg::RunGotoRoom(Bob(""), programs, nullptr));
    EXPECT_EQ(boxes, std::vector<std::string>{"User: bob is either in a private room, or is not online."});
    EXPECT_FALSE(standIn.Ran());
    EXPECT_TRUE(CMemberInfoDlg::RunGotoRoom(Bob("Main Lobby&Community=x"), programs, nullptr));
    EXPECT_EQ(standIn.Report(), standIn.ReportOf(kLobbyAddress));
}

TEST_F(MemberInfoDlgTest, Picture)
{
    for (const char* room : {"http://127.0.0.1/lobby.htm", ""}) {
        // Stays false if the script never runs, so a dialog that fails to open is noticed too.
        bool saved = false;
        Open(Bob(room), [&](const win::DialogShown& d) {
            // An empty room has the terminating zero as its first character and selects the second
            // picture's name.
            const std::string name = *room ? "/kesto-member-info.png" : "/kesto-member-info-private.png";
            saved =
                win::present::HeadlessPresenter::SaveWindowPng(d.dialog, std::string(ZX_TEST_OUTPUT) + name);
            d.click(win::IDCANCEL);
        });
        EXPECT_TRUE(saved) << room;
    }
}

} // namespace
