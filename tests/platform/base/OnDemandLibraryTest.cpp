/*
 * Checks loading a shared library at run time into a struct of function pointers. LoadLibraryOnce
 * takes the library's name and a resolver that fills the struct symbol by symbol, and gives back a
 * shared table or null. The table type selects the load, which is why each case declares its own
 * struct even where the members are the same.
 */
#include "platform/base/OnDemandLibrary.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace win {
namespace {

// Each table type is loaded once per process, so every case has its own.
struct MathTable
{
    double (*cos)(double);
    double (*sqrt)(double);
};

struct PartlyMissingTable
{
    double (*cos)(double);
    void (*missing)();
};

struct AbsentLibraryTable
{
    double (*cos)(double);
};

void resolveMath(LibrarySymbols& symbols, MathTable& table)
{
    symbols.Resolve("cos", table.cos);
    symbols.Resolve("sqrt", table.sqrt);
}

void resolvePartlyMissing(LibrarySymbols& symbols, PartlyMissingTable& table)
{
    symbols.Resolve("cos", table.cos);
    // The first function is found and this one is not, so the table is half filled and must not be
    // handed out.
    symbols.Resolve("zx_no_such_function", table.missing);
}

void resolveAbsent(LibrarySymbols& symbols, AbsentLibraryTable& table)
{
    symbols.Resolve("cos", table.cos);
}

TEST(OnDemandLibraryTest, ATableIsGivenOnlyWhenTheLibraryAndEveryFunctionAreThere)
{
    const MathTable* math = LoadLibraryOnce<MathTable>("libm.so.6", resolveMath);
    ASSERT_NE(math, nullptr);
    EXPECT_DOUBLE_EQ(math->sqrt(16.0), 4.0);
    EXPECT_DOUBLE_EQ(math->cos(0.0), 1.0);

    EXPECT_EQ(LoadLibraryOnce<PartlyMissingTable>("libm.so.6", resolvePartlyMissing), nullptr);
    EXPECT_EQ(LoadLibraryOnce<AbsentLibraryTable>("libzx-no-such-library.so.1", resolveAbsent), nullptr);

    // This asks by library name, not by table: libm counts as loaded although one table for it was
    // refused.
    EXPECT_TRUE(LibraryLoaded("libm.so.6"));
    EXPECT_FALSE(LibraryLoaded("libzx-no-such-library.so.1"));
}

struct CountedTable
{
    double (*cos)(double);
};

// Atomic because a broken once-only rule would run the resolver on several threads at the same
// time.
std::atomic<int> countedResolves{0};

void resolveCounted(LibrarySymbols& symbols, CountedTable& table)
{
    ++countedResolves;
    // Leaves the other threads time to arrive while the first one is still filling the table.
    std::this_thread::yield();
    symbols.Resolve("cos", table.cos);
}

TEST(OnDemandLibraryTest, ThreadsAskingAtOnceShareOneFilledTable)
{
    constexpr int threads = 8;
    std::vector<const CountedTable*> answers(threads);
    std::vector<std::thread> askers;
    // Holds the threads back until all are started, so that their calls overlap instead of
    // following one another.
    std::atomic<bool> go{false};
    for (int i = 0; i < threads; ++i)
        askers.emplace_back([&, i] {
            while (!go)
                std::this_thread::yield();
            // The vector has its full size beforehand and each thread writes only its own element,
            // so no lock is needed; the joins come before the reads.
            answers[i] = LoadLibraryOnce<CountedTable>("libm.so.6", resolveCounted);
        });
    go = true;
    for (auto& asker : askers)
        asker.join();

    // Eight callers, one run of the resolver: the others must get the finished table, not fill it
    // again.
    EXPECT_EQ(countedResolves, 1);
    for (const CountedTable* answer : answers) {
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(answer, answers[0]);
        EXPECT_NE(answer->cos, nullptr);
    }
}

} // namespace
} // namespace win
