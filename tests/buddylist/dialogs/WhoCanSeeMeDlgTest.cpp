// Who Can See Me: one dialog at a time, the list of each mode, names added normalised and once,
// removals and the selection after them, the refusals, OK reaching the service (a blocked
// watcher loses sight of the member) and Cancel changing nothing, and buddies dropped on it.

#include "buddylist/core/CBuddyManager.h"
#include "buddylist/dialogs/CWhoCanSeeMeDlg.h"
#include "buddylist/dialogs/KestoFrameDialogs.h"
#include "platform/controls/Controls.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/ListControls.h"
#include "platform/present/HeadlessPresenter.h"
#include "server/wire/HexText.h"
#include "tests/buddylist/frame/FrameKit.h"

using namespace frametest;

namespace {

using W = CWhoCanSeeMeDlg;

// Works on the modeless dialog directly: Give fills the buddy manager, Open shows the dialog with
// that state, Click and Items act on its controls, and Names reads back what the manager holds.
// The dialog edits its own copy of the lists until OK, so tests compare Items before OK and Names
// after it. Give therefore has to come before Open.
class WhoCanSeeMeDlgTest : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        StartFrame();
        // The command is offered while the list panel exists.
        panelState.exists = true;
    }
    void TearDown() override
    {
        // A test that stops at a failed assertion can leave the dialog open. It is closed before
        // the base class takes down the frame whose manager it edits, and so that the next test
        // does not find it through Current().
        if (W* open = W::Current())
            open->DestroyWindow();
        win::SetDialogScript(nullptr);
        FrameTest::TearDown();
    }
    CBuddyManager& Manager() { return frame->GetBuddyManager(); }
    // The buddy manager's mode and lists before the dialog opens.
    void Give(int mode, std::initializer_list<const char*> allowed,
              std::initializer_list<const char*> notAllowed)
    {
        Manager().SetMode(mode);
        // Emptied first, so the lists hold exactly the names given here.
        Manager().GetAllowed().Clear();
        Manager().GetNotAllowed().Clear();
        for (const char* name : allowed)
            Manager().GetAllowed().Append(name, 0);
        for (const char* name : notAllowed)
            Manager().GetNotAllowed().Append(name, 0);
    }
    W& Open()
    {
        // Returns with the dialog still open, since it is not modal; the test goes on to press its
        // buttons itself. With a dialog already open it brings that one forward.
        dialogs.ShowWhoCanSeeMe(Manager(), frame);
        EXPECT_NE(W::Current(), nullptr);
        return *W::Current();
    }
    static void Click(W& dialog, int id)
    {
        // SendMessage returns after the click has been handled, so its effect can be checked on
        // the next line.
        win::SendMessage(win::GetDlgItem(dialog.m_hWnd, id), win::BM_CLICK, 0, 0);
    }
    static std::vector<std::string> Items(W& dialog, int list)
    {
        std::vector<std::string> out;
        const auto count = dialog.SendDlgItemMessage(list, win::LB_GETCOUNT);
        for (win::LRESULT i = 0; i < count; ++i) {
            // LB_GETTEXT is not told the buffer's size. The add dialog takes names of at most 30
            // characters, which fit.
            char text[64] = {};
            dialog.SendDlgItemMessage(list, win::LB_GETTEXT, win::WPARAM(i),
                                      reinterpret_cast<win::LPARAM>(text));
            out.emplace_back(text);
        }
        return out;
    }
    static int Selected(W& dialog, int list)
    {
        // LB_GETCURSEL counts from 0 and gives -1 when nothing is selected.
        return int(dialog.SendDlgItemMessage(list, win::LB_GETCURSEL));
    }
    static bool Shows(W& dialog, int id) { return win::IsWindowVisible(win::GetDlgItem(dialog.m_hWnd, id)); }
    static bool Enabled(W& dialog, int id)
    {
        return win::IsWindowEnabled(win::GetDlgItem(dialog.m_hWnd, id));
    }
    static std::vector<std::string> Names(CNameList list)
    {
        std::vector<std::string> out;
        std::string name;
        list.Reset();
        // False here means an empty list. After that the loop reads before it moves, so the first
        // name is not skipped and the walk ends when MoveNext finds no further one.
        if (list.GetCurrent(name)) {
            do {
                list.GetCurrent(name);
                out.push_back(name);
            } while (list.MoveNext());
        }
        return out;
    }
    // Add pressed with the name typed into dialog 201; the boxes that dialog showed.
    void AddThroughDialog(W& dialog, const std::string& name)
    {
        win::SetDialogScript([&](const win::DialogShown& shown) {
            EXPECT_EQ(shown.caption, "Add person");
            EXPECT_EQ(
                win::SendDlgItemMessage(shown.dialog, CAddPersonNameDlg::kName, win::EM_GETLIMITTEXT, 0, 0),
                30);
            shown.setText(CAddPersonNameDlg::kName, name);
            shown.click(win::IDOK);
            // A refused name leaves this dialog open. Without the Cancel, the click on Add below
            // would never return.
            if (win::IsWindowVisible(shown.dialog))
                shown.click(win::IDCANCEL);
        });
        // Runs the whole modal dialog, script included, before it returns; the script can be
        // removed right after.
        Click(dialog, W::kAdd);
        win::SetDialogScript(nullptr);
    }

    KestoFrameDialogs dialogs;
};

