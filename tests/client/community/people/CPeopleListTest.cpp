// The people list over fake place trees: which rows a place gives (text, flags, icon, depth and
// order), how they follow the place's changes, and the observer folder's request and answer.

#include "tests/client/community/people/PeopleListKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace peopletest {

using RowTexts = std::vector<std::string>;

// The build functions of the cases reach the fixture through a PlaceRowsTest reference, so the
// using declarations make the base's helpers public here; protected members could not be used
// through that reference. The class adds no state of its own.
class PlaceRowsTest : public PeopleListTest
{
public:
    using PeopleListTest::Group;
    using PeopleListTest::Me;
    using PeopleListTest::Member;
    using PeopleListTest::Move;
    using PeopleListTest::place;
    using PeopleListTest::site;
};

struct PlaceCase
{
    const char* name;
    // Runs on the place MakePlace has just made and before the list is filled, so it only has to
    // shape the tree and set the site's flags.
    std::function<void(PlaceRowsTest&)> build;
    // The expected rows from top to bottom. A header starts at the margin and deeper rows are
    // indented two spaces a level; f and i precede the row's flags and icon, and own or red closes
    // the text where it applies.
    RowTexts rows;
};

// Padded headers come out at 21 characters: "_Chatting here: 3" has 17 and takes four underscores,
// while "_Chatting in private: 3" already has 23 and takes none. The number in a header counts
// people, not rows, and includes the local member, Runner, while he is in the room.
TEST_F(PlaceRowsTest, EachPlaceGivesItsRows)
{
    const PeopleGroupKind tour{.tourOrGame = true};
    // A table carries both flags, so a check of tourOrGame alone holds for tours and tables alike.
    const PeopleGroupKind table{.tourOrGame = true, .game = true};
    const std::vector<PlaceCase> cases = {
        {"signed off: one unpadded header without icon",
         [](PlaceRowsTest& t) { t.site.signedOn = false; },
         {"Disconnected f15 i0"}},
        {"three people in the room",
         [](PlaceRowsTest& t) {
             // Teo is added before Mira, yet the rows read Mira, Runner, Teo: the list orders them
             // by name, not by arrival.
             t.Member("Teo", 12, t.place->list0());
             t.Member("Mira", 11, t.place->list0());
         },
         {"_Observing___________ f15 i0", "  Observers f1 i279", "_Chatting here: 3____ f15 i0",
          "  Mira f0 i276", "  Runner f0 i277 own", "  Teo f0 i276"}},
        {"a private place: its header is already wider than the row",
         [](PlaceRowsTest& t) {
             t.place->setType(kZxOrdinaryPlaceType | kZxPrivateBit);
             t.Member("Teo", 12, t.place->list0());
             t.Member("Mira", 11, t.place->list0());
         },
         {"_Observing___________ f15 i0", "  Observers f1 i279", "_Chatting in private: 3 f15 i0",
          "  Mira f0 i276", "  Runner f0 i277 own", "  Teo f0 i276"}},
        {"an auditorium: audience above stage, no folder",
         [](PlaceRowsTest& t) {
             t.site.auditorium = true;
             // In an auditorium the people of list1 are the audience. The stage header counts only
             // Runner, who is in list0.
             t.Member("Ann", 31, t.place->list1());
         },
         {"_Audience____________ f15 i0", "  Ann f0 i276", "_Stage: 1____________ f15 i0",
          "  Runner f0 i277 own"}},
        {"the local member outside the room: the folder says other observers and stays last",
         [](PlaceRowsTest& t) {
             // The local member's row moves under the upper header with Zoe, and the room's count
             // falls to 1, Mira alone. By name "Other Observers" would come before Runner, so the
             // folder's last place is a rule of its own.
             Move(t.Me(), t.place->list1(), false);
             t.Member("Zoe", 32, t.place->list1());
             t.Member("Mira", 11, t.place->list0());
         },
         {"_Observing___________ f15 i0", "  Runner f0 i277 own", "  Zoe f0 i276",
          "  Other Observers f1 i279", "_Chatting here: 1____ f15 i0", "  Mira f0 i276"}},
        {"an ignored member reads and sorts as ignored, in red",
         [](PlaceRowsTest& t) {
             t.Member("Abe", 11, t.place->list0());
             t.Member("Mira", 12, t.place->list0());
             t.Member("Hal", 13, t.place->list0());
             // Member 12 is Mira. Her name appears nowhere in the rows, but she still counts: Abe,
             // Hal, Mira and Runner make 4.
             t.site.ignored = {12};
         },
         {"_Observing___________ f15 i0", "  Observers f1 i279", "_Chatting here: 4____ f15 i0",
          "  Abe f0 i276", "  Hal f0 i276", "  ignored f0 i276 red", "  Runner f0 i277 own"}},
        {"a tour whose leader is ignored",
         [tour](PlaceRowsTest& t) {
             TGroup* trip = t.Group("Trip", 20, kZxTourGroup, t.place->list0(), tour);
             // The leader is a member inside the group, so she gets no row of her own but is still
             // counted: Mira and Runner make 2. Ignoring her replaces both the tour's name and the
             // leader's name in brackets.
             trip->setOwner(t.Member("Mira", 12, trip));
             t.site.ignored = {12};
         },
         {"_Observing___________ f15 i0", "  Observers f1 i279", "_Chatting here: 2____ f15 i0",
          "  ignored (ignored) f1 i275 red", "  Runner f0 i277 own"}},
        {"a game table without seat slots shows its owner's game with a member icon",
         [table](PlaceRowsTest& t) {
             TGroup* board = t.Group("Table", 21, kZxGameGroup, t.place->list0(), table);
             // The row stands after Runner, where the table's name would put it, although the
             // shown text starts with a bracket.
             board->setOwner(t.Member("Mira", 12, board));
         },
         {"_Observing___________ f15 i0", "  Observers f1 i279", "_Chatting here: 2____ f15 i0",
          "  Runner f0 i277 own", "  (Mira's Game) f1 i276"}},
        {"a game table with big heads on keeps its name and takes the table icon",
         [table](PlaceRowsTest& t) {
             t.site.viewBigHeads = true;
             // The same table as in the case before; only viewBigHeads differs, and it alone
             // changes both the text and the icon.
             TGroup* board = t.Group("Table", 21, kZxGameGroup, t.place->list0(), table);
             board->setOwner(t.Member("Mira", 12, board));
         },
         {"_Observing___________ f15 i0", "  Observers f1 i279", "_Chatting here: 2____ f15 i0",
          "  Runner f0 i277 own", "  Table (Mira) f1 i440"}},
        {"a member in the room without a position is grey",
         [](PlaceRowsTest& t) { t.Member("Gus", 14, t.place->list0(), false); },
         {"_Observing___________ f15 i0", "  Observers f1 i279", "_Chatting here: 2____ f15 i0",
          "  Gus f4 i276", "  Runner f0 i277 own"}},
        {"an auditorium row lists its members at once and counts them",
         [](PlaceRowsTest& t) {
             t.site.auditorium = true;
             // The row flag is what sets this group apart from an ordinary one, whose members stay
             // hidden until it is opened. Ann and Bo are counted on the group's row and not in the
             // stage header.
             TGroup* row = t.Group("Row A", 40, kZxRowGroup, t.place->list1(), {.row = true});
             t.Member("Ann", 31, row);
             t.Member("Bo", 32, row);
         },
         {"_Audience____________ f15 i0", "  Row A (2) f1 i356", "    Ann f0 i276", "    Bo f0 i276",
          "_Stage: 1____________ f15 i0", "  Runner f0 i277 own"}},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Earlier cases sign the site off, turn it into an auditorium or ignore members. Each case
        // therefore needs a fresh start, or the first one would leave "Disconnected" for those
        // after it.
        MakePlace();
        c.build(*this);
        list->RebuildFromPlace();
        AnnounceAll();
        EXPECT_EQ(Rows(), c.rows);
    }
}

