// The automation owner between the automation service and the client core: what other programs
// poke is carried out at once or waits until the local user's avatar stands in the place, what
// they request is answered from the place tree, and the place's events are advised. The windows
// and commands of later work are recording stand-ins that log into the core's one log.

#include "client/browser/automation/CPlaceDdeClient.h"
#include "client/browser/messages/ZxChatMsgs.h"
#include "client/browser/messages/ZxGroupMsgs.h"
#include "client/browser/messages/ZxInfoMsgs.h"
#include "client/browser/messages/ZxMovementMsgs.h"
#include "client/browser/messages/ZxPlaceMsgs.h"
#include "lib/tmbl/TmblNdrStream.h"
#include "lib/zx/place/ZxElementData.h"
#include "lib/zx/place/ZxElementInfo.h"
#include "lib/zx/place/ZxMemberInfo.h"
#include "platform/base/Trace.h"
#include "server/wire/WireWriter.h"
#include "tests/client/browser/automation/AutomationTestRig.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using automationtest::AutomationRig;

// The client core with its place tree, the owner and its stand-ins. The tree: the local user
// "Me" (id 1) in the room at 12345, 678; "Bo" (2) in the room; the tour "Tour" (10, owned by
// "Cy", 3, who sits at seat 1) and the game table "Table" (20), both in the room.
class AutomationTest : public coretest::CoreTest
{
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        // The outside programs run in real time.
        win::clock::UseReal();
        fakes.quiet.push_back("GetCurrentUrl");
        rig = std::make_unique<AutomationRig>(*app, fakes);
        automation = rig->owner.get();
        ASSERT_TRUE(automation->ServiceRunning());

        Place().info()->setName("Hall");
        me = app->GetMyself();
        me->setId(1);
        me->info()->setName("Me");
        Place().list1()->removeChild(me);
        me->setLocator(ZxLocator::ofPair(12345, 678));
        Place().list0()->addChild(me);
        bo = AddMember(Place().list0(), 2, "Bo");
        tour = AddGroup(Place().list0(), 10, "Tour", 0x201);
        cy = AddMember(tour, 3, "Cy", ZxLocator::ofNumber(1));
        tour->setOwner(cy);
        table = AddGroup(Place().list0(), 20, "Table", 0x206);
    }

    void TearDown() override
    {
        for (win::HANDLE p : programs) {
            win::TerminateProcess(p, 1);
            win::WaitForSingleObject(p, win::INFINITE);
            win::CloseHandle(p);
        }
        rig.reset();
        CoreTest::TearDown();
    }

    ZxMember* AddMember(ZxGroup* parent, uint32_t id, const char* name, ZxLocator at = ZxLocator())
    {
        auto* member = new ZxMember();
        member->setId(id);
        member->info()->setName(name);
        member->setLocator(at);
        parent->addChild(member);
        return member;
    }

    ZxGroup* AddGroup(ZxGroup* parent, uint32_t id, const char* name, uint32_t type)
    {
        auto* group = new ZxGroup();
        group->setType(type);
        group->setId(id);
        group->info()->setName(name);
        parent->addChild(group);
        return group;
    }

    // Puts the local user into the group (owning it when asked).
    void SeatMe(ZxGroup* group, bool own)
    {
        me->parent()->removeChild(me);
        me->setLocator(ZxLocator::ofNumber(2));
        group->addChild(me);
        if (own)
            group->setOwner(me);
    }

    // Runs a message as a game control would: carried out, or queued.
    std::string Run(ZxDdeMessage* message)
    {
        fakes.log.clear();
        automation->RunGameMessage(message);
        return fakes.Take();
    }

    // The ddeclient program against the service; its exit code. Its output goes to out().
    win::DWORD RunClient(std::vector<std::string> args)
    {
        return win::test::FinishProgram(StartClient(std::move(args)));
    }
    win::HANDLE StartClient(std::vector<std::string> args)
    {
        args.insert(args.begin(), {ZX_DDECLIENT, "--timeout", "20000", "--hex", "--out", out()});
        win::HANDLE p = win::SpawnProcess(args);
        EXPECT_NE(p, nullptr);
        if (p)
            programs.push_back(p);
        return p;
    }
    // Starts a client's advise loop on the item and raises the event every 100 ms until the
    // client has its one update; the log of the first raise. The client's exit code in exit.
    std::string AdviseTo(const char* topic, const char* item, const std::function<void()>& raise,
                         win::DWORD& exit)
    {
        win::HANDLE client = StartClient({"Rarozed", topic, "advise", item, "1"});
        std::string firstLog;
        bool raised = false;
        uint64_t next = 0;
        // A tick wakes the loop when no traffic does.
        win::UINT_PTR tick = win::SetTimer(nullptr, 0, 50, win::test::NoTimerProc);
        EXPECT_TRUE(win::test::PumpUntil([&] {
            if (!client || win::WaitForSingleObject(client, 0) == win::WAIT_OBJECT_0)
                return true;
            if (win::clock::NowMs() >= next) {
                next = win::clock::NowMs() + 100;
                fakes.log.clear();
                raise();
                if (!raised)
                    firstLog = fakes.Take();
                raised = true;
                fakes.log.clear();
            }
            return false;
        }));
        win::KillTimer(nullptr, tick);
        exit = win::test::FinishProgram(client);
        return firstLog;
    }
    std::string out() const { return rig->runtime() + "/out.txt"; }
    std::string Output() const { return win::test::ReadWholeFile(out()); }

    std::unique_ptr<AutomationRig> rig;
    CAutomation* automation = nullptr;
    std::vector<win::HANDLE> programs;
    ZxMember* me = nullptr;
    ZxMember* bo = nullptr;
    ZxMember* cy = nullptr;
    ZxGroup* tour = nullptr;
    ZxGroup* table = nullptr;
};

