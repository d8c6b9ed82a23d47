// The member menu's commands on a described person, with the avatar windows' command site and the
// page's application site recording what they are asked.

#include "client/community/people/PeopleMemberCommands.h"
#include "client/community/people/PeopleMemberMenu.h"
#include "client/core/commands/CommandIds.h"
#include "tests/client/community/people/FakePeoplePageSite.h"
#include "tests/client/community/people/PeopleListKit.h"
#include "tests/client/room/avatars/FakeAvatarCommandSite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// Described takes no network code, so it is added here. The type is fixed at 0x100, the value the
// menu tests call ordinary.
struct DescribedOn : peopletest::Described
{
    DescribedOn(uint32_t id, const std::string& name, uint32_t network) : Described(id, 0x100, name)
    {
        m_network = network;
    }
};

class PeopleMemberCommandsTest : public peopletest::PeopleListTest
{
protected:
    // Mira (7), described with network code 2.
    CPeopleNode Person(uint32_t id = 7, const std::string& name = "Mira", uint32_t network = 2)
    {
        // The description keeps the empty name while the shown text becomes "Guest", the same
        // answer the fake site gives for a nameless description.
        return CPeopleNode(DescribedOn(id, name, network), name.empty() ? "Guest" : name, nullptr);
    }
    bool Run(win::UINT command, const CPeopleNode& person)
    {
        // The command object lives for one command, so whatever must last from one run to the
        // next, such as a Speak Loud permission, has to be kept by the list or the sites.
        PeopleMemberCommands commands(*list, site, site, page, avatar, avatar);
        return commands.Run(command, person);
    }

    // Take() hands over the calls recorded since the last Take(), so a test reads each step by
    // itself; page.calls keeps growing until it is cleared by hand.
    roomtest::FakeAvatarCommandSite avatar;
    peopletest::FakePeoplePageSite page;
};

TEST_F(PeopleMemberCommandsTest, IdentityRaisesAnOpenViewerOrOpensOneWithTheIgnoredState)
{
    site.ignored = {7};
    EXPECT_TRUE(Run(kCmdMemberIdentity, Person()));
    EXPECT_EQ(page.calls, Calls{"identity Mira 1"});
    avatar.identityWindows = {7};
    page.calls.clear();
    EXPECT_TRUE(Run(kCmdMemberIdentity, Person()));
    EXPECT_EQ(avatar.Take(), Calls{"RaiseIdentity 7"});
    EXPECT_TRUE(page.calls.empty());
}

// The fake only records IgnoreMember, so the test itself puts 7 into site.ignored before the
// second run. The flag then turns from 1 to 0 and no upload follows, while the open viewer is told
// both times.
TEST_F(PeopleMemberCommandsTest, IgnoreUploadsOnlyWhenNewlyIgnored)
{
    avatar.identityWindows = {7};
    Run(kCmdMemberIgnore, Person());
    EXPECT_EQ(avatar.Take(),
              (Calls{"IgnoreMember 7 1 Mira", "UploadIgnoreList Mira", "IdentityIgnored 7 1"}));
    site.ignored = {7};
    Run(kCmdMemberIgnore, Person());
    EXPECT_EQ(avatar.Take(), (Calls{"IgnoreMember 7 0 Mira", "IdentityIgnored 7 0"}));
}

TEST_F(PeopleMemberCommandsTest, InstantMessageBuddyListAndIgnoreList)
{
    Run(kCmdMemberSendIm, Person(8, ""));
    Run(kCmdMemberAddToBuddyList, Person());
    // The local member is Runner (100): not its own buddy.
    Run(kCmdMemberAddToBuddyList, Person(100, "Runner"));
    EXPECT_EQ(avatar.Take(), (Calls{"ShowIm 8 Guest", "AddToBuddyList Mira"}));
    Run(kCmdIgnoreList, Person());
    EXPECT_EQ(page.calls, Calls{"command 61263"});
    // Despite its name this is not the menu's own message command, kCmdMemberSendIm: Run returns
    // false for a command it does not handle.
    EXPECT_FALSE(Run(kCmdSendInstantMessage, Person()));
}

// An open call is brought forward without a question, even with the warning on. Otherwise the
// question stands between "modal 1" and "modal 0", and the modal state ends on cancel too and
// before the call starts.
TEST_F(PeopleMemberCommandsTest, CallAsksMakeACallWhenTheWarningIsOn)
{
    struct Case
    {
        const char* name;
        bool open, warning, confirm;
        Calls calls;
    };
    const Case cases[] = {
        {"a call is open", true, true, true, {"FocusVoiceCall"}},
        {"warning on, confirmed",
         false,
         true,
         true,
         {"modal 1", "MakeCall Mira", "modal 0", "VoiceCall 7 Mira"}},
        {"warning on, cancelled", false, true, false, {"modal 1", "MakeCall Mira", "modal 0"}},
        {"warning off", false, false, true, {"VoiceCall 7 Mira"}},
    };
    for (const Case& c : cases) {
        avatar.voiceCallOpen = c.open;
        avatar.callWarning = c.warning;
        avatar.confirm = c.confirm;
        Run(kCmdMemberCall, Person());
        EXPECT_EQ(avatar.Take(), c.calls) << c.name;
    }
}

TEST_F(PeopleMemberCommandsTest, ModerationRunsTheDialogsOfItsKind)
{
    // The dialogs end the list's life: what the command sends was taken before.
    avatar.whileDialogOpen = [&] { list->Reset(false); };
    // The recorded kinds follow this order: a warning for Warn, then durations 0 for Eject, 1 for
    // Gag and 2 for Ban. Teo, described with network code 1, gets the gag dialog with "forever",
    // which Mira on code 2 does not.
    for (win::UINT command :
         {kCmdMemberWarn, kCmdMemberEjectFromCommunity, kCmdMemberGag, kCmdMemberBanAvatar})
        EXPECT_TRUE(Run(command, Person()));
    Run(kCmdMemberGag, Person(9, "Teo", 1));
    EXPECT_EQ(avatar.Take(),
              (Calls{"Warning ''", "Duration 0", "Duration 1", "Duration 2", "Duration 1 forever"}));
}

// The same command both gives and takes back the permission. The list holds it by member id, so
// the second run finds what the first one left.
TEST_F(PeopleMemberCommandsTest, SpeakLoudAllowsThenWithdraws)
{
    Run(kCmdMemberSpeakLoud, Person());
    EXPECT_TRUE(list->IsAllowedToChat(7));
    Run(kCmdMemberSpeakLoud, Person());
    EXPECT_FALSE(list->IsAllowedToChat(7));
}

} // namespace