TEST_F(PeopleListTest, HeaderPaddingStopsPastTheRowOrAfterWidthPlusOneCharacters)
{
    // With 10 a character, "_ab" measures 30, which only fills the row. One more underscore gives
    // 40, the first width past 30, and the padding stops.
    EXPECT_EQ(CPeopleList::PadHeader("_ab", 30, [](const std::string& s) { return int(s.size()) * 10; }),
              "_ab_");
    // Here the measured width never grows, so only the limit on added characters ends the loop: 4
    // + 1 = 5 underscores after "_ab".
    EXPECT_EQ(CPeopleList::PadHeader("_ab", 4, [](const std::string&) { return 0; }), "_ab_____")
        << "an underscore without width stops after row width + 1 added characters";
}

TEST_F(PeopleListTest, AMemberWithoutPositionTurnsBlackWhenPlaced)
{
    // The last argument leaves Gus without a position, which is what makes his row grey.
    TMember* gus = Member("Gus", 14, place->list0(), false);
    list->RebuildFromPlace();
    AnnounceAll();
    ASSERT_TRUE(list->FindItem(reinterpret_cast<uintptr_t>(gus))->IsGreyed());
    list->OnDoubleClick(list->FindItem(reinterpret_cast<uintptr_t>(gus)), 0, 0);
    list->OnRightClick(list->FindItem(reinterpret_cast<uintptr_t>(gus)), 0, 0);
    EXPECT_TRUE(site.log.empty()) << "a grey row takes no double or right click";
    // The position has to be set before UpdateMember, since the list takes the row's state from
    // the member as it stands at that call.
    gus->setLocator(ZxLocator::ofPair(300, 300));
    list->UpdateMember(gus);
    EXPECT_EQ(RowOf(list->FindItem(reinterpret_cast<uintptr_t>(gus))), "  Gus f0 i276");
    list->OnDoubleClick(list->FindItem(reinterpret_cast<uintptr_t>(gus)), 0, 0);
    // The log holds this one entry, so the two clicks on the grey row left nothing behind that
    // could run later.
    EXPECT_EQ(site.log, (std::vector<std::string>{"im 14 Gus"}));
}

