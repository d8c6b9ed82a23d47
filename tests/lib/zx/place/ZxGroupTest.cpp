// Tree changes of groups: seats, acceptance, moves, group creation, dissolving, and group
// records, on a place without a session.

#include "lib/zx/place/ZxGroup.h"

#include "lib/tmbl/TmblNdrStream.h"
#include "tests/lib/zx/place/PlaceKit.h"

#include <gtest/gtest.h>

namespace {

using namespace placetest;

// The log joins events with " | ", and take() returns the text and empties it. Tests therefore
// call take() just before the step they examine, to drop the events of their setup.
class ZxGroupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        liveElements() = 0;
        place = new TPlace(&log);
        place->list0()->setSeatCount(50); // the room's capacity, as a place description gives it
    }
    void TearDown() override
    {
        delete place;
        EXPECT_EQ(liveElements(), 0);
    }

    // Seat 0 means no locator at all. The locator is set before addChild, so the parent can mark
    // the seat when the child arrives.
    TMember* member(ZxGroup* parent, const std::string& name, uint32_t id, uint16_t seat = 0)
    {
        auto* m = new TMember(&log, name);
        m->setId(id);
        if (seat)
            m->setLocator(ZxLocator::ofNumber(seat));
        parent->addChild(m);
        return m;
    }
    // Seat count and flags are in place before the group is attached, so members added afterwards
    // find their seats.
    TGroup* group(ZxGroup* parent, const std::string& name, uint32_t id, uint16_t seats, uint16_t flags)
    {
        auto* g = new TGroup(&log, name);
        g->setId(id);
        g->setType(kZxGameGroup);
        g->setSeatCount(seats);
        g->groupInfo()->setGroupFlags(flags);
        parent->addChild(g);
        return g;
    }
    // Lists the children in child order, so comparisons check the order as well as the contents.
    std::vector<std::string> names(const ZxGroup* g) const
    {
        std::vector<std::string> out;
        for (TmblListIter it = g->children().first(); !it.atEnd(); it.next())
            out.push_back(idOf(static_cast<ZxElement*>(it.item())));
        return out;
    }

    ZxElement* find(uint32_t id) const { return place->findById(id); }

    Log log;
    TPlace* place = nullptr;
};

TEST_F(ZxGroupTest, SeatsFollowNumberLocatorsOutsideList1)
{
    TGroup* table = group(place->list0(), "table", 20, 4, 0);
    TMember* a = member(table, "a", 11, 3);
    auto* b = new TMember(&log, "b");
    // A pair locator names no seat: b has first coordinate 1, and seat 1 still stays free.
    b->setLocator(ZxLocator::ofPair(1, 2));
    table->addChild(b);
    EXPECT_TRUE(table->seatUsed(3));
    EXPECT_FALSE(table->seatUsed(1));
    table->removeChild(a);
    EXPECT_FALSE(table->seatUsed(3)) << "removing the child frees its seat";
    delete a;
    TMember* c = member(place->list1(), "c", 12, 2);
    (void)c;
    EXPECT_FALSE(place->list1()->seatUsed(2)) << "list1 keeps no seats";
    // Shrinking to two seats comes first, so that locator number 4, valid under the old count, is
    // now out of range.
    table->setSeatCount(2);
    member(table, "d", 13, 4);
    EXPECT_FALSE(table->seatUsed(4)) << "a seat beyond the count is not kept";
}

TEST_F(ZxGroupTest, AcceptanceByCapacityList1AndTheOnlyChildRule)
{
    TGroup* table = group(place->list0(), "table", 20, 3, 0);
    member(table, "a", 11);
    member(table, "b", 12);
    TMember* c = member(table, "c", 13);
    // This member never enters the tree, so the test has to delete it.
    auto* fourth = new TMember(&log, "d");
    EXPECT_FALSE(table->canAccept(fourth)) << "three seats, three children";
    EXPECT_TRUE(table->canAccept(c)) << "a child is always accepted back";
    EXPECT_TRUE(place->list1()->canAccept(fourth)) << "list1 takes any number";
    delete fourth;

    // The only seat of outer is taken by inner. Moving the sole child of inner outwards would
    // leave inner empty, so the full group still accepts it; once a second child keeps inner
    // occupied, the same move is refused.
    TGroup* outer = group(place->list0(), "outer", 30, 1, 0);
    TGroup* inner = group(outer, "inner", 31, 2, 0);
    TMember* only = member(inner, "only", 14);
    EXPECT_TRUE(outer->canAccept(only)) << "the only child of its group may re-enter a full group holding it";
    member(inner, "second", 15);
    EXPECT_FALSE(outer->canAccept(only));
}

