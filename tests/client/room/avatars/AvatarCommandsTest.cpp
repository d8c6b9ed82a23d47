// The avatar windows' commands that end in the application or in other windows and dialogs: the
// own window's commands, instant messages, the buddy list, files, PARTICIPATE, the ignore toggle
// with its upload, the identity window made at most once, the call flow by the call warning, the
// game details, the leaders' join items and the double clicks.

#include "client/core/commands/CommandIds.h"
#include "client/room/avatars/AvatarFaceCommands.h"
#include "lib/zx/place/ZxElementInfo.h"
#include "tests/client/room/avatars/AvatarMenuKit.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using roomtest::AvatarMenuTest;
using Calls = std::vector<std::string>;

class AvatarCommandsTest : public AvatarMenuTest
{
protected:
    static void Command(win::CWnd& wnd, win::UINT id) { wnd.SendMessage(win::WM_COMMAND, id, 0); }
    static void DoubleClick(win::CWnd& wnd, int x = 5, int y = 5)
    {
        wnd.SendMessage(win::WM_LBUTTONDBLCLK, 0, win::MAKELPARAM(x, y));
    }
};

TEST_F(AvatarCommandsTest, CommandsReachTheApplicationAndTheOtherWindows)
{
    Put(*myself, *room, ZxLocator::ofPair(5000, 5000));
    auto* own = Make<CMyselfWnd>(*myself);
    ZxMember* bob = AddMember(*room, ZxLocator::ofPair(2000, 2000), "bob", 200);
    auto* bobWnd = Make<CPresenceWnd>(*bob);
    const struct
    {
        win::CWnd* wnd;
        win::UINT command;
        Calls calls;
    } cases[] = {
        {own, kCmdEditIdentity, {"OnIdentity"}},
        {own, kCmdEnterChatRoom, {"OnEnterChatRoom"}},
        {own, kCmdGuideTour, {"JoinGroup"}},
        {own, kCmdStartGame, {"StartGame"}},
        {bobWnd, kCmdMemberSendIm, {"ShowIm 200 bob"}},
        {bobWnd, kCmdMemberAddToBuddyList, {"AddToBuddyList bob"}},
        {bobWnd, kCmdMemberParticipate, {}},
    };
    for (const auto& c : cases) {
        Command(*c.wnd, c.command);
        EXPECT_EQ(commands.Take(), c.calls) << c.command;
    }
    EXPECT_EQ(app.participations, 1);
    Command(*bobWnd, kCmdMemberSendFile);
    EXPECT_EQ(actions.sentFiles, std::vector<std::string>{" to 200 bob"});
    DoubleClick(*own);
    EXPECT_EQ(commands.Take(), Calls{"OnIdentity"});
    // The face items go to the own avatar's face handling, which keeps the choice.
    Command(*own, kCmdFaceHappy);
    EXPECT_EQ(avatars.selectedFace, 2);

    // Nothing while the window's end is pending.
    bobWnd->destroyPending = true;
    Command(*bobWnd, kCmdMemberSendIm);
    DoubleClick(*bobWnd);
    EXPECT_EQ(commands.Take(), Calls{});
    bobWnd->destroyPending = false;
}

// Ignoring goes to the ignore list, to the member's open identity window, and is uploaded;
// ignoring no longer is not uploaded. The identity window is made once and raised after.
TEST_F(AvatarCommandsTest, IgnoreTogglesAndTheIdentityWindowIsMadeOnce)
{
    Put(*myself, *room, ZxLocator::ofPair(5000, 5000));
    ZxMember* bob = AddMember(*room, ZxLocator::ofPair(2000, 2000), "bob", 200);
    auto* bobWnd = Make<CPresenceWnd>(*bob);
    commands.onIgnore = [this](const std::string& name, bool ignore) {
        if (ignore)
            avatars.ignored.insert(name);
        else
            avatars.ignored.erase(name);
    };
    Command(*bobWnd, kCmdMemberIgnore);
    EXPECT_EQ(commands.Take(), (Calls{"IgnoreMember 200 1 bob", "UploadIgnoreList bob"}));
    Command(*bobWnd, kCmdMemberIdentity);
    Command(*bobWnd, kCmdMemberIdentity);
    DoubleClick(*bobWnd);
    EXPECT_EQ(commands.Take(), (Calls{"OpenIdentity bob 1", "RaiseIdentity 200", "RaiseIdentity 200"}));
    Command(*bobWnd, kCmdMemberIgnore);
    EXPECT_EQ(commands.Take(), (Calls{"IgnoreMember 200 0 bob", "IdentityIgnored 200 0"}));
    Command(*bobWnd, kCmdMemberAddToBuddyList);
    auto* own = Make<CMyselfWnd>(*myself);
    Command(*own, kCmdMemberAddToBuddyList);
    EXPECT_EQ(commands.Take(), Calls{"AddToBuddyList bob"});
}

