/*
 * Checks the resizing rule, the lookup, the iterator and the ownership of a hash table that stores
 * pointers to entries. Entries supply their own key and comparison; the optional alive counter
 * shows when the table deletes them.
 */
#include "lib/tmbl/TmblHashTable.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

class Entry : public TmblHashEntry
{
public:
    explicit Entry(uint32_t key, int* alive = nullptr) : key(key), alive(alive)
    {
        if (alive)
            ++*alive;
    }
    ~Entry() override
    {
        if (alive)
            --*alive;
    }
    uint32_t hashKey() const override { return key; }
    bool matches(const void* k) const override { return *static_cast<const uint32_t*>(k) == key; }
    uint32_t key;
    int* alive;
};

TEST(TmblHashTable, GrowsAndShrinksByTheRule)
{
    TmblHashTable table(3);
    EXPECT_EQ(table.bucketCount(), 10u);
    std::vector<Entry> entries;
    entries.reserve(5);
    for (uint32_t k = 0; k < 5; ++k)
        entries.emplace_back(k * 7);
    // Four entries make 4 x 2 = 8, still below 10, so the table does not grow yet.
    for (int i = 0; i < 4; ++i)
        table.insert(&entries[i]);
    EXPECT_EQ(table.bucketCount(), 10u);
    table.insert(&entries[4]); // 5 x 2 >= 10
    EXPECT_EQ(table.bucketCount(), 20u);
    for (auto& e : entries) {
        uint32_t k = e.key;
        EXPECT_EQ(table.find(k, &k), &e);
    }
    // remove() hands the entry back without deleting it, which matters here because the entries
    // live in the vector.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(table.remove(&entries[i]), &entries[i]);
    EXPECT_EQ(table.entryCount(), 1u);
    EXPECT_EQ(table.bucketCount(), 10u); // 1 x 10 < 20; never below the minimum
    uint32_t gone = 7;
    EXPECT_EQ(table.find(gone, &gone), nullptr);
    // The last entry must leave as well: the table's destructor deletes what it still holds, and
    // this one belongs to the vector.
    table.remove(&entries[4]);
}

TEST(TmblHashTable, IteratorVisitsEveryEntryOnce)
{
    int alive = 0;
    {
        TmblHashTable table(16);
        for (uint32_t k = 0; k < 40; ++k)
            table.insert(new Entry(k * 3, &alive));
        EXPECT_GE(table.bucketCount(), 80u);
        std::multiset<uint32_t> seen;
        TmblHashIter it(table, 1000); // out of range: starts at bucket 0
        // The iterator stands on an entry from the start, so current() is tested before the first
        // next().
        for (bool more = it.current() != nullptr; more; more = it.next())
            seen.insert(static_cast<Entry*>(it.current())->key);
        EXPECT_EQ(seen.size(), 40u);
        // The multiset keeps duplicates, so 40 visits with 40 different keys rule out both a
        // repeated and a missed entry.
        EXPECT_EQ(std::set<uint32_t>(seen.begin(), seen.end()).size(), 40u);

        table.clear();
        EXPECT_EQ(alive, 0);
        EXPECT_EQ(table.entryCount(), 0u);
        EXPECT_EQ(table.bucketCount(), 16u);
        table.insert(new Entry(5, &alive));
    }
    EXPECT_EQ(alive, 0); // the destructor deletes what is left
}

} // namespace
