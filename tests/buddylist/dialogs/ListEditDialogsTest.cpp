// The list editing dialogs as the panel and the frame open them: the Add Person/Group sheet with
// its pages and checks, the rename dialogs, Import List's three answers and the list files' file
// dialog.

#include "buddylist/core/CBuddyNode.h"
#include "buddylist/dialogs/CAddDlg.h"
#include "buddylist/dialogs/CEditNameDlgs.h"
#include "buddylist/dialogs/KestoFrameDialogs.h"
#include "platform/controls/Controls.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/FileDialogs.h"
#include "platform/controls/ListControls.h"
#include "tests/buddylist/frame/FrameKit.h"

using namespace frametest;

namespace {

// These tests drive modal dialogs without a person at the screen. Each test installs a script,
// then calls DoModal; the script runs while the dialog is up, fills its controls, presses a button
// and notes what it sees, and the results are compared after DoModal returns. The script therefore
// has to be in place before the dialog opens, and it has to close what a refused OK leaves open.
// SetUp supplies a running frame whose buddy list holds two groups, which the Add sheet offers as
// targets.
class ListEditDialogsTest : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        StartFrame();
        for (const char* name : {"Friends", "Work"}) {
            auto node = std::make_unique<CBuddyNode>(name, name, true, true);
            // AddNode is handed the unique_ptr itself and may empty it, so the plain pointer is
            // noted before the call.
            groups.push_back(node.get());
            ASSERT_TRUE(frame->GetBuddyManager().AddNode(node, nullptr, nullptr));
        }
        Take();
    }
    void TearDown() override
    {
        // The scripts capture locals of the test body by reference, and those are gone by now.
        // Clearing them keeps a later dialog from calling into a finished test.
        win::SetPropertySheetScript(nullptr);
        win::SetDialogScript(nullptr);
        win::SetFileDialogScript(nullptr);
        FrameTest::TearDown();
    }
    static void Press(win::HWND window, int id)
    {
        // Sends the parent the same notification a clicked button would. SendMessage returns after
        // the handler has run, so callers can look at the outcome on their next line.
        win::SendMessage(window, win::WM_COMMAND, win::MAKEWPARAM(id, win::BN_CLICKED),
                         reinterpret_cast<win::LPARAM>(win::GetDlgItem(window, id)));
    }
    static std::string Text(win::HWND window, int id)
    {
        // The zeroed buffer yields an empty string when nothing is copied; longer texts are cut at
        // 255 characters.
        char text[256] = {};
        win::GetDlgItemText(window, id, text, sizeof(text));
        return text;
    }
    struct Dialogs : KestoFrameDialogs
    {
    } dialogs;
    // Borrowed pointers in the order of creation: 0 is Friends, 1 is Work. The tests compare them
    // by identity.
    std::vector<CBuddyNode*> groups;
};

