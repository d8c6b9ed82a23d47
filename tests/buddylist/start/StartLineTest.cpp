// kesto's start line and the blanking of its password.

#include "buddylist/start/StartLine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using LineKind = StartLine::Kind;

TEST(StartLineTest, TheLineSignsOnWaitsForAHandoverOrIsIgnored)
{
    const std::string longest(49, 'p');
    struct Case
    {
        std::string line;
        LineKind kind;
        const char* community;
        const char* member;
        std::string password;
    } cases[] = {
        {"\"/opt/kesto\" host:joe;pw", LineKind::SignOn, " host", "joe@buddy", "pw"},
        {"/opt/kesto host:joe;pw", LineKind::None, "", "", ""},
        {"\"/opt/kesto\" host:joe@other;pw", LineKind::SignOn, " host", "joe@other", "pw"},
        {"\"/opt/kesto\" host:joe;p;a:s", LineKind::SignOn, " host", "joe@buddy", "p;a:s"},
        {"\"/opt/kesto\" host:joe;", LineKind::SignOn, " host", "joe@buddy", ""},
        {"\"/opt/kesto\" hostjoe;pw", LineKind::None, "", "", ""},
        {"\"/opt/kesto\"", LineKind::None, "", "", ""},
        {"\"/opt/kesto", LineKind::None, "", "", ""},
        {"\"/opt/kesto\" host:joe@buddy", LineKind::AwaitHandover, " host", "joe@buddy", ""},
        {"\"/opt/kesto\" host:joe", LineKind::AwaitHandover, " host", "joe@buddy", ""},
        {"\"/opt/kesto\" host:joe;" + longest, LineKind::SignOn, " host", "joe@buddy", longest},
        {"\"/opt/kesto\" host:joe;" + longest + "p", LineKind::None, "", "", ""},
        {"\"/opt/kesto\" host:" + std::string(50, 'j') + ";pw", LineKind::None, "", "", ""},
        {"\"/opt/kesto\"" + std::string(75, 'h') + ":joe;pw", LineKind::None, "", "", ""},
        {"\"/opt/kesto\"" + std::string(74, 'h') + ":" + std::string(49, 'j') + ";pw", LineKind::SignOn,
         nullptr, nullptr, "pw"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const StartLine line = ParseStartLine(c.line);
        EXPECT_EQ(line.kind, c.kind);
        if (c.community) {
            EXPECT_EQ(line.community, c.community);
            EXPECT_EQ(line.member, c.member);
        }
        EXPECT_EQ(line.password, c.password);
    }
}

TEST(StartLineTest, OnlyThePasswordIsBlankedInPlace)
{
    struct Case
    {
        const char* argument;
        bool blanked;
        const char* after;
    } cases[] = {
        {"host:joe;pw;x", true, "host:joe;    "},
        {"host:joe;", false, "host:joe;"},
        {"host:joe", false, "host:joe"},
        {"host;joe:pw", false, "host;joe:pw"},
        {"/opt/kesto", false, "/opt/kesto"},
    };
    for (const Case& c : cases) {
        std::string argument = c.argument;
        EXPECT_EQ(BlankStartLinePassword(argument.data()), c.blanked) << c.argument;
        EXPECT_EQ(argument, c.after);
        EXPECT_EQ(argument.size(), std::string(c.argument).size()) << "the process list keeps its length";
    }
}

} // namespace
