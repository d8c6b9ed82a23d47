/*
 * Checks the way a password reaches the start line through standard input. The option is first
 * taken out of the arguments, then one line is read from a descriptor, and the result is put into
 * a parsed StartLine. Each step is tested alone, with argument vectors built in memory and a pipe
 * in place of standard input.
 */
#include "buddylist/start/StartPassword.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

namespace {

// The option is found at any position but only as an exact match, so "--password-stdin=x" stays an
// ordinary argument.
TEST(StartPasswordTest, TheOptionLeavesTheArgumentsTheStartLineIsReadFrom)
{
    struct Case
    {
        std::vector<std::string> arguments; // after the program's path
        bool taken;
        std::vector<std::string> after;
    } cases[] = {
        {{"--password-stdin", "host:joe"}, true, {"host:joe"}},
        {{"host:joe", "--password-stdin"}, true, {"host:joe"}},
        {{"--password-stdin"}, true, {}},
        {{"host:joe"}, false, {"host:joe"}},
        {{"--password-stdin=x", "host:joe"}, false, {"--password-stdin=x", "host:joe"}},
    };
    for (const Case& c : cases) {
        std::string path = "kesto";
        std::vector<std::string> arguments = c.arguments;
        std::vector<char*> argv{path.data()};
        for (auto& a : arguments)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        // Not const, because the call lowers it when it removes the option: from 3 to 2 for the
        // first row.
        int argc = int(argv.size()) - 1;
        EXPECT_EQ(TakePasswordStdinOption(argc, argv.data()), c.taken);
        std::vector<std::string> after;
        for (int i = 1; i < argc; ++i)
            after.push_back(argv[size_t(i)]);
        EXPECT_EQ(after, c.after);
        // The closing null must move down with the arguments, so that argv still ends at argc.
        EXPECT_EQ(argv[size_t(argc)], nullptr);
    }
}

// What the pipe holds, the password read, and what stays unread for the next reader.
TEST(StartPasswordTest, OneLineIsReadAndNothingAfterIt)
{
    // The longest password accepted. Reading stops at the line feed or two bytes past this length,
    // room enough for a carriage return and line feed. So four extra bytes without a line feed
    // leave two unread.
    const std::string longest(StartLine::kPasswordBytes, 'p');
    struct Case
    {
        std::string input;
        // No value stands for an empty line, empty input or a password that is too long; end of
        // input without a line feed still gives a password.
        std::optional<std::string> password;
        std::string unread;
    } cases[] = {
        {"s3cr;t:x\n", "s3cr;t:x", ""},
        {"pw\r\nnext\n", "pw", "next\n"},
        {"pw", "pw", ""},
        {" spaced pw \n", " spaced pw ", ""},
        {longest + "\n", longest, ""},
        {longest + "p\nnext", std::nullopt, "next"},
        {longest + "pppp", std::nullopt, "pp"},
        {"\n", std::nullopt, ""},
        {"", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        ASSERT_EQ(write(fds[1], c.input.data(), c.input.size()), ssize_t(c.input.size()));
        // With the writing end closed, both reads below meet the end of input instead of blocking.
        close(fds[1]);
        EXPECT_EQ(ReadPasswordLine(fds[0]), c.password) << c.input;
        std::string unread(64, '\0');
        const ssize_t n = read(fds[0], unread.data(), unread.size());
        // A failed read gives -1, which would become a huge size without the clamp.
        unread.resize(size_t(std::max<ssize_t>(n, 0)));
        EXPECT_EQ(unread, c.unread) << c.input;
        close(fds[0]);
    }
}

// The password is filled in only where the line waits for the hand-over or holds the mark "*"; a
// waiting line then becomes a sign-on. A password already on the line wins, and an empty one
// changes nothing.
TEST(StartPasswordTest, ThePasswordStandsInForTheMarkOrTheHandoverOnly)
{
    using Kind = StartLine::Kind;
    // One byte over the limit empties the whole line, community and member included, rather than
    // signing on with a cut password.
    const std::string tooLong(StartLine::kPasswordBytes + 1, 'p');
    struct Case
    {
        const char* name;
        StartLine line;
        std::string password;
        StartLine expected;
    } cases[] = {
        {"awaiting the hand-over", {Kind::AwaitHandover, "host", "joe@buddy", ""}, "pw",
         {Kind::SignOn, "host", "joe@buddy", "pw"}},
        {"the mark main left", {Kind::SignOn, "host", "joe@buddy", "*"}, "s3cr",
         {Kind::SignOn, "host", "joe@buddy", "s3cr"}},
        {"a password of the line's own", {Kind::SignOn, "host", "joe@buddy", "own"}, "pw",
         {Kind::SignOn, "host", "joe@buddy", "own"}},
        {"no line", {}, "pw", {}},
        {"no password", {Kind::AwaitHandover, "host", "joe@buddy", ""}, "",
         {Kind::AwaitHandover, "host", "joe@buddy", ""}},
        {"longer than the field", {Kind::SignOn, "host", "joe@buddy", "*"}, tooLong, {}},
    };
    for (const Case& c : cases) {
        const StartLine got = WithStartPassword(c.line, c.password);
        EXPECT_EQ(got.kind, c.expected.kind) << c.name;
        EXPECT_EQ(got.community, c.expected.community) << c.name;
        EXPECT_EQ(got.member, c.expected.member) << c.name;
        EXPECT_EQ(got.password, c.expected.password) << c.name;
    }
}

} // namespace
