// The people list as a room fills: every member of a room of 1,000, 5,000 and 10,000 members added
// one by one (CPeopleList::AddMember: the row found or not, its parent's row, the sorted place
// among its siblings by the shown text, its row put in among the rows), and a full refill from the place
// (RebuildFromPlace on a room of that size). The reference adds the same names, keyed by their
// texts, into a bare icon list under one header in the same run. Compare items_per_second of the
// two fills; its inverse is the cost per add. Players sitting down at an open game table whose row
// stands below every room member show what placing a row under a group far down the list costs.

#include "bench/ListBenchSupport.h"
#include "client/community/people/CPeopleList.h"
#include "lib/zx/ZxTypeWord.h"
#include "platform/base/StrCase.h"
#include "tests/client/community/people/FakePeopleSite.h"
#include "tests/lib/zx/place/PlaceKit.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using listbench::BenchParent;
using listbench::RandomNames;

// A signed-on place whose room holds the local member and n others.
struct Room
{
    explicit Room(size_t n)
    {
        place.list1()->setId(3);
        place.list0()->setId(2);
        place.list0()->setSeatCount(uint16_t(std::min<size_t>(n + 1, 0xFFFF)));
        place.myself()->setId(100);
        place.list1()->removeChild(place.myself());
        place.myself()->setLocator(ZxLocator::ofPair(1, 1));
        place.list0()->addChild(place.myself());
        uint32_t id = 1000;
        for (const std::string& name : RandomNames(n)) {
            auto* m = new placetest::TMember(nullptr, name);
            m->setLocator(ZxLocator::ofPair(2, 2));
            place.list0()->addChild(m);
            m->setId(id++);
            members.push_back(m);
        }
        site.place = &place;
    }

    placetest::TPlace place{nullptr};
    peopletest::FakePeopleSite site;
    std::vector<ZxElement*> members;
};

void BM_PeopleListAddMember(benchmark::State& state)
{
    Room room(size_t(state.range(0)));
    for (auto _ : state) {
        CPeopleList list(room.site, room.site, room.site);
        list.Create(&BenchParent(), 1025);
        list.RebuildFromPlace();
        for (ZxElement* member : room.members)
            list.AddMember(member);
        benchmark::DoNotOptimize(list.GetRows().size());
        list.list.DestroyWindow();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PeopleListAddMember)->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The room's members listed, then 100 players added one by one under an open game table that sorts
// after all of them; the table's rows are emptied again between rounds, untimed.
void BM_PeopleListAddUnderTableBelowTheRoom(benchmark::State& state)
{
    constexpr int kPlayers = 100;
    Room room(size_t(state.range(0)));
    auto* table = new placetest::TGroup(nullptr, "~Table"); // '~' sorts after every letter
    table->setType(kZxGameGroup);
    table->setLocator(ZxLocator::ofPair(3, 3));
    room.place.list0()->addChild(table);
    table->setId(900);
    room.site.kinds[table] = PeopleGroupKind{.tourOrGame = true, .game = true};
    std::vector<ZxElement*> players;
    uint32_t id = 100000;
    for (const std::string& name : RandomNames(kPlayers)) {
        auto* m = new placetest::TMember(nullptr, name);
        m->setLocator(ZxLocator::ofPair(3, 3));
        table->addChild(m);
        m->setId(id++);
        players.push_back(m);
    }
    CPeopleList list(room.site, room.site, room.site);
    list.Create(&BenchParent(), 1025);
    list.RebuildFromPlace();
    for (ZxElement* member : room.members)
        list.AddMember(member);
    list.AddMember(table);
    CIconListItem* tableRow = list.FindItem(reinterpret_cast<uintptr_t>(table));
    list.OnDoubleClick(tableRow, 0, 0); // opened
    const auto& rows = list.GetRows();
    if (std::find(rows.begin(), rows.end(), tableRow).index() <= room.members.size())
        state.SkipWithError("the table does not stand below the room's members");
    for (auto _ : state) {
        state.PauseTiming();
        list.ClearChildren(tableRow, FALSE);
        state.ResumeTiming();
        for (ZxElement* player : players)
            list.AddMember(player);
    }
    benchmark::DoNotOptimize(list.GetRows().size());
    list.list.DestroyWindow();
    state.SetItemsProcessed(state.iterations() * kPlayers);
}
BENCHMARK(BM_PeopleListAddUnderTableBelowTheRoom)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The bare icon list: one header, rows keyed by their texts.
class TextTree : public CIconListView
{
public:
    uintptr_t header = 0;
    int IsParentKey(uintptr_t key, uintptr_t candidate) override
    {
        return key != header && candidate == header;
    }
    int CompareKeys(uintptr_t a, uintptr_t b, int mode) override
    {
        if (mode == 0)
            return a == b ? 0 : 1;
        return win::CompareNoCase(*reinterpret_cast<const std::string*>(a),
                                  *reinterpret_cast<const std::string*>(b));
    }
    bool KeysNameItemsAlone() const override { return true; }
    void OnItemAdded(CIconListItem* item) override
    {
        item->SetFlags(item->key == header ? CIconListItem::kHeader | CIconListItem::kAlwaysOpen : 0);
    }
};

void BM_IconListAddReference(benchmark::State& state)
{
    std::vector<std::string> names = RandomNames(size_t(state.range(0)));
    std::string headerText = "room";
    for (auto _ : state) {
        TextTree tree;
        tree.header = reinterpret_cast<uintptr_t>(&headerText);
        tree.Create(&BenchParent(), 0, FALSE, 0);
        tree.AddItem(tree.header, TRUE);
        for (std::string& name : names)
            if (!tree.FindItem(reinterpret_cast<uintptr_t>(&name)))
                tree.AddItem(reinterpret_cast<uintptr_t>(&name), TRUE);
        benchmark::DoNotOptimize(tree.GetRows().size());
        tree.list.DestroyWindow();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_IconListAddReference)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_PeopleListRebuildFromPlace(benchmark::State& state)
{
    Room room(size_t(state.range(0)));
    CPeopleList list(room.site, room.site, room.site);
    list.Create(&BenchParent(), 1025);
    for (auto _ : state)
        list.Reset(true);
    benchmark::DoNotOptimize(list.GetRows().size());
}
BENCHMARK(BM_PeopleListRebuildFromPlace)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
