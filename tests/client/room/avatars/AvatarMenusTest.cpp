// The avatar windows' context menus as they are built: the own menu by where the local member
// stands and its face settings, another member's by the member, the local member's type and the
// place, a tour's by the local member's part in it, and a game table's by its attributes, seat
// slots and the pointer.

#include "client/core/commands/CommandIds.h"
#include "lib/zx/place/ZxMemberFlags.h"
#include "tests/client/room/avatars/AvatarMenuKit.h"

#include <functional>
#include <string>

namespace {

using roomtest::AvatarMenuTest;

// ---- The own menu ------------------------------------------------------------------------------

TEST_F(AvatarMenuTest, OwnMenuFollowsWhereTheLocalMemberStands)
{
    // The expected texts use a small notation: " | " stands between items, "-" is a separator, "
    // *" follows a checked item, " ~" follows one that is listed but not available, and brackets
    // hold a submenu. Both pieces start with " | ", so a case that expects no flips or faces
    // simply leaves them off.
    const std::string flips = " | - | Flip Horizontally | Flip Vertically";
    const std::string faces = " | - | Normal * | Happy | Angry | Sad";
    const struct
    {
        const char* what;
        // Runs after the own window is made, so a case changes the scene under an existing window.
        // The menu therefore has to come from the state at the moment it is read, not from what
        // held when the window was created.
        std::function<void(AvatarMenuTest&)> stand;
        std::string menu;
    } cases[] = {
        {"in the room", [](AvatarMenuTest& t) { t.Put(*t.myself, *t.room, ZxLocator::ofPair(5000, 5000)); },
         "Edit Identity... | L&eave Room | &Guide a Tour | &Start a Game..." + flips + faces},
        {"outside", [](AvatarMenuTest&) {},
         "Edit Identity... | &Enter Room | &Guide a Tour ~ | &Start a Game..."},
        {"not placed",
         [](AvatarMenuTest& t) {
             t.Put(*t.myself, *t.room, ZxLocator::ofPair(5000, 5000));
             // The placed flag is separate from the locator: the member still stands in the room
             // here, so the flips and faces stay, but leaving and guiding are no longer available.
             // Starting a game does not depend on the flag.
             t.occupants.placed = false;
         },
         "Edit Identity... | L&eave Room ~ | &Guide a Tour ~ | &Start a Game..." + flips + faces},
        {"edit locked",
         [](AvatarMenuTest& t) {
             t.Put(*t.myself, *t.room, ZxLocator::ofPair(5000, 5000));
             // The cast holds only because the own window is the first one made after the set-up.
             // The loop makes it before calling this; run the other way round, there would be no
             // window in the list to lock.
             static_cast<CMyselfWnd*>(t.windows.front())->editLocked = true;
         },
         "Edit Identity... ~ | L&eave Room | &Guide a Tour | &Start a Game..." + flips + faces},
        {"on the stage",
         [](AvatarMenuTest& t) {
             // With an auditorium the same point in the room counts as the stage: the item says
             // Stage instead of Room, and guiding a tour is not available there.
             t.MakeAuditorium();
             t.Put(*t.myself, *t.room, ZxLocator::ofPair(5000, 5000));
         },
         "Edit Identity... | L&eave Stage | &Guide a Tour ~ | &Start a Game..." + flips + faces},
        {"in the audience", [](AvatarMenuTest& t) { t.MakeAuditorium(); },
         "Edit Identity... | &Enter Stage ~ | &Guide a Tour ~ | &Start a Game..."},
        {"staff in the audience",
         [](AvatarMenuTest& t) {
             t.MakeAuditorium();
             // The type alone makes the difference to the case before: the member still sits in
             // the audience, but a host may enter the stage while an ordinary member finds that
             // item unavailable.
             t.myself->setType(kHost);
         },
         "Edit Identity... | &Enter Stage | &Guide a Tour ~ | &Start a Game..."},
        {"in a row",
         [](AvatarMenuTest& t) {
             t.MakeAuditorium();
             // The row hangs below the audience, so the stage item reads as it does for any
             // ordinary member there. Sitting in a group still changes two things: the tour item
             // becomes Leave Row, and the flips and faces appear, which a member directly in the
             // audience does not get.
             ZxGroup* row = t.AddGroup(*t.audience, kZxRowGroup, ZxLocator(), 8, 4);
             t.Put(*t.myself, *row, ZxLocator::ofNumber(3));
         },
         "Edit Identity... | &Enter Stage ~ | &Leave Row | &Start a Game..." + flips + faces},
        {"leading a tour",
         [](AvatarMenuTest& t) {
             t.Lead(*t.AddGroup(*t.room, kZxTourGroup, ZxLocator::ofPair(100, 100), 5, 10));
         },
         "Edit Identity... | L&eave Room | &End Tour | &Start a Game..." + flips + faces},
        {"in a tour",
         [](AvatarMenuTest& t) {
             ZxGroup* tour = t.AddGroup(*t.room, kZxTourGroup, ZxLocator::ofPair(100, 100), 5, 10);
             t.Put(*t.myself, *tour, ZxLocator::ofNumber(2));
         },
         "Edit Identity... | L&eave Room | &Leave Tour | &Start a Game..." + flips + faces},
        {"owning a game",
         [](AvatarMenuTest& t) {
             // The two kinds of group are not symmetrical. Owning a game turns the game item into
             // End Game and makes guiding unavailable, while leading a tour, as in the case above,
             // leaves Start a Game available.
             t.Lead(*t.AddGroup(*t.room, kZxGameGroup, ZxLocator::ofPair(100, 100), 4, 11));
         },
         "Edit Identity... | L&eave Room | &Guide a Tour ~ | &End Game" + flips + faces},
        {"playing a game",
         [](AvatarMenuTest& t) {
             ZxGroup* table = t.AddGroup(*t.room, kZxGameGroup, ZxLocator::ofPair(100, 100), 4, 11);
             t.Put(*t.myself, *table, ZxLocator::ofNumber(2));
         },
         "Edit Identity... | L&eave Room | &Guide a Tour ~ | &Leave Game" + flips + faces},
        {"outside in a tour",
         [](AvatarMenuTest& t) {
             // The tour itself hangs below the audience, so its member counts as outside: Enter
             // Room is offered and the flips and faces are gone, though Leave Tour is there as it
             // is for a tour inside the room.
             ZxGroup* tour = t.AddGroup(*t.audience, kZxTourGroup, ZxLocator(), 5, 12);
             t.Put(*t.myself, *tour, ZxLocator::ofNumber(2));
         },
         "Edit Identity... | &Enter Room | &Leave Tour | &Start a Game..."},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh scene, because the cases add groups, change the type, lock
        // the window or build an auditorium, and none of them undoes it.
        SetUpAgain();
        auto* own = Make<CMyselfWnd>(*myself);
        c.stand(*this);
        EXPECT_EQ(Read(*own), c.menu) << c.what;
    }
}

// The faces: only without the avatar service, and while the normal face has no file or another
// face has one; a face with a file of its own shows only while the normal one has none or it has
// one itself; the chosen face is checked.
TEST_F(AvatarMenuTest, OwnMenuFacesFollowThePictureSettings)
{
    // The part that stays the same in all cases below. The flips belong to it: they do not depend
    // on the avatar service or the face files, only the faces after them do.
    const std::string head = "Edit Identity... | L&eave Room | &Guide a Tour | &Start a Game... | - | "
                             "Flip Horizontally | Flip Vertically";
    const struct
    {
        int avatarService;
        // In the order Normal, Happy, Angry, Sad, with "" for a face without a file. The index
        // counts from 0 while the selected face counts from 1: with files for "n.gif" and "a.gif"
        // and face 3 selected, index 2 is the chosen one, so the menu shows Normal and a checked
        // Angry and drops Happy and Sad.
        const char* files[4];
        int selected;
        // Empty when no faces are offered; the separator in front of them goes as well, so the
        // menu then ends with Flip Vertically.
        std::string faces;
    } cases[] = {
        {0, {"", "", "", ""}, 1, " | - | Normal * | Happy | Angry | Sad"},
        {0, {"", "", "", ""}, 3, " | - | Normal | Happy | Angry * | Sad"},
        {1, {"", "", "", ""}, 1, ""},
        {0, {"n.gif", "", "", ""}, 1, ""},
        {0, {"n.gif", "", "a.gif", ""}, 3, " | - | Normal | Angry *"},
        {0, {"n.gif", "h.gif", "a.gif", "s.gif"}, 4, " | - | Normal | Happy | Angry | Sad *"},
        {0, {"", "h.gif", "", ""}, 2, " | - | Normal | Happy * | Angry | Sad"},
    };
    // One scene and one window serve all cases here, without a new set-up in between. That works
    // because each pass overwrites the service, all four files and the selected face, so nothing
    // is left over from the case before. A new setting in the table must be assigned in the loop
    // too.
    Put(*myself, *room, ZxLocator::ofPair(5000, 5000));
    auto* own = Make<CMyselfWnd>(*myself);
    for (const auto& c : cases) {
        app.edition.avatarService = c.avatarService;
        for (int i = 0; i < 4; ++i)
            actions.faceFiles[i] = c.files[i];
        avatars.selectedFace = c.selected;
        EXPECT_EQ(Read(*own), head + c.faces) << c.avatarService << " '" << c.files[0] << "' '" << c.files[1]
                                              << "' '" << c.files[2] << "' '" << c.files[3] << "'";
    }
}

// ---- Another member's menu ---------------------------------------------------------------------

TEST_F(AvatarMenuTest, MemberMenuForAnOrdinaryMember)
{
    // The two items that lead the menu in all cases of this test; what a case changes comes after
    // them.
    const std::string start = "Identity... | Send Instant Message... | ";
    const struct
    {
        const char* what;
        // Called with bob in the room and his window already made, so the picture, the ignore list
        // and the groups are changed behind the window's back and must be looked up when the menu
        // is read.
        std::function<void(AvatarMenuTest&, ZxMember& bob)> set;
        std::string menu;
    } cases[] = {
        {"plain", [](AvatarMenuTest&, ZxMember&) {},
         start + "Alert | Call | I&gnore | Retrieve Picture ~ | Eject from My Tour ~ | Send File... | "
                 "&Add Person to Buddy List"},
        {"place without its id", [](AvatarMenuTest& t, ZxMember&) { t.place->setId(0); },
         start + "Alert ~ | Call | I&gnore | Retrieve Picture ~ | Eject from My Tour ~ | Send File... | "
                 "&Add Person to Buddy List"},
        {"member outside the room",
         [](AvatarMenuTest& t, ZxMember& bob) { t.Put(bob, *t.audience, ZxLocator()); },
         start + "Alert ~ | Call | I&gnore | Retrieve Picture ~ | Eject from My Tour ~ | Send File... | "
                 "&Add Person to Buddy List"},
        {"picture announced", [](AvatarMenuTest&, ZxMember& bob) { bob.info()->setPicturePresent(1); },
         start + "Alert | Call | I&gnore | Retrieve Picture | Eject from My Tour ~ | Send File... | "
                 "&Add Person to Buddy List"},
        {"ignored", [](AvatarMenuTest& t, ZxMember& bob) { t.avatars.ignored.insert(bob.name()); },
         start + "Alert | Call | I&gnore * | Retrieve Picture ~ | Eject from My Tour ~ | Send File... ~ | "
                 "&Add Person to Buddy List"},
        {"Send File open", [](AvatarMenuTest& t, ZxMember&) { t.actions.sendFileOpen = true; },
         start + "Alert | Call | I&gnore | Retrieve Picture ~ | Eject from My Tour ~ | Send File... ~ | "
                 "&Add Person to Buddy List"},
        {"sending files off", [](AvatarMenuTest& t, ZxMember&) { t.actions.sendingFiles = false; },
         start + "Alert | Call | I&gnore | Retrieve Picture ~ | Eject from My Tour ~ | &Add Person to Buddy "
                 "List"},
        {"edition without files", [](AvatarMenuTest& t, ZxMember&) { t.app.edition.sendFile = 0; },
         start + "Alert | Call | I&gnore | Retrieve Picture ~ | Eject from My Tour ~ | &Add Person to Buddy "
                 "List"},
        {"in the own tour",
         [](AvatarMenuTest& t, ZxMember& bob) {
             // Ejecting needs both halves: the local member leads the tour and bob sits in it, on
             // seat 2. In the plain case neither holds and the item is unavailable.
             ZxGroup* tour = t.AddGroup(*t.room, kZxTourGroup, ZxLocator::ofPair(100, 100), 5, 10);
             t.Lead(*tour);
             t.Put(bob, *tour, ZxLocator::ofNumber(2));
         },
         start + "Alert | Call | I&gnore | Retrieve Picture ~ | Eject from My Tour | Send File... | "
                 "&Add Person to Buddy List"},
        {"in the own game",
         [](AvatarMenuTest& t, ZxMember& bob) {
             // Leading a game rather than a tour changes the wording to My Game; bob's seat at
             // that table makes the item available.
             ZxGroup* table = t.AddGroup(*t.room, kZxGameGroup, ZxLocator::ofPair(100, 100), 4, 11);
             t.Lead(*table);
             t.Put(bob, *table, ZxLocator::ofNumber(2));
         },
         start + "Alert | Call | I&gnore | Retrieve Picture ~ | Eject from My Game | Send File... | "
                 "&Add Person to Buddy List"},
        {"leading a game bob is not in",
         [](AvatarMenuTest& t, ZxMember&) {
             // Shows that wording and availability are decided separately: the led game alone
             // gives the text My Game, and without bob at the table the item stays unavailable.
             t.Lead(*t.AddGroup(*t.room, kZxGameGroup, ZxLocator::ofPair(100, 100), 4, 11));
         },
         start + "Alert | Call | I&gnore | Retrieve Picture ~ | Eject from My Game ~ | Send File... | "
                 "&Add Person to Buddy List"},
        {"in the own one-on-one",
         [](AvatarMenuTest& t, ZxMember& bob) {
             // A one-on-one is a group with a leader and a second member too, but it does not
             // count for ejecting: the item falls back to the tour wording and is unavailable
             // although bob is in the group.
             ZxGroup* pair = t.AddGroup(*t.room, kZxPairGroup, ZxLocator::ofPair(100, 100), 2, 12);
             t.Lead(*pair);
             t.Put(bob, *pair, ZxLocator::ofNumber(2));
         },
         start + "Alert | Call | I&gnore | Retrieve Picture ~ | Eject from My Tour ~ | Send File... | "
                 "&Add Person to Buddy List"},
    };
    for (const auto& c : cases) {
        // The set-up has to restore the sites and the edition as well as the place. The case after
        // "edition without files" expects Send File... again, which would fail if the edition, the
        // sending switch or the open dialog's flag survived from the cases before.
        SetUpAgain();
        Put(*myself, *room, ZxLocator::ofPair(5000, 5000));
        ZxMember* bob = AddMember(*room, ZxLocator::ofPair(2000, 2000), "bob", 200);
        auto* wnd = Make<CPresenceWnd>(*bob);
        c.set(*this, *bob);
        EXPECT_EQ(Read(*wnd), c.menu) << c.what;
    }
}

// The staff's items by the local member's type and the place; on an auditorium's stage the member
// keeps only identity, picture and buddy list, and PARTICIPATE waits for the event's question.
TEST_F(AvatarMenuTest, MemberMenuForTheStaffAndTheStage)
{
    // The menu of a member in an ordinary room. The staff's items come after it behind a
    // separator, so the staff cases append to this text instead of repeating it.
    const std::string plain =
        "Identity... | Send Instant Message... | Alert | Call | I&gnore | Retrieve Picture ~ "
        "| Eject from My Tour ~ | Send File... | &Add Person to Buddy List";
    const std::string onStage =
        "Identity... | Retrieve Picture ~ | &Add Person to Buddy List | PARTICIPATE ~";
    const struct
    {
        const char* what;
        // The case names give this type in decimal, while the member's type is written in
        // hexadecimal: 0x111 is 256 + 16 + 1 = 273, the number that the kHost cases carry in their
        // names.
        uint32_t ownType;
        bool auditorium;
        // Without an auditorium there is no stage, and true then just means that bob is in the
        // room.
        bool memberOnStage;
        uint32_t memberType;
        // The case with 0x6 sets two bits at once, 0x2 and 0x4, and expects both Gag and Ban
        // Avatar to be unavailable. It does not tell which bit belongs to which item.
        uint16_t memberFlags;
        bool questionOpen;
        // Eject from Community appears for 272 and 274 but not for 273. On the stage Eject from
        // Stage replaces Eject from Room, and Uninvite follows unless the member there is a host;
        // in the audience Invite to Stage takes the place of both.
        std::string menu;
    } cases[] = {
        {"ordinary, stage", kOrdinary, true, true, 0x100, 0, false, onStage},
        {"ordinary, stage, question open", kOrdinary, true, true, 0x100, 0, true,
         "Identity... | Retrieve Picture ~ | &Add Person to Buddy List | PARTICIPATE"},
        {"ordinary, audience", kOrdinary, true, false, 0x100, 0, false,
         "Identity... | Send Instant Message... | Alert ~ | Call | I&gnore | Retrieve Picture ~ "
         "| Eject from My Tour ~ | Send File... | &Add Person to Buddy List"},
        {"272 in a room", kBroadcaster, false, true, 0x100, 0, false,
         plain + " | - | Warn | Gag | Ban Avatar | Eject from Room | Eject from Community"},
        {"273 in a room", kHost, false, true, 0x100, 0, false,
         plain + " | - | Warn | Gag | Ban Avatar | Eject from Room"},
        {"273, gagged and barred", kHost, false, true, 0x100, 0x6, false,
         plain + " | - | Warn | Gag ~ | Ban Avatar ~ | Eject from Room"},
        {"273, audience", kHost, true, false, 0x100, 0, false,
         "Identity... | Send Instant Message... | Alert ~ | Call | I&gnore | Retrieve Picture ~ "
         "| Eject from My Tour ~ | Send File... | &Add Person to Buddy List | - | Warn | Gag | Ban Avatar "
         "| Invite to Stage"},
        {"273, stage", kHost, true, true, 0x100, 0, false,
         onStage + " | - | Warn | Gag | Ban Avatar | Eject from Stage | Uninvite"},
        {"274, stage", kSenior, true, true, 0x100, 0, false,
         onStage + " | - | Warn | Gag | Ban Avatar | Eject from Stage | Eject from Community | Uninvite"},
        {"274, a host on the stage", kSenior, true, true, 0x111, 0, false,
         onStage + " | - | Warn | Gag | Ban Avatar | Eject from Stage | Eject from Community"},
        {"274 in a room", kSenior, false, true, 0x100, 0, false,
         plain + " | - | Warn | Gag | Ban Avatar | Eject from Room | Eject from Community"},
    };
    for (const auto& c : cases) {
        SetUpAgain();
        if (c.auditorium)
            MakeAuditorium();
        // Has to follow the set-up, which builds the local member anew.
        myself->setType(c.ownType);
        commands.eventQuestionOpen = c.questionOpen;
        // In the audience bob has no point to stand at, so he gets an empty locator there.
        ZxMember* bob = AddMember(c.memberOnStage ? *room : *audience,
                                  c.memberOnStage ? ZxLocator::ofPair(2000, 2000) : ZxLocator(), "bob", 200);
        bob->setType(c.memberType);
        bob->setFlags(ZxMemberFlags(c.memberFlags));
        auto* wnd = Make<CPresenceWnd>(*bob);
        EXPECT_EQ(Read(*wnd), c.menu) << c.what;
    }
}

// ---- The tour's menu ---------------------------------------------------------------------------

TEST_F(AvatarMenuTest, TourMenuByTheLocalMembersPartInIt)
{
    const struct
    {
        const char* what;
        // Set apart from where the local member stands: the loop puts it in the room in all cases,
        // and with the flag off Join Tour is still unavailable.
        bool placed;
        std::function<void(AvatarMenuTest&, ZxGroup& tour)> stand;
        std::string menu;
    } cases[] = {
        {"outside it", true, [](AvatarMenuTest&, ZxGroup&) {}, "Join Tour | Retrieve Picture ~"},
        {"not placed", false, [](AvatarMenuTest&, ZxGroup&) {}, "Join Tour ~ | Retrieve Picture ~"},
        {"in it", true,
         [](AvatarMenuTest& t, ZxGroup& tour) { t.Put(*t.myself, tour, ZxLocator::ofNumber(2)); },
         "&Leave Tour | Retrieve Picture ~"},
        {"leading it", true, [](AvatarMenuTest& t, ZxGroup& tour) { t.Lead(tour); },
         "&End Tour | Retrieve Picture ~"},
        {"leading it outside the room, not placed", false,
         [](AvatarMenuTest& t, ZxGroup& tour) {
             // The leader goes along with the tour, so moving the tour out of the room puts the
             // local member outside as well. The first item then becomes Enter Room instead of End
             // Tour, and it is available even though the member is not placed.
             t.Put(tour, *t.audience, ZxLocator());
             t.Lead(tour);
         },
         "&Enter Room | Retrieve Picture ~"},
        {"leading another tour", true,
         [](AvatarMenuTest& t, ZxGroup&) {
             // A second tour beside the one under test, with its own last number (20 against 10).
             // Whoever leads one group cannot join another, and the next case shows the same for a
             // game.
             t.Lead(*t.AddGroup(*t.room, kZxTourGroup, ZxLocator::ofPair(100, 100), 5, 20));
         },
         "Join Tour ~ | Retrieve Picture ~"},
        {"owning a game", true,
         [](AvatarMenuTest& t, ZxGroup&) {
             t.Lead(*t.AddGroup(*t.room, kZxGameGroup, ZxLocator::ofPair(100, 100), 4, 21));
         },
         "Join Tour ~ | Retrieve Picture ~"},
        {"picture announced", true, [](AvatarMenuTest&, ZxGroup& tour) { tour.info()->setPicturePresent(1); },
         "Join Tour | Retrieve Picture"},
    };
    for (const auto& c : cases) {
        SetUpAgain();
        occupants.placed = c.placed;
        Put(*myself, *room, ZxLocator::ofPair(5000, 5000));
        ZxGroup* tour = AddGroup(*room, kZxTourGroup, ZxLocator::ofPair(1000, 1000), 5, 10);
        auto* wnd = Make<CTourWnd>(*tour);
        c.stand(*this, *tour);
        EXPECT_EQ(Read(*wnd), c.menu) << c.what;
    }
}

// ---- The game table's menu ---------------------------------------------------------------------

// Three seat slots at 0.75 scale: seat 1 (named North) over x 6..36, seat 2 over 48..78, seat 3
// over 90..120, all between y 6 and 42 of the window (whose border is one pixel).
TEST_F(AvatarMenuTest, GameMenuBySlotsSeatsAndThePointer)
{
    // Each slot is x, y, width, height and an optional name, at full size. At 0.75 the first runs
    // from 8 * 0.75 = 6 to (8 + 40) * 0.75 = 36 across and from 6 to (8 + 48) * 0.75 = 42 down;
    // the second starts at 64 * 0.75 = 48, the third at 120 * 0.75 = 90.
    const std::string slots = "8,8,40,48,North;64,8,40,48;120,8,40,48";
    // A slot without a name is called by its number, counted from 1. Slot 2 is unavailable because
    // the loop seats bob there in all cases.
    const std::string seats = "North | Slot 2 ~ | Slot 3";
    const struct
    {
        const char* what;
        std::string slots; // empty: none
        // Whether the table gets attribute 1, which names its game. Without it the whole menu is
        // empty, even with seat slots present.
        bool classId;
        // The pointer only decides the Sit here item, not the submenu. The points keep at least 14
        // pixels from the slots' edges, so the one-pixel border cannot change the outcome: x 20,
        // 63 and 105 fall into seats 1, 2 and 3, and (140, 60) lies to the right of and below them
        // all.
        win::POINT at;
        std::function<void(AvatarMenuTest&, ZxGroup& table)> set;
        std::string menu;
    } cases[] = {
        {"without a game", slots, false, {20, 20}, [](AvatarMenuTest&, ZxGroup&) {}, ""},
        {"on a named seat",
         slots,
         true,
         {20, 20},
         [](AvatarMenuTest&, ZxGroup&) {},
         "Show Game Details... | Retrieve Picture ~ | Sit here  (North) | Join Game As [" + seats + "]"},
        {"on an unnamed seat",
         slots,
         true,
         {105, 20},
         [](AvatarMenuTest&, ZxGroup&) {},
         "Show Game Details... | Retrieve Picture ~ | Sit here  (Slot 3) | Join Game As [" + seats + "]"},
        {"on a taken seat",
         slots,
         true,
         {63, 20},
         [](AvatarMenuTest&, ZxGroup&) {},
         "Show Game Details... | Retrieve Picture ~ | Sit here  (Slot 2) ~ | Join Game As [" + seats + "]"},
        {"beside the seats",
         slots,
         true,
         {140, 60},
         [](AvatarMenuTest&, ZxGroup&) {},
         "Show Game Details... | Retrieve Picture ~ | Sit Here ~ | Join Game As [" + seats + "]"},
        {"no seat free",
         slots,
         true,
         {20, 20},
         [](AvatarMenuTest& t, ZxGroup& table) {
             // With bob on seat 2 these two fill the table. Then the submenu itself becomes
             // unavailable, not just its entries, while the pointer's seat is still named in the
             // item above it.
             t.AddMember(table, ZxLocator::ofNumber(1), "ann", 301);
             t.AddMember(table, ZxLocator::ofNumber(3), "cid", 303);
         },
         "Show Game Details... | Retrieve Picture ~ | Sit here  (North) ~ | Join Game As ~ [North ~ | Slot 2 "
         "~ "
         "| Slot 3 ~]"},
        {"not placed",
         slots,
         true,
         {20, 20},
         [](AvatarMenuTest& t, ZxGroup&) { t.occupants.placed = false; },
         "Show Game Details... | Retrieve Picture ~ | Sit here  (North) ~ | Join Game As ~ [North ~ | Slot 2 "
         "~ "
         "| Slot 3 ~]"},
        {"playing at another table",
         slots,
         true,
         {20, 20},
         [](AvatarMenuTest& t, ZxGroup&) {
             // A seat at another table blocks this one completely, with the same menu as for a
             // member who is not placed.
             ZxGroup* other = t.AddGroup(*t.room, kZxGameGroup, ZxLocator::ofPair(100, 100), 4, 40);
             t.Put(*t.myself, *other, ZxLocator::ofNumber(2));
         },
         "Show Game Details... | Retrieve Picture ~ | Sit here  (North) ~ | Join Game As ~ [North ~ | Slot 2 "
         "~ "
         "| Slot 3 ~]"},
        {"an unregistered game",
         slots,
         true,
         {20, 20},
         [](AvatarMenuTest& t, ZxGroup&) { t.actions.games.clear(); },
         "Join Game ~ | Show Game Details... | Retrieve Picture ~"},
        {"without slots",
         "",
         true,
         {20, 20},
         [](AvatarMenuTest&, ZxGroup&) {},
         "Join Game | Show Game Details... | Retrieve Picture ~"},
        {"without slots, owning another group",
         "",
         true,
         {20, 20},
         [](AvatarMenuTest& t, ZxGroup&) {
             // Without slots there is a single Join Game item instead of the seat choice, and
             // leading any other group, here a tour, makes it unavailable.
             t.Lead(*t.AddGroup(*t.room, kZxTourGroup, ZxLocator::ofPair(100, 100), 5, 40));
         },
         "Join Game ~ | Show Game Details... | Retrieve Picture ~"},
        {"a player",
         slots,
         true,
         {20, 20},
         [](AvatarMenuTest& t, ZxGroup& table) { t.Put(*t.myself, table, ZxLocator::ofNumber(3)); },
         "&Leave Game | Show Game Details... | Retrieve Picture ~"},
        {"the owner",
         slots,
         true,
         {20, 20},
         [](AvatarMenuTest& t, ZxGroup& table) { t.Lead(table); },
         "&End Game | Set Game Details... | Retrieve Picture ~"},
        {"the owner outside the room, not placed",
         "",
         true,
         {20, 20},
         [](AvatarMenuTest& t, ZxGroup& table) {
             // The owner moves out of the room along with the table. Besides Enter Room in place
             // of End Game, the details item reads Show instead of Set, unlike for an owner inside
             // the room.
             t.Put(table, *t.audience, ZxLocator());
             t.Lead(table);
             t.occupants.placed = false;
         },
         "&Enter Room | Show Game Details... | Retrieve Picture ~"},
    };
    for (const auto& c : cases) {
        SetUpAgain();
        Put(*myself, *room, ZxLocator::ofPair(5000, 5000));
        // Three seats, matching the three slots. A one-seat table would follow a different sizing
        // rule, and the pointer positions above would no longer fit.
        ZxGroup* table = AddGroup(*room, kZxGameGroup, ZxLocator::ofPair(2000, 2000), 3, 30);
        if (c.classId)
            SetAttribute(*table, 1, kGameClassId);
        // A case without slots leaves attribute 3 unset rather than setting it to an empty text.
        if (!c.slots.empty())
            SetAttribute(*table, 3, c.slots);
        // Attributes 5 and 6 are the full width and height; at 0.75 they give 150 x 75, so the
        // point (140, 60) misses the seats but is still on the table.
        SetAttribute(*table, 5, "200");
        SetAttribute(*table, 6, "100");
        AddMember(*table, ZxLocator::ofNumber(2), "bob", 302);
        // Here the case acts before the window is made, unlike in the tests above, so the window
        // starts out with the final attributes, players and owner.
        c.set(*this, *table);
        auto* wnd = Make<CGameWnd>(*table);
        EXPECT_EQ(Read(*wnd, c.at), c.menu) << c.what;
        // The bar right after the text keeps this to the available item: "Join Game ~ |" and "Join
        // Game As [" do not match. Only then is the first command checked, as the text alone would
        // not show a wrong command behind it.
        if (c.menu.find("Join Game |") == 0) {
            EXPECT_EQ(wnd->ids.front(), kCmdJoinGame) << c.what;
        }
        // The text with "Sit here" in front occurs only when the pointer is on the third seat, not
        // for the Slot 3 entry of the submenu. The window must then hold seat 3, counted from 1
        // like the labels, not the slot's index 2.
        if (c.menu.find("Sit here  (Slot 3)") != std::string::npos) {
            EXPECT_EQ(wnd->lastSeat, 3) << c.what;
        }
    }
}

} // namespace
