// The main of the test programs: GoogleTest's own, plus the way CTest runs them, a suite at a
// time with each case in a child of its own (CasesInChildren.h):
//     <test program> --zx_cases_in_children=SUITE [--zx_case_timeout=SECONDS]

#include "testing/runner/CasesInChildren.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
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

// Programs of the suite find each other's windows through the user's runtime folder. A test
// program gets a private one, so that a chat client the user (or another test run) has open is
// not taken for one the test made; its children inherit it. Returns the folder to remove, if
// this process made it.
std::optional<std::filesystem::path> UsePrivateRuntimeFolder()
{
    constexpr const char* kMarker = "ZX_TEST_PRIVATE_RUNTIME";
    // A run's own rendezvous folder (a test started from a run's terminal) would win over it.
    ::unsetenv("ZX_RENDEZVOUS");
    if (std::getenv(kMarker))
        return std::nullopt;
    std::string folder = (std::filesystem::temp_directory_path() / "zx-test-runtime-XXXXXX").string();
    if (!::mkdtemp(folder.data()))
        return std::nullopt;
    ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    ::setenv(kMarker, folder.c_str(), 1);
    return std::filesystem::path(folder);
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
    const std::optional<std::filesystem::path> runtime = UsePrivateRuntimeFolder();
    const int result = options ? zx::test::RunCasesInChildren(*options) : RUN_ALL_TESTS();
    if (runtime) {
        std::error_code ignored;
        std::filesystem::remove_all(*runtime, ignored);
    }
    return result;
}