TEST_F(ListEditDialogsTest, TheAddSheetStartsOnThePersonPagePrefilledAndNamesItsOkButton)
{
    // Work is the second group, so finding it preselected shows that the sheet followed the given
    // item and did not just take the first group.
    CAddDlg sheet(frame->GetBuddyManager(), groups[1], "Ann");
    std::vector<std::string> okTexts;
    win::SetPropertySheetScript([&](const win::PropertySheetShown& shown) {
        EXPECT_EQ(shown.caption, "Add Person/Group");
        EXPECT_EQ(shown.pages, (std::vector<std::string>{"Person", "Group"}));
        // A button may be absent or present but hidden; both pass.
        for (int hidden : {9, 12321})
            EXPECT_TRUE(!shown.find(hidden) || !shown.find(hidden)->visible) << hidden;
        const win::HWND person = sheet.GetPage(0)->m_hWnd;
        EXPECT_EQ(Text(person, CAddPersonPage::kMemberName), "Ann");
        EXPECT_EQ(Text(person, CAddPersonPage::kGroup), "Work") << "the current item's group";
        EXPECT_EQ(win::SendDlgItemMessage(person, CAddPersonPage::kMemberName, win::EM_GETLIMITTEXT, 0, 0), 64);
        // The button is read before any page change, after going to Group and after coming back,
        // so the text must follow the page in both directions.
        okTexts.push_back(Text(shown.sheet, win::IDOK));
        sheet.SetActivePage(1);
        okTexts.push_back(Text(shown.sheet, win::IDOK));
        sheet.SetActivePage(0);
        okTexts.push_back(Text(shown.sheet, win::IDOK));
        Press(shown.sheet, win::IDCANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), win::IDCANCEL);
    EXPECT_EQ(okTexts, (std::vector<std::string>{"Add Person", "Add Group", "Add Person"}));
}

TEST_F(ListEditDialogsTest, OkChecksTheActivePageAndKeepsTheSheetOpenOnARefusal)
{
    struct Case
    {
        const char* what;
        int page;
        // name goes into the name field of the page under test; member is typed only on the person
        // page.
        std::string name, member;
        // The messages OK is expected to raise. An empty list means that OK accepts the input, and
        // the later checks branch on that.
        std::vector<std::string> boxes;
        // Expected values after OK. For " Joe  Smith " the display name loses its outer blanks but
        // keeps the two inside, while the member name loses every blank and its capitals:
        // "joesmith".
        std::string display, memberAfter;
        CBuddyNode* group;
    } cases[] = {
        // Without a display name the list shows the member name as written, as one handed over
        // from the chat client's "Add Person to Buddy List" comes.
        {"spaces and capitals", 0, "", " Joe  Smith ", {}, "Joe  Smith", "joesmith", nullptr},
        {"a handed-over member", 0, "", "Teo", {}, "Teo", "teo", nullptr},
        {"a display name kept", 0, "  Joe ", "JOE", {}, "Joe", "joe", nullptr},
        {"a member name of blanks", 0, "Joe", "   ", {"Please enter person's member name"}, "", "", nullptr},
        {"a group", 1, "  Games ", "", {}, "Games", "Games", nullptr},
        {"a group name of blanks", 1, "   ", "", {"Please enter name to be added"}, "", "", nullptr},
    };
    // The accepted person cases expect Friends, since the sheet below gets no current item. The
    // accepted group case keeps null, and the refused ones never reach the comparison.
    cases[0].group = groups[0];
    cases[1].group = groups[0];
    cases[2].group = groups[0];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Take();
        CAddDlg sheet(frame->GetBuddyManager(), nullptr, "");
        bool stayed = false;
        win::SetPropertySheetScript([&](const win::PropertySheetShown& shown) {
            // OK judges the active page, so the case's page is brought forward before anything is
            // typed.
            sheet.SetActivePage(c.page);
            const win::HWND page = sheet.GetPage(c.page)->m_hWnd;
            win::SetDlgItemText(page, c.page == 0 ? CAddPersonPage::kName : CAddGroupPage::kName, c.name.c_str());
            if (c.page == 0)
                win::SetDlgItemText(page, CAddPersonPage::kMemberName, c.member.c_str());
            Press(shown.sheet, win::IDOK);
            // After an accepted OK the window may be destroyed or merely hidden, so both are
            // asked. A sheet that stayed up is cancelled to let DoModal return.
            stayed = win::IsWindow(shown.sheet) && win::IsWindowVisible(shown.sheet);
            if (stayed)
                Press(shown.sheet, win::IDCANCEL);
        });
        const auto result = sheet.DoModal();
        EXPECT_EQ(Boxes(), c.boxes);
        EXPECT_EQ(stayed, !c.boxes.empty());
        if (!c.boxes.empty())
            continue;
        EXPECT_EQ(result, win::IDOK);
        // The mode equals the page index: 0 for a person, 1 for a group.
        EXPECT_EQ(sheet.GetMode(), c.page);
        EXPECT_EQ(sheet.DisplayName(), c.display);
        EXPECT_EQ(sheet.MemberName(), c.memberAfter);
        EXPECT_EQ(sheet.Group(), c.group) << "the first group when the panel gives none";
    }
}

