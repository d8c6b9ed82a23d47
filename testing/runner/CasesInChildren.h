#pragma once
// Runs the cases of one test suite of this program each in a child forked from the program
// before any test ran. Every case starts from the state a freshly started program has, exactly
// as if the program had been started for that case alone, and ends as such a program ends (its
// exit handlers and the leak check run); but the program is loaded and its sanitizers are set
// up once for the suite instead of once per case, which was most of a test run's time.
//
// A case that does not end within its time is killed with everything it started (its own
// process group) and fails alone; the others still run.

#include <string>

namespace zx::test {

struct CasesInChildrenOptions
{
    std::string suite;       // as GoogleTest lists it, e.g. "Reasons/ConnectorReasonTest"
    int caseTimeoutSeconds = 120;  // before the deadline factor (testing/support/Deadline.h)
};

// The exit status for the suite: 0 when every case passed or skipped itself (at least one
// passed), kAllSkipped when every case skipped itself, 1 when any failed or none matched.
constexpr int kAllSkipped = 77;
int RunCasesInChildren(const CasesInChildrenOptions& options);

} // namespace zx::test