TEST_F(PeopleListTest, LiveChangesFollowThePlace)
{
    TMember* mira = Member("Mira", 11, place->list0());
    TGroup* club = Group("Club", 20, kZxGroupType, place->list0());
    list->RebuildFromPlace();
    AnnounceAll();
    const std::string head = "_Observing___________ f15 i0|  Observers f1 i279|";
    // Joins the rows into one string and cuts off the two leading rows, which stay the same
    // throughout. If they ever differ, the factor is 0 and the whole text remains, so a failure
    // shows the unexpected head as well.
    auto shown = [&] {
        std::string all;
        for (const std::string& row : Rows())
            all += row + "|";
        return all.substr(head.size() * (all.starts_with(head) ? 1 : 0));
    };
    EXPECT_EQ(shown(), "_Chatting here: 2____ f15 i0|  Club f1 i276|  Mira f0 i276|  Runner f0 i277 own|");

    // Into a closed group: no row until the group is opened.
    TMember* teo = Member("Teo", 12, club);
    // The place tree already holds Teo when the list is told. The header rises from 2 to 3 at
    // once, since people in closed groups count too.
    list->AddMember(teo);
    EXPECT_EQ(shown(), "_Chatting here: 3____ f15 i0|  Club f1 i276|  Mira f0 i276|  Runner f0 i277 own|");
    list->OnDoubleClick(list->FindItem(reinterpret_cast<uintptr_t>(club)), 0, 0);
    EXPECT_EQ(
        shown(),
        "_Chatting here: 3____ f15 i0|  Club f1 i276|    Teo f0 i276|  Mira f0 i276|  Runner f0 i277 own|");

    // Mira moves into the open group.
    Move(mira, club, true);
    // Mira's old row under the header goes and a new one appears in the club, before Teo by name.
    // The count stays 3, as nobody entered or left.
    list->UpdateMember(mira);
    EXPECT_EQ(
        shown(),
        "_Chatting here: 3____ f15 i0|  Club f1 i276|    Mira f0 i276|    Teo f0 i276|  Runner f0 i277 own|");

    // Teo founds a tour in the room, reported twice: one row for the tour, Teo's own row goes.
    Move(teo, place->list0(), true);
    list->UpdateMember(teo);
    // The tour is complete before the list hears of it: the group exists, Teo is in it and he is
    // its owner. OnGroupCreated gets only the founder, so the group has to be found through him.
    TGroup* trip = Group("Trip", 21, kZxTourGroup, place->list0(), {.tourOrGame = true});
    Move(teo, trip, true);
    trip->setOwner(teo);
    list->OnGroupCreated(teo);
    // The repeated report must find the tour's row already there; a second row would show as
    // another "Trip (Teo)" in the text below.
    list->OnGroupCreated(teo);
    EXPECT_EQ(shown(), "_Chatting here: 3____ f15 i0|  Club f1 i276|    Mira f0 i276|  Runner f0 i277 own|"
                       "  Trip (Teo) f1 i275|");

    // The club dissolves: its row goes with its members' rows.
    list->RemoveByKey(reinterpret_cast<uintptr_t>(club), TRUE);
    // The header still reads 3. The test takes away rows only, and the club with Mira in it
    // remains in the place tree.
    EXPECT_EQ(shown(), "_Chatting here: 3____ f15 i0|  Runner f0 i277 own|  Trip (Teo) f1 i275|");
}

