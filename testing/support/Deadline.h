#pragma once
// How long a test waits for what another process, thread or the real clock does. A bound that
// holds on a quiet machine is too short on one busy with other builds, or for code that runs
// slower under the sanitizers, so every such wait is stretched by one factor:
//     the environment's ZX_TEST_DEADLINE_FACTOR (a number from 1 to 100, e.g. "2.5"; CI may set it)
//     times the build's own (ZX_TEST_BUILD_DEADLINE_FACTOR, set by the sanitizer build).
// A wait that ends on its event is not slowed down by this; only a failing one takes longer.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#if !defined(ZX_TEST_BUILD_DEADLINE_FACTOR)
#if defined(__SANITIZE_ADDRESS__)
#error "a sanitized test target must link zx_test_support, which sets its deadline factor"
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#error "a sanitized test target must link zx_test_support, which sets its deadline factor"
#endif
#endif
#define ZX_TEST_BUILD_DEADLINE_FACTOR 1
#endif

namespace win::test {

constexpr const char* kDeadlineFactorVariable = "ZX_TEST_DEADLINE_FACTOR";
// Beyond this a run is stuck rather than slow, and bounds in milliseconds stay far from overflow.
constexpr double kLargestDeadlineFactor = 100;

// The environment's factor as written (digits, then maybe a point and digits), or nothing for
// text that is no such number from 1 to the largest: deadlines only ever stretch. CTest's limits
// read it by the same rule (cmake/ZxTestSuites.cmake).
inline std::optional<double> ReadDeadlineFactor(std::string_view text)
{
    const size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    const auto digits = [](std::string_view part) { return part.find_first_not_of("0123456789") == part.npos; };
    if (whole.empty() || !digits(whole) || !digits(fraction))
        return std::nullopt;
    const double value = std::strtod(std::string(text).c_str(), nullptr);
    if (value < 1 || value > kLargestDeadlineFactor)
        return std::nullopt;
    return value;
}

// The environment's factor (its text, or null when unset) times the build's. A factor that
// cannot be read is said on stderr and counts as 1, so a typo in CI shows instead of passing
// unnoticed.
inline double DeadlineFactorFrom(const char* environment)
{
    double fromEnvironment = 1;
    if (environment) {
        if (const std::optional<double> read = ReadDeadlineFactor(environment))
            fromEnvironment = *read;
        else
            std::fprintf(stderr, "%s=\"%s\" is no number from 1 to %g; the factor is 1\n", kDeadlineFactorVariable,
                         environment, kLargestDeadlineFactor);
    }
    return fromEnvironment * ZX_TEST_BUILD_DEADLINE_FACTOR;
}

// This process's factor, read from its environment once.
inline double DeadlineFactor()
{
    static const double factor = DeadlineFactorFrom(std::getenv(kDeadlineFactorVariable));
    return factor;
}

// The bound stretched by a factor, rounded up to whole milliseconds so that it never shrinks.
template <class Rep, class Period>
std::chrono::milliseconds ScaledBy(std::chrono::duration<Rep, Period> bound, double factor)
{
    const double ms = std::chrono::duration<double, std::milli>(bound).count() * factor;
    const auto whole = static_cast<std::chrono::milliseconds::rep>(ms);
    return std::chrono::milliseconds(whole < ms ? whole + 1 : whole);
}

// The bound stretched by this process's factor.
template <class Rep, class Period>
std::chrono::milliseconds Scaled(std::chrono::duration<Rep, Period> bound)
{
    return ScaledBy(bound, DeadlineFactor());
}

// The same for a bound in milliseconds as the platform's and POSIX's waits take it.
inline int ScaledMs(int ms)
{
    const auto scaled = Scaled(std::chrono::milliseconds(ms)).count();
    return scaled > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                    : static_cast<int>(scaled);
}

// The moment a wait of the (stretched) bound from now gives up.
template <class Rep, class Period>
std::chrono::steady_clock::time_point DeadlineAfter(std::chrono::duration<Rep, Period> bound)
{
    return std::chrono::steady_clock::now() + Scaled(bound);
}

} // namespace win::test
