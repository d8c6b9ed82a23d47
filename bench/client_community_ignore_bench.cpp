// The ignore test that every chat line and avatar paint runs, over a list of 10 and of 1,000
// nicknames: half the names asked are listed (in other case), half are not. The time per call
// should not grow with the list.

#include "client/community/memberwindows/CMemberWindows.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

class NoPlace : public IIgnoreSite
{
public:
    std::optional<MemberPlace> FindMember(uint32_t) override { return std::nullopt; }
    void RepaintAvatar(uint32_t) override {}
    void RepaintGroupOf(uint32_t) override {}
    void RequestReposition() override {}
    void RedrawPeople() override {}
};

std::string Nickname(int i)
{
    return "Chatter_" + std::to_string(i * 7919) + "x";
}

void BM_IsIgnored(benchmark::State& state)
{
    const int listed = int(state.range(0));
    std::string pattern = (std::filesystem::temp_directory_path() / "zx-ignore-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string path = pattern + "/ignore.txt";
    {
        std::ofstream out(path, std::ios::binary);
        for (int i = 0; i < listed; ++i)
            out << Nickname(i) << "\r\n";
    }
    CIgnoreList list(path);
    list.Load();
    NoPlace place;
    CMemberWindows registry(list, place);

    // 64 names asked in turn: the even ones listed, spread over the list and upper-cased.
    std::vector<std::string> asked;
    for (int i = 0; i < 64; ++i) {
        std::string name = i % 2 ? Nickname(listed + i) : Nickname(i * listed / 64);
        for (char& c : name)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        asked.push_back(name);
    }
    size_t next = 0, hits = 0;
    for (auto _ : state) {
        hits += registry.IsIgnored(1, asked[next]);
        next = (next + 1) & 63;
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations());
    std::filesystem::remove_all(pattern);
}
BENCHMARK(BM_IsIgnored)->Arg(10)->Arg(1000)->Unit(benchmark::kNanosecond);

} // namespace

BENCHMARK_MAIN();