TEST_F(WhoCanSeeMeDlgTest, TheCommandOpensOneDialogAndASecondOpenBringsItForward)
{
    frame->SendMessage(win::WM_COMMAND, CMainFrame::kWhoCanSeeMeCommand, 0);
    EXPECT_TRUE(Logged("dialog 130"));
    W& first = Open();
    win::HWND window = first.m_hWnd;
    EXPECT_TRUE(win::IsWindowVisible(window));
    // Hidden so that the second Open has something to do: it must show the same window again, not
    // make a new one.
    win::ShowWindow(window, win::SW_HIDE);
    W& again = Open();
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(again.m_hWnd, window);
    EXPECT_TRUE(win::IsWindowVisible(window));

    // It never outlives the frame whose buddy manager it edits.
    frame->GetServiceLink().Shutdown();
    // Destroying the frame has to take the dialog with it. The pointer is cleared afterwards
    // because the window behind it is gone.
    frame->DestroyWindow();
    frame = nullptr;
    EXPECT_EQ(W::Current(), nullptr);
    EXPECT_FALSE(win::IsWindow(window));
}

// Opens with names in both lists and presses each radio button in turn. One of the three boxes is
// visible at a time, and Everybody shows the empty one with Add and Remove disabled.
TEST_F(WhoCanSeeMeDlgTest, EachModeShowsItsListAndButtons)
{
    Give(2, {"ann", "bob"}, {"cy"});
    W& dialog = Open();
    EXPECT_EQ(Items(dialog, W::kAllowedList), (std::vector<std::string>{"ann", "bob"}));
    EXPECT_EQ(Items(dialog, W::kNotAllowedList), (std::vector<std::string>{"cy"}));
    const struct
    {
        int radio, shown;
        bool add, remove;
    } cases[] = {
        {W::kEverybody, W::kEmptyBox, false, false},
        {W::kOnlyList, W::kAllowedList, true, true},
        {W::kAllButList, W::kNotAllowedList, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.radio);
        Click(dialog, c.radio);
        for (int id : {W::kAllowedList, W::kNotAllowedList, W::kEmptyBox})
            EXPECT_EQ(Shows(dialog, id), id == c.shown) << id;
        EXPECT_EQ(Enabled(dialog, W::kAdd), c.add);
        EXPECT_EQ(Enabled(dialog, W::kRemove), c.remove);
        if (c.shown != W::kEmptyBox) {
            // Both lists hold names here, so the first one is selected as soon as its list is
            // shown.
            EXPECT_EQ(Selected(dialog, c.shown), 0);
        }
    }
    // Everybody passes OK whatever the lists hold, and the lists go with it.
    Click(dialog, W::kEverybody);
    Click(dialog, win::IDOK);
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
    EXPECT_EQ(W::Current(), nullptr);
    // Mode 0 is Everybody. The other list keeps "cy", so switching to it later does not start from
    // nothing.
    EXPECT_EQ(Manager().GetMode(), 0);
    EXPECT_EQ(Names(Manager().GetNotAllowed()), std::vector<std::string>{"cy"});
}

