// The main of the test programs: GoogleTest's own, plus the way CTest runs them, a suite at a
// time with each case in a child of its own (CasesInChildren.h):
//     <test program> --zx_cases_in_children=SUITE [--zx_case_timeout=SECONDS]

#include "testing/runner/CasesInChildren.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace {

constexpr std::string_view kSuiteOption = "--zx_cases_in_children=";
constexpr std::string_view kTimeoutOption = "--zx_case_timeout=";

// False for an option of ours it cannot read; GoogleTest took its own out of argv already.
bool ReadOptions(int argc, char** argv, std::optional<zx::test::CasesInChildrenOptions>& options)
{
    zx::test::CasesInChildrenOptions read;
    bool children = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.starts_with(kSuiteOption)) {
            read.suite = arg.substr(kSuiteOption.size());
            children = !read.suite.empty();
        } else if (arg.starts_with(kTimeoutOption)) {
            read.caseTimeoutSeconds = std::atoi(argv[i] + kTimeoutOption.size());
            if (read.caseTimeoutSeconds <= 0)
                return false;
        } else if (arg.starts_with("--zx_")) {
            return false;
        }
    }
    if (children)
        options = read;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    std::optional<zx::test::CasesInChildrenOptions> options;
    if (!ReadOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: %s [GoogleTest's options] [--zx_cases_in_children=SUITE "
                             "[--zx_case_timeout=SECONDS]]\n", argv[0]);
        return 2;
    }
    if (!options)
        return RUN_ALL_TESTS();
    return zx::test::RunCasesInChildren(*options);
}
