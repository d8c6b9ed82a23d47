/*
 * Checks how zxmember's command line becomes options, and which lines are refused with which
 * message. Parsing yields either options or an error text, so the tests look at the options before
 * they read any field. Accepted lines are checked field by field, the defaults included; refused
 * ones are listed in tables with their exact wording. The last test takes the parsed options
 * further, to memberOptionsOf, which derives the settings of one member out of several.
 */
#include "testing/member/MemberOptions.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using zxmember::parseMemberOptions;

// Each role has its own command line here, because the parser refuses some mixtures, such as
// --buddy with --place.
TEST(MemberOptionsTest, ReadsWhereWhoAndHowOften)
{
    auto parsed = parseMemberOptions(
        {"--port",    "4100",      "--nickname", "Ann",       "--place",   "http://127.0.0.2/lobby.htm",
         "--address", "127.0.0.2", "--locator",  "3000,5000", "--chatter", "12",
         "--walk",    "7",         "--count",    "200",       "--im",      "Bob=a=b",
         "--profile", "f",         "--profile",  "",          "--profile", "tester",
         "--row",     "65535",     "--votes",    "60"});
    // The assertion ends the test when there are no options, since the lines below read through
    // the optional. The parser's message is printed as the reason.
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->address, "127.0.0.2");
    EXPECT_EQ(parsed.options->port, 4100);
    EXPECT_EQ(parsed.options->nickname, "Ann");
    EXPECT_EQ(parsed.options->place, "http://127.0.0.2/lobby.htm");
    EXPECT_EQ(parsed.options->x, 3000);
    EXPECT_EQ(parsed.options->y, 5000);
    EXPECT_EQ(parsed.options->chatterSeconds, 12u);
    EXPECT_EQ(parsed.options->walkSeconds, 7u);
    EXPECT_EQ(parsed.options->voteSeconds, 60u);
    EXPECT_EQ(parsed.options->count, 200u);
    // The text is split at the first equals sign only, so Bob=a=b gives the name Bob and the text
    // a=b.
    EXPECT_EQ(parsed.options->imRecipient, "Bob");
    EXPECT_EQ(parsed.options->imText, "a=b");
    // Repeated --profile options fill the four fields in the order given. An empty value still
    // takes its field, which is why tester lands in the third, and the field not given stays
    // empty.
    EXPECT_EQ(parsed.options->profile, (std::array<std::string, 4>{"f", "", "tester", ""}));
    EXPECT_EQ(parsed.options->row, 65535);

    // What is left out: the loopback address, the middle of the room, silence.
    parsed = parseMemberOptions({"--port", "1", "--nickname", "Bea", "--place", "p.htm"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->address, "127.0.0.1");
    EXPECT_EQ(parsed.options->x, 5000);
    EXPECT_EQ(parsed.options->y, 5000);
    // Zero seconds can only mean that the option was left out, because a given 0 is refused for
    // --chatter, --walk and --votes.
    EXPECT_EQ(parsed.options->chatterSeconds, 0u);
    EXPECT_EQ(parsed.options->walkSeconds, 0u);
    EXPECT_EQ(parsed.options->voteSeconds, 0u);
    EXPECT_EQ(parsed.options->count, 1u);
    EXPECT_EQ(parsed.options->imRecipient, "");
    EXPECT_EQ(parsed.options->profile, (std::array<std::string, 4>{}));
    // Row 0 likewise marks an absent --row, whose own values start at 1.
    EXPECT_EQ(parsed.options->row, 0) << "it stands in the room";
    EXPECT_FALSE(parsed.options->game);

    // Game mode takes its steps from the standard input.
    parsed = parseMemberOptions({"--port", "1", "--nickname", "Bea", "--place", "p.htm", "--game"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_TRUE(parsed.options->game);

    // The buddy role needs no place; its password comes from a file.
    parsed = parseMemberOptions({"--port", "1", "--nickname", "Ann", "--buddy", "--password-file", "ann.pw"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_TRUE(parsed.options->buddy);
    EXPECT_EQ(parsed.options->passwordFile, "ann.pw");
    EXPECT_EQ(parsed.options->place, "");
    EXPECT_FALSE(parsed.options->declineConferences);
    // A buddy is accepted without a password file too.
    parsed = parseMemberOptions({"--port", "1", "--nickname", "Cid", "--buddy", "--decline-conferences"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_TRUE(parsed.options->declineConferences);

    // The partner role: the answer folder, whom it calls, what it sends to whom, its address.
    parsed = parseMemberOptions({"--port", "1", "--nickname", "Mira", "--place", "p.htm", "--answer", "in",
                                 "--call", "Runner", "--send-file", "Runner", "a b.bin", "--local-address",
                                 "127.0.0.20", "--listen-address", "127.0.0.30"});
    // --send-file is the one option here that takes two values, the name and then the path. The
    // path keeps its space because each argument is a separate string.
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_TRUE(parsed.options->partner());
    EXPECT_EQ(parsed.options->answerFolder, "in");
    EXPECT_EQ(parsed.options->callName, "Runner");
    EXPECT_EQ(parsed.options->sendName, "Runner");
    EXPECT_EQ(parsed.options->sendPath, "a b.bin");
    EXPECT_EQ(parsed.options->localAddress, "127.0.0.20");
    EXPECT_EQ(parsed.options->listenAddress, "127.0.0.30");
    // A buddy takes an address of its own, and is no partner.
    parsed = parseMemberOptions({"--port", "1", "--nickname", "Ann", "--buddy", "--local-address", "127.0.0.22"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->localAddress, "127.0.0.22");
    // An address of its own does not turn a buddy into a partner.
    EXPECT_FALSE(parsed.options->partner());

    // Help is recognised without the port, nickname and place that other lines need.
    EXPECT_TRUE(parseMemberOptions({"--help"}).help);
}

TEST(MemberOptionsTest, RefusesWhatItCannotUse)
{
    // This line is complete and valid by itself, so a refusal in the first table comes from the
    // arguments added to it.
    const std::vector<std::string> base = {"--port", "4100", "--nickname", "Ann", "--place", "p.htm"};
    struct Case
    {
        // In the first table these follow the base line; in the second they are the whole command
        // line.
        std::vector<std::string> extra;
        const char* error;
    };
    // Numeric limits are tried just outside the range, as with 0 and 65536 for a port. Trailing
    // characters count as an error too: 41x is not read as 41. An option that the base line
    // already gave is still checked when it comes again.
    const Case cases[] = {
        {{"--port", "0"}, "--port takes a number from 1 to 65535, not 0"},
        {{"--port", "65536"}, "--port takes a number from 1 to 65535, not 65536"},
        {{"--port", "41x"}, "--port takes a number from 1 to 65535, not 41x"},
        {{"--locator", "3000"}, "--locator takes X,Y from 0 to 10000, not 3000"},
        {{"--locator", "3000,10001"}, "--locator takes X,Y from 0 to 10000, not 3000,10001"},
        {{"--locator", "-1,5"}, "--locator takes X,Y from 0 to 10000, not -1,5"},
        {{"--chatter", "0"}, "--chatter takes seconds from 1 to 3600, not 0"},
        {{"--votes", "0"}, "--votes takes seconds from 1 to 3600, not 0"},
        {{"--votes", "3601"}, "--votes takes seconds from 1 to 3600, not 3601"},
        {{"--walk", "0"}, "--walk takes seconds from 1 to 3600, not 0"},
        {{"--walk", "3601"}, "--walk takes seconds from 1 to 3600, not 3601"},
        {{"--row", "0"}, "--row takes a number from 1 to 65535, not 0"},
        {{"--row", "65536"}, "--row takes a number from 1 to 65535, not 65536"},
        {{"--row", "2x"}, "--row takes a number from 1 to 65535, not 2x"},
        {{"--count", "0"}, "--count takes a number from 1 to 500, not 0"},
        {{"--count", "501"}, "--count takes a number from 1 to 500, not 501"},
        {{"--count"}, "--count needs a value"},
        {{"--address", ""}, "--address needs a value"},
        {{"--nickname"}, "--nickname needs a value"},
        {{"--color", "red"}, "unknown option --color"},
        {{"--im", "Bob"}, "--im takes NAME=TEXT, not Bob"},
        {{"--im", "=hi"}, "--im takes NAME=TEXT, not =hi"},
        {{"--im", "Bob="}, "--im takes NAME=TEXT, not Bob="},
        {{"--im", "Bob=hi", "--im", "Cy=hi"}, "--im is given once"},
        {{"--game", "--count", "2"}, "--game is for one member"},
        {{"--profile", "1", "--profile", "2", "--profile", "3", "--profile", "4", "--profile", "5"},
         "--profile is given at most four times"},
        {{"--local-address", "127.0.0"}, "--local-address takes a dotted address, not 127.0.0"},
        {{"--local-address", "localhost"}, "--local-address takes a dotted address, not localhost"},
        {{"--listen-address", "1.2.3.4.5"}, "--listen-address takes a dotted address, not 1.2.3.4.5"},
        {{"--send-file", "Runner"}, "--send-file needs NAME and PATH"},
        {{"--send-file", "Runner", ""}, "--send-file needs NAME and PATH"},
        {{"--answer", ""}, "--answer needs a folder"},
        {{"--call", "Bob", "--count", "2"},
         "--answer, --call, --send-file and --local-address are for one member in a place (a buddy takes "
         "--local-address alone)"},
    };
    for (const auto& c : cases) {
        // The extra arguments go last, so that a bare --count or --nickname really has nothing
        // after it to take as its value.
        std::vector<std::string> args = base;
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        auto parsed = parseMemberOptions(args);
        // A refusal must leave the options empty as well as give the message, so a caller cannot
        // go on with half-read settings.
        EXPECT_FALSE(parsed.options) << c.error;
        EXPECT_EQ(parsed.error, c.error);
    }

    // These lines are written out whole, because the base line would supply the very options that
    // some cases leave out, and its --place would clash with --buddy.
    const Case missing[] = {
        {{"--nickname", "Ann", "--place", "p.htm"}, "--port is missing"},
        {{"--port", "4100", "--place", "p.htm"}, "--nickname is missing"},
        {{"--port", "4100", "--nickname", "Ann"}, "--place or --buddy is missing"},
        {{"--port", "4100", "--nickname", "Ann", "--place", "p.htm", "--password-file", "pw"},
         "--password-file is for --buddy"},
        {{"--port", "4100", "--nickname", "Ann", "--place", "p.htm", "--decline-conferences"},
         "--decline-conferences is for --buddy"},
        {{"--port", "4100", "--nickname", "Ann", "--buddy", "--place", "p.htm"}, "--buddy takes no --place"},
        {{"--port", "4100", "--nickname", "Ann", "--buddy", "--count", "2"},
         "--buddy is one member that does nothing of its own"},
        {{"--port", "4100", "--nickname", "Ann", "--buddy", "--chatter", "5"},
         "--buddy is one member that does nothing of its own"},
        {{"--port", "4100", "--nickname", "Ann", "--buddy", "--password-file"}, "--password-file needs a value"},
        {{"--port", "4100", "--nickname", "Ann", "--buddy", "--answer", "in"},
         "--answer, --call, --send-file and --local-address are for one member in a place (a buddy takes "
         "--local-address alone)"},
    };
    for (const auto& c : missing)
        EXPECT_EQ(parseMemberOptions(c.extra).error, c.error);
}

// The sets drop duplicates, so 200 entries after 200 members prove that no two share a name or a
// spot.
TEST(MemberOptionsTest, SeveralMembersAreNumberedAndStandApartInsideTheRoom)
{
    auto parsed = parseMemberOptions({"--port", "4100", "--nickname", "Ann", "--place", "p.htm", "--locator",
                                      "3000,4000", "--count", "200"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    std::set<std::string> names;
    std::set<std::pair<int, int>> spots;
    // The index starts at 0 but the numbers in the names start at 1: index 0 gives Ann1 and index
    // 199 gives Ann200.
    for (unsigned i = 0; i < 200; ++i) {
        const zxmember::MemberOptions one = zxmember::memberOptionsOf(*parsed.options, i);
        // The count falls back to 1, so each result describes a single member and not the group
        // again.
        EXPECT_EQ(one.count, 1u);
        EXPECT_EQ(one.port, 4100);
        names.insert(one.nickname);
        spots.insert({one.x, one.y});
        // The spread keeps to 1000 to 9000 on both axes, narrower than the 0 to 10000 that
        // --locator accepts.
        EXPECT_TRUE(one.x >= 1000 && one.x <= 9000 && one.y >= 1000 && one.y <= 9000) << one.nickname;
    }
    EXPECT_EQ(names.size(), 200u);
    EXPECT_EQ(spots.size(), 200u);
    EXPECT_TRUE(names.count("Ann1") && names.count("Ann200"));
    const zxmember::MemberOptions first = zxmember::memberOptionsOf(*parsed.options, 0);
    // The first member stands exactly on the given locator; the others are placed apart from it.
    EXPECT_EQ(first.x, 3000);
    EXPECT_EQ(first.y, 4000);

    // One member keeps its name as given.
    parsed = parseMemberOptions({"--port", "4100", "--nickname", "Ann", "--place", "p.htm"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    // With a count of 1 no number is added, so the name is Ann and not Ann1.
    EXPECT_EQ(zxmember::memberOptionsOf(*parsed.options, 0).nickname, "Ann");
}

} // namespace
