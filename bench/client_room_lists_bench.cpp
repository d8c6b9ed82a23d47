// The room view's self-drawn lists with the shapes their owners give them. Column list: rows
// inserted one by one (bisection on the owner's text Compare, a picture invalidated per row) into
// a list window, at 1,000 and 10,000 rows; the reference inserts the same texts into a sorted
// vector by binary search. Icon list: a tree of 2,000 items (five groups of 400, the people
// list's shape) built, rebuilt into rows, selected in and emptied item by item; the reference
// builds and empties the same groups as plain vectors. Compare items_per_second of each pair;
// its inverse is the cost per row.

#include "bench/ListBenchSupport.h"
#include "client/room/lists/CColumnListWnd.h"
#include "client/room/lists/CIconListView.h"
#include "platform/base/StrCase.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using listbench::BenchParent;
using listbench::RandomNames;

class NameList : public CColumnListWnd
{
public:
    int Compare(int, void* a, void* b) override
    {
        return win::CompareNoCase(*static_cast<std::string*>(a), *static_cast<std::string*>(b));
    }
};

void BM_ColumnListInsert(benchmark::State& state)
{
    std::vector<std::string> names = RandomNames(size_t(state.range(0)));
    for (auto _ : state) {
        NameList list;
        list.Create(&BenchParent(), 0);
        list.AddColumn(1, "Name", TRUE);
        list.MoveWindow(0, 0, 300, 200);
        for (auto& name : names)
            list.AddItem(&name);
        benchmark::DoNotOptimize(list.GetItem(0));
        list.DestroyWindow();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ColumnListInsert)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_SortedVectorInsertReference(benchmark::State& state)
{
    std::vector<std::string> names = RandomNames(size_t(state.range(0)));
    for (auto _ : state) {
        std::vector<std::string*> rows;
        for (auto& name : names) {
            auto at = std::upper_bound(
                rows.begin(), rows.end(), &name,
                [](const std::string* a, const std::string* b) { return win::CompareNoCase(*a, *b) < 0; });
            rows.insert(at, &name);
        }
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SortedVectorInsertReference)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

constexpr int kGroups = 5, kMembers = 400;

class PeopleTreeBench : public CIconListView
{
public:
    int IsParentKey(uintptr_t key, uintptr_t candidate) override
    {
        return key % 1000 != 0 && candidate == key / 1000 * 1000;
    }
    int CompareKeys(uintptr_t a, uintptr_t b, int mode) override
    {
        if (mode == 0)
            return a == b ? 0 : 1;
        return a < b ? -1 : (a == b ? 0 : 1);
    }
    void OnItemAdded(CIconListItem* item) override
    {
        item->SetFlags(item->key % 1000 == 0 ? CIconListItem::kGlyph | CIconListItem::kAlwaysOpen : 0);
    }
};

void BM_IconListBuildSelectRemove(benchmark::State& state)
{
    for (auto _ : state) {
        PeopleTreeBench tree;
        tree.Create(&BenchParent(), 0, FALSE, 0);
        tree.list.MoveWindow(0, 0, 200, 300);
        for (int g = 1; g <= kGroups; ++g) {
            tree.AddItem(uintptr_t(g) * 1000, FALSE);
            for (int m = kMembers; m >= 1; --m) // newest first, as members arrive
                tree.AddItem(uintptr_t(g) * 1000 + uintptr_t(m), FALSE);
        }
        tree.Rebuild();
        for (int row = 0; row < int(tree.GetRows().size()); row += 7)
            tree.list.Select(row);
        for (int g = 1; g <= kGroups; ++g)
            for (int m = 1; m <= kMembers; ++m)
                tree.RemoveByKey(uintptr_t(g) * 1000 + uintptr_t(m), FALSE);
        tree.Clear(TRUE);
        tree.list.DestroyWindow();
    }
    state.SetItemsProcessed(state.iterations() * kGroups * (kMembers + 1));
}
BENCHMARK(BM_IconListBuildSelectRemove)->Unit(benchmark::kMillisecond);

void BM_PlainTreeReference(benchmark::State& state)
{
    for (auto _ : state) {
        std::vector<std::vector<uintptr_t>> groups(kGroups);
        for (int g = 0; g < kGroups; ++g)
            for (int m = kMembers; m >= 1; --m) {
                auto& members = groups[size_t(g)];
                members.insert(std::lower_bound(members.begin(), members.end(), uintptr_t(m)), uintptr_t(m));
            }
        for (int g = 0; g < kGroups; ++g)
            for (int m = 1; m <= kMembers; ++m) {
                auto& members = groups[size_t(g)];
                members.erase(std::find(members.begin(), members.end(), uintptr_t(m)));
            }
        benchmark::DoNotOptimize(groups.data());
    }
    state.SetItemsProcessed(state.iterations() * kGroups * (kMembers + 1));
}
BENCHMARK(BM_PlainTreeReference)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
