/*
 * Checks who deletes the items of a list: one built with 0 owns them, one built with 1 leaves them
 * alive. Items write their id to a shared vector when they die, so the tests can compare which
 * were deleted and in what order.
 */
#include "lib/tmbl/TmblList.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// An item that records its own deletion.
class Item : public TmblObject
{
public:
    // The vector must outlive the item, because the destructor writes to it. The tests therefore
    // declare it before their lists and items.
    Item(int id, std::vector<int>* deleted) : id(id), deleted(deleted) {}
    ~Item() override { deleted->push_back(id); }
    int id;
    std::vector<int>* deleted;
};

// Works only for lists that hold nothing but Item objects, since the cast is unchecked.
std::vector<int> ids(const TmblList& list)
{
    std::vector<int> out;
    for (TmblListIter it = list.first(); !it.atEnd(); it.next())
        out.push_back(static_cast<Item*>(it.item())->id);
    return out;
}

TEST(TmblList, OwningListDeletesWhatItRemoves)
{
    std::vector<int> deleted;
    {
        TmblList list(0);
        auto* a = new Item(1, &deleted);
        auto* b = new Item(2, &deleted);
        list.append(a);
        list.append(nullptr); // ignored
        list.append(b);
        list.append(new Item(3, &deleted));
        EXPECT_EQ(list.count(), 3u);
        EXPECT_EQ(ids(list), (std::vector<int>{1, 2, 3}));

        list.remove(b);
        EXPECT_EQ(deleted, std::vector<int>{2});
        TmblListIter it = list.first();
        TmblObject* unlinked = list.unlinkAt(it);
        // The iterator is at its end although item 3 is still in the list, so a loop cannot go on
        // with it after unlinkAt().
        EXPECT_TRUE(it.atEnd());
        EXPECT_EQ(unlinked, a);
        EXPECT_EQ(deleted, std::vector<int>{2}); // unlinkAt never deletes
        // The unlinked item belongs to the caller now. Item 3 dies with the list, which gives the
        // order 2, 1, 3.
        delete a;
    }
    EXPECT_EQ(deleted, (std::vector<int>{2, 1, 3}));
}

TEST(TmblList, RemoveOfAForeignItemDeletesNothing)
{
    std::vector<int> deleted;
    TmblList list(0);
    list.append(new Item(1, &deleted));
    Item stranger(9, &deleted);
    list.remove(&stranger); // not in the list: must not be deleted
    EXPECT_TRUE(deleted.empty());
    EXPECT_EQ(list.count(), 1u);
}

TEST(TmblList, KeepingListLeavesItemsAlive)
{
    std::vector<int> deleted;
    Item a(1, &deleted), b(2, &deleted);
    {
        TmblList list(1);
        list.append(&a);
        list.append(&b);
        TmblListIter it = list.last();
        EXPECT_EQ(list.removeAt(it), &b);
        list.remove(&a);
        EXPECT_EQ(list.count(), 0u);
    }
    EXPECT_TRUE(deleted.empty());
}

TEST(TmblList, AppendAllMovesOnlyBetweenListsOfTheSameOwnership)
{
    std::vector<int> deleted;
    TmblList a(0), b(0), keeping(1);
    a.append(new Item(1, &deleted));
    b.append(new Item(2, &deleted));
    b.append(new Item(3, &deleted));
    a.appendAll(&b);
    // The items move with their ownership. If b kept them too, both lists would delete them.
    EXPECT_EQ(ids(a), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(b.count(), 0u);
    EXPECT_TRUE(b.first().atEnd());
    a.appendAll(nullptr);

    Item kept(4, &deleted);
    keeping.append(&kept);
    // Nothing moves here: an owning list would delete kept, which lives on the stack.
    a.appendAll(&keeping);
    EXPECT_EQ(a.count(), 3u);
    EXPECT_EQ(keeping.count(), 1u);
    TmblListIter back = a.last();
    back.prev();
    // One step back from item 3 reaches 2, so the backward links hold after the move too.
    EXPECT_EQ(static_cast<Item*>(back.item())->id, 2);
}

} // namespace
