/*
 * Removes a node in the middle of a walk, then empties the list, which holds pointers but does not
 * own what they point to.
 */
#include "lib/tmbl/TmblPtrList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(TmblPtrList, WalkSurvivesRemovingTheCurrentNode)
{
    int a = 1, b = 2, c = 3;
    TmblPtrList list;
    list.append(&a);
    list.append(&b);
    list.append(&c);
    EXPECT_EQ(list.find(&b)->item, &b);
    EXPECT_EQ(list.find(nullptr), nullptr);

    std::vector<int> seen;
    TmblPtrNode* pos = list.head();
    // next moves pos on before returning the item, so the node just returned can be removed.
    while (void* item = TmblPtrList::next(pos)) {
        seen.push_back(*static_cast<int*>(item));
        if (item == &b)
            list.removeNode(list.find(&b));
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(list.count(), 2u);
    EXPECT_EQ(list.head()->next, list.tail());
    list.removeNode(nullptr);
    list.removeAll();
    EXPECT_EQ(list.count(), 0u);
    EXPECT_EQ(list.head(), nullptr);
    EXPECT_EQ(a + b + c, 6); // items untouched
}

} // namespace
