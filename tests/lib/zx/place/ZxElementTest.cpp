// Tree queries of elements: positions, lookups by id (with the place's index), speaking
// scope, containment.

#include "lib/zx/place/ZxElement.h"

#include "tests/lib/zx/place/PlaceKit.h"

#include <gtest/gtest.h>

namespace {

using namespace placetest;

// A test deletes only what it has detached; whatever is still attached goes with the place in
// TearDown.
class ZxElementTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The counter outlives a single test, so it is reset before the place adds its own
        // elements to it.
        liveElements() = 0;
        place = new TPlace(&log);
        place->list0()->setSeatCount(50);
    }
    void TearDown() override
    {
        delete place;
        // The count reaches zero only if the place deleted its whole tree and the test freed each
        // element it had taken out.
        EXPECT_EQ(liveElements(), 0);
    }
    // The id is set before the element is attached, so the place sees the final id at once. The
    // parent takes ownership, and the concrete type is returned so that tests can use it without a
    // cast.
    template <typename T> T* add(ZxGroup* parent, T* e, uint32_t id)
    {
        e->setId(id);
        parent->addChild(e);
        return e;
    }

    Log log;
    TPlace* place = nullptr;
};

TEST_F(ZxElementTest, PositionIsTheOneBasedIndexInTheParent)
{
    add(place->list0(), new TMember(&log, "a"), 11);
    add(place->list0(), new TMember(&log, "b"), 12);
    TMember* c = add(place->list0(), new TMember(&log, "c"), 13);
    EXPECT_EQ(c->position(), 3);
    place->list0()->removeChild(c);
    EXPECT_EQ(c->position(), 0) << "detached";
    delete c;
}

TEST_F(ZxElementTest, FindByIdAnswersTheFirstMatchInDepthFirstOrder)
{
    // The place still has id 0 here, and the root is compared before its children. The ids set
    // next keep the place and its lists out of the later lookups.
    EXPECT_EQ(place->findById(0), place) << "the root itself when its id matches";
    place->setId(1);
    place->list0()->setId(2);
    place->list1()->setId(3);
    TGroup* g = add(place->list0(), new TGroup(&log, "g"), 20);
    // Two members share id 50 on purpose: deep lies under list0, which is walked before list1, so
    // it hides later.
    TMember* deep = add(g, new TMember(&log, "deep"), 50);
    TMember* later = add(place->list1(), new TMember(&log, "later"), 50);
    EXPECT_EQ(place->findById(50), deep);
    EXPECT_EQ(place->list1()->findById(50), later) << "a walk from another element";
    EXPECT_EQ(deep->findById(50), deep);
    EXPECT_EQ(deep->findById(20), nullptr) << "a member has no children to search";

    // Ids that change or leave keep the index right.
    g->removeChild(deep);
    delete deep;
    // With the first holder of id 50 gone, the second one has to surface.
    EXPECT_EQ(place->findById(50), later);
    later->setId(51);
    EXPECT_EQ(place->findById(50), nullptr);
    EXPECT_EQ(place->findById(51), later);
    // This duplicate comes from changing an id, not from adding an element, and the answer must
    // switch from later to g.
    g->setId(51);
    EXPECT_EQ(place->findById(51), g) << "list0's side comes first";
    place->list0()->removeChild(g);
    EXPECT_EQ(place->findById(51), later);
    delete g;
    EXPECT_EQ(place->findById(2), place->list0());
}

TEST_F(ZxElementTest, ScopeOfTheTwoSidesOfThePlace)
{
    TGroup* room = add(place->list0(), new TGroup(&log, "room"), 20);
    TMember* inRoom = add(room, new TMember(&log, "a"), 11);
    TGroup* top = add(place->list1(), new TGroup(&log, "top"), 21);
    TGroup* below = add(top, new TGroup(&log, "below"), 22);
    TMember* outside = add(below, new TMember(&log, "b"), 12);
    EXPECT_EQ(inRoom->scope(), place);
    EXPECT_EQ(place->list0()->scope(), place);
    // Under list1 the scope is the group directly below the list, however deep the element lies: b
    // sits in below, yet answers top. Under list0 it is the place itself.
    EXPECT_EQ(outside->scope(), top);
    EXPECT_EQ(top->scope(), top);
    EXPECT_EQ(place->list1()->scope(), nullptr);
    EXPECT_EQ(place->scope(), nullptr);
    TMember detached(&log, "d");
    EXPECT_EQ(detached.scope(), nullptr);
    EXPECT_EQ(detached.place(), nullptr);
}

TEST_F(ZxElementTest, ContainmentAndOwnership)
{
    TGroup* g = add(place->list0(), new TGroup(&log, "g"), 20);
    TMember* m = add(g, new TMember(&log, "m"), 11);
    EXPECT_TRUE(m->isWithin(g));
    EXPECT_TRUE(m->isWithin(m));
    EXPECT_FALSE(g->isWithin(m));
    EXPECT_TRUE(g->contains(m));
    EXPECT_TRUE(place->contains(m));
    EXPECT_TRUE(m->parentIsGroup());
    EXPECT_FALSE(g->parentIsGroup()) << "list0 is a container, not a group";
    EXPECT_FALSE(m->ownsParent());
    g->setOwner(m);
    EXPECT_TRUE(m->ownsParent());
    EXPECT_EQ(m->place(), place);
    EXPECT_EQ(place->memberCount(), 2u) << "myself and m";
    uint32_t* override = new uint32_t(40);
    g->setCountOverride(override);
    // The override stands in for the one member of g, and myself still counts: 40 + 1 = 41.
    EXPECT_EQ(place->memberCount(), 41u);
}

TEST_F(ZxElementTest, PlaceConstructionChecksItsContainers)
{
    auto* used = new TGroup(nullptr, "used");
    used->setId(5);
    // The death test's statement runs in a child process, so the elements built inside it don't
    // enter this process's count; used is built outside and has to be deleted here.
    EXPECT_DEATH({ ZxClnPlc p(new TMember(nullptr), used, new TGroup(nullptr)); }, "");
    delete used;
    EXPECT_EQ(place->type(), 0x882u);
    EXPECT_EQ(place->list0()->type(), 0x400u);
    EXPECT_EQ(place->list1()->type(), 0x401u);
    EXPECT_EQ(place->seatCount(), 2);
    EXPECT_EQ(place->groupInfo()->groupFlags(), kZxPlaceGroupFlag);
    EXPECT_EQ(place->myself()->type(), 0x180u);
    EXPECT_EQ(place->myself()->parent(), place->list1());
}

} // namespace