// ---- the observer folder ----

class ObserversTest : public PeopleListTest
{
protected:
    // The base has to run first, since it provides the place and the list used here. Ann stands in
    // list1 and so has a row of her own before the folder is ever asked; the answers below are
    // compared with that.
    void SetUp() override
    {
        PeopleListTest::SetUp();
        Member("Ann", 31, place->list1());
        list->RebuildFromPlace();
        AnnounceAll();
    }
    // Looks the folder's row up at each call, so it also works after the rows have changed.
    void OpenFolder() { list->OnDoubleClick(FolderRow(), 0, 0); }
    // The rows below the folder, indented from the folder's children.
    RowTexts Observers()
    {
        RowTexts rows;
        // Makes the folder's children the margin. The folder is at level 2, so its children at
        // level 3 get no indent and the members of a described group at level 4 get two spaces.
        const int base = FolderRow()->level + 1;
        for (const CIconListItem* item : list->GetRows()) {
            bool below = false;
            // Walks up the whole parent chain, so rows count as below the folder at any depth, not
            // just its direct children.
            for (const CIconListItem* p = item->parent; p; p = p->parent)
                below |= p == FolderRow();
            // RowOf indents by the level in the whole list. That indent is cut off, four spaces at
            // level 3, and replaced by the one relative to the folder.
            if (below)
                rows.push_back(std::string(size_t(2 * (item->level - base)), ' ') +
                               RowOf(item).substr(size_t(2 * (item->level - 1))));
        }
        return rows;
    }
    // Looks at all rows of the list, not only those below the folder, so it is to be compared with
    // the folder's own level.
    int Deepest()
    {
        int deepest = 0;
        for (const CIconListItem* item : list->GetRows())
            deepest = std::max(deepest, item->level);
        return deepest;
    }
};

TEST_F(ObserversTest, TheFolderAsksOnceAndTheListWaitsForTheAnswer)
{
    OpenFolder();
    EXPECT_EQ(site.log, (std::vector<std::string>{"request21 0 3 1 0 0"}));
    // The list window is disabled while the request is out, and observersRequested stops a second
    // one. The answer has to undo both, or the list would stay dead.
    EXPECT_FALSE(list->list.IsWindowEnabled());
    EXPECT_TRUE(list->observersRequested);
    OpenFolder();
    EXPECT_EQ(site.log.size(), 1u) << "a second double click while waiting sends nothing";

    // The answer describes the corridor itself, and the people are its children. Its id, 3, is the
    // one list1 has in the request.
    Described answer(3, kZxList1Type, "corridor");
    answer.Add(new Described(33, kZxMemberType, "Zed"));
    list->OnElementData(0, answer);
    EXPECT_TRUE(list->list.IsWindowEnabled());
    EXPECT_FALSE(list->observersRequested);
    EXPECT_EQ(Observers(), (RowTexts{"Zed f0 i276"}));

    // The glyph closes the folder (its rows go) and opens it again: the request goes out again.
    CIconListItem* folder = FolderRow();
    // No real click happens here, so the test sets the open flag first and then calls the handler,
    // in both directions.
    folder->open = 0;
    list->OnCollapse(folder);
    EXPECT_TRUE(Observers().empty());
    folder->open = 1;
    list->OnExpand(folder);
    EXPECT_EQ(site.log.size(), 2u);
    EXPECT_EQ(site.log.back(), "request21 0 3 1 0 0");
}

