// The buddy manager's automatic loads and saves of the member's list file in kesto's folder.

#include "buddylist/core/CBuddyManager.h"
#include "buddylist/core/CSettings.h"
#include "platform/controls/MessageBox.h"
#include "tests/buddylist/core/ActingAsAMember.h"
#include "tests/buddylist/core/RecordingPanel.h"
#include "tests/buddylist/core/SettingsFixture.h"

#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using kestotest::ActingAsAMember;
using kestotest::RecordingPanel;

// The files differ in their group name, so what Groups() returns tells which one was loaded.
constexpr const char* kPals = "0\n[List]\nG Pals O\nB Ann ann\n";
constexpr const char* kMates = "0\n[List]\nG Mates O\n";
// A list section whose lines hold no node does not load.
constexpr const char* kUnreadable = "0\n[List]\nG\n";

// Runs a real manager against list files in a temporary home, with the member set to joe, so the
// list file is joe.dat. Message boxes are scripted, which lets a test count what the member was
// told.
class ListFileRulesTest : public kestotest::SettingsFixture
{
protected:
    void SetUp() override
    {
        // The list file name is derived from the member's name, so this has to be set before a
        // test loads or saves.
        settings.SetLastName("joe");
        manager.AttachSettings(&settings);
        // Each box is recorded and answered with OK, so a load that reports an error can carry on
        // without a user.
        win::SetMessageBoxScript([this](const win::MessageBoxShown& shown) {
            boxes.push_back(shown.text);
            return win::IDOK;
        });
    }
    // The script captures this fixture, so it must be gone before the fixture is destroyed.
    void TearDown() override { win::SetMessageBoxScript(nullptr); }
    std::string Groups()
    {
        std::string out;
        // Walks the top level only and joins the names with a space in tree order. An empty tree
        // gives an empty string.
        for (CBuddyNode* g = manager.GetRoot().GetFirstChild(); g; g = manager.GetRoot().GetNextChild(g))
            out += (out.empty() ? "" : " ") + g->GetName();
        return out;
    }

    CSettings settings;
    // Declared before the manager, which takes it by reference: members are built in this order
    // and destroyed in reverse, so the panel and the settings outlive the manager.
    RecordingPanel panel;
    CBuddyManager manager{panel};
    std::vector<std::string> boxes;
};