TEST_F(WhoCanSeeMeDlgTest, TheDialogIsPaintedForALook)
{
    Give(1, {"ann", "bob", "cy"}, {});
    W& dialog = Open();
    win::UpdateWindow(dialog.m_hWnd);
    // Lets outstanding paint messages run before the picture is saved. The test checks that the
    // file is written, not what it looks like.
    win::test::PumpPending();
    const std::string path = std::string(ZX_TEST_OUTPUT) + "/kesto-who-can-see-me.png";
    EXPECT_TRUE(win::present::HeadlessPresenter::SaveWindowPng(dialog.m_hWnd, path)) << path;
}

// Names lose their spaces and capitals before they are compared: "  Joe Smith " becomes
// "joesmith", and so do the two later spellings, which are then dropped without a message.
TEST_F(WhoCanSeeMeDlgTest, ANameIsAddedNormalisedAndOnlyOnce)
{
    Give(1, {}, {});
    W& dialog = Open();
    EXPECT_FALSE(Enabled(dialog, W::kRemove));
    AddThroughDialog(dialog, "  Joe Smith ");
    EXPECT_EQ(Items(dialog, W::kAllowedList), std::vector<std::string>{"joesmith"});
    EXPECT_EQ(Selected(dialog, W::kAllowedList), 0);
    EXPECT_TRUE(Enabled(dialog, W::kRemove));
    AddThroughDialog(dialog, "JOE smith");
    // Skips the add dialog and goes straight to the method; the same rule holds on this way in.
    dialog.AddName("joe SMITH");
    EXPECT_EQ(Items(dialog, W::kAllowedList), std::vector<std::string>{"joesmith"});
    EXPECT_EQ(Boxes(), std::vector<std::string>{});

    // Spaces alone leave nothing after normalising, so this counts as no name and is refused with
    // a box.
    AddThroughDialog(dialog, "   ");
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Please enter member name."});
    EXPECT_EQ(Items(dialog, W::kAllowedList), std::vector<std::string>{"joesmith"});
    EXPECT_TRUE(Names(Manager().GetAllowed()).empty()) << "nothing reaches the manager before OK";
}

TEST_F(WhoCanSeeMeDlgTest, RemovingSelectsTheItemBeforeAndTheLastDisablesRemove)
{
    Give(1, {"ann", "bob", "cy"}, {});
    W& dialog = Open();
    Click(dialog, W::kRemove); // the first, selected at the start
    EXPECT_EQ(Items(dialog, W::kAllowedList), (std::vector<std::string>{"bob", "cy"}));
    // "ann" was at index 0 with nothing before it, so the selection stays at 0 and now means
    // "bob".
    EXPECT_EQ(Selected(dialog, W::kAllowedList), 0);
    // Selects "cy" at index 1; removing it moves the selection to the item before, "bob" at 0.
    dialog.SendDlgItemMessage(W::kAllowedList, win::LB_SETCURSEL, 1);
    Click(dialog, W::kRemove);
    EXPECT_EQ(Items(dialog, W::kAllowedList), std::vector<std::string>{"bob"});
    EXPECT_EQ(Selected(dialog, W::kAllowedList), 0);
    EXPECT_TRUE(Enabled(dialog, W::kRemove));
    Click(dialog, W::kRemove);
    EXPECT_TRUE(Items(dialog, W::kAllowedList).empty());
    EXPECT_FALSE(Enabled(dialog, W::kRemove));

    // Mode 1 needs at least one name, so OK is refused and the dialog keeps its state.
    Click(dialog, win::IDOK);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"For this option you must add people to the list."});
    ASSERT_NE(W::Current(), nullptr) << "the dialog stays open";
    Click(dialog, win::IDCANCEL);
    EXPECT_EQ(W::Current(), nullptr);
    EXPECT_EQ(Names(Manager().GetAllowed()), (std::vector<std::string>{"ann", "bob", "cy"}))
        << "Cancel changes nothing";
    EXPECT_EQ(Manager().GetMode(), 1);
}

