// The main frame's buddy manager: messages to members, list files the member chooses, and list
// messages shown only after the message that caused them.

#include "buddylist/core/KestoFolder.h"
#include "tests/buddylist/frame/FrameKit.h"

#include <fstream>

using namespace frametest;

namespace {

// Drives the frame's buddy manager through a running frame and reads the outcome from the group
// names, the list mode and the shared log of windows, boxes and status texts. SetUp starts the
// frame without signing on, so the lists here are built by hand: a group first, then the persons
// under it. Tests empty the log, act, and compare what was logged. Boxes about a list are looked
// for only after pending messages have been handled, since they come after the work that caused
// them.
class FrameManagerTest : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        StartFrame();
    }
    CBuddyManager& Manager() { return frame->GetBuddyManager(); }
    CBuddyNode* Group(const std::string& name)
    {
        // AddNode gets the unique_ptr itself by reference and may empty it, so the raw pointer is
        // taken beforehand. It serves later as the parent for Person.
        auto node = std::make_unique<CBuddyNode>(name, name, true, true);
        CBuddyNode* group = node.get();
        EXPECT_TRUE(Manager().AddNode(node, nullptr, nullptr));
        return group;
    }
    CBuddyNode* Person(CBuddyNode* group, const std::string& name, const std::string& member)
    {
        auto node = std::make_unique<CBuddyNode>(name, member, false, false);
        CBuddyNode* person = node.get();
        EXPECT_TRUE(Manager().AddNode(node, group, nullptr));
        return person;
    }
    // The names of the root's direct children in list order with one space between, so a merge
    // that appends reads "Pals Mates". Persons under a group are not listed.
    std::string Groups()
    {
        std::string out;
        CBuddyNode& root = Manager().GetRoot();
        for (CBuddyNode* g = root.GetFirstChild(); g; g = root.GetNextChild(g))
            out += (out.empty() ? "" : " ") + g->GetName();
        return out;
    }
    std::string WriteFile(const std::string& name, const std::string& text)
    {
        const std::string path = home.path() + "/" + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
};

TEST_F(FrameManagerTest, AMessageOpensForAnOnlinePersonAndExplainsAnOfflineOne)
{
    CBuddyNode* pals = Group("Pals");
    CBuddyNode* bob = Person(pals, "Bob", "bob");
    CBuddyNode* cy = Person(pals, "Cy", "cy");
    bob->SetOnline(true);
    bob->SetNumber(7);
    // The rows share one frame and their order matters: the strip's picture is 0 until the row
    // with mode 1 turns active, and the last row, itself in mode 0, still finds the 144 that row
    // left behind.
    struct Case
    {
        CBuddyNode* node;
        int mode;
        std::vector<std::string> shown;
        // The strip's picture after: the bare frame's strip has none until away turns active.
        win::UINT strip;
    } cases[] = {
        {nullptr, 0, {"im 0 '' ''"}, 0},
        {pals, 0, {"im 0 '' ''"}, 0},
        {bob, 0, {"im 7 'Bob' 'bob'"}, 0},
        {bob, 1, {"status Connected", "im 7 'Bob' 'bob'"}, 144},
        {cy, 0, {"box Cy is not online right now."}, 144},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown.back());
        settings->SetInvisible(c.mode);
        // Emptied after the mode is set, so the log holds just what the message caused. In the
        // away row that includes "status Connected" ahead of the message window.
        Take();
        frame->GetBuddyManager().SendMessageTo(c.node);
        EXPECT_EQ(log, c.shown);
        EXPECT_EQ(frame->GetStatusStrip().Picture(), c.strip);
        EXPECT_EQ(settings->GetInvisible(), 0) << "away returns to active first";
    }
    Take();
    frame->SendMessageTo(9, "Dee", "");
    EXPECT_EQ(log, std::vector<std::string>{"im 9 'Dee' 'Dee'"}) << "no member name: the display name";
}

TEST_F(FrameManagerTest, AChosenFileLoadsMergesOrIsLeftAsDialog202Says)
{
    // The leading 1 is the mode the list is to have: a full load turns the manager's mode from 2
    // to 1, while a merge takes the group Mates and leaves the mode at 2.
    const std::string mates = WriteFile("mates.dat", "1\n[List]\nG Mates O\nB Ann ann\n");
    struct Case
    {
        IFrameDialogs::ImportChoice choice;
        int result;
        const char* groups;
        // Merge and Cancel both give -3, so the result alone does not tell them apart; the groups
        // do.
        int mode;
    } cases[] = {
        {IFrameDialogs::ImportChoice::Cancel, -3, "Pals", 2},
        {IFrameDialogs::ImportChoice::Merge, -3, "Pals Mates", 2},
        {IFrameDialogs::ImportChoice::Load, 0, "Mates", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.groups);
        // Each row starts again from the single group Pals in mode 2, otherwise Mates from the
        // merge would still stand when the load is checked.
        Manager().GetRoot().DeleteChildren();
        Group("Pals");
        Manager().SetMode(2);
        importChoice = c.choice;
        chosenFile = mates;
        EXPECT_EQ(frame->GetBuddyManager().LoadChosenListFile(), c.result);
        EXPECT_EQ(Groups(), c.groups);
        EXPECT_EQ(Manager().GetMode(), c.mode);
    }
}

TEST_F(FrameManagerTest, AChosenFileThatCannotBeOpenedSaysSoAndChangesNothing)
{
    Group("Pals");
    chosenFile = home.path() + "/missing.dat";
    EXPECT_EQ(frame->GetBuddyManager().ImportList(), -2);
    // The box is not up yet when ImportList returns -2; it appears while the pending messages are
    // handled.
    win::test::PumpPending();
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Error opening file - No list was loaded"});
    EXPECT_EQ(Groups(), "Pals");
    chosenFile.clear();
    EXPECT_EQ(frame->GetBuddyManager().ImportList(), -3) << "no file chosen";
}

TEST_F(FrameManagerTest, AStoredListThatFailsToLoadIsShownAfterTheDefaultListStands)
{
    std::string groupsAtBox = "no box";
    // Takes the place of the script that was set before, so it has to write the "box " line itself
    // for Boxes() to find. It also notes the groups at the moment the box shows, which a check
    // made afterwards could not tell.
    win::SetMessageBoxScript([&](const win::MessageBoxShown& shown) {
        log.push_back("box " + shown.text);
        groupsAtBox = Groups();
        return win::IDOK;
    });
    ASSERT_EQ(frame->SignOn("joe@test", "pw", 0, 0, ""), 0);
    ASSERT_TRUE(Until([&] { return frame->IsServiceUp(); }));
    // The group line has no name, which makes the load fail after the server sends the list.
    places->model()->listStore().store("joe@test", "0\n[List]\nG\n");
    places->model()->listStore().sendStored("joe@test");
    ASSERT_TRUE(Until([&] { return !Boxes().empty(); }));
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Error in loading\nLoading default list."});
    EXPECT_EQ(groupsAtBox, "Friends Work") << "the box came after the notification's work";
}

} // namespace