ZxSayMsg* Say(const char* text, uint32_t kind, uint32_t id)
{
    auto* m = new ZxSayMsg(ZxDdeMessage::kServiceForm);
    m->m_text.assign(text);
    m->m_targetKind = kind;
    m->m_targetId = id;
    return m;
}

ZxSendMsg* Send(const char* text, uint32_t kind, uint32_t id, uint32_t code)
{
    auto* m = new ZxSendMsg(text, "", 0, kind, code, id);
    return m;
}

ZxStartGroupMsg* StartGroup(uint32_t code)
{
    auto* m = new ZxStartGroupMsg(ZxDdeMessage::kServiceForm);
    m->m_elementCode = code;
    m->m_groupName.assign("Walk");
    m->m_seatCount = 4;
    m->m_picture.assign("GIF89a");
    return m;
}

ZxMoveMsg* Move(uint32_t x, uint32_t y)
{
    return new ZxMoveMsg(x, y);
}

ZxJoinGroupMsg* JoinGroup(uint32_t id)
{
    return new ZxJoinGroupMsg(id, 0, "", 0, "");
}

TEST_F(AutomationTest, WhatAReadyClientCarriesOut)
{
    rig->site.statusState = 1;
    enum Where { InTheRoom, OutsideTheRoom, InTheTour, OwningTheTour };
    struct Case
    {
        const char* what;
        Where where;
        std::function<ZxDdeMessage*()> message;
        std::string expected;
    };
    const Case cases[] = {
        {"enter while in the room", InTheRoom, [] { return new ZxEnterRoomMsg(ZxDdeMessage::kServiceForm); }, ""},
        {"enter from outside", OutsideTheRoom, [] { return new ZxEnterRoomMsg(ZxDdeMessage::kServiceForm); },
         "GetSplitPos() | GetDefaultPosition() | RequestMove(\"Me\")"},
        {"leave from the room", InTheRoom, [] { return new ZxLeaveRoomMsg(ZxDdeMessage::kServiceForm); },
         "GetSplitPos() | RequestMoveToList()"},
        {"leave while outside", OutsideTheRoom, [] { return new ZxLeaveRoomMsg(ZxDdeMessage::kServiceForm); }, ""},
        {"move in the room", InTheRoom, [] { return Move(150, 60); }, "RequestMove(\"Me\")"},
        {"move outside the room", OutsideTheRoom, [] { return Move(150, 60); }, ""},
        {"move as a tour's owner moves the tour", OwningTheTour, [] { return Move(150, 60); },
         "MoveGroup(\"Tour\", 150, 60)"},
        {"move as a tour's guest", InTheTour, [] { return Move(150, 60); }, ""},
        {"say to a member of the place", InTheRoom, [] { return Say("hi", 4, 2); },
         "SendPrivate(2, \"Bo\", \"hi\", 0 bytes)"},
        {"say to a group outside any group", InTheRoom, [] { return Say("hi", 3, 0); }, ""},
        {"say with another kind", InTheRoom, [] { return Say("hi", 9, 2); }, ""},
        {"send to a group outside any group", InTheRoom, [] { return Send("hi", 3, 0, 0); }, ""},
        {"start a tour from the room", InTheRoom, [] { return StartGroup(0x102); },
         "StartTour(4, \"Walk\", 6 bytes)"},
        {"start another kind of group", InTheRoom, [] { return StartGroup(0x103); }, ""},
        {"start a tour from a tour", InTheTour, [] { return StartGroup(0x102); }, ""},
        {"break the tour it owns", OwningTheTour, [] { return new ZxBreakGroupMsg(ZxDdeMessage::kServiceForm); },
         "RequestReposition(\"Me\")"},
        {"break a tour it only joined", InTheTour,
         [] { return new ZxBreakGroupMsg(ZxDdeMessage::kServiceForm); }, ""},
        {"join a game table", InTheRoom, [] { return JoinGroup(20); }, "RequestJoinGame(\"Me\", \"Table\", 0)"},
        {"join a tour", InTheRoom, [] { return JoinGroup(10); }, "RequestJoinGroup(\"Me\", \"Tour\")"},
        {"join a member", InTheRoom, [] { return JoinGroup(2); }, ""},
        {"join while owning a tour", OwningTheTour, [] { return JoinGroup(20); }, ""},
        {"leave a group", InTheTour, [] { return new ZxLeaveGroupMsg(); }, "RequestReposition(\"Me\")"},
        {"leave no group", InTheRoom, [] { return new ZxLeaveGroupMsg(); }, ""},
        {"navigate", InTheRoom, [] { return new ZxNavigateMsg("http://zx.example.com/hall.htm"); },
         "OpenUrl(\"http://zx.example.com/hall.htm\", 0) | SetHistoryRecording(1)"},
        {"query places before sign-on", InTheRoom, [] { return new ZxQueryPlacesMsg(ZxDdeMessage::kServiceForm); },
         ""},
        {"an item without an action", InTheRoom, [] { return new ZxMyPositionMsg(); }, ""},
    };
    for (const Case& c : cases) {
        ZxGroup* room = Place().list0();
        switch (c.where) {
        case InTheRoom:
            SeatMe(room, false);
            break;
        case OutsideTheRoom:
            SeatMe(Place().list1(), false);
            break;
        case InTheTour:
            SeatMe(tour, false);
            tour->setOwner(cy);
            break;
        case OwningTheTour:
            SeatMe(tour, true);
            break;
        }
        EXPECT_EQ(Run(c.message()), c.expected) << c.what;
        EXPECT_EQ(automation->QueueLength(), 0u) << c.what;
    }
}

