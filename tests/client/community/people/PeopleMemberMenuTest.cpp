// The people page's member menu over the resource library's "Person" menu: which items a local
// member of each type gets for a person, in and out of an auditorium and on or off its stage,
// and that "Send File..." can never be chosen.

#include "client/community/people/PeopleButtons.h"
#include "client/community/people/PeopleMemberMenu.h"
#include "platform/framework/CMenu.h"
#include "tests/client/community/DialogTestSupport.h"
#include "tests/client/room/avatars/AvatarMenuKit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// kHost (0x111) contains every bit of kStaff (0x110), yet hosts get no "Eject from Community", so
// a plain bit test for staff would give wrong menus. kOwnMark may be added to a type, as in 0x111
// | 0x80 = 0x191, and must not change the items.
constexpr uint32_t kOrdinary = 0x100, kStaff = 0x110, kHost = 0x111, kStageStaff = 0x112, kOwnMark = 0x80;

// In these texts "~" follows an item that cannot be chosen, "*" a checked one, and "-" is a
// separator. "Send File..." carries "~" even where sending files is on.
const std::string kBase =
    "Identity... | Send Instant Message... | Alert ~ | Call | I&gnore | Retrieve Picture ~ | "
    "Eject from My Tour ~ | Send File... ~ | &Add Person to Buddy List";
// With sending files off the item is gone altogether, not just greyed.
const std::string kNoFile =
    "Identity... | Send Instant Message... | Alert ~ | Call | I&gnore | Retrieve Picture ~ | "
    "Eject from My Tour ~ | &Add Person to Buddy List";
const std::string kIgnoredNoFile = "Identity... | Send Instant Message... | Alert ~ | Call | I&gnore * | "
                                   "Retrieve Picture ~ | Eject from My Tour ~ | &Add Person to Buddy List";
// Starts with its own " | " so that it can be appended to a base text; the separator appears only
// together with the moderation items.
const std::string kModeration = " | - | Warn | Gag | Ban Avatar";

struct MenuCase
{
    const char* name;
    // Filled by position in the cases below, so reordering the bools in MemberMenuFacts would
    // still compile and quietly change what each case means.
    MemberMenuFacts facts;
    std::string items;
};

class PeopleMemberMenuTest : public community_test::ScreenTest
{
protected:
    // Loads the menu anew for each call, because PrepareMemberMenu changes it in place and one
    // case's removed or added items would otherwise reach the next.
    std::string Prepared(const MemberMenuFacts& facts)
    {
        win::CMenu menu;
        EXPECT_TRUE(menu.LoadMenu(253));
        PrepareMemberMenu(*menu.GetSubMenu(0), facts);
        return roomtest::DescribeMenu(menu.GetSubMenu(0)->m_hMenu);
    }

    // Compiles the resource sources themselves, so a changed item text there shows up as a failure
    // here. As a member it is ready before a test body loads menu 253.
    win::fwtest::ResourceScope resources{win::fwtest::CompileModule(
        "include \"" ZX_SOURCE_DIR "/resources/Menus.zxr\"\ninclude \"" ZX_SOURCE_DIR
        "/resources/PeopleArea.zxr\"\ninclude \"" ZX_SOURCE_DIR "/resources/AvatarCommands.zxr\"\n")};
};

// "Invite to Stage" takes an auditorium and a host or stage staff as the local member; "Speak
// Loud" also takes standing on the stage. A person who is stage staff loses the host both items,
// while one who is community staff can still be invited.
TEST_F(PeopleMemberMenuTest, ItemsByOwnTypePlaceStageAndPerson)
{
    // facts: own type, auditorium, own on stage, person's type, sending files, ignored, allowed.
    const MenuCase cases[] = {
        {"ordinary member in a room", {kOrdinary, false, false, kOrdinary, true, false, false}, kBase},
        {"ignored person, files off",
         {kOrdinary, false, false, kOrdinary, false, true, false},
         kIgnoredNoFile},
        {"ordinary member on a stage",
         {kOrdinary | kOwnMark, true, true, kOrdinary, true, false, false},
         kBase},
        {"community staff",
         {kStaff, false, false, kOrdinary, true, false, false},
         kBase + kModeration + " | Eject from Community"},
        {"community staff in an auditorium",
         {kStaff | kOwnMark, true, true, kOrdinary, true, false, false},
         kBase + kModeration + " | Eject from Community"},
        {"host outside an auditorium",
         {kHost, false, true, kOrdinary, true, false, false},
         kBase + kModeration},
        {"host in the audience",
         {kHost, true, false, kOrdinary, true, false, false},
         kBase + kModeration + " | Invite to Stage"},
        {"host on the stage",
         {kHost | kOwnMark, true, true, kOrdinary, true, false, false},
         kBase + kModeration + " | Invite to Stage | Speak Loud"},
        {"host on the stage, person may speak",
         {kHost, true, true, kOrdinary, true, false, true},
         kBase + kModeration + " | Invite to Stage | Speak Loud *"},
        {"host on the stage, person is stage staff",
         {kHost, true, true, kStageStaff | kOwnMark, true, false, false},
         kBase + kModeration},
        {"stage staff on the stage",
         {kStageStaff, true, true, kStaff, true, false, false},
         kBase + kModeration + " | Eject from Community | Invite to Stage | Speak Loud"},
        {"stage staff, person is a host",
         {kStageStaff, true, false, kHost, false, false, false},
         kNoFile + kModeration + " | Eject from Community"},
    };
    for (const MenuCase& c : cases)
        EXPECT_EQ(Prepared(c.facts), c.items) << c.name;
}

// Ignore needs a selected member other than oneself and identify any selected member, both even
// when signed off. The other three follow the sign-on alone. Own without a selected member is not
// listed, which leaves six of the eight combinations.
TEST(PeopleButtonsTest, EnablingBySignOnSelectionAndOwnMember)
{
    struct Case
    {
        bool signedOn, member, own;
        PeopleButtonStates states; // ignore, message, identify, locate, buddy list
    };
    const Case cases[] = {
        {false, false, false, {false, false, false, false, false}},
        {false, true, false, {true, false, true, false, false}},
        {false, true, true, {false, false, true, false, false}},
        {true, false, false, {false, true, false, true, true}},
        {true, true, false, {true, true, true, true, true}},
        {true, true, true, {false, true, true, true, true}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PeopleButtonStatesFor(c.signedOn, c.member, c.own), c.states)
            << c.signedOn << c.member << c.own;
}

} // namespace
