// The list's context menus: which entries a person or a group offers by the can-message flag,
// the member name's at sign, the other marks and a running chat client.

#include "buddylist/panel/PanelMenuRules.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace panelmenu;

// Runs the menu rules on a table of selections and compares the complete set of entries with the
// expected one. Entries turns the result into a map from command to enabled flag, so the order of
// the entries doesn't matter, while a missing or an extra entry fails the comparison. Should a
// command come twice, its last flag counts.
std::map<unsigned, bool> Entries(const PanelMenuState& state)
{
    std::map<unsigned, bool> out;
    for (const MenuEntryState& e : MenuEntries(state))
        out[e.command] = e.enabled;
    return out;
}

TEST(PanelMenuRules, PersonAndGroupEntriesFollowTheFlagsAndTheMemberName)
{
    struct Case
    {
        const char* what;
        // Filled by position: group, online, other marks present, chat client running, member
        // name.
        PanelMenuState state;
        // Greyed entries are listed too, with false. For one online person the at sign swaps two
        // of them: "ann" can go to a room but not be invited to a conference, and "ann@buddy" the
        // reverse. A running chat client turns kLaunch off for persons and groups alike.
        std::map<unsigned, bool> expected;
    } cases[] = {
        {"online person alone",
         {false, true, false, false, "ann"},
         {{kRemovePerson, true}, {kSendMessage, true}, {kProfile, true}, {kRenamePerson, true},
          {kConferencePerson, false}, {kGoToRoom, true}, {kLaunch, true}}},
        {"online person with an at sign",
         {false, true, false, false, "ann@buddy"},
         {{kRemovePerson, true}, {kSendMessage, true}, {kProfile, true}, {kRenamePerson, true},
          {kConferencePerson, true}, {kGoToRoom, false}, {kLaunch, true}}},
        {"offline person, a chat client running",
         {false, false, false, true, "ann@buddy"},
         {{kRemovePerson, true}, {kSendMessage, false}, {kProfile, false}, {kRenamePerson, true},
          {kConferencePerson, false}, {kGoToRoom, false}, {kLaunch, false}}},
        {"online person among other marks",
         {false, true, true, false, "ann"},
         {{kRemovePerson, true}, {kSendMessage, false}, {kProfile, false}, {kRenamePerson, false},
          {kConferencePerson, false}, {kGoToRoom, false}, {kLaunch, true}}},
        {"group alone",
         {true, false, false, false, "friends"},
         {{kAdd, true}, {kRemoveGroup, true}, {kConferenceGroup, true}, {kRenameGroup, true}, {kLaunch, true}}},
        {"group among other marks, a chat client running",
         {true, false, true, true, "friends"},
         {{kAdd, true}, {kRemoveGroup, true}, {kConferenceGroup, true}, {kRenameGroup, false}, {kLaunch, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Entries(c.state), c.expected);
    }
}

} // namespace