TEST_F(AutomationTest, ConnectCommunitySwitchesAndStoresTheHostItGot)
{
    auto* connect = new ZxConnectCommunityMsg(ZxDdeMessage::kServiceForm);
    connect->m_community.assign("127.0.0.1");
    EXPECT_EQ(Run(connect), "ActivateMainWindow() | ConnectToServer(\"127.0.0.1\")");
    EXPECT_EQ(app->GetServerHost(), "zx.example.com");
    EXPECT_EQ(app->m_signOn.serverTitle, "zx.example.com");
}

TEST_F(AutomationTest, MyInfoSetsTheIdentityAndSavesIt)
{
    auto* info = new ZxMyInfoMsg(ZxDdeMessage::kServiceForm);
    info->m_name.assign("Nick");
    info->m_fullName.assign("Nick Full");
    info->m_location.assign("Town");
    info->m_email.assign("n@example.com");
    info->m_picture.assign("GIF89a");
    fakes.answers["SetFacePicture"] = true;
    EXPECT_EQ(Run(info), "RedrawPeople() | SetFacePicture(6 bytes) | InvalidateMemberWindow(\"Me\")");
    EXPECT_EQ(me->memberInfo()->realName(), "Nick Full");
    EXPECT_EQ(me->memberInfo()->email(), "n@example.com");
    CAppSettings& settings = app->GetSettings();
    EXPECT_EQ(settings.nickname, "Nick");
    EXPECT_EQ(settings.Address, "Town");
    // Saved: read back from the store, the identity is there.
    settings.Name.clear();
    settings.Email.clear();
    settings.LoadAllSettings(1, 0);
    EXPECT_EQ(settings.Name, "Nick Full");
    EXPECT_EQ(settings.Email, "n@example.com");
}

