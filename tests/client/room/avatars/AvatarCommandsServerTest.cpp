// The avatar windows' commands against the loopback test server: what each sends, pinned as the
// server read it, and, after putting a member out of the own tour or out of the room, the trees of
// the member's own client and of the server agree. The local member is the application's own
// member object, so that its requests are the ones the windows make.

#include "client/core/commands/CommandIds.h"
#include "client/room/avatars/CGameWnd.h"
#include "client/room/avatars/CPresenceWnd.h"
#include "client/room/avatars/IAvatarCommandSite.h"
#include "client/room/members/CMyself.h"
#include "client/room/occupants/AvatarPictures.h"
#include "client/room/occupants/IAvatarSite.h"
#include "lib/zx/place/ZxGroupInfo.h"
#include "lib/zx/place/ZxMemberKey.h"
#include "platform/base/Trace.h"
#include "platform/controls/Controls.h"
#include "tests/client/room/FakeAvatarSite.h"
#include "tests/client/room/FakeOccupantSite.h"
#include "tests/client/room/MemberFakes.h"
#include "tests/client/room/RoomTestSupport.h"
#include "tests/client/room/avatars/AvatarStage.h"
#include "tests/client/room/avatars/FakeAvatarCommandSite.h"
#include "tests/lib/zx/place/PlaceServerKit.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using zxserver::hexBytes;
using zxserver::hexText;

class AvatarCommandsServerTest : public placetest::ZxClnPlcServerTest
{
protected:
    void SetUp() override
    {
        ZxClnPlcServerTest::SetUp();
        resources = std::make_unique<roomtest::ZxResSource>();
        win::RegisterControlClasses();
        stage.Build();
    }
    void DestroyWindows()
    {
        for (auto it = windows.rbegin(); it != windows.rend(); ++it)
            (*it)->Destroy();
        windows.clear();
    }
    void TearDown() override
    {
        DestroyWindows();
        stage.Tear();
        ZxClnPlcServerTest::TearDown();
        resources.reset();
    }

    // A client whose local member is the application's own member object, signed on with that
    // member type.
    placetest::Client& signOnOwn(const std::string& name, uint16_t type)
    {
        clients.push_back(std::make_unique<placetest::Client>());
        placetest::Client& c = *clients.back();
        EXPECT_EQ(c.connector->connect("127.0.0.1", ZxConnParams(server->port())), 0u);
        EXPECT_TRUE(until([&] { return c.connector->connectedCount > 0 || !c.connector->reasons.empty(); }));
        c.place = new placetest::TPlace(&c.log, new CMyself(neighbours.refs),
                                        new placetest::TGroup(&c.log, "list0"),
                                        new placetest::TGroup(&c.log, "list1"));
        EXPECT_EQ(c.place->signOn(c.connector.get(), ZxMemberKey(name, 1, false), "hello", type, 1, 2), 0u);
        EXPECT_TRUE(until([&] { return c.place->signedOn(); })) << name;
        return c;
    }
    CMyself& Own(placetest::Client& c) { return static_cast<CMyself&>(*c.place->myself()); }

    // A window of the kind for an element of the client's tree, made in the view at (x, y).
    template <class Wnd, class Element> Wnd* Make(Element& element, int x = 330, int y = 220)
    {
        auto* wnd = stage.New<Wnd>(element);
        EXPECT_TRUE(wnd->Create(&view, win::CRect(x, y, x + 36, y + 48)));
        windows.push_back(wnd);
        return wnd;
    }
    // The member of that name in the client's tree.
    static ZxMember* FindMember(const ZxGroup& group, const std::string& name)
    {
        for (TmblListIter it = group.children().first(); !it.atEnd(); it.next()) {
            auto* e = static_cast<ZxElement*>(it.item());
            if (auto* m = dynamic_cast<ZxMember*>(e); m && m->name() == name)
                return m;
            if (const ZxGroup* g = e->asGroup())
                if (ZxMember* m = FindMember(*g, name))
                    return m;
        }
        return nullptr;
    }
    // The member of that name once the client's tree holds it.
    ZxMember& MemberIn(placetest::Client& c, const std::string& name)
    {
        ZxMember* member = nullptr;
        EXPECT_TRUE(until([&] {
            member = FindMember(*c.place->list0(), name);
            if (!member)
                member = FindMember(*c.place->list1(), name);
            return member != nullptr;
        })) << name
            << " in " << c.view();
        return *member;
    }
    static void Command(win::CWnd& wnd, win::UINT id) { wnd.SendMessage(win::WM_COMMAND, id, 0); }