// An open call is focused; otherwise the call warning asks first (modal) unless it is off, and
// only its OK, with the window still there, makes the call.
TEST_F(AvatarCommandsTest, CallFollowsTheCallWarning)
{
    Put(*myself, *room, ZxLocator::ofPair(5000, 5000));
    const struct
    {
        bool open, warning, confirm, memberLeaves;
        Calls calls;
    } cases[] = {
        {true, true, true, false, {"FocusVoiceCall"}},
        {false, true, true, false, {"modal 1", "MakeCall bob", "modal 0", "VoiceCall 200 bob"}},
        {false, true, false, false, {"modal 1", "MakeCall bob", "modal 0"}},
        {false, false, true, false, {"VoiceCall 200 bob"}},
        {false, true, true, true, {"modal 1", "MakeCall bob", "modal 0"}},
    };
    for (const auto& c : cases) {
        ZxMember* bob = AddMember(*room, ZxLocator::ofPair(2000, 2000), "bob", 200);
        auto* bobWnd = Make<CPresenceWnd>(*bob);
        commands.voiceCallOpen = c.open;
        commands.callWarning = c.warning;
        commands.confirm = c.confirm;
        commands.whileDialogOpen = nullptr;
        if (c.memberLeaves)
            commands.whileDialogOpen = [&] { DestroyWindows(); };
        Command(*bobWnd, kCmdMemberCall);
        EXPECT_EQ(commands.Take(), c.calls) << c.open << c.warning << c.confirm << c.memberLeaves;
        DestroyWindows();
        room->deleteChild(bob);
    }
}

// The details show the table's name, member limit, attribute 4 and attribute 2, modal; only its
// owner edits (what its OK sends is pinned against the server).
TEST_F(AvatarCommandsTest, GameDetailsSetTheCommentForTheOwner)
{
    for (const bool owner : {false, true}) {
        SetUpAgain();
        Put(*myself, *room, ZxLocator::ofPair(5000, 5000));
        ZxGroup* table = AddGroup(*room, kZxGameGroup, ZxLocator::ofPair(2000, 2000), 3, 30);
        SetAttribute(*table, 2, "old");
        SetAttribute(*table, 4, "http://game.example/info");
        if (owner)
            Lead(*table);
        auto* wnd = Make<CGameWnd>(*table);
        commands.dialogText = "new";
        Command(*wnd, kCmdGameDetails);
        const std::string editable = owner ? " editable" : "";
        EXPECT_EQ(
            commands.Take(),
            (Calls{"modal 1", "GameDetails 'g30' 3 'http://game.example/info' 'old'" + editable, "modal 0"}));
        if (!owner) {
            EXPECT_EQ(table->info()->findAttribute(2)->text, "old");
        }
    }
}

// The leader's join items: ending the tour or the game in the room, entering the room outside it.
TEST_F(AvatarCommandsTest, LeadersEndOrEnterWithTheirGroups)
{
    const struct
    {
        uint32_t type;
        bool inRoom;
        win::UINT command;
        Calls calls;
    } cases[] = {
        {kZxTourGroup, true, kCmdJoinTour, {"JoinGroup"}},
        {kZxTourGroup, false, kCmdJoinTour, {"OnEnterChatRoom"}},
        {kZxGameGroup, true, kCmdJoinGame, {"StartGame"}},
        {kZxGameGroup, false, kCmdFirstSeat + 1, {"OnEnterChatRoom"}},
    };
    for (const auto& c : cases) {
        SetUpAgain();
        ZxGroup* group = AddGroup(c.inRoom ? *room : *audience, c.type,
                                  c.inRoom ? ZxLocator::ofPair(2000, 2000) : ZxLocator(), 3, 30);
        Lead(*group);
        CMemberWnd* wnd = c.type == kZxTourGroup ? static_cast<CMemberWnd*>(Make<CTourWnd>(*group))
                                                 : static_cast<CMemberWnd*>(Make<CGameWnd>(*group));
        Command(*wnd, c.command);
        EXPECT_EQ(commands.Take(), c.calls) << c.type << " " << c.inRoom;
    }
}

} // namespace