TEST_F(ZxGroupTest, GameGroupInList0DissolvesWhenItsOwnerLeaves)
{
    // A tour (dissolve when empty) holding a game table (empty, owner leaves) of three.
    TGroup* tour = group(place->list0(), "tour", 40, 5, kZxDissolveWhenEmpty);
    TGroup* table = group(tour, "table", 20, 4, kZxDissolveWhenEmpty | kZxDissolveWhenOwnerLeaves);
    TMember* owner = member(table, "owner", 11, 1);
    member(table, "b", 12, 2);
    member(table, "c", 13, 3);
    // The owner is set only after all three are seated, and the events so far are then dropped
    // from the log.
    table->setOwner(owner);
    log.take();

    table->removeMember(owner, "bye");
    // A move is logged as name, old group, old locator and tag: "b moved table n2 0" left seat 2
    // of table, with tag 0 because no request caused it. b and c go straight to list0, past tour,
    // which is then empty and dissolves in turn.
    EXPECT_EQ(log.take(),
              "owner leaving 'bye' | table dissolving | b moved table n2 0 | c moved table n3 0 | "
              "tour dissolving");
    EXPECT_EQ(names(place->list0()), (std::vector<std::string>{"b", "c"}));
    EXPECT_TRUE(find(11) == nullptr && find(20) == nullptr && find(40) == nullptr);
    // The seat number belonged to the dissolved table, so it must not be carried into list0.
    EXPECT_TRUE(static_cast<ZxElement*>(find(12))->locator().isNone());
}

TEST_F(ZxGroupTest, PairGroupDissolvesWithOneLeft)
{
    TGroup* pair = group(place->list0(), "pair", 21, 2, kZxDissolveWithOneLeft);
    TMember* a = member(pair, "a", 11);
    member(pair, "b", 12);
    log.take();
    // Two members less one leaves b alone, which meets the group's flag. b had no locator, hence
    // the "-" in its move.
    pair->removeMember(a, "");
    EXPECT_EQ(log.take(), "a leaving '' | pair dissolving | b moved pair - 0");
    EXPECT_EQ(names(place->list0()), (std::vector<std::string>{"b"}));

    // In list1 only the local member's branch would be kept: here there is none.
    TGroup* other = group(place->list1(), "other", 22, 2, kZxDissolveWithOneLeft);
    TMember* c = member(other, "c", 13);
    member(other, "d", 14);
    log.take();
    other->removeMember(c, "");
    // d gets no event of its own: it is deleted together with the group, and list1 keeps just the
    // local member.
    EXPECT_EQ(log.take(), "c leaving '' | other dissolving");
    EXPECT_EQ(names(place->list1()), (std::vector<std::string>{"me"}));
}

TEST_F(ZxGroupTest, DissolvingInList1MovesOnlyTheLocalMembersBranch)
{
    TGroup* pair = group(place->list1(), "tour", 22, 9, kZxDissolveWhenOwnerLeaves);
    TMember* owner = member(pair, "owner", 11);
    pair->setOwner(owner);
    TGroup* sub = group(pair, "sub", 23, 3, 0);
    // The local member is put one level deeper, inside sub, so that the branch to be kept is a
    // group and not the member itself. removeChild only detaches, so the same element can be added
    // again.
    place->list1()->removeChild(place->me());
    sub->addChild(place->me());
    member(pair, "other", 12);
    log.take();
    int before = liveElements();
    pair->removeMember(owner, "");
    EXPECT_EQ(log.take(), "owner leaving '' | tour dissolving | sub moved tour - 0")
        << "the others go with the group, without notifications";
    // sub moves up as a whole with the local member still inside.
    EXPECT_EQ(names(place->list1()), (std::vector<std::string>{"sub"}));
    EXPECT_EQ(liveElements(), before - 3) << "owner, other and the group itself";
    // A lookup by id must not find a member that was deleted along with its group.
    EXPECT_EQ(find(12), nullptr);
}