TEST_F(AutomationTest, MessagesWaitForTheAvatarAndRunFirstInFirstOutWithRetail)
{
    rig->site.statusState = 0;
    struct Case
    {
        const char* what;
        std::function<ZxDdeMessage*()> message;
        uint32_t queued;
    };
    const Case cases[] = {
        {"leave room", [] { return new ZxLeaveRoomMsg(ZxDdeMessage::kServiceForm); }, 1},
        {"start group", [] { return StartGroup(0x102); }, 1},
        {"move", [] { return Move(150, 60); }, 1},
        {"say", [] { return Say("hi", 4, 2); }, 1},
        {"navigate", [] { return new ZxNavigateMsg("http://x/"); }, 0},
        {"query places", [] { return new ZxQueryPlacesMsg(ZxDdeMessage::kServiceForm); }, 0},
    };
    for (const Case& c : cases) {
        ZxDdeMessage* m = c.message();
        uint32_t queued = automation->Dispatch(m);
        EXPECT_EQ(queued, c.queued) << c.what;
        if (!queued)
            delete m;
    }
    EXPECT_EQ(automation->QueueLength(), 4u);
    fakes.log.clear();

    // Still not ready when 0x507 comes: the head goes back to the tail and the rest waits.
    automation->DrainQueue();
    EXPECT_EQ(fakes.Take(), "");
    EXPECT_EQ(automation->QueueLength(), 4u);

    // Ready (state 2 counts too) when the status picture posts 0x507: start group, move, say,
    // then the leave that went to the back.
    rig->site.statusState = 2;
    win::PostMessage(fakes.GetChatWindowResult, 0x507, 0, 0);
    RunPosted();
    EXPECT_EQ(fakes.Take(), "StartTour(4, \"Walk\", 6 bytes) | RequestMove(\"Me\") | "
                            "SendPrivate(2, \"Bo\", \"hi\", 0 bytes) | GetSplitPos() | RequestMoveToList()");
    EXPECT_EQ(automation->QueueLength(), 0u);
}

// An automation client that keeps poking while the client is not ready fills the queue only up
// to its bound: the oldest give way, and the newest run in order once it is ready.
TEST_F(AutomationTest, TheQueueKeepsTheNewestMessagesUpToItsBound)
{
    rig->site.statusState = 0;
    std::vector<std::string> traces;
    win::trace::SetCallback([&](std::string_view line) { traces.emplace_back(line); });
    const size_t bound = CAutomation::kMaxQueuedMessages;
    ASSERT_EQ(bound, 32u);
    for (size_t i = 1; i <= bound + 1; ++i) {
        EXPECT_EQ(automation->Dispatch(Say(std::to_string(i).c_str(), 4, 2)), 1u) << i;
        EXPECT_EQ(automation->QueueLength(), std::min(i, bound)) << i;
        EXPECT_EQ(traces.size(), i > bound ? 1u : 0u) << i;
    }
    win::trace::SetNone();

    rig->site.statusState = 1;
    fakes.log.clear();
    automation->DrainQueue();
    std::vector<std::string> said;
    for (size_t i = 2; i <= bound + 1; ++i)
        said.push_back("SendPrivate(2, \"Bo\", \"" + std::to_string(i) + "\", 0 bytes)");
    EXPECT_EQ(fakes.log, said);
    EXPECT_EQ(automation->QueueLength(), 0u);
}

