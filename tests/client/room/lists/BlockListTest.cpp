// The icon list's block list against a plain vector doing the same: blocks of four, so that
// every change splits, empties or walks across blocks; with kept places every value is found
// again by itself where the vector has it, and no value taken out is found.

#include "client/room/lists/BlockList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace {

using Small = BlockList<int, 4>;

// The block each value was last told it stands in, as an item keeps its row's block.
struct ToldPlaces
{
    static constexpr bool kKept = true;
    static inline std::unordered_map<int, uint32_t> told;
    static void Keep(int value, uint32_t block) { told[value] = block; }
};
using KeptSmall = BlockList<int, 4, ToldPlaces>;

// Every way of reading the list agrees with the reference: index, both iterators, jumps, and
// the list's own halving for every split of it into a front and a back.
template <class List>
void ExpectSame(const List& list, const std::vector<int>& expected)
{
    std::unordered_map<int, size_t> placeOf;
    for (size_t i = 0; i < expected.size(); ++i)
        placeOf[expected[i]] = i;
    for (size_t front = 0; front <= expected.size(); ++front)
        ASSERT_EQ(list.partition_point([&](int v) { return placeOf.at(v) < front; }), front);
    ASSERT_EQ(list.size(), expected.size());
    EXPECT_EQ(list.empty(), expected.empty());
    EXPECT_TRUE(std::equal(list.begin(), list.end(), expected.begin(), expected.end()));
    EXPECT_TRUE(std::equal(list.rbegin(), list.rend(), expected.rbegin(), expected.rend()));
    for (size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(list[i], expected[i]) << "at " << i;
        ASSERT_EQ(*(list.begin() + std::ptrdiff_t(i)), expected[i]) << "jumped to " << i;
        ASSERT_EQ(*(list.end() - std::ptrdiff_t(expected.size() - i)), expected[i]) << "back to " << i;
    }
    EXPECT_EQ(list.end() - list.begin(), std::ptrdiff_t(expected.size()));
    if constexpr (std::is_same_v<List, KeptSmall>) {
        for (size_t i = 0; i < expected.size(); ++i)
            ASSERT_EQ(list.IndexOf(expected[i], ToldPlaces::told.at(expected[i])), i) << "found by itself";
    }
}

// No value taken out is found where it was last told it stands.
void ExpectGoneUnfound(const KeptSmall& list, const std::vector<int>& expected)
{
    for (const auto& [value, block] : ToldPlaces::told)
        if (std::find(expected.begin(), expected.end(), value) == expected.end()) {
            ASSERT_EQ(list.IndexOf(value, block), list.size()) << "value " << value;
        }
}

template <class List>
void ChangeAtRandom()
{
    ToldPlaces::told.clear();
    std::mt19937 random(7);
    List list;
    std::vector<int> expected;
    for (int step = 0; step < 3000; ++step) {
        const int op = int(random() % 10);
        const size_t at = expected.empty() ? 0 : random() % (expected.size() + 1);
        if (op < 5 || expected.empty()) {
            list.insert(list.begin() + std::ptrdiff_t(at), step);
            expected.insert(expected.begin() + std::ptrdiff_t(at), step);
        } else if (op < 8) {
            const size_t from = std::min(at, expected.size() - 1);
            const auto next = list.erase(list.begin() + std::ptrdiff_t(from));
            expected.erase(expected.begin() + std::ptrdiff_t(from));
            EXPECT_EQ(next.index(), from);
            if (from < expected.size()) {
                EXPECT_EQ(*next, expected[from]);
            }
        } else if (op < 9) {
            const int pair[] = {-2 * step - 1, -2 * step - 2}; // every value once, for the halving
            list.insert(list.begin() + std::ptrdiff_t(at), std::begin(pair), std::end(pair));
            expected.insert(expected.begin() + std::ptrdiff_t(at), std::begin(pair), std::end(pair));
        } else {
            const int every = 2 + int(random() % 5);
            EXPECT_EQ(list.erase_if([&](int v) { return v % every == 0; }),
                      size_t(std::erase_if(expected, [&](int v) { return v % every == 0; })));
        }
        ExpectSame(list, expected);
        if constexpr (std::is_same_v<List, KeptSmall>)
            if (step % 100 == 0)
                ExpectGoneUnfound(list, expected);
        if (::testing::Test::HasFailure())
            FAIL() << "after step " << step;
    }
}

TEST(BlockListTest, RandomChangesKeepTheOrderOfAVector)
{
    ChangeAtRandom<Small>();
}

TEST(BlockListTest, KeptPlacesFindEachValueWhereTheVectorHasIt)
{
    ChangeAtRandom<KeptSmall>();
    // Emptied and filled again, the blocks' ids start over; what was taken out stays unfound.
    KeptSmall list;
    for (int v = 0; v < 20; ++v)
        list.push_back(v);
    list.clear();
    for (int v = 100; v < 110; ++v)
        list.insert(list.begin(), v);
    ExpectSame(list, {109, 108, 107, 106, 105, 104, 103, 102, 101, 100});
    ExpectGoneUnfound(list, {109, 108, 107, 106, 105, 104, 103, 102, 101, 100});
    EXPECT_EQ(list.IndexOf(100, 99), list.size()) << "a block id never given";
}

TEST(BlockListTest, SearchesAndEdgesWorkAsOnAVector)
{
    Small list;
    ExpectSame(list, {});
    EXPECT_EQ(list.begin(), list.end());
    for (int v = 0; v < 40; v += 2)
        list.push_back(v);
    // Halving over the blocks finds the same place as over a vector.
    for (int v = -1; v <= 40; ++v) {
        auto at = std::partition_point(list.begin(), list.end(), [&](int x) { return x < v; });
        EXPECT_EQ(at.index(), size_t((v + 1) / 2)) << v;
        EXPECT_EQ(list.partition_point([&](int x) { return x < v; }), size_t((v + 1) / 2)) << v;
    }
    EXPECT_EQ(std::find(list.begin(), list.end(), 30).index(), 15u);
    EXPECT_EQ(std::find(list.begin(), list.end(), 31), list.end());
    EXPECT_EQ(list.front(), 0);
    EXPECT_EQ(list.back(), 38);
    EXPECT_EQ(list.erase_value(30), 1u);
    EXPECT_EQ(list.erase_if([](int) { return true; }), 19u);
    ExpectSame(list, {});
    list.push_back(5);
    ExpectSame(list, {5});
    EXPECT_EQ(list, Small{5});
    list.clear();
    ExpectSame(list, {});
}

} // namespace
