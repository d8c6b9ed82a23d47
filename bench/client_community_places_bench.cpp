// The favourites file with 10,000 favourites: loading it into the places history (read, parse,
// sort by address) and saving it (whole, through a temporary file), against reading the same
// file's bytes alone; and adding 10,000 favourites in random address order by binary search.
// The ratios to the plain read say what the history costs beyond the disk.

#include "client/community/places/CPlacesHistory.h"
#include "platform/base/AtomicFile.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kFavourites = 10000;

class BenchFolder
{
public:
    BenchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zx-places-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~BenchFolder()
    {
        if (!m_path.empty())
            std::filesystem::remove_all(m_path);
    }
    std::string File() const { return m_path + "/rarozed.txt"; }
    bool Made() const { return !m_path.empty(); }

private:
    std::string m_path;
};

// Addresses in random order, as a member adds them over the years.
std::vector<std::string> Addresses()
{
    std::mt19937 random(53);
    std::vector<std::string> addresses;
    for (int i = 0; i < kFavourites; ++i)
        addresses.push_back("http://places.example/room" + std::to_string(random() % 1000000) + ".htm");
    return addresses;
}

void WriteFile(const std::string& path)
{
    std::ofstream out(path, std::ios::binary);
    for (const std::string& address : Addresses())
        out << "A favourite place\t" << address << "\r\n";
}

void BM_ReadBytes(benchmark::State& state)
{
    BenchFolder folder;
    if (!folder.Made())
        return state.SkipWithError("no temporary folder");
    WriteFile(folder.File());
    for (auto _ : state) {
        std::string bytes;
        win::files::ReadFile(folder.File(), bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_ReadBytes)->Unit(benchmark::kMillisecond);

void BM_LoadHistory(benchmark::State& state)
{
    BenchFolder folder;
    if (!folder.Made())
        return state.SkipWithError("no temporary folder");
    WriteFile(folder.File());
    for (auto _ : state) {
        std::string setting = folder.File();
        auto history = std::make_unique<CPlacesHistory>(setting, setting, PlacesHistorySinks{});
        benchmark::DoNotOptimize(history->Entries().size());
        state.PauseTiming();
        // The destructor saves: outside the load's figure.
        history.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadHistory)->Unit(benchmark::kMillisecond);

void BM_SaveHistory(benchmark::State& state)
{
    BenchFolder folder;
    if (!folder.Made())
        return state.SkipWithError("no temporary folder");
    WriteFile(folder.File());
    std::string setting = folder.File();
    CPlacesHistory history(setting, setting, PlacesHistorySinks{});
    for (auto _ : state)
        benchmark::DoNotOptimize(history.Save());
}
BENCHMARK(BM_SaveHistory)->Unit(benchmark::kMillisecond);

void BM_AddByBinarySearch(benchmark::State& state)
{
    BenchFolder folder;
    if (!folder.Made())
        return state.SkipWithError("no temporary folder");
    const std::vector<std::string> addresses = Addresses();
    for (auto _ : state) {
        state.PauseTiming();
        // A folder that is not there: the history neither reads nor writes.
        std::string setting = "/nonexistent-places-bench/rarozed.txt";
        auto history = std::make_unique<CPlacesHistory>(setting, setting, PlacesHistorySinks{});
        state.ResumeTiming();
        int i = 0;
        for (const std::string& address : addresses)
            history->Add("Favourite " + std::to_string(i++), address);
        benchmark::DoNotOptimize(history->Entries().size());
        state.PauseTiming();
        history.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddByBinarySearch)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