TEST_F(AutomationTest, RequestsAreAnsweredFromThePlaceTree)
{
    struct Case
    {
        const char* what;
        int32_t code;
        uint32_t id;
        uint32_t answered;
        std::string encoding; // little-endian, as the service sends it
    };
    const Case cases[] = {
        // Before sign-on the community is empty; the place's name.
        {"place info", kZxDdePlaceInfo, 0, 1, "0000" "2c" "0400" "48616c6c"},
        // 12345 / 100 and 678 / 100; status 0 in the room, container 0, no seat number.
        {"my position", kZxDdeMyPosition, 0, 1,
         "00000000" "2c" "00000000" "2c" "7b000000" "2c" "06000000" "2c" "00000000"},
        // The coordinates as they stand for the local user's own element; code 513.
        {"id info of myself", kZxDdeIdInfo, 1, 1,
         "00000000" "2c" "01020000" "2c" "0200" "4d65" "2c" "00000000" "2c" "39300000" "2c" "a6020000" "2c"
         "00000000"},
        // Cy sits at seat 1 of the tour 10; a member is 512.
        {"id info of a member", kZxDdeIdInfo, 3, 1,
         "00000000" "2c" "00020000" "2c" "0200" "4379" "2c" "0a000000" "2c" "ffff0000" "2c" "ffff0000" "2c"
         "01000000"},
        {"id info of nothing", kZxDdeIdInfo, 99, 0, ""},
        // The room: code 0, its children 1, 2, 10, 20 and the ending 0.
        {"group info of the room", kZxDdeGroupInfo, 0, 1,
         "00000000" "2c" "0000" "2c" "00000000" "2c" "0000" "2c"
         "01000000" "02000000" "0a000000" "14000000" "00000000"},
        // The tour: type 0x201 with 0x100.
        {"group info of the tour", kZxDdeGroupInfo, 10, 1,
         "01030000" "2c" "0400" "546f7572" "2c" "00000000" "2c" "0000" "2c" "03000000" "00000000"},
        {"group info of a member", kZxDdeGroupInfo, 2, 0, ""},
        // Bo's window shows a picture.
        {"presence of a member", kZxDdePresenceInfo, 2, 1, "0200" "426f" "2c" "0000" "2c" "0000" "2c" "0000" "2c"
                                                           "0300" "474946"},
        {"presence of a group", kZxDdePresenceInfo, 10, 0, ""},
        {"game state", kZxDdeGameState, 0, 0, ""},
    };
    for (const Case& c : cases) {
        std::unique_ptr<ZxDdeMessage> m(ZxDdeMessage::create(c.code, ZxDdeMessage::kServiceForm));
        ASSERT_TRUE(m) << c.what;
        EXPECT_EQ(automation->Request(m.get(), c.id), c.answered) << c.what;
        if (!c.answered)
            continue;
        uint32_t length = 0;
        const uint8_t* bytes = m->encode(&length);
        std::string hex;
        for (uint32_t i = 0; i < length; ++i) {
            char two[3];
            std::snprintf(two, sizeof two, "%02x", bytes[i]);
            hex += two;
        }
        EXPECT_EQ(hex, c.encoding) << c.what;
    }
}