TEST_F(ListFileRulesTest, AMissingFileFallsBackToTheDefaultFileThenToFriendsAndWork)
{
    struct Case
    {
        const char* what;
        const char* current;
        const char* fallback;
        const char* groups;
    } cases[] = {
        {"neither file", nullptr, nullptr, "Friends Work"},
        {"only default.dat", nullptr, kPals, "Pals"},
        {"the member's file", kMates, kPals, "Mates"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One manager and one home serve all three cases, so the folder is emptied first.
        // Otherwise a file from an earlier case could be loaded in this one.
        std::filesystem::remove_all(KestoPath(""));
        if (c.current)
            Write("joe.dat", c.current);
        if (c.fallback)
            Write("default.dat", c.fallback);
        EXPECT_EQ(manager.LoadListFile(), 0);
        EXPECT_EQ(Groups(), c.groups);
    }
    // A missing file is a normal start, not an error, so none of the three loads shows a box.
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ListFileRulesTest, AnUnreadableFileIsKeptBesideItAndNeverOverwritten)
{
    Write("joe.dat", kUnreadable);
    ASSERT_EQ(manager.LoadListFile(), 0);
    // The load still returns 0 because a default list took over; the box is the sign that the file
    // was rejected.
    EXPECT_EQ(boxes, std::vector<std::string>{"Error in loading\nLoading default list."});
    EXPECT_EQ(Groups(), "Friends Work");
    EXPECT_EQ(Read("joe.dat.bad"), kUnreadable);
    EXPECT_NE(Read("joe.dat").find("G Friends"), std::string::npos)
        << "the default list is saved in its place";
    // One line longer than the first broken file, so the two kept copies can be told apart. It is
    // still unreadable, so this load goes the same way and must choose a new name, joe.dat.bad1.
    Write("joe.dat", std::string(kUnreadable) + "x\n");
    ASSERT_EQ(manager.LoadListFile(), 0);
    EXPECT_EQ(Read("joe.dat.bad"), kUnreadable) << "the first kept file stays";
    EXPECT_EQ(Read("joe.dat.bad1"), std::string(kUnreadable) + "x\n");
}

TEST_F(ListFileRulesTest, AListFileThatCannotBeOpenedIsNeverWrittenOver)
{
    Write("joe.dat", kMates);
    Write("default.dat", kPals);
    ::chmod(KestoPath("joe.dat").c_str(), 0);
    {
        // Lives only in this block; the checks and the chmod that gives the access back run after
        // it has been destroyed.
        ActingAsAMember member({home.path(), KestoPath("")});
        ASSERT_EQ(manager.LoadListFile(), 0);
        EXPECT_EQ(Groups(), "Pals") << "the default file stands in";
        // A change is kept in the list but not in the file, and the member is told only once.
        auto group = std::make_unique<CBuddyNode>("New", "New", true, true);
        EXPECT_TRUE(manager.AddNode(group, nullptr, nullptr));
        // Here a save does report failure, with -2, while the loads on either side return 0
        // because the default file stands in.
        EXPECT_EQ(manager.SaveListFile(), -2);
        ASSERT_EQ(manager.LoadListFile(), 0);
    }
    // Two loads, an added group and a refused save together give a single box.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(KestoPath("joe.dat") + " cannot be read"), std::string::npos) << boxes[0];
    ::chmod(KestoPath("joe.dat").c_str(), 0600);
    // Neither file has taken the group New: not the one that could not be opened, nor the default
    // file whose content was standing in for it.
    EXPECT_EQ(Read("joe.dat"), kMates);
    EXPECT_EQ(Read("default.dat"), kPals);
    // Once the file can be read again, it loads and takes changes.
    ASSERT_EQ(manager.LoadListFile(), 0);
    EXPECT_EQ(Groups(), "Mates");
    // A successful load lifts the write block, so later changes reach the file again.
    EXPECT_FALSE(manager.IsListReadOnly());
}

TEST_F(ListFileRulesTest, AnEmptiedListLoadsEmpty)
{
    // A list section without lines is a valid empty list. It differs from kUnreadable, which has a
    // line that gives no node, so there is no box, no default groups and no .bad copy.
    Write("joe.dat", "0\n[List]\n");
    ASSERT_EQ(manager.LoadListFile(), 0);
    EXPECT_EQ(Groups(), "");
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(Exists("joe.dat.bad"));
}

TEST_F(ListFileRulesTest, AReadOnlyListFileLoads)
{
    Write("joe.dat", kMates);
    // Reading is all a load needs: a file its owner may read but not write still loads as the
    // member's list.
    std::filesystem::permissions(KestoPath("joe.dat"), std::filesystem::perms::owner_read);
    EXPECT_EQ(manager.LoadListFile(), 0);
    EXPECT_EQ(Groups(), "Mates");
}

TEST_F(ListFileRulesTest, AnEmptyTreeIsSavedOnlyWithAListFileNameAndTheServiceUp)
{
    // Nothing has been loaded, so the manager's tree is empty. Both files start with a group, so a
    // save of that tree would show at once.
    Write("joe.dat", kMates);
    Write("default.dat", kMates);
    // Without a member there is no list file name: the default file is not emptied.
    settings.SetLastName("");
    // A skipped save returns 0 just like a written one, so the file contents have to be checked
    // and not the result alone.
    EXPECT_EQ(manager.SaveListFile(), 0);
    EXPECT_EQ(Read("default.dat"), kMates);
    settings.SetLastName("joe");
    EXPECT_EQ(manager.SaveListFile(), 0);
    EXPECT_EQ(Read("joe.dat"), kMates) << "the service is down";
    manager.SetServiceUp(true);
    EXPECT_EQ(manager.SaveListFile(), 0);
    // With a name and the service up, the same empty tree is written out as a header and a list
    // section with no lines.
    EXPECT_EQ(Read("joe.dat"), "0\n[List]\n");
}

} // namespace
