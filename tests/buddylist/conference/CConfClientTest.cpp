/*
 * Drives CConfRoomClient through ClientKit, whose fake link, environment and windows record what
 * the client does. A test makes calls or feeds in a notification body through Notify, then
 * compares the requests sent, the journal of a window and the boxes raised. Dialogs and boxes
 * caused by a notification are posted, so they appear only after RunPosted. Tests that involve
 * instant messages also attach an IM manager kit, whose link records the messages sent. Conference
 * ids come from the server's Joined answer, so most tests start by joining.
 */
#include "buddylist/conference/CConfRoomClient.h"

#include "buddylist/core/KestoStrings.h"
#include "buddylist/core/LoadResString.h"
#include "tests/buddylist/conference/ConfBodies.h"
#include "tests/buddylist/conference/ConfFakes.h"
#include "tests/buddylist/im/IMFakes.h"

#include <gtest/gtest.h>

namespace {

using namespace conftest;

// The literal is split after \x1E because a hex escape takes in all the hex digits that follow it,
// and the digits of the number would become part of the escape.
const std::string kName = "\x1E" "100123456\nann's conference";

// Passes the body in as a notification from the link and checks that the client took it. The check
// does not stop the test, and kHandled says only that the message was read: a line for an unknown
// conference passes here too.
void Notify(ClientKit& kit, uint32_t code, const Body& body, uint32_t requestId = 0)
{
    const auto& bytes = body.bytes();
    EXPECT_EQ(kit.client.Dispatch(FakeConfLink::kHandle, code, static_cast<uint32_t>(bytes.size()), bytes.data(),
                                  requestId),
              CConfRoomProt::kHandled);
}

// A conference of the local member, joined, with its window.
RecordingConfWindow& Joined(ClientKit& kit, uint32_t id = 77, const std::string& name = kName)
{
    // The request comes before its answer, as on a real link, so each call leaves one join in
    // kit.link.requests. Tests that count requests either clear the list afterwards or include
    // that join.
    kit.client.JoinByName(name, CConfClient::kPlainJoin);
    // The body builder needs its conftest qualifier: plain Joined would find only this helper,
    // which hides the one brought in by the using directive.
    Notify(kit, 4, conftest::Joined(id, name, {}), CConfClient::kPlainJoin);
    return *kit.windows.made.back();
}

TEST(CConfClient, ANewConferenceOpensItsWindowAndInvitesThePendingPeople)
{
    ClientKit kit;
    imtest::ManagerKit im;
    kit.client.SetIMManager(&im.manager);
    const_cast<CIniSettings&>(kit.env.Settings()).SetInviteNickName("Annie");
    kit.client.AddPendingInvitee({200, ""}, "bob");
    // The second add of member 200 returns 0 and adds nothing, which is why the invite below lists
    // 200 once.
    EXPECT_EQ(kit.client.AddPendingInvitee({200, ""}, "bob"), 0);
    kit.client.AddPendingInvitee({300, ""}, "cid");
    // The client completes the name itself: it puts \x1E and the member's own id, 100, before
    // "123456\n...", which gives kName in the request.
    kit.client.JoinNew("123456\nann's conference", CConfClient::kPlainJoin);
    kit.client.SetInviteMessage("come in");

    ASSERT_EQ(kit.link.requests.size(), 1u);
    const Request& join = kit.link.requests[0];
    EXPECT_EQ(join.code, 4);
    EXPECT_EQ(join.requestId, 1u);
    EXPECT_EQ(join.body, Body().u32(0).u32(0).str(kName).bytes());

    // The invite needs the id that this answer brings, so people added earlier wait until now. One
    // answer opens the window, sends the invite for 77 and sends the instant messages.
    Notify(kit, 4, conftest::Joined(77, kName, {}), 1);
    ASSERT_EQ(kit.windows.made.size(), 1u);
    EXPECT_EQ(kit.windows.journals[0],
              (Journal{"create 77 ann's conference", "conference", "move 0,60 0x0", "not topmost",
                       "add 100 ann [Annie]", "show"}));
    ASSERT_EQ(kit.link.requests.size(), 2u);
    const Request& invite = kit.link.requests[1];
    EXPECT_EQ(invite.code, 3);
    // Conference id, message, number of invitees, then their member ids: two people, 200 and 300,
    // although three adds were made.
    EXPECT_EQ(invite.body, Body().u32(77).str("come in").u32(2).u32(200).u32(300).bytes());
    ASSERT_EQ(im.link.sent.size(), 2u);
    for (const imtest::Sent& probe : im.link.sent) {
        EXPECT_EQ(probe.kind, 5);
        EXPECT_EQ(probe.text, "");
        // Each invitee also gets an instant message with no text and just this block, apart from
        // the invite that goes to the conference service.
        EXPECT_EQ(probe.block, (Bytes{0xFE, 0x20}));
    }
    EXPECT_EQ(im.link.sent[0].member, 200u);
    EXPECT_EQ(im.link.sent[1].member, 300u);

    // The pending people and the message went with that conference.
    std::vector<IConfClient::PendingRecord> pending;
    kit.client.GetPendingInvitees(pending);
    EXPECT_TRUE(pending.empty());
    // No SetInviteMessage call follows this time. The earlier "come in" was used up by conference
    // 77, so the invite for 78 falls back to the text in the settings.
    const_cast<CIniSettings&>(kit.env.Settings()).SetInviteMsg("default text");
    kit.client.AddPendingInvitee({400, ""}, "dee");
    Notify(kit, 4, conftest::Joined(78, "other", {}), 1);
    EXPECT_EQ(kit.link.requests.back().body, Body().u32(78).str("default text").u32(1).u32(400).bytes());
}

TEST(CConfClient, PeopleAndLinesShowUnderTheirBuddyNames)
{
    ClientKit kit;
    kit.env.buddies["bob"] = "Bobby";
    RecordingConfWindow& window = Joined(kit);
    kit.windows.journals[0].clear();

    // A second Joined for an id that is already open reuses its window: the journal shows the id
    // set again and the people added, with no "create" line.
    Notify(kit, 4, conftest::Joined(77, kName, {{200, "bob"}, {300, "cid"}}), 1);
    Notify(kit, 6, Entered(99, 400, "dee")); // another conference: nobody's
    Notify(kit, 8, Sent(77, 200, "hello"));
    Notify(kit, 8, Sent(77, 300, "hi"));
    // Member 500 never entered, so there is no name to look up and the line appears under NoName
    // instead of being lost.
    Notify(kit, 8, Sent(77, 500, "who?"));
    Notify(kit, 8, Sent(77, FakeConfLink::kMe, "mine")); // shown when it was sent
    Notify(kit, 8, Sent(99, 200, "elsewhere"));
    Notify(kit, 7, Body().u32(77).u32(300));
    EXPECT_EQ(kit.windows.journals[0],
              (Journal{"id 77", "add 100 ann []", "show", "add 200 bob [Bobby]", "show", "add 300 cid []", "show",
                       "in Bobby: hello", "in cid: hi", "in NoName: who?", "remove 300"}));
    // Ann and Bob remain: 100, 200 and 300 were added, and 300 left again.
    EXPECT_EQ(window.people.GetParticipantCount(), 2);
}

TEST(CConfClient, OwnLinesShowOnceAndGoOut)
{
    ClientKit kit;
    imtest::ManagerKit im;
    im.link.ownName = "ann";
    kit.client.SetIMManager(&im.manager);
    Joined(kit);
    kit.windows.journals[0].clear();
    // The line appears in the window at once, without waiting for the server to send it back.
    // Together with ignoring the member's own Sent notifications, this makes it show exactly once.
    kit.client.SendText("hello all", 77);
    kit.client.SendText("to nowhere", 5);
    EXPECT_EQ(kit.windows.journals[0], (Journal{"out " + im.manager.GetMyDisplayName() + ": hello all"}));
    EXPECT_EQ(kit.link.requests.back().code, 8);
    EXPECT_EQ(kit.link.requests.back().body, Body().u32(77).str("hello all").u32(0).bytes());
    // One join and one send. The text for conference 5, which has no window, neither went out nor
    // showed anywhere.
    EXPECT_EQ(kit.link.requests.size(), 2u);
}

TEST(CConfClient, RequestsWhileTheServiceIsDownRaiseTheBoxAndSendNothing)
{
    ClientKit kit;
    kit.client.SetServiceUp(false);
    EXPECT_FALSE(kit.client.IsServiceUp());
    kit.client.JoinByName("x", 1);
    EXPECT_TRUE(kit.link.requests.empty());
    EXPECT_EQ(kit.env.boxes, (std::vector<std::string>{ResString(kesto::IDS_CONFERENCE_UNAVAILABLE)}));
    EXPECT_EQ(kit.env.boxes[0], "Conference service is temporarily unavailable. Please try again in 2 minutes.");

    // Up, but the server lists no such service: quietly nothing.
    kit.link.serviceListed = false;
    kit.client.SetServiceUp(true);
    kit.client.JoinByName("x", 1);
    EXPECT_TRUE(kit.link.requests.empty());
    // The count is still the one box from the first attempt. A service the server does not list is
    // silent, unlike one that is down.
    EXPECT_EQ(kit.env.boxes.size(), 1u);
}

TEST(CConfClient, LosingAndRegainingTheServiceRejoinsEveryConference)
{
    ClientKit kit;
    RecordingConfWindow& first = Joined(kit, 77, kName);
    RecordingConfWindow& second = Joined(kit, 78, "\x1E" "100000001\nsecond");
    Notify(kit, 6, Entered(77, 200, "bob"));
    kit.link.requests.clear();

    // The service is still up here, so each conference gets a Leave with its old id, which has to
    // be read before the id is set to 0. The entries and windows stay, because their names are
    // needed to join again.
    kit.client.OnDisconnected();
    EXPECT_EQ(first.conferenceId, 0u);
    EXPECT_EQ(second.conferenceId, 0u);
    EXPECT_EQ(first.people.GetParticipantCount(), 0);
    EXPECT_EQ(kit.client.GetEntry(0)->conferenceId, 0u);
    ASSERT_EQ(kit.link.requests.size(), 2u);
    EXPECT_EQ(kit.link.requests[0].code, 7);
    EXPECT_EQ(kit.link.requests[0].body, Body().u32(77).bytes());
    EXPECT_EQ(kit.client.GetMyMemberId(), 0u);

    // Lines of the old conference ids reach nobody now.
    Notify(kit, 8, Sent(77, 200, "late"));
    kit.link.requests.clear();
    kit.client.SetServiceUp(false);
    // The change from down to up sends the joins. They go by name with id 0, since the old ids no
    // longer count, and use the member's own id as the request id.
    kit.client.SetServiceUp(true);
    ASSERT_EQ(kit.link.requests.size(), 2u);
    EXPECT_EQ(kit.link.requests[0].body, Body().u32(0).u32(0).str(kName).bytes());
    EXPECT_EQ(kit.link.requests[0].requestId, FakeConfLink::kMe);
    EXPECT_EQ(kit.link.requests[1].body, Body().u32(0).u32(0).str("\x1E" "100000001\nsecond").bytes());

    // The new id 91 finds its window by the conference name, so no third window is made. Ann and
    // Bob then fill the list that the disconnect had emptied.
    Notify(kit, 4, conftest::Joined(91, kName, {{200, "bob"}}), FakeConfLink::kMe);
    EXPECT_EQ(kit.windows.made.size(), 2u);
    EXPECT_EQ(first.conferenceId, 91u);
    EXPECT_EQ(first.people.GetParticipantCount(), 2);
    EXPECT_EQ(kit.client.GetConfIdByName(kName), 91u);
    EXPECT_EQ(kit.client.GetMyMemberId(), FakeConfLink::kMe);
}

TEST(CConfClient, ALostConnectionWithTheServiceGoneRaisesNoBoxes)
{
    ClientKit kit;
    RecordingConfWindow& window = Joined(kit);
    kit.link.requests.clear();
    // The order matters: with the service already down, OnDisconnected must only reset the ids. A
    // Leave attempted now would raise the unavailable box for something the user did not ask for.
    kit.client.SetServiceUp(false);
    kit.client.OnDisconnected();
    EXPECT_TRUE(kit.env.boxes.empty());
    EXPECT_TRUE(kit.link.requests.empty());
    EXPECT_EQ(window.conferenceId, 0u);
}

TEST(CConfClient, AnInvitationShowsOnceUntilItIsForgotten)
{
    ClientKit kit;
    const std::string bobs = "\x1E" "200101010\nbob's conference";
    Notify(kit, 3, Invited(55, bobs, 200, "bob", "join us"));
    Notify(kit, 3, Invited(55, bobs, 200, "bob", "join us"));
    EXPECT_TRUE(kit.windows.dialogs.empty()); // posted, opened after the notification
    kit.env.RunPosted();
    EXPECT_EQ(kit.windows.dialogs, (Journal{"invite-from " + bobs + " | join us | 200 bob | 55"}));

    // Invitations are remembered by conference id, so a repeat stays quiet until its id is
    // forgotten. After this call the same id 55 opens a second dialog.
    kit.client.ForgetInvitation(55);
    Notify(kit, 3, Invited(55, bobs, 200, "bob", "again"));
    kit.env.RunPosted();
    EXPECT_EQ(kit.windows.dialogs.size(), 2u);

    // The local member's own invitation, and one of a conference already open, show nothing.
    Joined(kit, 66, "mine");
    Notify(kit, 3, Invited(66, "mine", 300, "cid", ""));
    Notify(kit, 3, Invited(67, "x", FakeConfLink::kMe, "ann", ""));
    kit.env.RunPosted();
    EXPECT_EQ(kit.windows.dialogs.size(), 2u);
}

TEST(CConfClient, InvitationsAlertByTheSettings)
{
    ClientKit kit;
    CIniSettings& settings = const_cast<CIniSettings&>(kit.env.Settings());
    settings.SetBeepIM(1);
    Notify(kit, 3, Invited(55, "k", 200, "bob", ""));
    kit.env.RunPosted();
    ASSERT_EQ(kit.env.alerts.size(), 2u);
    EXPECT_EQ(kit.env.alerts[0], "sound " + settings.GetMessageAlertFile());
    EXPECT_EQ(kit.env.alerts[1], "blink 8");
    settings.SetBeepIM(0);
    Notify(kit, 3, Invited(56, "k2", 200, "bob", ""));
    kit.env.RunPosted();
    // One alert was added instead of two: with the beep off, the sound is left out. The second
    // invitation uses a new id because a repeat of 55 would be ignored.
    EXPECT_EQ(kit.env.alerts.size(), 3u);
}

TEST(CConfClient, AnAwayMemberAnswersEachInviterOnceInFiveMinutesButABlockedOneNever)
{
    ClientKit kit;
    imtest::ManagerKit im;
    kit.client.SetIMManager(&im.manager);
    CIniSettings& settings = const_cast<CIniSettings&>(kit.env.Settings());
    settings.SetInvisible(1);
    settings.SetAwayMessage("out");
    settings.SetAwayEmail("a@b");
    Notify(kit, 3, Invited(55, "k", 200, "bob", ""));
    for (int i = 0; i < 9; ++i)
        Notify(kit, 3, Invited(55, "k", 200, "bob", "")); // seen, and answered already
    // The member's own invitation is answered as well, so two answers are expected: one to Bob,
    // despite his ten invitations, and one to the member itself.
    Notify(kit, 3, Invited(56, "own", FakeConfLink::kMe, "ann", ""));
    ASSERT_EQ(im.link.sent.size(), 2u);
    EXPECT_EQ(im.link.sent[0].member, 200u);
    EXPECT_EQ(im.link.sent[0].kind, 5);
    EXPECT_EQ(im.link.sent[0].text, "out");
    // The away e-mail follows its own 32-bit length: 3 for "a@b".
    EXPECT_EQ(im.link.sent[0].block, (Bytes{0, 0, 0, 1, 0, 0, 0, 3, 'a', '@', 'b'}));
    EXPECT_EQ(im.link.sent[1].member, FakeConfLink::kMe);
    // Five minutes on, Bob hears it again.
    im.env.now += 5 * 60 * 1000;
    Notify(kit, 3, Invited(55, "k", 200, "bob", ""));
    ASSERT_EQ(im.link.sent.size(), 3u);
    EXPECT_EQ(im.link.sent[2].member, 200u);

    kit.env.blocked.insert("eve");
    Notify(kit, 3, Invited(57, "k3", 600, "eve", ""));
    kit.env.RunPosted();
    EXPECT_EQ(im.link.sent.size(), 3u);
    EXPECT_EQ(kit.windows.dialogs.size(), 1u);
    // A blocked inviter's invitation is not even remembered. The single dialog above is Bob's for
    // 55; his repeats, the member's own and Eve's added none.
    EXPECT_EQ(kit.client.FindInvitation(57), -1);
}

TEST(CConfClient, DenialsRaiseTheirBoxesAfterTheNotification)
{
    struct Case
    {
        uint32_t code;
        Body body;
        std::vector<std::string> boxes;
    };
    // For a denied join the reason decides: 4 raises a box, while 0 and 9 stay quiet. A denied
    // send raises its box even with reason 0.
    const Case cases[] = {
        {5, Body().u32(0).str("c").u8(0), {}},
        {5, Body().u32(0).str("c").u8(9), {}},
        {5, Body().u32(0).str("c").u8(4), {"Join Denied"}},
        {9, Body().u32(77).u8(0), {"OnSendDenied"}},
    };
    for (const Case& c : cases) {
        ClientKit kit;
        Notify(kit, c.code, c.body);
        EXPECT_TRUE(kit.env.boxes.empty()) << c.code;
        kit.env.RunPosted();
        EXPECT_EQ(kit.env.boxes, c.boxes) << c.code;
    }
    EXPECT_EQ(ResString(kesto::IDS_JOIN_DENIED), "Join Denied");
}

TEST(CConfClient, WhatAClientPostedIsDroppedOnceTheClientIsGone)
{
    FakeConfLink link;
    FakeConfEnv env;
    RecordingConfWindows windows;
    // Built by hand instead of with ClientKit, so that the client can be destroyed while the
    // environment holding its posted work lives on.
    auto client = std::make_unique<CConfRoomClient>();
    client->Init(link, env, windows);
    client->SetServiceUp(true);
    const Bytes invited = Invited(55, "k", 200, "bob", "").bytes();
    const Bytes denied = Body().u32(0).str("c").u8(4).bytes();
    client->Dispatch(1, 3, static_cast<uint32_t>(invited.size()), invited.data(), 0);
    client->Dispatch(1, 5, static_cast<uint32_t>(denied.size()), denied.data(), 0);
    // Two pieces of work are still queued, one for the invite dialog and one for the denial box.
    // Running them now must not touch the client that is gone.
    client.reset();
    env.RunPosted();
    EXPECT_TRUE(windows.dialogs.empty());
    EXPECT_TRUE(env.boxes.empty());
}

TEST(CConfClient, AWindowThatCannotBeMadeLeavesNoEntry)
{
    ClientKit kit;
    kit.windows.creatable = false;
    // The entry must be taken back and the window deleted when creation fails, or later
    // notifications for 77 would find a window that was never made. The box is posted, so it comes
    // only after RunPosted.
    Notify(kit, 4, conftest::Joined(77, kName, {}), 1);
    EXPECT_EQ(kit.client.GetEntryCount(), 0);
    EXPECT_EQ(kit.windows.journals[0].back(), "deleted");
    kit.env.RunPosted();
    EXPECT_EQ(kit.env.boxes, (std::vector<std::string>{"Can not create Instant Message"}));
}

TEST(CConfClient, ClosingLeavesAndAPlaceChangeClosesWithoutLeaving)
{
    ClientKit kit;
    RecordingConfWindow* first = &Joined(kit, 77, "a");
    Joined(kit, 78, "b");
    Joined(kit, 79, "c");
    kit.link.requests.clear();

    kit.client.CloseWindow(first, /*keepWindow=*/false);
    EXPECT_EQ(kit.client.GetEntryCount(), 2);
    // The pointer is still valid here because deletion is posted. After the RunPosted below it
    // must not be used any more.
    EXPECT_EQ(kit.client.FindEntryByWindow(first), -1);
    ASSERT_EQ(kit.link.requests.size(), 1u);
    EXPECT_EQ(kit.link.requests[0].body, Body().u32(77).bytes());
    // The window whose handler asked is deleted only after that handler has returned.
    EXPECT_EQ(kit.windows.journals[0].back(), "close");
    kit.env.RunPosted();
    EXPECT_EQ(kit.windows.journals[0].back(), "deleted");

    // The first call only records the place. The second sees a different one and closes both
    // remaining windows, and the request count stays at 1 because no Leave is sent for them.
    kit.client.CheckPlace(); // the first place seen
    kit.link.place = "zxbuddy://elsewhere";
    kit.client.CheckPlace();
    kit.env.RunPosted();
    EXPECT_EQ(kit.client.GetEntryCount(), 0);
    EXPECT_EQ(kit.link.requests.size(), 1u);
    EXPECT_EQ(kit.windows.journals[2].back(), "deleted");
}

TEST(CConfClient, WindowsCascadeAndTheSeventhStartsOver)
{
    ClientKit kit;
    std::vector<std::string> moves;
    for (uint32_t i = 0; i < 7; ++i) {
        Joined(kit, 10 + i, "c" + std::to_string(i));
        moves.push_back(kit.windows.journals.back()[2]);
    }
    // Each window moves 25 right and 25 down from 0,60, so the sixth stands at 5 * 25 = 125 and 60
    // + 125 = 185. The seventh returns to the start.
    EXPECT_EQ(moves, (std::vector<std::string>{"move 0,60 0x0", "move 25,85 0x0", "move 50,110 0x0", "move 75,135 0x0",
                                               "move 100,160 0x0", "move 125,185 0x0", "move 0,60 0x0"}));
}

TEST(CConfClient, TitlesComeFromTheNames)
{
    ClientKit kit;
    struct Case
    {
        std::string name;
        std::string title;
    };
    // The title is what follows the first newline, and later newlines stay in it. Without a
    // newline the first ten characters are dropped, so "0123456789rest" gives "rest" and the five
    // letters of "short" leave nothing.
    const Case cases[] = {
        {"\x1E" "100123456\nann's conference", "ann's conference"},
        {"a\nb\nc", "b\nc"},
        {"short", ""},
        {"0123456789rest", "rest"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kit.client.GetConfTitle(c.name), c.title) << c.name;
}

TEST(CConfClient, AConversationHandsItsPlaceAndLinesToTheConference)
{
    ClientKit kit;
    imtest::ManagerKit im;
    kit.client.SetIMManager(&im.manager);
    // bob's conversation window, with a line queued for the hand-over.
    im.manager.OnMessage(200, "bob", 0x100, imtest::FakeLink::kMe, 5, "before", nullptr, 0);
    ASSERT_EQ(im.manager.GetMessageWindowCount(), 1u);
    im.manager.OnConferenceContact(200, "bob", kName, "", /*fromInvitation=*/false);
    kit.client.PlaceWindow(200, win::RECT{40, 50, 412, 300});
    // The request id 200 is Bob's member id. It comes back with the answer and tells the client
    // which conversation and which stored place belong to the new conference.
    kit.client.JoinByName(kName, 200);
    EXPECT_EQ(kit.link.requests.back().requestId, 200u);
    Notify(kit, 4, conftest::Joined(77, kName, {{200, "bob"}}), 200);

    EXPECT_EQ(im.manager.GetMessageWindowCount(), 0u);
    const Journal& journal = kit.windows.journals[0];
    ASSERT_GE(journal.size(), 5u);
    EXPECT_EQ(journal[2], "line bob: earlier line");
    EXPECT_EQ(journal[3], "notice " + im.manager.GetMyDisplayName() + " initiated a conference");
    // The stored rectangle holds edges and the move takes a size: 412 - 40 = 372 wide and 300 - 50
    // = 250 high.
    EXPECT_EQ(journal[4], "move 40,50 372x250");
}

TEST(CConfClient, DroppedBuddiesReachTheWindowOrTheInviteDialogUnderThePoint)
{
    ClientKit kit;
    RecordingConfWindow& window = Joined(kit);
    window.hitX = 10;
    // AddPendingInvitee takes no point, so FindDropTarget has to come first: it settles where the
    // next buddy goes. Without a target, the buddy would join the pending list.
    EXPECT_TRUE(kit.client.FindDropTarget(10, 0));
    EXPECT_EQ(kit.client.AddPendingInvitee({200, ""}, "bob"), 1);
    EXPECT_EQ(kit.windows.journals[0].back(), "take bob");

    kit.client.OpenInviteDialog("title", 0, false);
    // Opening the dialog while it is open brings the existing one to the top, so the journal has
    // only one "invite-to" line with a title.
    kit.client.OpenInviteDialog("title", 0, true);
    EXPECT_TRUE(kit.client.IsInviteDialogOpen());
    kit.windows.inviteTo->hitX = 30;
    EXPECT_FALSE(kit.client.FindDropTarget(20, 0));
    EXPECT_TRUE(kit.client.FindDropTarget(30, 0));
    EXPECT_EQ(kit.client.AddPendingInvitee({300, ""}, "cid"), 1);
    // The dialog refuses a buddy it already holds, which is why the journal shows "invite-to add
    // cid" once.
    EXPECT_EQ(kit.client.AddPendingInvitee({300, ""}, "cid"), 0);
    EXPECT_EQ(kit.windows.dialogs, (Journal{"invite-to " + kit.env.Settings().GetInviteMsg() + " | title | 0",
                                            "invite-to to top", "invite-to add cid"}));
    kit.client.InviteDialogClosed();
    EXPECT_FALSE(kit.client.IsInviteDialogOpen());
}

} // namespace