    static std::string Frame(const std::string& text) { return hexText(hexBytes(text)); }
    static std::string Hex32(uint32_t value)
    {
        return hexText(std::string{char(value >> 24), char(value >> 16), char(value >> 8), char(value)});
    }

    std::unique_ptr<roomtest::ZxResSource> resources;
    roomtest::AvatarStage stage;
    roomtest::FakeAvatarCommandSite& commands = stage.commands;
    membertest::FakeMemberNeighbours neighbours;
    win::CWnd& view = stage.viewWnd;
    std::vector<CMemberWnd*> windows;
};

// Alert (operation 18: own id, the member's id), and the staff's warning and sanctions through
// the member service with the dialogs' answers.
TEST_F(AvatarCommandsServerTest, AlertPictureAndModerationRequests)
{
    placetest::Client& al = signOnOwn("Al", 0x100);
    enter(al);
    ASSERT_EQ(al.place->myself()->id(), 100u);
    ZxMember& bobMember = MemberIn(al, "bob");
    auto* bobWnd = Make<CPresenceWnd>(bobMember);

    Command(*bobWnd, kCmdMemberAlert);
    ASSERT_TRUE(until([&] { return operationsSent(1, 18).size() == 1; }));
    EXPECT_EQ(operationsSent(1, 18)[0], Frame("00 0f 00 | 00 01 | 00 00 00 64 | 00 12 | 00 00 03 ec"));

    // Warn with the dialog's text; a gag of 60 hours from an ordinary member becomes a day; a
    // 300-byte comment with a two-byte character across byte 250 is cut before it. Bob is of
    // network 2 here, whose sanctions have a duration.
    bobMember.setNetwork(2);
    const std::string longComment = std::string(249, 'c') + "\xc3\xa9" + std::string(49, 'd');
    const struct
    {
        win::UINT command;
        uint32_t duration;
        std::string text;
        std::string dialog;
        const char* frame;
    } cases[] = {
        {kCmdMemberWarn, 0, "stop", "Warning ''",
         "00 1c 00 | 00 00 00 64 | 00 00 03 ec | 00 03 | 00 00 | 00 00 00 0e | 00 03 'bob' 02 00 04 'stop' "
         "00 00 "
         "| 00 00 00 05"},
        {kCmdMemberGag, 60, "hush", "Duration 1",
         "00 1c 00 | 00 00 00 64 | 00 00 03 ec | 00 02 | 00 00 | 00 00 00 11 | 00 03 'bob' 02 01 00 00 00 18 "
         "00 04 "
         "'hush' | 00 00 00 05"},
        {kCmdMemberEjectFromCommunity, 72, "bye", "Duration 0",
         "00 1c 00 | 00 00 00 64 | 00 00 03 ec | 00 02 | 00 00 | 00 00 00 10 | 00 03 'bob' 02 00 00 00 00 48 "
         "00 03 "
         "'bye' | 00 00 00 05"},
        {kCmdMemberBanAvatar, 3, "", "Duration 2",
         "00 1c 00 | 00 00 00 64 | 00 00 03 ec | 00 02 | 00 00 | 00 00 00 0d | 00 03 'bob' 02 02 00 00 00 03 "
         "00 00 "
         "| 00 00 00 05"},
    };
    size_t sent = 0;
    for (const auto& c : cases) {
        commands.dialogText = c.text;
        commands.dialogDuration = c.duration;
        Command(*bobWnd, c.command);
        EXPECT_EQ(commands.Take(), std::vector<std::string>{c.dialog});
        ++sent;
        ASSERT_TRUE(until([&] { return sentBy(1, "00 1c").size() == sent; })) << c.frame;
        EXPECT_EQ(sentBy(1, "00 1c").back(), Frame(c.frame));
    }
    commands.dialogText = longComment;
    commands.dialogDuration = 2;
    Command(*bobWnd, kCmdMemberGag);
    ASSERT_TRUE(until([&] { return sentBy(1, "00 1c").size() == sent + 1; }));
    EXPECT_EQ(
        sentBy(1, "00 1c").back(),
        Frame(
            "00 1c 00 | 00 00 00 64 | 00 00 03 ec | 00 02 | 00 00 | 00 00 01 06 | 00 03 'bob' 02 01 00 00 00 "
            "02 00 f9 '" +
            std::string(249, 'c') + "' | 00 00 00 05"));

    // Network 1 knows only "forever": the dialog says so, and 0 goes whatever it held.
    bobMember.setNetwork(1);
    commands.Take();
    commands.dialogText = "out";
    commands.dialogDuration = 5;
    Command(*bobWnd, kCmdMemberEjectFromCommunity);
    EXPECT_EQ(commands.Take(), std::vector<std::string>{"Duration 0 forever"});
    ASSERT_TRUE(until([&] { return sentBy(1, "00 1c").size() == sent + 2; }));
    EXPECT_EQ(sentBy(1, "00 1c").back(),
              Frame("00 1c 00 | 00 00 00 64 | 00 00 03 ec | 00 02 | 00 00 | 00 00 00 10 | "
                    "00 03 'bob' 01 00 00 00 00 00 00 03 'out' | 00 00 00 05"));
}