TEST_F(ListEditDialogsTest, TheRenameDialogsTrimAndRefuseEmptyNames)
{
    struct Case
    {
        bool group;
        std::string name, member;
        std::vector<std::string> boxes;
        // With an empty display name the member name takes its place: "" and "annb" give "annb"
        // twice. Outer blanks go and inner ones stay, so " Ann B " becomes "Ann B".
        std::string nameAfter, memberAfter;
    } cases[] = {
        {true, "  Office ", "", {}, "Office", ""},
        {true, "   ", "", {"Please enter a new group name"}, "", ""},
        {false, " Ann B ", " ann ", {}, "Ann B", "ann"},
        {false, "", "annb", {}, "annb", "annb"},
        {false, "Ann", "  ", {"Please enter person's member name"}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + "/" + c.member);
        Take();
        // Both dialogs are built for every case, but only the one chosen by c.group is run.
        CEditGroupNameDlg group("Work");
        CEditPersonNameDlg person("Ann", "ann");
        bool stayed = false;
        win::SetDialogScript([&](const win::DialogShown& d) {
            EXPECT_EQ(d.caption, c.group ? "Edit Group Name" : "Edit Person Name");
            d.setText(c.group ? CEditGroupNameDlg::kName : CEditPersonNameDlg::kDisplayName, c.name);
            if (!c.group)
                d.setText(CEditPersonNameDlg::kMemberName, c.member);
            d.click(win::IDOK);
            stayed = win::IsWindow(d.dialog) && win::IsWindowVisible(d.dialog);
            if (stayed)
                d.click(win::IDCANCEL);
        });
        const auto result = c.group ? group.DoModal() : person.DoModal();
        EXPECT_EQ(Boxes(), c.boxes);
        // IDCANCEL comes from the script's own click after a refusal, not from the refusal itself.
        EXPECT_EQ(result, c.boxes.empty() ? win::IDOK : win::IDCANCEL);
        if (!c.boxes.empty())
            continue;
        EXPECT_EQ(c.group ? group.Name() : person.DisplayName(), c.nameAfter);
        if (!c.group) {
            EXPECT_EQ(person.MemberName(), c.memberAfter);
        }
    }
}

TEST_F(ListEditDialogsTest, ImportListAnswersLoadMergeOrCancel)
{
    const std::pair<int, IFrameDialogs::ImportChoice> cases[] = {{win::IDOK, IFrameDialogs::ImportChoice::Load},
                                                                 {3, IFrameDialogs::ImportChoice::Merge},
                                                                 {win::IDCANCEL, IFrameDialogs::ImportChoice::Cancel}};
    for (const auto& [button, choice] : cases) {
        // A structured binding cannot be captured by reference in C++17, hence the copy under the
        // same name.
        win::SetDialogScript([&, button = button](const win::DialogShown& d) {
            EXPECT_EQ(d.caption, "Import List");
            d.click(button);
        });
        EXPECT_EQ(dialogs.AskImportList(), choice) << button;
    }
}

TEST_F(ListEditDialogsTest, ListFilesAreChosenAmongBuddiesFiles)
{
    const std::string folder = home.path();
    home.write("mine.dat", "");
    // An existing file to open, a new one to save (an existing one would ask before it is replaced).
    for (bool open : {true, false}) {
        SCOPED_TRACE(open);
        const std::string name = open ? "mine" : "theirs";
        std::vector<win::FileDialogShown> seen;
        win::SetFileDialogScript([&](const win::FileDialogShown& shown) {
            seen.push_back(shown);
            win::FileDialogAnswer answer;
            answer.name = folder + "/" + name;
            // Accepts twice and cancels from the third showing on, so a dialog that keeps asking
            // ends in a failed check instead of an endless loop.
            answer.button = seen.size() < 3 ? win::IDOK : win::IDCANCEL;
            return answer;
        });
        std::string path;
        EXPECT_TRUE(dialogs.AskListFileName(open, path));
        EXPECT_EQ(path, folder + "/" + name + ".dat") << "the extension added";
        ASSERT_FALSE(seen.empty());
        // open is the caller's view and save the dialog's, so one is the opposite of the other.
        EXPECT_EQ(seen[0].save, !open);
        EXPECT_EQ(seen[0].filters, (std::vector<std::string>{"Buddies Files (*.dat)", "All Files (*.*)"}));
        EXPECT_FALSE(seen[0].readOnlyShown);

        win::SetFileDialogScript([](const win::FileDialogShown&) {
            win::FileDialogAnswer answer;
            answer.button = win::IDCANCEL;
            return answer;
        });
        // A leftover value shows that cancelling empties the path and does not just leave it
        // alone.
        path = "old";
        EXPECT_FALSE(dialogs.AskListFileName(open, path));
        EXPECT_EQ(path, "");
    }
}

} // namespace