TEST_F(ObserversTest, AnAnswerOfPeopleAlreadyListedShowsEmpty)
{
    OpenFolder();
    Described answer(3, kZxList1Type, "corridor");
    answer.Add(new Described(31, kZxMemberType, "Ann"));
    answer.Add(new Described(100, kZxMemberType, "Runner")); // in the room: not listed below the corridor
    list->OnElementData(0, answer);
    // Ann is left out because she already has a row under the upper header. Runner also has a row,
    // but in the room, and that does not keep him out.
    EXPECT_EQ(Observers(), (RowTexts{"Runner f0 i276"}));

    OpenFolder();
    Described listed(3, kZxList1Type, "corridor");
    listed.Add(new Described(31, kZxMemberType, "Ann"));
    list->OnElementData(0, listed);
    // With Ann left out nothing remains, and a single grey row without icon stands in for the
    // empty answer. It also replaces the Runner row of the first answer.
    EXPECT_EQ(Observers(), (RowTexts{"[-Empty-] f4 i0"}));
}

TEST_F(ObserversTest, TheAnswerIsCutAtMaxObserversWithTheMembersOfGroups)
{
    OpenFolder();
    Described answer(3, kZxList1Type, "corridor");
    // Thirty entries, more than the folder shows. Numbering the names from 100 gives them all
    // three digits, so order by name and order in the answer agree.
    for (uint32_t i = 0; i < 30; ++i) {
        Described* c = answer.Add(
            new Described(200 + i, i == 9 ? kZxTourGroup : kZxMemberType, "P" + std::to_string(100 + i)));
        // The tenth entry is a tour with three members, placed at the edge of the cut to show that
        // its members still come along.
        if (i == 9)
            for (uint32_t k = 0; k < 3; ++k)
                c->Add(new Described(300 + k, kZxMemberType, "Q" + std::to_string(k)));
    }
    list->OnElementData(0, answer);
    const RowTexts rows = Observers();
    // P100 to P109 give ten rows and the tour's members three more; the twenty entries after it
    // are dropped. The fatal check keeps the indexes below within range.
    ASSERT_EQ(rows.size(), 13u);
    EXPECT_EQ(rows[0], "P100 f0 i276");
    EXPECT_EQ(rows[9], "P109 f0 i275");
    EXPECT_EQ(rows[10], "  Q0 f0 i276");
    EXPECT_EQ(rows[12], "  Q2 f0 i276");
}

TEST_F(ObserversTest, DeepGroupsAreListedToEightLevels)
{
    OpenFolder();
    Described answer(3, kZxList1Type, "corridor");
    Described* at = answer.Add(new Described(500, kZxGroupType, "G0"));
    // Add returns the new child, so each round hangs the next group into the last one, down to G99
    // in a chain of 100.
    for (uint32_t i = 1; i < 100; ++i)
        at = at->Add(new Described(500 + i, kZxGroupType, "G" + std::to_string(i)));
    list->OnElementData(0, answer);
    // One row a level: G0 to G7 are listed, eight rows in all, and the 92 groups further down are
    // not.
    EXPECT_EQ(Deepest(), FolderRow()->level + 8);
    EXPECT_EQ(Observers().size(), 8u);
    // The folder's own row has to survive the refill, since Observers reads its level.
    list->Reset(true);
    EXPECT_TRUE(Observers().empty()) << "a refill drops the described rows";
}

