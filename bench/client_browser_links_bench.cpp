// The cost of reading place links by their length. Links are built as a page or another program
// could send them at their worst: parameter values full of '=' and no separators. Compare
// bytes_per_second across the lengths of one benchmark: it stays flat when the cost grows with
// the length alone.
//   GetParameter: one parameter looked up over the whole link (not found, so every byte is read);
//     the reader below the length limit, so 64 KiB is measured too.
//   ParsePlaceUrl: the whole place link as the browser, the directory channel and the command
//     line read it; at 64 KiB the link is over the limit and is refused unread.

#include "client/browser/links/CPlaceAddress.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string WorstLink(size_t bytes)
{
    std::string link = "zx:///?Community=chat.example&Name=Jo&Layout=Text&Place=";
    while (link.size() < bytes)
        link += "a=b=";
    link.resize(bytes);
    return link;
}

void BM_GetParameter(benchmark::State& state)
{
    const std::string link = WorstLink(static_cast<size_t>(state.range(0)));
    std::string value;
    int position = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(CUrlParser::GetParameter(link, "GameName", 1, value, position));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(link.size()));
}
BENCHMARK(BM_GetParameter)->Arg(1 << 10)->Arg(8 << 10)->Arg(64 << 10)->Unit(benchmark::kMicrosecond);

void BM_ParsePlaceUrl(benchmark::State& state)
{
    const std::string link = WorstLink(static_cast<size_t>(state.range(0)));
    PlaceAddressContext context;
    context.servers.defaultServer = "chat.example";
    CPlaceAddress place(context);
    bool parsed = false;
    for (auto _ : state) {
        parsed = place.ParsePlaceUrl(link);
        benchmark::DoNotOptimize(parsed);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(link.size()));
    state.SetLabel(parsed ? "read" : "refused");
}
BENCHMARK(BM_ParsePlaceUrl)->Arg(1 << 10)->Arg(8 << 10)->Arg(64 << 10)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