TEST_F(AutomationTest, PokesFromAnotherProgramWaitAndRunInTheirOrder)
{
    rig->site.statusState = 0;
    // Say "hi", then "yo", each to member 2 (target kind 4).
    EXPECT_EQ(RunClient({"Rarozed", "ZX_Message", "poke", "Say", "hex:020068692c00002c040000002c02000000"}), 0u);
    EXPECT_EQ(RunClient({"Rarozed", "ZX_Message", "poke", "Say", "hex:0200796f2c00002c040000002c02000000"}), 0u);
    EXPECT_EQ(automation->QueueLength(), 2u);
    EXPECT_EQ(fakes.Take(), "");

    rig->site.statusState = 1;
    automation->DrainQueue();
    EXPECT_EQ(fakes.Take(), "SendPrivate(2, \"Bo\", \"hi\", 0 bytes) | SendPrivate(2, \"Bo\", \"yo\", 0 bytes)");

    // A request of the same program is answered from the tree.
    EXPECT_EQ(RunClient({"Rarozed", "ZX_Place", "request", "PlaceInfo"}), 0u);
    EXPECT_EQ(Output(), "00002c040048616c6c\n");
}

// A places list as the server sends it: u16 type word, name, place name, u16 capacity, u32 id,
// u32 audience count, u16 member count (big-endian, the library's reader takes it).
void FillPlacesList(TmblList& list, int count)
{
    zxserver::WireWriter w;
    // First a record that would give an all-empty entry: it is skipped.
    w.u16(0x800).str("").str("").u16(0).u32(1).u32(0).u16(0);
    for (int i = 0; i < count; ++i) {
        char name[8];
        std::snprintf(name, sizeof name, "p%03d", i % 1000);
        w.u16(0x800).str(name).str("P").u16(30).u32(100 + i).u32(i).u16(1);
    }
    std::string bytes = w.take();
    TmblNdrStream stream(static_cast<uint32_t>(bytes.size()), bytes.data());
    for (int i = 0; i <= count; ++i) {
        uint32_t ok = 0;
        auto* record = new ZxPlaceData(stream, ok);
        EXPECT_EQ(ok, 1u);
        list.append(record);
    }
}

TEST_F(AutomationTest, APlacesListIsAdvisedWithAtMost500EntriesAndItsEnd)
{
    TmblList list(0);
    FillPlacesList(list, 600);
    win::DWORD exit = 0;
    AdviseTo("ZX_Place", "QueryPlaces", [&] { automation->NotifyPlaceList(list); }, exit);
    EXPECT_EQ(exit, 0u);

    // Entry: u16 length and name, u16 length and place name, u32 audience, u32 members
    // (little-endian, no separators); the end entry is twelve zero bytes.
    std::string expected = "0400" "70303030" "0100" "50" "00000000" "01000000"; // p000, P, 0, 1
    for (int i = 1; i < 500; ++i) {
        char entry[64];
        std::snprintf(entry, sizeof entry, "0400%02x%02x%02x%02x010050%02x%02x%02x%02x01000000", 'p',
                      '0' + i / 100, '0' + i / 10 % 10, '0' + i % 10, i & 0xFF, (i >> 8) & 0xFF, 0, 0);
        expected += entry;
    }
    expected += "000000000000000000000000\n";
    EXPECT_EQ(Output(), expected);
}

