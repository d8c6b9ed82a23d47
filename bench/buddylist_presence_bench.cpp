// Presence against the buddy tree: a 'u' naming every person online, and single 'o' reports,
// with 1,000 and 5,000 persons in groups of 50, each beside the coder's decoding of the same body
// alone (CBLProt::Parse with no receiver): the ratio is what the tree walk costs, the growth from
// 1,000 to 5,000 whether a report stays linear in the tree.
#include "buddylist/core/CBLProt.h"
#include "buddylist/core/CBuddyManager.h"
#include "buddylist/core/IBuddyPanel.h"
#include "buddylist/presence/CBLProtClient.h"
#include "lib/tmbl/TmblNdrStream.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kPersonsPerGroup = 50;

class SilentPanel : public IBuddyPanel
{
public:
    void AddNodeItem(CBuddyNode&) override {}
};

std::string Member(int i)
{
    return "member" + std::to_string(i) + "@buddy";
}

void Populate(CBuddyManager& manager, int persons)
{
    CBuddyNode* group = nullptr;
    for (int i = 0; i < persons; ++i) {
        if (i % kPersonsPerGroup == 0) {
            auto g = std::make_unique<CBuddyNode>("Group" + std::to_string(i), "Group" + std::to_string(i),
                                                  true, true);
            group = g.get();
            manager.GetRoot().AddChild(g);
        }
        auto p = std::make_unique<CBuddyNode>("Person" + std::to_string(i), Member(i), false, false);
        group->AddChild(p);
    }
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
        Populate(manager, persons);
        client.Attach(&manager, nullptr);
    }
    SilentPanel panel;
    CBuddyManager manager{panel};
    CBLProtClient client;
};

void UpdateIntoTree(benchmark::State& state)
{
    const int persons = int(state.range(0));
    Tree tree(persons);
    const std::vector<uint8_t> body = UpdateBody(persons);
    for (auto _ : state) {
        tree.manager.GetRoot().ClearOnline();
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

BENCHMARK(UpdateIntoTree)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(UpdateDecodedAlone)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(ReportIntoTree)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReportDecodedAlone)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
