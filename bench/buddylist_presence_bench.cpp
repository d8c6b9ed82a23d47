// Presence against the buddy tree shown in a list window: a 'u' naming every person online, and
// single 'o' reports, with 500 and 5,000 persons in groups of 50, only online persons listed (so
// each change adds or takes away a row), each beside the coder's decoding of the same body alone
// (CBLProt::Parse with no receiver). The ratio is what the tree and the rows cost; a single report
// should cost about the same at either size, and a full update grow with the persons only.
#include "bench/ListBenchSupport.h"
#include "bench/QuietBuddyListOwner.h"
#include "buddylist/core/CBLProt.h"
#include "buddylist/core/CBuddyManager.h"
#include "buddylist/core/IBuddyPanel.h"
#include "buddylist/list/CBuddyListView.h"
#include "buddylist/presence/CBLProtClient.h"
#include "lib/tmbl/TmblNdrStream.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kPersonsPerGroup = 50;

// The list as the buddy panel keeps it: the tree's items, rows shown for online persons only.
class ListPanel : public IBuddyPanel, public listbench::QuietBuddyListOwner
{
public:
    ListPanel()
    {
        view.Create(&listbench::BenchParent(), 0, 0);
        view.MoveWindow(0, 0, 200, 300);
    }
    void AddNodeItem(CBuddyNode& node) override { view.AddItem(node, false, node.IsOpen()); }
    void PresenceChanged(const std::vector<CBuddyNode*>& persons) override
    {
        for (CBuddyNode* person : persons)
            view.NodeChanged(*person);
    }
    void PresenceReports(bool begins) override
    {
        if (begins)
            view.BeginChanges();
        else
            view.EndChanges();
    }

    CBuddyListView view{*this};
};

std::string Member(int i)
{
    return "member" + std::to_string(i) + "@buddy";
}

void Populate(CBuddyManager& manager, ListPanel& panel, int persons)
{
    CBuddyNode* group = nullptr;
    for (int i = 0; i < persons; ++i) {
        if (i % kPersonsPerGroup == 0) {
            auto g = std::make_unique<CBuddyNode>("Group" + std::to_string(i), "Group" + std::to_string(i),
                                                  true, true);
            group = g.get();
            manager.GetRoot().AddChild(g);
            panel.AddNodeItem(*group);
        }
        auto p = std::make_unique<CBuddyNode>("Person" + std::to_string(i), Member(i), false, false);
        CBuddyNode* person = p.get();
        group->AddChild(p);
        panel.AddNodeItem(*person);
    }
    panel.view.Rebuild();
}

// 'u': every member online with its number, nobody offline.
std::vector<uint8_t> UpdateBody(int persons)
{
    TmblNdrStream out;
    out.writeU16(static_cast<uint16_t>(persons));
    for (int i = 0; i < persons; ++i) {
        out.writeString(Member(i));
        out.writeU32(static_cast<uint32_t>(i + 1));
    }
    out.writeU16(0);
    return std::vector<uint8_t>(out.data(), out.data() + out.size());
}

// 'o' for the member in the middle of the tree, online (flag 1 and its number) or not.
std::vector<uint8_t> ReportBody(int persons, bool online)
{
    TmblNdrStream out;
    out.writeU8(online ? 1 : 0);
    out.writeString(Member(persons / 2));
    if (online)
        out.writeU32(7);
    return std::vector<uint8_t>(out.data(), out.data() + out.size());
}

struct Tree
{
    explicit Tree(int persons)
    {
        Populate(manager, panel, persons);
        client.Attach(&manager, nullptr);
    }
    ListPanel panel;
    CBuddyManager manager{panel};
    CBLProtClient client;
};

void UpdateIntoTree(benchmark::State& state)
{
    const int persons = int(state.range(0));
    Tree tree(persons);
    const std::vector<uint8_t> body = UpdateBody(persons);
    for (auto _ : state) {
        state.PauseTiming();
        tree.manager.GetRoot().ClearOnline();
        tree.panel.view.Rebuild();
        state.ResumeTiming();
        benchmark::DoNotOptimize(tree.client.Parse(5, CBLProt::kUpdate, body.data(), uint32_t(body.size())));
    }
}

void UpdateDecodedAlone(benchmark::State& state)
{
    const std::vector<uint8_t> body = UpdateBody(int(state.range(0)));
    CBLProt coder;
    for (auto _ : state)
        benchmark::DoNotOptimize(coder.Parse(5, CBLProt::kUpdate, body.data(), uint32_t(body.size())));
}

// Online and offline in turn, so that no report is a repeated one.
void ReportIntoTree(benchmark::State& state)
{
    const int persons = int(state.range(0));
    Tree tree(persons);
    const std::vector<uint8_t> bodies[] = {ReportBody(persons, true), ReportBody(persons, false)};
    size_t turn = 0;
    for (auto _ : state) {
        const std::vector<uint8_t>& body = bodies[turn++ & 1];
        benchmark::DoNotOptimize(
            tree.client.Parse(5, CBLProt::kPresence, body.data(), uint32_t(body.size())));
    }
}

void ReportDecodedAlone(benchmark::State& state)
{
    const int persons = int(state.range(0));
    const std::vector<uint8_t> bodies[] = {ReportBody(persons, true), ReportBody(persons, false)};
    CBLProt coder;
    size_t turn = 0;
    for (auto _ : state) {
        const std::vector<uint8_t>& body = bodies[turn++ & 1];
        benchmark::DoNotOptimize(coder.Parse(5, CBLProt::kPresence, body.data(), uint32_t(body.size())));
    }
}

} // namespace

BENCHMARK(UpdateIntoTree)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(UpdateDecodedAlone)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(ReportIntoTree)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReportDecodedAlone)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