TEST_F(AutomationTest, EventsAreAdvisedAndHandedToTheGame)
{
    struct Case
    {
        const char* what;
        const char* topic;
        const char* item;
        std::function<void()> raise;
        std::string advised;
        std::string log;
    };
    const Case cases[] = {
        // An empty reason is string 348.
        {"disconnecting without a reason", "ZX_Place", "DisconnectCommunity",
         [&] { automation->NotifyDisconnecting(0); },
         "1600" "556e6b6e6f776e20496e7465726e616c204572726f72",
         "DestroyMemberWindow(\"Me\") | Game.EndGame() | Game.Release()"},
        {"a line sent", "ZX_Message", "Send",
         [&] { automation->NotifySend(2, "Bo", "go", TmblBuffer(2, "\x01\x02", true), 1, 0); },
         "02000000" "2c" "0200" "426f" "2c" "0200" "676f" "2c" "0200" "0102" "2c" "01000000" "2c" "00000000",
         "Game.Send(2, \"Bo\", 0, 1, 0, \"go\", 2 bytes)"},
        {"a move", "ZX_Movemant", "Move", [&] { automation->NotifyMove(12345, 678); },
         "7b000000" "2c" "06000000", ""},
        {"the local user joins a table", "ZX_Group", "JoinGroup", [&] { automation->NotifyJoinGroup(me, table); },
         "14000000" "2c" "01000000" "2c" "0200" "4d65" "2c" "00000000" "2c" "0000", "Game.StartGame()"},
        {"another member leaves a tour", "ZX_Group", "LeaveGroup", [&] { automation->NotifyLeaveGroup(cy, tour); },
         "0a000000" "2c" "03000000" "2c" "0200" "4379" "2c" "03000000" "2c" "0200" "4379",
         "DestroyMemberWindow(\"Cy\") | Game.LeaveGroup(\"Cy\", \"Tour\")"},
    };
    for (const Case& c : cases) {
        win::DWORD exit = 0;
        EXPECT_EQ(AdviseTo(c.topic, c.item, c.raise, exit), c.log) << c.what;
        EXPECT_EQ(exit, 0u) << c.what;
        EXPECT_EQ(Output(), c.advised + "\n") << c.what;
    }
}

TEST_F(AutomationTest, TheGameHostsLookUpsFindTheTableTheLocalUserSitsAt)
{
    AddMember(table, 4, "Di", ZxLocator::ofNumber(1));
    // Not at the table: no avatar is made.
    EXPECT_EQ(automation->DupAvatar(nullptr, 1), 0);
    SeatMe(table, false);
    fakes.log.clear();
    EXPECT_EQ(automation->DupAvatar(nullptr, 1), 1);
    EXPECT_EQ(automation->SetAvatarPos(1, 10, 20, -1, -1), 1);
    EXPECT_EQ(automation->DupAvatar(nullptr, 3), 0) << "nobody sits at seat 3";
    automation->EnumGroupMembers(20, 9);
    automation->AttachGameWindow(nullptr);
    // Members are of type 0x100, the local user's with its mark 0x180; the seat stands as x.
    EXPECT_EQ(fakes.Take(), "CreateAvatarWindow(\"Di\") | MoveAvatarWindow(\"Di\", 10, 20, -1, -1) | "
                            "Game.EnumMembers(1, 1, 4, \"Di\", 256, 1, 0) | "
                            "Game.EnumMembers(2, 1, 1, \"Me\", 384, 2, 0) | AttachGameWindow(\"Table\")");
}

TEST(ParseBrowserWindowInfo, TakesTheLocationAndTitleWithinTheReply)
{
    struct Case
    {
        const char* reply;
        const char* browser;
        bool parsed;
        const char* location;
        const char* title;
    };
    const Case cases[] = {
        {"\"http://a/b.htm\",\"Hall\"", "Netscape Navigator", true, "http://a/b.htm", "Hall"},
        {"\"http://a/b.htm\",\"Explorer [Hall]\"", "Internet Explorer", true, "http://a/b.htm", "Hall"},
        {"\"u\",\"open ended", "Netscape", true, "u", "open ended"},
        {"\"u\",\"no bracket\"", "Internet Explorer", false, "", ""},
        {"no comma at all", "Netscape", false, "", ""},
        {"\",\"x\"", "Netscape", false, "", ""},
        {"\"u\",", "Netscape", false, "", ""},
        {"", "Netscape", false, "", ""},
    };
    for (const Case& c : cases) {
        std::optional<BrowserWindowInfo> info = ParseBrowserWindowInfo(c.reply, c.browser);
        ASSERT_EQ(info.has_value(), c.parsed) << c.reply;
        if (!info)
            continue;
        EXPECT_EQ(info->location, c.location) << c.reply;
        EXPECT_EQ(info->title, c.title) << c.reply;
    }
}

} // namespace
