// The member-window registry: the ignore test by nickname alone, what ignoring a member changes in
// the place, and which records the registry keeps.

#include "client/community/memberwindows/CMemberWindows.h"
#include "tests/client/community/memberwindows/RecordingIgnoreSite.h"
#include "testing/support/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Place = IIgnoreSite::MemberPlace;
using Kind = IIgnoreSite::GroupKind;

class CMemberWindowsTest : public testing::Test
{
protected:
    CMemberWindowsTest() { list.Load(); }

    // The registry only stores the windows' addresses; these stand for open windows.
    CImDlg* ImWindow() { return reinterpret_cast<CImDlg*>(&windows[0]); }
    CIdentityDlg* IdentityWindow() { return reinterpret_cast<CIdentityDlg*>(&windows[1]); }

    win::test::TempFolder folder{"zxmemberwindows"};
    CIgnoreList list{folder.write("ignore.txt", "Alice\r\n")};
    RecordingIgnoreSite site;
    CMemberWindows registry{list, site};
    int windows[2] = {};
};

TEST_F(CMemberWindowsTest, IsIgnoredLooksAtTheNicknameOnly)
{
    EXPECT_TRUE(registry.IsIgnored(1, "Alice"));
    EXPECT_TRUE(registry.IsIgnored(2, "aLICE")); // another member with the same nickname up to case
    EXPECT_FALSE(registry.IsIgnored(1, "Bob"));
}

TEST_F(CMemberWindowsTest, IgnoringRepaintsWhatTheMemberStandsIn)
{
    struct Case
    {
        const char* what;
        std::optional<Place> place;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"not in the place", std::nullopt, {"people"}},
        {"in the room", Place{Kind::None, false}, {"avatar 7", "people"}},
        {"owner of a tour", Place{Kind::TourOrGame, true}, {"avatar 7", "group of 7", "people"}},
        {"guest of a tour", Place{Kind::TourOrGame, false}, {"avatar 7", "people"}},
        {"one-on-one partner", Place{Kind::OneOnOne, false}, {"avatar 7", "reposition", "people"}},
        {"owner of a one-on-one group", Place{Kind::OneOnOne, true}, {"avatar 7", "reposition", "people"}},
        {"in another group", Place{Kind::Other, true}, {"avatar 7", "people"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        site.members.clear();
        if (c.place)
            site.members[7] = *c.place;
        site.calls.clear();
        registry.IgnoreMember(7, true, "Bob");
        EXPECT_EQ(site.calls, c.calls);
        EXPECT_TRUE(registry.IsIgnored(7, "bob"));
        registry.IgnoreMember(7, false, "Bob");
    }
}

TEST_F(CMemberWindowsTest, IgnoreMemberKeepsTheListFileAndRecordInStep)
{
    registry.IgnoreMember(7, true, "Bob");
    EXPECT_EQ(win::test::ReadWholeFile(list.GetPath()), "Alice\r\nBob\r\n");
    ASSERT_NE(registry.Find(7), nullptr);
    EXPECT_TRUE(registry.Find(7)->ignored);

    // The same nickname under another id (the member came back) finds the record by name.
    registry.IgnoreMember(9, false, "Bob");
    EXPECT_EQ(win::test::ReadWholeFile(list.GetPath()), "Alice\r\n");
    EXPECT_TRUE(registry.GetRecords().empty());

    // A name with a line break changes no list, but the place and the people list still hear.
    site.members[3] = Place{Kind::None, false};
    site.calls.clear();
    registry.IgnoreMember(3, true, "Eve\r\nMallory");
    EXPECT_EQ(win::test::ReadWholeFile(list.GetPath()), "Alice\r\n");
    EXPECT_EQ(site.calls, (std::vector<std::string>{"avatar 3", "people"}));
}

TEST_F(CMemberWindowsTest, PruneKeepsRecordsWithAWindowOrTheIgnoreFlag)
{
    registry.SetImWindow(0, ImWindow()); // the new-IM window
    registry.SetImWindow(4, ImWindow());
    registry.SetIdentityWindow(4, IdentityWindow());
    registry.SetIdentityWindow(5, IdentityWindow());
    registry.IgnoreMember(6, true, "Carol");
    EXPECT_EQ(registry.GetRecords().size(), 4u);
    EXPECT_EQ(registry.GetImWindow(0), ImWindow());

    registry.SetImWindow(4, nullptr); // its identity viewer is still open
    EXPECT_EQ(registry.GetIdentityWindow(4), IdentityWindow());
    registry.SetIdentityWindow(5, nullptr);
    EXPECT_EQ(registry.Find(5), nullptr);
    registry.SetImWindow(6, ImWindow());
    registry.IgnoreMember(6, false, "Carol"); // the IM window keeps the record
    ASSERT_NE(registry.Find(6), nullptr);
    EXPECT_FALSE(registry.Find(6)->ignored);

    // A window closing after the records were dropped finds none and leaves none behind.
    registry.RemoveAll();
    registry.SetIdentityWindow(4, nullptr);
    EXPECT_TRUE(registry.GetRecords().empty());
}

} // namespace
