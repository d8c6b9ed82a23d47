// The hardening Chromium starts with: its site isolation always, its sandbox unless the program
// runs as root (which Chromium refuses), and the trace saying so then.

#include "platform/browser/ChromiumProcess.h"

#include "platform/base/Trace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace win::browser {
namespace {

TEST(ChromiumArgumentsTest, SandboxOffOnlyAsRootAndSiteIsolationAlwaysOn)
{
    std::vector<std::string> traces;
    trace::SetCallback([&](std::string_view line) { traces.emplace_back(line); });
    for (const bool root : {false, true}) {
        SCOPED_TRACE(root ? "as root" : "as a user");
        traces.clear();
        const std::vector<std::string> args = ChromiumProcess::Arguments("/tmp/profile", root);
        auto has = [&](std::string_view flag) { return std::find(args.begin(), args.end(), flag) != args.end(); };
        EXPECT_EQ(has("--no-sandbox"), root);
        EXPECT_EQ(traces.size(), root ? 1u : 0u);
        for (const std::string& a : args)
            EXPECT_EQ(a.find("site-isolation"), std::string::npos) << a;
        EXPECT_FALSE(has("--disable-web-security"));
    }
    trace::ResetToEnvironment();
}

} // namespace
} // namespace win::browser
