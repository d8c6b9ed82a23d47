// Persons found by member name and by display name, through the manager and the name resolver.

#include "buddylist/core/CBuddyManager.h"
#include "buddylist/core/CBuddyNameResolver.h"
#include "tests/buddylist/core/RecordingPanel.h"

#include <gtest/gtest.h>

namespace {

TEST(BuddyLookupsTest, PersonsAreFoundByMemberAndByDisplayName)
{
    kestotest::RecordingPanel panel;
    CBuddyManager manager(panel);
    auto group = std::make_unique<CBuddyNode>("Friends", "Friends", true, true);
    // Kept as a raw pointer before the call, because AddChild empties the unique_ptr when it takes
    // the node.
    CBuddyNode* friends = group.get();
    ASSERT_TRUE(manager.GetRoot().AddChild(group));
    auto joe = std::make_unique<CBuddyNode>("Joe S.", "Joe Smith", false, false);
    CBuddyNode* person = joe.get();
    ASSERT_TRUE(friends->AddChild(joe));
    // Set while the person is still offline, so the 0 expected below comes from the online check
    // and not from a missing number.
    person->SetNumber(12);

    CBuddyNameResolver resolver;
    std::string text = "joesmith";
    EXPECT_FALSE(resolver.ResolveDisplayName(text)) << "no manager";
    resolver.SetManager(&manager);
    struct Case
    {
        const char* text;
        bool toDisplay;
        bool found;
        const char* result;
    } cases[] = {
        {"Joe Smith", true, true, "Joe S."}, {"JOESMITH", true, true, "Joe S."}, {"ann", true, false, "ann"},
        {"joe s.", false, true, "joesmith"}, {"Joe", false, false, "Joe"},
    };
    // A hit rewrites the text in place and a miss leaves it as it was: JOESMITH becomes "Joe S.",
    // while ann stays ann. Case is ignored, but the whole name must match, so "Joe" does not find
    // "Joe S.".
    for (const Case& c : cases) {
        std::string t = c.text;
        EXPECT_EQ(c.toDisplay ? resolver.ResolveDisplayName(t) : resolver.ResolveMemberName(t), c.found)
            << c.text;
        EXPECT_EQ(t, c.result);
    }
    EXPECT_EQ(manager.GetNumber("Joe Smith"), 0u) << "offline: no number";
    EXPECT_FALSE(manager.IsMemberOnline("joesmith"));
    // Changes nothing but the online flag, so the two checks after it differ from the two before
    // for that reason alone.
    person->SetOnline(true);
    EXPECT_EQ(manager.GetNumber("Joe Smith"), 12u);
    EXPECT_TRUE(manager.IsMemberOnline("joesmith"));
    EXPECT_EQ(manager.GetGroupCount(), 1);
}

} // namespace
