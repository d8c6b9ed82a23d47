// Where the icon list keeps its items, each against a plain list doing the same: the index by
// key (keys that share slots, runs that wrap round the end of the array, removals from the
// middle of a run, growth and emptying) and the pool of slots (slabs of four, so that most takes
// cross into a new slab).

#include "client/room/lists/KeyIndex.h"
#include "client/room/lists/SlotPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

namespace {

struct Value
{
    int n = 0;
};

using Held = std::vector<std::pair<uintptr_t, const Value*>>;

// The value added last of those still held under the key; null for none.
const Value* NewestOf(const Held& held, uintptr_t key)
{
    auto found = std::find_if(held.rbegin(), held.rend(), [&](const auto& entry) { return entry.first == key; });
    return found == held.rend() ? nullptr : found->second;
}

TEST(KeyIndexTest, RandomChangesAnswerAsAPlainList)
{
    // Keys from a small set, so that runs form, keys repeat and the table wraps; addresses a
    // few bytes apart, as neighbouring allocations are.
    const struct
    {
        const char* what;
        uintptr_t first, step;
        size_t keys;
    } cases[] = {{"few keys, many repeats", 0x1000, 8, 5},
                 {"neighbouring addresses", 0x7f0000001000, 16, 300},
                 {"spread keys", 0x10, 0x10000, 3000},
                 // Its hash (times the golden ratio) is all ones: its run starts in the last slot
                 // at every size and wraps round to the first.
                 {"one key from the last slot on", 0x0e217c1e66c88cc3, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::mt19937 random(5);
        KeyIndex<const Value> index;
        std::vector<Value> values(4000);
        Held held;
        for (int step = 0; step < 12000; ++step) {
            const uintptr_t key = c.first + c.step * (random() % c.keys);
            const int op = int(random() % 100);
            if (op < 60 || held.empty()) {
                const Value* value = &values[size_t(step) % values.size()];
                index.Add(key, value);
                held.emplace_back(key, value);
            } else if (op < 99) {
                // A held entry, or one the index does not hold.
                const bool absent = op >= 95;
                const auto entry = absent ? std::pair{key, &values[0]} : held[random() % held.size()];
                const auto it = std::find(held.begin(), held.end(), entry);
                const bool known = it != held.end();
                if (known)
                    held.erase(it);
                ASSERT_EQ(index.Remove(entry.first, entry.second), known) << "step " << step;
            } else if (random() % 20 == 0) {
                index.Clear();
                held.clear();
            }
            ASSERT_EQ(index.size(), held.size()) << "step " << step;
            ASSERT_EQ(index.Find(key), NewestOf(held, key)) << "step " << step;
            ASSERT_EQ(index.Count(key), size_t(std::count_if(held.begin(), held.end(),
                                                             [&](const auto& entry) { return entry.first == key; })))
                << "step " << step;
            if (!held.empty()) {
                const uintptr_t other = held[random() % held.size()].first;
                ASSERT_EQ(index.Find(other), NewestOf(held, other)) << "step " << step;
            }
        }
        for (size_t k = 0; k < c.keys; ++k)
            EXPECT_EQ(index.Find(c.first + c.step * k), NewestOf(held, c.first + c.step * k)) << k;
    }
}

// The pool: a slot is never handed out twice while in use, every slot keeps what its user wrote
// until given back, given slots are taken again first, and a dropped pool starts afresh.
constexpr size_t kSize = 40, kAlign = 16;
using Pool = SlotPool<kSize, kAlign, 4>;

struct InUse
{
    unsigned char* slot;
    unsigned char mark;
};

void Fill(const InUse& use)
{
    std::memset(use.slot, use.mark, kSize);
}

bool Intact(const InUse& use)
{
    for (size_t i = 0; i < kSize; ++i)
        if (use.slot[i] != use.mark)
            return false;
    return true;
}

TEST(SlotPoolTest, SlotsInUseNeverMeetAndGivenOnesComeBackFirst)
{
    std::mt19937 random(3);
    Pool pool;
    std::vector<InUse> inUse;
    for (int step = 0; step < 4000; ++step) {
        const int op = int(random() % 10);
        if (op < 6 || inUse.empty()) {
            auto* slot = static_cast<unsigned char*>(pool.Take());
            ASSERT_EQ(reinterpret_cast<uintptr_t>(slot) % kAlign, 0u) << step;
            for (const InUse& other : inUse)
                ASSERT_TRUE(slot + kSize <= other.slot || other.slot + kSize <= slot) << "overlaps, step " << step;
            inUse.push_back({slot, static_cast<unsigned char>(step)});
            Fill(inUse.back());
        } else if (op < 9) {
            const size_t at = random() % inUse.size();
            const InUse gone = inUse[at];
            inUse.erase(inUse.begin() + std::ptrdiff_t(at));
            pool.Give(gone.slot);
            if (op == 8) {
                EXPECT_EQ(pool.Take(), gone.slot) << "the slot given last comes back first, step " << step;
                inUse.push_back({gone.slot, static_cast<unsigned char>(step)});
                Fill(inUse.back());
            }
        } else if (random() % 25 == 0) {
            inUse.clear();
            pool.Drop();
        }
        for (const InUse& use : inUse)
            ASSERT_TRUE(Intact(use)) << "step " << step;
    }
}

} // namespace