TEST_F(ObserversTest, AnswersOutsideTheFolderAreLeftAlone)
{
    Described answer(3, kZxList1Type, "corridor");
    answer.Add(new Described(33, kZxMemberType, "Zed"));
    list->OnElementData(0, answer);
    EXPECT_TRUE(Observers().empty()) << "the folder is closed";
    OpenFolder();
    list->OnElementData(7, answer);
    EXPECT_TRUE(Observers().empty()) << "another kind";
    std::vector<uint32_t> seatMap;
    // Collects the id of each description handed on to the seat map, so a wrong route shows as an
    // extra entry.
    list->seatMapRow = [&](const ZxElementData& d) { seatMap.push_back(d.id()); };
    site.auditorium = true;
    // In an auditorium, kind 21 goes to the seat map and kind 0 goes nowhere, so the two calls
    // leave a single 3 in seatMap.
    list->OnElementData(21, answer);
    list->OnElementData(0, answer);
    EXPECT_EQ(seatMap, (std::vector<uint32_t>{3}));
    EXPECT_TRUE(Observers().empty()) << "kind 0 in an auditorium";
}

TEST_F(ObserversTest, ADescribedPersonOpensTheMemberMenuAndMessages)
{
    OpenFolder();
    Described answer(3, kZxList1Type, "corridor");
    answer.Add(new Described(33, kZxMemberType, "Zed"));
    list->OnElementData(0, answer);
    // Zed is the only person in the answer, so the folder's first child is his row.
    CIconListItem* zed = FolderRow()->children.front();
    list->OnRightClick(zed, 40, 50);
    list->OnDoubleClick(zed, 40, 50);
    // Ann is an element of the place, not a description. Her right click therefore asks for the
    // avatar menu where Zed's asked for the member menu, and a single click makes her blink.
    TMember* ann = static_cast<TMember*>(list->FindById(31));
    list->OnRightClick(list->FindItem(reinterpret_cast<uintptr_t>(ann)), 60, 70);
    list->OnClick(list->FindItem(reinterpret_cast<uintptr_t>(ann)), 60, 70);
    EXPECT_EQ(site.log, (std::vector<std::string>{"request21 0 3 1 0 0", "memberMenu Zed 40,50",
                                                  "avatarMenu Ann 60,70", "blink Ann"}));
}

TEST_F(PeopleListTest, TheSeatMapsRightClickOpensTheMenuOfTheDescriptionOrOfTheRow)
{
    Member("Mira", 11, place->list0());
    Member("Gus", 14, place->list0(), false);
    list->RebuildFromPlace();
    AnnounceAll();
    // With true the menu is for the description itself, so Sol needs no row. With false the id has
    // to lead to a row of the list: 11 finds Mira, while 77 finds none and opens nothing.
    list->ShowMenuFor(Described(55, kZxMemberType, "Sol"), true, 1, 2);
    list->ShowMenuFor(Described(11, kZxMemberType, "Mira"), false, 3, 4);
    list->ShowMenuFor(Described(14, kZxMemberType, "Gus"), false, 5, 6); // grey: nothing
    list->ShowMenuFor(Described(77, kZxMemberType, "Nobody"), false, 7, 8);
    EXPECT_EQ(site.log, (std::vector<std::string>{"ownedMemberMenu Sol 1,2", "avatarMenu Mira 3,4"}));
}

TEST_F(PeopleListTest, RowsPaintWithoutTheirBitmaps)
{
    Member("Mira", 11, place->list0());
    list->RebuildFromPlace();
    AnnounceAll();
    // Windows sends no paint messages to a hidden window, so the frame must be shown and the
    // messages pumped before any row is drawn.
    frame->ShowWindow(win::SW_SHOW);
    list->list.MoveWindow(10, 10, 200, 200);
    list->list.Select(3);
    list->list.Refresh();
    win::test::PumpPending();
    // Two headers, the folder, Mira and Runner.
    EXPECT_EQ(list->GetRows().size(), 5u);
    EXPECT_EQ(list->list.GetDlgCtrlID(), 1025);
}

