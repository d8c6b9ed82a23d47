// kesto's start line and the blanking of its password.

#include "buddylist/start/StartLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using LineKind = StartLine::Kind;

// The program's path must be in quotes, and what follows the closing quote is the community up to
// the colon, its leading space kept. A member without "@" gets "@buddy". The password runs from
// the first semicolon to the end, so "p;a:s" stays whole. An empty password after a semicolon
// still signs on; only a missing semicolon waits for the hand-over.
TEST(StartLineTest, TheLineSignsOnWaitsForAHandoverOrIsIgnored)
{
    // 49 characters are the most a password or the typed member may have, and 74 the most for the
    // community; one more makes the whole line ignored rather than cut.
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
        // The row at the length limits leaves these null, and only its kind and password are
        // compared.
        if (c.community) {
            EXPECT_EQ(line.community, c.community);
            EXPECT_EQ(line.member, c.member);
        }
        EXPECT_EQ(line.password, c.password);
    }
}

// Each password character becomes a space: "pw;x" turns into four. The answer is false when
// nothing was changed, which includes an empty password and a lone "*", the mark that
// TakeStartLinePassword leaves.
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
        {"host:joe;*", false, "host:joe;*"},
        {"host:joe", false, "host:joe"},
        {"host;joe:pw", false, "host;joe:pw"},
        {"/opt/kesto", false, "/opt/kesto"},
    };
    for (const Case& c : cases) {
        // The function writes into its argument, so each row works on a copy and not on the
        // literal.
        std::string argument = c.argument;
        EXPECT_EQ(BlankStartLinePassword(argument.data()), c.blanked) << c.argument;
        EXPECT_EQ(argument, c.after);
        EXPECT_EQ(argument.size(), std::string(c.argument).size()) << "the process list keeps its length";
    }
}

// The first password byte becomes "*" and the rest zeros, so "s3cr;t:x" with its 8 bytes leaves
// the mark and 7 zeros. Only the first argument holding a password is changed; a second one keeps
// its own.
TEST(StartLineTest, ThePasswordIsTakenOutOfTheArgumentsLeavingTheMark)
{
    using namespace std::string_literals;
    struct Case
    {
        std::vector<std::string> arguments; // after the program's path
        const char* password;
        // The s suffix keeps the zeros, which a plain literal would lose in the conversion to a
        // string.
        std::vector<std::string> after; // each argument's whole bytes
    } cases[] = {
        {{"host:joe;s3cr;t:x"}, "s3cr;t:x", {"host:joe;*\0\0\0\0\0\0\0"s}},
        {{"host:joe;p"}, "p", {"host:joe;*"}},
        {{"-x", "host:joe;pw", "host:ann;pw2"}, "pw", {"-x", "host:joe;*\0"s, "host:ann;pw2"}},
        {{"host:joe;"}, "", {"host:joe;"}},
        {{"host:joe"}, "", {"host:joe"}},
        {{"host;joe:pw"}, "", {"host;joe:pw"}},
        {{}, "", {}},
    };
    for (const Case& c : cases) {
        std::string path = "kesto";
        std::vector<std::string> arguments = c.arguments;
        // argv points into the strings' own buffers, so the strings must not be resized or moved
        // while it is in use.
        std::vector<char*> argv{path.data()};
        for (auto& a : arguments)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        EXPECT_EQ(TakeStartLinePassword(int(argv.size()) - 1, argv.data()), c.password);
        ASSERT_EQ(arguments.size(), c.after.size());
        for (size_t i = 0; i < arguments.size(); ++i)
            EXPECT_EQ(arguments[i], c.after[i]) << c.password;
    }
}

} // namespace
