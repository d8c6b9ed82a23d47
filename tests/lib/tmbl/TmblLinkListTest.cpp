/*
 * Checks that a link knows the list that holds it, and that another list neither takes it, unlinks
 * it nor deletes it. unlink() hands the link back alive, while remove() and removeAll() delete it,
 * which the shared vector records in order.
 */
#include "lib/tmbl/TmblLinkList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A link that records its own deletion.
class LinkedItem : public TmblLink
{
public:
    LinkedItem(int id, std::vector<int>* deleted) : id(id), deleted(deleted) {}
    ~LinkedItem() override { deleted->push_back(id); }
    int id;
    std::vector<int>* deleted;
};

TEST(TmblLinkList, LinksBelongToOneListAtATime)
{
    std::vector<int> deleted;
    TmblLinkList one(0), other(0);
    auto* a = new LinkedItem(1, &deleted);
    auto* b = new LinkedItem(2, &deleted);
    one.append(a);
    one.append(b);
    other.append(a); // already in a list
    EXPECT_EQ(other.count(), 0u);
    EXPECT_EQ(a->owner(), &one);
    EXPECT_EQ(other.unlink(a), nullptr);
    other.remove(a); // not its link: left alone
    EXPECT_TRUE(deleted.empty());

    EXPECT_EQ(one.unlink(a), a);
    EXPECT_EQ(a->owner(), nullptr);
    EXPECT_EQ(a->next(), nullptr);
    EXPECT_EQ(one.head(), b);
    // Once unlinked, the link has no owner, so the second list now accepts it.
    other.append(a);
    EXPECT_EQ(other.head(), a);
    one.remove(b);
    EXPECT_EQ(deleted, std::vector<int>{2});
    other.removeAll();
    EXPECT_EQ(deleted, (std::vector<int>{2, 1}));
}

} // namespace