// A cancelled dialog, or a member gone while it was open, sends nothing.
TEST_F(AvatarCommandsServerTest, CancelledOrOrphanedDialogsSendNothing)
{
    placetest::Client& al = signOnOwn("Al", 0x100);
    enter(al);
    MemberIn(al, "bob").setNetwork(2);
    auto* bobWnd = Make<CPresenceWnd>(MemberIn(al, "bob"));
    commands.confirm = false;
    Command(*bobWnd, kCmdMemberWarn);
    Command(*bobWnd, kCmdMemberGag);
    commands.confirm = true;
    commands.whileDialogOpen = [&] {
        windows.clear();
        bobWnd->Destroy();
    };
    Command(*bobWnd, kCmdMemberBanAvatar);
    EXPECT_EQ(commands.Take(), (std::vector<std::string>{"Warning ''", "Duration 1", "Duration 2"}));
    pump->settle();
    EXPECT_TRUE(sentBy(1, "00 1c").empty());
}

// The leader puts a member out of its tour at the member window's place (operation 25: the
// member, the tour, the point); the member's client then holds the server's tree.
TEST_F(AvatarCommandsServerTest, EjectFromTheOwnTourLeavesEqualTrees)
{
    placetest::Client& al = signOnOwn("Al", 0x100);
    enter(al);
    placetest::Client& eve = signOn("Eve");
    enter(eve);
    ASSERT_EQ(Own(al).GuideTour(2, "T", ""), 0u);
    ASSERT_TRUE(until([&] { return al.place->myself()->parentIsGroup(); }));
    const uint32_t tour = al.place->myself()->parent()->id();
    ASSERT_TRUE(until([&] { return eve.place->findById(tour) != nullptr; }));
    ASSERT_EQ(eve.place->myself()->requestMove(tour, ZxLocator::ofNumber(0), 1), 0u);
    ZxMember& eveInAl = MemberIn(al, "Eve");
    ASSERT_TRUE(until([&] { return eveInAl.parent() && eveInAl.parent()->id() == tour; }));
    // Eve's own client too, or her leaving the tour below could be read before she is in it.
    ASSERT_TRUE(until([&] { return eve.place->myself()->parent() && eve.place->myself()->parent()->id() == tour; }));

    // At (330, 220) of the view window: (300, 200) of the 600 x 400 view, its middle.
    auto* eveWnd = Make<CPresenceWnd>(eveInAl);
    Command(*eveWnd, kCmdMemberEjectFromGroup);
    ASSERT_TRUE(
        until([&] { return eve.place->myself()->parent() && eve.place->myself()->parent()->id() != tour; }));
    pump->settle();
    EXPECT_EQ(operationsSent(1, 25),
              std::vector<std::string>{Frame("00 0f 00 | 00 01 | " + Hex32(eve.place->myself()->id()) +
                                             " | 00 19 | " + Hex32(tour) + " | 02 13 88 13 88")});
    EXPECT_TRUE(until([&] { return eve.view() == model()->view("Eve"); })) << eve.view();
    EXPECT_TRUE(until([&] { return al.view() == model()->view("Al"); })) << al.view();
}