TEST_F(ZxGroupTest, PlaceAndContainersNeverDissolve)
{
    place->list0()->groupInfo()->setGroupFlags(0x07);
    place->groupInfo()->setGroupFlags(0x0F);
    TMember* a = member(place->list0(), "a", 11);
    // Removing a empties list0, and the two evaluate calls below ask again directly. The log may
    // show nothing beyond a leaving.
    place->list0()->removeMember(a, "");
    place->list0()->evaluate(true);
    place->evaluate(true);
    EXPECT_EQ(place->list0()->parent(), place);
    EXPECT_EQ(log.take(), "a leaving ''");
}

TEST_F(ZxGroupTest, MovingTheOwnerInsideItsGroupKeepsOwnershipElsewhereEndsIt)
{
    TGroup* table = group(place->list0(), "table", 20, 4, kZxDissolveWhenOwnerLeaves);
    TMember* owner = member(table, "owner", 11, 1);
    member(table, "b", 12, 2);
    table->setOwner(owner);
    log.take();
    // The move stays inside table, so the owner changes from seat 1 to seat 3 without the group
    // treating it as a departure. The log gives the old locator, n1, and the tag passed in, 5.
    table->moveHere(owner, ZxLocator::ofNumber(3), 5);
    EXPECT_EQ(table->owner(), owner);
    EXPECT_TRUE(table->seatUsed(3));
    EXPECT_FALSE(table->seatUsed(1));
    EXPECT_EQ(log.take(), "owner moved table n1 5");

    // Leaving for list0 ends the ownership, and the flag then dissolves table. The owner's own
    // move is reported first, with tag 6; b follows with tag 0 and so lands behind the owner in
    // list0.
    place->list0()->moveHere(owner, ZxLocator(), 6);
    EXPECT_EQ(log.take(), "owner moved table n3 6 | table dissolving | b moved table n2 0");
    EXPECT_EQ(find(20), nullptr);
    EXPECT_EQ(names(place->list0()), (std::vector<std::string>{"owner", "b"}));
}

TEST_F(ZxGroupTest, GroupCreationAroundOneMemberAndAroundAPair)
{
    TMember* a = member(place->list0(), "a", 11, 4);
    auto* g = new TGroup(&log, "g");
    g->setSeatCount(4);
    // The new group takes the given locator inside list0, while a becomes its owner and sits on
    // seat 1. Seat 4, which a held in list0, is released.
    place->list0()->createWithMember(a, g, ZxLocator::ofPair(5, 6), 9);
    EXPECT_EQ(log.take(), "a groupCreated 9");
    EXPECT_EQ(g->owner(), a);
    EXPECT_EQ(a->locator(), ZxLocator::ofNumber(1));
    EXPECT_EQ(g->locator(), ZxLocator::ofPair(5, 6));
    EXPECT_TRUE(g->seatUsed(1));
    EXPECT_FALSE(place->list0()->seatUsed(4));

    TMember* first = member(place->list1(), "first", 12, 0);
    // Setting locators after attaching is enough here, because list1 keeps no seats that would
    // have to follow.
    first->setLocator(ZxLocator::ofText("x"));
    TMember* second = member(place->list1(), "second", 13, 0);
    second->setLocator(ZxLocator::ofPair(7, 8));
    auto* p = new TGroup(&log, "p");
    p->setSeatCount(2);
    // The partner, second, owns the pair and comes first in it, and the pair takes over the
    // partner's locator 7,8. The event is reported on first, with the partner's name, the old text
    // locator as "tx" and tag 3.
    place->list1()->createPair(first, p, second, 3);
    EXPECT_EQ(log.take(), "first paired second tx 3");
    EXPECT_EQ(p->owner(), second);
    EXPECT_EQ(names(p), (std::vector<std::string>{"second", "first"}));
    EXPECT_EQ(p->locator(), ZxLocator::ofPair(7, 8));
    EXPECT_TRUE(first->locator().isNone());
    EXPECT_EQ(p->parent(), place->list1());
    EXPECT_EQ(place->findById(13), second) << "the new subtree is in the index";
}

