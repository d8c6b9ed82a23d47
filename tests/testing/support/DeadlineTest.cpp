// The one factor every wait of the tests stretches by: what the environment may say, how it
// combines with the build's, and how a bound is stretched.

#include "testing/support/Deadline.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

namespace {

using std::chrono::milliseconds;

TEST(DeadlineTest, EnvironmentFactorIsANumberFromOneToTheLargest)
{
    struct Case
    {
        const char* text;
        std::optional<double> read;
    };
    const Case cases[] = {
        {"1", 1},          {"2", 2},         {"2.5", 2.5},    {"100", 100},
        // Deadlines never shrink, and a factor past the largest is a run that is stuck.
        {"0.5", {}},       {"0", {}},        {"-2", {}},      {"100.5", {}},
        {"", {}},          {"fast", {}},     {"3x", {}},      {" 2", {}},
        {"nan", {}},       {"inf", {}},      {"1e1", {}},     {"0x2", {}},
        {"2.", 2},         {".5", {}},       {"2.5.1", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(win::test::ReadDeadlineFactor(c.text), c.read) << '"' << c.text << '"';
}

TEST(DeadlineTest, FactorIsTheEnvironmentsTimesTheBuilds)
{
    const double build = ZX_TEST_BUILD_DEADLINE_FACTOR;
    EXPECT_EQ(win::test::DeadlineFactorFrom("4"), 4 * build);
    EXPECT_EQ(win::test::DeadlineFactorFrom(nullptr), build);
    EXPECT_EQ(win::test::DeadlineFactorFrom("slow"), build);
}

TEST(DeadlineTest, BoundStretchesAndRoundsUpToWholeMilliseconds)
{
    struct Case
    {
        std::chrono::nanoseconds bound;
        double factor;
        milliseconds scaled;
    };
    const Case cases[] = {
        {std::chrono::seconds(10), 1, milliseconds(10000)},
        {std::chrono::seconds(10), 2.5, milliseconds(25000)},
        {milliseconds(3), 1.5, milliseconds(5)},
        // A bound of less than a millisecond is still one.
        {std::chrono::microseconds(1), 1, milliseconds(1)},
        {std::chrono::nanoseconds(0), 3, milliseconds(0)},
        {std::chrono::seconds(3600), 100, milliseconds(360000000)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(win::test::ScaledBy(c.bound, c.factor), c.scaled)
            << c.bound.count() << " ns times " << c.factor;
}

} // namespace