// Staff send a member out of the room (operation 26: the member, the room); the member's client
// then holds the server's tree.
TEST_F(AvatarCommandsServerTest, RemovalFromTheRoomLeavesEqualTrees)
{
    placetest::Client& al = signOnOwn("Al", 0x111);
    enter(al);
    placetest::Client& eve = signOn("Eve");
    enter(eve);
    ZxMember& eveInAl = MemberIn(al, "Eve");
    auto* eveWnd = Make<CPresenceWnd>(eveInAl);
    const uint32_t eveId = eveInAl.id();
    Command(*eveWnd, kCmdMemberEjectFromRoom);
    // Eve leaves Al's tree with the room: her window goes with her.
    DestroyWindows();
    ASSERT_TRUE(until([&] { return eve.place->myself()->parent() == eve.place->list1(); }));
    pump->settle();
    EXPECT_EQ(operationsSent(1, 26),
              std::vector<std::string>{Frame("00 0f 00 | 00 01 | " + Hex32(eveId) + " | 00 1a | " +
                                             Hex32(al.place->list0()->id()))});
    // Each client takes the server's word in its own time.
    EXPECT_TRUE(until([&] { return eve.view() == model()->view("Eve"); })) << eve.view();
    EXPECT_TRUE(until([&] { return al.view() == model()->view("Al"); })) << al.view();
}

// On an auditorium's stage the host uninvites a member (operation 29: 1, the stage, the member's
// key), ejects it from the stage (operation 26, then 29 again), and invites one of the audience
// (operation 28 and a whisper of the stage invitation block, type 4 subtype 3, with the place's
// name).
TEST_F(AvatarCommandsServerTest, StageInvitationsAndEjectFromTheStage)
{
    model()->defineAuditorium("aud.htm", 8, {2, 3, "Row"});
    placetest::Client& al = signOnOwn("Al", 0x111);
    enter(al, true, "aud.htm");
    // Eve, a guest Al invited, stands on the stage.
    ASSERT_TRUE(model()->inviteToStage("aud.htm", "Eve"));
    placetest::Client& eve = signOn("Eve");
    enter(eve, true, "aud.htm");
    ASSERT_TRUE(until([&] { return FindMember(*al.place->list0(), "Eve") != nullptr; }));
    ZxMember& eveInAl = MemberIn(al, "Eve");
    auto* eveWnd = Make<CPresenceWnd>(eveInAl);
    const std::string me = Hex32(al.place->myself()->id());
    const std::string stage = Hex32(al.place->list0()->id());
    const std::string uninvite =
        Frame("00 0f 00 | 00 01 | " + me + " | 00 1d | 00 01 | " + stage + " | 00 03 'Eve' 01");

    Command(*eveWnd, kCmdMemberInviteToStage);
    ASSERT_TRUE(until([&] { return operationsSent(1, 29).size() == 1; }));
    EXPECT_EQ(operationsSent(1, 29), std::vector<std::string>{uninvite});

    // Eve leaves Al's tree once she is off the stage: her window goes with her.
    const uint32_t eveId = eveInAl.id();
    Command(*eveWnd, kCmdMemberEjectFromRoom);
    DestroyWindows();
    ASSERT_TRUE(
        until([&] { return operationsSent(1, 29).size() == 2 && operationsSent(1, 26).size() == 1; }));
    EXPECT_EQ(operationsSent(1, 26)[0], Frame("00 0f 00 | 00 01 | " + Hex32(eveId) + " | 00 1a | " + stage));
    EXPECT_EQ(operationsSent(1, 29)[1], uninvite);
    ASSERT_TRUE(until([&] { return eve.place->myself()->parent() == eve.place->list1(); }));
    pump->settle();
    EXPECT_EQ(eve.view(), model()->view("Eve"));

    // One of the audience, as the seat map knows it.
    auto* zed = new placetest::TMember(&al.log, "Zed");
    zed->setId(eveId);
    zed->setType(0x100);
    ZxElement* gone = al.place->findById(zed->id());
    if (gone && gone->parent())
        gone->parent()->deleteChild(gone);
    al.place->list1()->addChild(zed);
    auto* zedWnd = Make<CPresenceWnd>(*zed);
    Command(*zedWnd, kCmdMemberInviteToStage);
    ASSERT_TRUE(until([&] { return operationsSent(1, 28).size() == 1 && sentBy(1, "00 05").size() == 1; }));
    EXPECT_EQ(operationsSent(1, 28)[0],
              Frame("00 0f 00 | 00 01 | " + me + " | 00 1c | 00 01 | " + stage + " | 00 03 'Zed' 01"));
    EXPECT_EQ(sentBy(1, "00 05")[0],
              Frame("00 05 00 | " + me + " | 00 07 'aud.htm' | 00 00 00 02 04 03 | " + Hex32(zed->id())));
}