TEST_F(ZxGroupTest, ClearOwnerEndsOwnershipAndEvaluates)
{
    TGroup* table = group(place->list0(), "table", 20, 4, kZxDissolveWithOneLeft);
    TMember* owner = member(table, "owner", 11);
    table->setOwner(owner);
    // One member already meets the flag's condition, but setting an owner doesn't evaluate the
    // group, so it stands until clearOwner.
    EXPECT_EQ(log.take(), "owner becameOwner");
    table->clearOwner();
    // The end of ownership is reported before the evaluation that dissolves the group.
    EXPECT_EQ(log.take(), "owner ownershipEnded | table dissolving | owner moved table - 0");
}

TEST_F(ZxGroupTest, SetInfoCopiesTheRecordAndSizesTheSeats)
{
    TGroup* table = group(place->list0(), "table", 20, 1, 0);
    ZxGroupInfo info;
    info.setName("bigger");
    info.setSeatCount(6);
    table->setInfo(info);
    // The table was made with one seat, so seat 6 can be kept only if setInfo resized the seats to
    // the record's six.
    member(table, "a", 11, 6);
    EXPECT_TRUE(table->seatUsed(6));
    EXPECT_EQ(table->name(), "bigger");
    // Changing the source afterwards shows that the table holds its own copy of the name.
    info.setName("changed later");
    EXPECT_EQ(table->name(), "bigger");
}

// ---- group records ----

std::string groupRecord(uint16_t ownerFlag, uint32_t ownerId)
{
    // Builds the record without its leading type word, which callers put in front. The head gives
    // id 20, four seats, flags 5 and two children; each child is a type word followed by a member
    // record.
    WireWriter w;
    groupHead(w, 20, "table", 4, 5, 2);
    memberBytes(w.u16(0x100), 11, "a", 1);
    memberBytes(w.u16(0x125), 12, "b", 2, 0x0002);
    // The has-owner byte is written in any case, the four-byte owner id only when it is set: (1,
    // 12) ends in 01 00 00 00 0c.
    w.u8(static_cast<uint8_t>(ownerFlag));
    if (ownerFlag)
        w.u32(ownerId);
    return w.take();
}

TEST_F(ZxGroupTest, GroupRecordBytesRoundTheTree)
{
    // Read through operation 4's reader into list0, then written back by the element's writer.
    std::string record = hexBytes("02 06") + groupRecord(1, 12);
    TmblNdrStream in(static_cast<uint32_t>(record.size()), record.data());
    ASSERT_TRUE(place->list0()->readChild(in));
    // Nothing may be left over: a reader that stopped early would misread whatever follows the
    // record.
    EXPECT_EQ(in.remaining(), 0u);
    auto* table = static_cast<ZxGroup*>(find(20));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->type(), 0x206u);
    EXPECT_EQ(table->seatCount(), 4);
    // The owner travels as an id and has to be resolved to the child that was just read.
    EXPECT_EQ(table->owner(), find(12));
    EXPECT_TRUE(table->seatUsed(1) && table->seatUsed(2));
    auto* b = static_cast<ZxMember*>(find(12));
    EXPECT_EQ(b->flags().bits(), 2);
    EXPECT_EQ(b->type(), 0x125u);

    TmblNdrStream out;
    // The element writes no type word for itself, so the bytes start with id 20 (00 00 00 14),
    // whereas each child's type word is written ahead of the child.
    table->write(out);
    EXPECT_EQ(
        hexText(std::string(reinterpret_cast<const char*>(out.data()), out.size())),
        // id, locator none, group info (full 0, "table", picture 0/0, 0 attributes, 4
        // seats, flags 5), 2 children: type word, member record each, owner 12.
        "00 00 00 14 00 00 00 05 74 61 62 6c 65 00 00 00 00 00 04 00 05 00 02 "
        "01 00 00 00 00 0b 01 00 01 00 00 01 61 00 00 00 00 00 00 00 00 00 00 00 00 ff ff ff ff 01 00 00 "
        "01 25 00 00 00 0c 01 00 02 00 00 01 62 00 00 00 00 00 00 00 00 00 00 00 00 ff ff ff ff 01 00 02 "
        "01 00 00 00 0c");
}