TEST_F(WhoCanSeeMeDlgTest, OkHidesTheMemberFromABlockedWatcher)
{
    ASSERT_EQ(frame->SignOn("ann@test", "pw", 0, 0, ""), 0);
    ASSERT_TRUE(Until([&] { return frame->IsServiceUp(); }));
    {
        auto model = places->model(); // held while the scene is set, not across the waits below
        auto& buddyList = model->buddyList();
        buddyList.signOn("ann@test", 0);
        buddyList.play("bob", 7);
        buddyList.request("bob", 'S', zxserver::hexBytes("00 00 00 01 01 00 01 00 08 'ann@test' 01 00 00"));
        // Bob must see ann first; otherwise the check at the end would pass without the block
        // having done anything.
        ASSERT_TRUE(buddyList.seen("bob", "ann@test"));
    }

    Give(0, {}, {});
    W& dialog = Open();
    Click(dialog, W::kAllButList);
    // The list is still empty, so the first OK is refused here too, as in the other list mode.
    Click(dialog, win::IDOK);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"For this option you must add people to the list."});
    AddThroughDialog(dialog, "Bob");
    Click(dialog, win::IDOK);
    EXPECT_EQ(W::Current(), nullptr);
    EXPECT_EQ(Manager().GetMode(), 2);
    EXPECT_EQ(Names(Manager().GetNotAllowed()), std::vector<std::string>{"bob"});
    // The change travels to the server after OK, so it is waited for. The model is fetched anew on
    // each try, not held in between.
    EXPECT_TRUE(Until([&] { return !places->model()->buddyList().seen("bob", "ann@test"); }));
}

TEST_F(WhoCanSeeMeDlgTest, ABuddyDroppedOnTheDialogJoinsTheListShown)
{
    EXPECT_FALSE(HitTestWhoCanSeeMe(0, 0)) << "no dialog, no target";
    EXPECT_FALSE(DropOnWhoCanSeeMe("ann"));
    Give(0, {}, {});
    W& dialog = Open();
    win::CRect rect;
    dialog.GetWindowRect(&rect);
    // Five pixels inside the top left corner, in screen coordinates; the next point lies just as
    // far beyond the right edge.
    EXPECT_TRUE(HitTestWhoCanSeeMe(rect.left + 5, rect.top + 5));
    EXPECT_FALSE(HitTestWhoCanSeeMe(rect.right + 5, rect.top + 5));
    // The drop is reported as taken although Everybody has no list to put the name in. After
    // switching to the allowed list the same drop adds "annlee".
    EXPECT_TRUE(DropOnWhoCanSeeMe("Ann Lee"));
    EXPECT_TRUE(Items(dialog, W::kAllowedList).empty()) << "mode 0 takes nobody";
    EXPECT_TRUE(Items(dialog, W::kNotAllowedList).empty());
    Click(dialog, W::kOnlyList);
    EXPECT_TRUE(DropOnWhoCanSeeMe("Ann Lee"));
    EXPECT_EQ(Items(dialog, W::kAllowedList), std::vector<std::string>{"annlee"});
}

} // namespace