// The join items and double clicks (the groups stay when left): double clicking a tour joins it (operation 6
// into the tour, seat 0, tag 1, no record), its item then leaves it for the own window's place in the room,
// and a seat of the game table's sub-menu joins the table at that seat.
TEST_F(AvatarCommandsServerTest, JoiningAndTheGameDetails)
{
    placetest::Client& al = signOnOwn("Al", 0x100);
    enter(al);
    const uint32_t bus =
        model()->addGroup("room.htm", 0, 0x201, "bus", 5, 0, zxserver::ModelLocator::pair(2000, 2000));
    model()->setAttribute("room.htm", table,
                          zxserver::NamedValue::Text(1, "{00000000-0000-0000-0000-000000000001}"));
    ASSERT_TRUE(until(
        [&] { return al.place->findById(bus) && al.place->findById(table)->info()->findAttribute(1); }));
    ZxGroup& busGroup = *al.place->findById(bus)->asGroup();
    ZxGroup& tableGroup = *al.place->findById(table)->asGroup();
    auto* busWnd = Make<CTourWnd>(busGroup, 100, 100);
    auto* tableWnd = Make<CGameWnd>(tableGroup, 300, 100);
    neighbours.windows.windowLocator = ZxLocator::ofPair(1234, 4321);

    busWnd->SendMessage(win::WM_LBUTTONDBLCLK, 0, win::MAKELPARAM(5, 5));
    ASSERT_TRUE(until([&] { return al.place->myself()->parent() == &busGroup; }));
    Command(*busWnd, kCmdJoinTour);
    ASSERT_TRUE(until([&] { return al.place->myself()->parent() == al.place->list0(); }));
    Command(*tableWnd, kCmdFirstSeat + 2);
    ASSERT_TRUE(until([&] { return al.place->myself()->parent() == &tableGroup; }));
    pump->settle();
    const std::string me = Hex32(al.place->myself()->id());
    EXPECT_EQ(
        operationsSent(1, 6),
        (std::vector<std::string>{
            Frame("00 0f 00 | 00 01 | " + me + " | 00 06 | " + Hex32(bus) + " | 01 00 00 | 00 01 | 00"),
            Frame("00 0f 00 | 00 01 | " + me + " | 00 06 | " + Hex32(al.place->list0()->id()) +
                  " | 02 04 d2 10 e1 | 00 01 | 00"),
            Frame("00 0f 00 | 00 01 | " + me + " | 00 06 | " + Hex32(table) + " | 01 00 03 | 00 01 | 00"),
        }));
    EXPECT_EQ(al.view(), model()->view("Al"));
}