TEST_F(ZxGroupTest, GroupRecordsThatFailWhole)
{
    struct Case
    {
        const char* what;
        std::string record;
    };
    WireWriter marked;
    groupHead(marked, 20, "t", 4, 0, 1);
    // 0x180 is the type word of the local member, which a record from the wire may not claim.
    memberBytes(marked.u16(0x180), 11, "me?");
    marked.u8(0);
    // One seat against two announced children.
    WireWriter full;
    groupHead(full, 20, "t", 1, 0, 2);
    memberBytes(full.u16(0x100), 11, "a");
    memberBytes(full.u16(0x100), 12, "b");
    full.u8(0);
    // The two shortened records cut at different points: removing two bytes leaves half of the
    // four-byte owner id, and removing one byte takes the has-owner byte, the last of a record
    // without owner.
    const Case cases[] = {
        {"owner is a member of no child", groupRecord(1, 99)},
        {"owner id missing", groupRecord(1, 0).substr(0, groupRecord(1, 0).size() - 2)},
        {"child with the local mark", marked.take()},
        {"more children than seats", full.take()},
        {"has-owner missing", groupRecord(0, 0).substr(0, groupRecord(0, 0).size() - 1)},
    };
    for (const auto& c : cases) {
        // The cases share one place, so each takes its own baseline, and a failure has to leave
        // list0 empty for the next.
        int before = liveElements();
        std::string record = hexBytes("02 06") + c.record;
        TmblNdrStream in(static_cast<uint32_t>(record.size()), record.data());
        EXPECT_FALSE(place->list0()->readChild(in)) << c.what;
        EXPECT_EQ(place->list0()->children().count(), 0u) << c.what;
        EXPECT_EQ(liveElements(), before) << c.what << ": the partial element is deleted";
    }
}

TEST_F(ZxGroupTest, OwnerOfAnotherGroupFailsTheRecord)
{
    // The owner id names a member that is in the tree, but in a nested group.
    WireWriter w;
    w.u16(0x206);
    groupHead(w, 20, "outer", 4, 0, 1);
    groupHead(w.u16(0x201), 21, "inner", 4, 0, 1);
    memberBytes(w.u16(0x100), 11, "a");
    // The first 0 closes inner, which has no owner; the 1 and id 11 then belong to outer. Member a
    // is a child of inner, not of outer, so the id doesn't resolve and the record fails.
    w.u8(0).u8(1).u32(11);
    std::string record = w.take();
    TmblNdrStream in(static_cast<uint32_t>(record.size()), record.data());
    EXPECT_FALSE(place->list0()->readChild(in));
}

// Builds a chain of groups, each the only child of the one before.
std::string nested(int levels)
{
    WireWriter w;
    // Heads run from the outermost inwards, and the last one announces no children. With two
    // levels, id 1000 has one child and id 1001 has none.
    for (int i = 0; i < levels; ++i)
        groupHead(w.u16(0x201), 1000 + i, "g", 2, 0, i + 1 < levels ? 1 : 0);
    // A has-owner byte follows a group's children, so all of them gather at the end, innermost
    // first, one per level.
    for (int i = 0; i < levels; ++i)
        w.u8(0);
    return w.take();
}

TEST_F(ZxGroupTest, NestedGroupRecordsAreReadToDepth32)
{
    for (int levels : {32, 33, 100}) {
        std::string record = nested(levels);
        TmblNdrStream in(static_cast<uint32_t>(record.size()), record.data());
        bool ok = place->list0()->readChild(in);
        EXPECT_EQ(ok, levels <= 32) << levels;
        if (ok) {
            // Id 1031 belongs to the innermost of 32 groups, so finding it shows that the full
            // depth was read.
            EXPECT_NE(find(1000 + 31), nullptr);
            // The chain is removed so that the next depth starts with an empty list0 and no
            // repeated ids.
            place->list0()->deleteChild(place->list0()->firstChild());
        }
    }
}

} // namespace
