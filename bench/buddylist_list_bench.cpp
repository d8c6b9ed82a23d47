// kesto's buddy list with 5,000 persons in 100 groups: the items added one by one through the
// insertion rule (a current row set, so every sibling is compared), the rows rebuilt with only
// online persons shown, and one presence change shown (the rows rebuilt and the list window
// painted). The reference builds the same names into plain vectors per group and filters the
// online ones. Compare items_per_second: each change walks the whole tree once, so its items are
// the tree's items, and its rate should stay near the build's.

#include "bench/ListBenchSupport.h"
#include "bench/QuietBuddyListOwner.h"
#include "buddylist/core/CBuddyNode.h"
#include "buddylist/list/CBuddyListView.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using listbench::BenchParent;
using listbench::QuietBuddyListOwner;
using listbench::RandomNames;

constexpr int kGroups = 100, kPersons = 5000;

// The tree: person i in group i % 100, every third one online.
struct BuddyTree
{
    BuddyTree()
    {
        const std::vector<std::string> names = RandomNames(kPersons);
        for (int g = 0; g < kGroups; ++g) {
            auto group = std::make_unique<CBuddyNode>("Group " + std::to_string(g),
                                                      "group" + std::to_string(g), true, true);
            groups.push_back(group.get());
            root.AddChild(group);
        }
        for (int i = 0; i < kPersons; ++i) {
            auto person = std::make_unique<CBuddyNode>(names[size_t(i)], names[size_t(i)] + std::to_string(i),
                                                       false, false);
            person->SetOnline(i % 3 == 0);
            persons.push_back(person.get());
            groups[size_t(i % kGroups)]->AddChild(person);
        }
    }
    CBuddyNode root;
    std::vector<CBuddyNode*> groups;
    std::vector<CBuddyNode*> persons;
};

BuddyTree& Tree()
{
    static BuddyTree tree;
    return tree;
}

void AddAll(CTreeListModel& list, BuddyTree& tree)
{
    list.AddItem(*tree.groups[0], false, true);
    list.Rebuild();
    list.SetCurSel(0, false); // the group row: every sibling of a person is compared
    for (size_t g = 1; g < tree.groups.size(); ++g)
        list.AddItem(*tree.groups[g], false, true);
    for (CBuddyNode* person : tree.persons)
        list.AddItem(*person, false, false);
    list.Rebuild();
}

void BM_BuddyListBuildOnlineOnly(benchmark::State& state)
{
    BuddyTree& tree = Tree();
    QuietBuddyListOwner owner;
    for (auto _ : state) {
        CBuddyListModel list(owner);
        AddAll(list, tree);
        benchmark::DoNotOptimize(list.GetItemCount());
    }
    state.SetItemsProcessed(state.iterations() * (kGroups + kPersons));
}
BENCHMARK(BM_BuddyListBuildOnlineOnly)->Unit(benchmark::kMillisecond);

void BM_BuddyListPresenceChangeShown(benchmark::State& state)
{
    BuddyTree& tree = Tree();
    QuietBuddyListOwner owner;
    CBuddyListView view(owner);
    view.Create(&BenchParent(), 0, 0);
    view.MoveWindow(0, 0, 200, 300);
    AddAll(view, tree);
    size_t next = 1;
    for (auto _ : state) {
        CBuddyNode* person = tree.persons[next];
        person->SetOnline(!person->IsOnline());
        view.Rebuild();
        view.List().UpdateWindow();
        next = (next + 7) % tree.persons.size();
    }
    state.SetItemsProcessed(state.iterations() * (kGroups + kPersons));
}
BENCHMARK(BM_BuddyListPresenceChangeShown)->Unit(benchmark::kMicrosecond);

void BM_PlainVectorReference(benchmark::State& state)
{
    BuddyTree& tree = Tree();
    for (auto _ : state) {
        std::vector<std::vector<const std::string*>> groups(kGroups);
        for (size_t i = 0; i < tree.persons.size(); ++i)
            groups[i % kGroups].push_back(&tree.persons[i]->GetName());
        std::vector<const std::string*> shown;
        for (size_t g = 0; g < groups.size(); ++g) {
            shown.push_back(&tree.groups[g]->GetName());
            for (size_t k = 0; k < groups[g].size(); ++k)
                if (tree.persons[g + k * kGroups]->IsOnline())
                    shown.push_back(groups[g][k]);
        }
        benchmark::DoNotOptimize(shown.data());
    }
    state.SetItemsProcessed(state.iterations() * (kGroups + kPersons));
}
BENCHMARK(BM_PlainVectorReference)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