// The owner's details set attribute 2 of the table (operation 19 on the table, sent by the owner),
// which the server then holds.
TEST_F(AvatarCommandsServerTest, OwnersGameDetailsSetAttribute2)
{
    placetest::Client& al = signOnOwn("Al", 0x100);
    enter(al);
    ZxGroupInfo info;
    info.setName("chess");
    info.setSeatCount(2);
    ASSERT_EQ(Own(al).createGroup(info, 0x206, al.place->list0(), ZxLocator::ofPair(1000, 1000), 1), 0u);
    ASSERT_TRUE(until([&] { return al.place->myself()->parentIsGroup(); }));
    ZxGroup& chess = *al.place->myself()->parent();
    auto* wnd = Make<CGameWnd>(chess, 100, 100);
    commands.dialogText = "bring a clock";
    Command(*wnd, kCmdGameDetails);
    EXPECT_EQ(commands.Take(),
              (std::vector<std::string>{"modal 1", "GameDetails 'chess' 2 '' '' editable", "modal 0"}));
    ASSERT_TRUE(until([&] { return operationsSent(1, 19).size() == 1; }));
    // The attribute: kind 0 (text), key 2, the text.
    EXPECT_EQ(operationsSent(1, 19)[0], Frame("00 0f 00 | 00 01 | " + Hex32(chess.id()) +
                                              " | 00 13 | 00 | 00 02 | 00 0d "
                                              "'bring a clock'"));
    pump->settle();
    ASSERT_NE(chess.info()->findAttribute(2), nullptr);
    EXPECT_EQ(chess.info()->findAttribute(2)->text, "bring a clock");
    EXPECT_EQ(al.view(), model()->view("Al"));
}

// Double clicking a game table joins it: without seat slots at seat 0; with them only on a slot,
// at that seat, or at seat 0 when the table lets players join without choosing (attribute 8 "Y");
// not while the local member plays at another table.
TEST_F(AvatarCommandsServerTest, DoubleClickingAGameTable)
{
    placetest::Client& al = signOnOwn("Al", 0x100);
    enter(al);
    struct Table
    {
        const char* slots;
        const char* joinAnywhere;
        win::POINT at;
        uint32_t id = 0;
        CGameWnd* wnd = nullptr;
    };
    Table tables[] = {
        {nullptr, "N", {40, 40}},
        {"8,8,40,48;64,8,40,48", "N", {60, 20}},
        {"8,8,40,48;64,8,40,48", "Y", {20, 20}},
    };
    int x = 50;
    for (Table& t : tables) {
        t.id = model()->addGroup("room.htm", 0, 0x206, "t", 2, 0, zxserver::ModelLocator::pair(5000, 5000));
        model()->setAttribute("room.htm", t.id,
                              zxserver::NamedValue::Text(1, "{00000000-0000-0000-0000-000000000001}"));
        model()->setAttribute("room.htm", t.id, zxserver::NamedValue::Text(8, t.joinAnywhere));
        if (t.slots)
            model()->setAttribute("room.htm", t.id, zxserver::NamedValue::Text(3, t.slots));
        ASSERT_TRUE(until([&] {
            ZxElement* e = al.place->findById(t.id);
            return e && e->info()->findAttribute(8) && (!t.slots || e->info()->findAttribute(3));
        }));
        t.wnd = Make<CGameWnd>(*al.place->findById(t.id)->asGroup(), x, 100);
        x += 150;
    }
    const auto doubleClick = [](CGameWnd& wnd, win::POINT at) {
        wnd.SendMessage(win::WM_LBUTTONDBLCLK, 0, win::MAKELPARAM(at.x, at.y));
    };
    const auto sitsAt = [&](const Table& t) { return al.place->myself()->parent()->id() == t.id; };
    const auto leave = [&](const Table& t) {
        Command(*t.wnd, kCmdJoinGame);
        ASSERT_TRUE(until([&] { return al.place->myself()->parent() == al.place->list0(); }));
    };

    // Beside the slots nothing happens.
    doubleClick(*tables[1].wnd, {150, 150});
    for (const Table& t : tables) {
        doubleClick(*t.wnd, t.at);
        ASSERT_TRUE(until([&] { return sitsAt(t); }));
        if (&t != &tables[2])
            leave(t);
    }
    doubleClick(*tables[1].wnd, tables[1].at);
    pump->settle();
    EXPECT_TRUE(sitsAt(tables[2]));

    const std::string me = Hex32(al.place->myself()->id());
    const std::string room = Hex32(al.place->list0()->id());
    const auto join = [&](const Table& t, const char* seat) {
        return Frame("00 0f 00 | 00 01 | " + me + " | 00 06 | " + Hex32(t.id) + " | 01 00 " + seat +
                     " | 00 01 | 00");
    };
    std::vector<std::string> joins;
    for (const std::string& frame : operationsSent(1, 6))
        if (frame.find(room) == std::string::npos)
            joins.push_back(frame);
    EXPECT_EQ(joins, (std::vector<std::string>{join(tables[0], "00"), join(tables[1], "02"),
                                               join(tables[2], "00")}));
}