TEST_F(PeopleListTest, AllowedToChatKeepsOneEntryPerGrant)
{
    // Two grants need two withdrawals: after the first one entry is left and member 7 may still
    // chat.
    list->SetAllowedToChat(7, true);
    list->SetAllowedToChat(7, true);
    list->SetAllowedToChat(7, false);
    EXPECT_TRUE(list->IsAllowedToChat(7));
    list->SetAllowedToChat(7, false);
    EXPECT_FALSE(list->IsAllowedToChat(7));
}

} // namespace peopletest

namespace peopletest {

// Draws one row into a white bitmap as the icon list would and counts the pixels of a colour.
class RowPaintTest : public PeopleListTest
{
protected:
    // Works on a bitmap in memory, so neither the window's visibility nor what covers it affects
    // the count. The bitmap starts white, and a colour found in it was put there by DrawRow.
    int PixelsOf(CIconListItem* item, win::COLORREF colour)
    {
        win::HDC screen = win::GetDC(nullptr);
        win::HDC dc = win::CreateCompatibleDC(screen);
        win::HBITMAP bitmap = win::CreateCompatibleBitmap(screen, 200, 18);
        win::HGDIOBJ old = win::SelectObject(dc, bitmap);
        win::RECT all{0, 0, 200, 18};
        win::FillRect(dc, &all, static_cast<win::HBRUSH>(win::GetStockObject(win::WHITE_BRUSH)));
        // Black is the starting text colour, so red or the own colour can only come from the row's
        // own drawing.
        win::SetTextColor(dc, win::RGB(0, 0, 0));
        win::RECT text = all;
        // DrawRow reports through the rectangle: left equal to right leaves no text area for the
        // icon list to fill.
        list->DrawRow(dc, text, item);
        EXPECT_EQ(text.left, text.right) << "the row is drawn whole";
        int n = 0;
        for (int y = 0; y < 18; ++y)
            for (int x = 0; x < 200; ++x)
                n += win::GetPixel(dc, x, y) == colour;
        // GDI does not delete a bitmap that is still selected into a device context, so the old
        // one goes back first.
        win::SelectObject(dc, old);
        win::DeleteObject(bitmap);
        win::DeleteDC(dc);
        win::ReleaseDC(nullptr, screen);
        return n;
    }
};

TEST_F(RowPaintTest, IgnoredRowsAreRedAlsoWhenSelectedAndTheOwnRowTakesTheOwnColour)
{
    TMember* mira = Member("Mira", 11, place->list0());
    TMember* teo = Member("Teo", 12, place->list0());
    site.ignored = {11};
    list->RebuildFromPlace();
    AnnounceAll();
    CIconListItem* ignoredRow = list->FindItem(reinterpret_cast<uintptr_t>(mira));
    CIconListItem* plainRow = list->FindItem(reinterpret_cast<uintptr_t>(teo));
    CIconListItem* ownRow = list->FindItem(reinterpret_cast<uintptr_t>(Me()));
    // The number of coloured pixels depends on the font, so the checks only tell some from none.
    // The plain row is the counter-test for both colours.
    EXPECT_GT(PixelsOf(ignoredRow, CPeopleList::kIgnoredColour), 0);
    // Sets the row's flag directly, without the list window. Red must still appear beside the
    // highlight colour, which a selected row would otherwise make its text give way to.
    ignoredRow->selected = 1;
    EXPECT_GT(PixelsOf(ignoredRow, CPeopleList::kIgnoredColour), 0);
    EXPECT_GT(PixelsOf(ignoredRow, win::GetSysColor(win::COLOR_HIGHLIGHT)), 0);
    EXPECT_EQ(PixelsOf(plainRow, CPeopleList::kIgnoredColour), 0);
    EXPECT_GT(PixelsOf(ownRow, kOwnColour), 0);
    EXPECT_EQ(PixelsOf(plainRow, kOwnColour), 0);
}

} // namespace peopletest
