// Loading and saving a buddy-list file of 1,000 and of 5,000 persons (50 to a group), beside a
// plain line-by-line read of the same file: the ratio says what the tree costs, the growth from
// 1,000 to 5,000 whether a load stays linear.
#include "buddylist/core/CBuddyManager.h"
#include "buddylist/core/CListFile.h"
#include "buddylist/core/IBuddyPanel.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kPersonsPerGroup = 50;

class SilentPanel : public IBuddyPanel
{
public:
    void AddNodeItem(CBuddyNode&) override {}
};

class BenchListFile : public CListFile
{
public:
    bool AskFileName(bool, std::string&) override { return false; }
};

// The benchmark's files, removed at exit.
struct BenchFolder
{
    BenchFolder()
    {
        path = (std::filesystem::temp_directory_path() / "zxkestobench-XXXXXX").string();
        if (!::mkdtemp(path.data()))
            std::abort();
    }
    ~BenchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

const std::string& Folder()
{
    static const BenchFolder folder;
    return folder.path;
}

// A current-form file of persons in groups of 50, every member distinct.
std::string ListFileOf(int persons)
{
    const std::string path = Folder() + "/list" + std::to_string(persons) + ".dat";
    if (!std::filesystem::exists(path)) {
        std::ofstream out(path, std::ios::binary);
        out << "0\n[List]\n";
        for (int i = 0; i < persons; ++i) {
            if (i % kPersonsPerGroup == 0)
                out << "G Group;" << i / kPersonsPerGroup << " O\n";
            out << "B Person;" << i << " member" << i << "@buddy\n";
        }
    }
    return path;
}

void LoadList(benchmark::State& state)
{
    const std::string path = ListFileOf(int(state.range(0)));
    SilentPanel panel;
    for (auto _ : state) {
        CBuddyManager manager(panel);
        BenchListFile file;
        file.Open(path, "r+t");
        benchmark::DoNotOptimize(manager.LoadFromReader(file, false));
        file.Close();
    }
}

void SaveList(benchmark::State& state)
{
    const std::string path = ListFileOf(int(state.range(0)));
    SilentPanel panel;
    CBuddyManager manager(panel);
    BenchListFile in;
    in.Open(path, "r+t");
    manager.LoadFromReader(in, false);
    in.Close();
    const std::string target = path + ".saved";
    for (auto _ : state) {
        BenchListFile out;
        out.Open(target, "w+t");
        benchmark::DoNotOptimize(manager.SaveToWriter(out));
        out.Close();
    }
}

void PlainRead(benchmark::State& state)
{
    const std::string path = ListFileOf(int(state.range(0)));
    // The lines' strings are kept from one pass to the next, so that the figure is the reading
    // and not the allocator giving memory back between passes.
    std::vector<std::string> lines;
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        size_t count = 0;
        for (;; ++count) {
            if (count == lines.size())
                lines.emplace_back();
            if (!std::getline(in, lines[count]))
                break;
        }
        benchmark::DoNotOptimize(count);
    }
}

} // namespace

BENCHMARK(PlainRead)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(LoadList)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(SaveList)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