// The table traces where it and each free seat stand on the screen whenever that changes: what
// a person double-clicks, for a test that drives the program on a display. Slots are drawn at
// 0.75 of their size without large faces.
TEST_F(AvatarCommandsServerTest, ATablesPaintTracesItsFreeSeatsOnTheScreenWhenTheyChange)
{
    placetest::Client& al = signOnOwn("Al", 0x100);
    enter(al);
    const uint32_t id = model()->addGroup("room.htm", 0, 0x206, "t", 2, 0, zxserver::ModelLocator::pair(5000, 5000));
    model()->setAttribute("room.htm", id, zxserver::NamedValue::Text(1, "{00000000-0000-0000-0000-000000000001}"));
    model()->setAttribute("room.htm", id, zxserver::NamedValue::Text(3, "8,8,40,48;64,8,40,48"));
    ASSERT_TRUE(until([&] {
        ZxElement* e = al.place->findById(id);
        return e && e->info()->findAttribute(3);
    }));
    auto* wnd = Make<CGameWnd>(*al.place->findById(id)->asGroup(), 50, 100);
    std::vector<std::string> traces;
    win::trace::SetCallback([&](std::string_view line) {
        if (line.starts_with("room view: table"))
            traces.emplace_back(line);
    });
    const auto paint = [&] {
        std::vector<std::string> before;
        traces.swap(before);
        wnd->SendMessage(win::WM_PAINT, 0, 0);
        return traces;
    };
    // The window on the screen, and its client area's corner, which the slots are placed from.
    win::RECT rect{};
    wnd->GetWindowRect(&rect);
    win::POINT client{0, 0};
    wnd->ClientToScreen(&client);
    const auto on = [](win::POINT o, int l, int t, int r, int b) {
        return std::to_string(o.x + l) + "," + std::to_string(o.y + t) + "," + std::to_string(o.x + r) + "," +
               std::to_string(o.y + b) + " on the screen";
    };
    const std::string head = "room view: table " + std::to_string(id);
    const std::string at =
        head + " at " + on({rect.left, rect.top}, 0, 0, rect.right - rect.left, rect.bottom - rect.top);
    EXPECT_EQ(paint(), (std::vector<std::string>{at, head + " seat 1 free at " + on(client, 6, 6, 36, 42),
                                                 head + " seat 2 free at " + on(client, 48, 6, 78, 42)}));
    EXPECT_EQ(paint(), std::vector<std::string>{});
    // Seat 1 taken: only seat 2 is left.
    model()->addMember("room.htm", id, "bob", zxserver::ModelLocator::number(1));
    ASSERT_TRUE(until([&] { return al.place->findById(id)->asGroup()->seatUsed(1); }));
    EXPECT_EQ(paint(), (std::vector<std::string>{at, head + " seat 2 free at " + on(client, 48, 6, 78, 42)}));
    win::trace::SetNone();
}

} // namespace
