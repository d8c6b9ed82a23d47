// Every reader of link texts refuses one longer than CUrlParser::kMaxLinkBytes before reading it,
// and says so in the trace; a link of exactly that length is read as before.

#include "client/browser/links/CLoginUrl.h"
#include "client/browser/links/CPlaceAddress.h"
#include "client/browser/links/CUrlCommand.h"
#include "client/browser/links/IActionPlace.h"
#include "platform/base/Trace.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Runs each reader in a table on two padded links, one exactly at the limit and one a byte over
// it. The table's lambdas reduce the parsers' different interfaces to one answer: whether the
// padded value was read. A trace callback gathers lines in a vector that is emptied before each
// reader, so silence after the first link and a single line after the second belong to that
// reader. The action place here does nothing and gives fixed answers; it is there because
// CUrlCommand is constructed with one.
struct NoActionPlace : IActionPlace
{
    bool IsOnStage() override { return true; }
    std::string GetPlaceName() override { return "Hall"; }
    void Say(uint16_t, const std::string&, const TmblBuffer&) override {}
    void Whisper(uint32_t, const std::string&, const TmblBuffer&) override {}
    uint32_t SendRequest(const std::string&, uint32_t, uint32_t, uint32_t) override { return 1; }
    uint32_t FindEventService() override { return 1; }
    void SendToService(uint32_t, uint32_t, uint16_t, const std::string&, const TmblBuffer&) override {}
    void ShowMessageBox(unsigned) override {}
    void PostMessageBox(unsigned, const std::string&) override {}
    void PostInfoBox(unsigned, const std::string&) override {}
};

// The start of a link, its last value padded to the length.
std::string LinkOfLength(const std::string& start, size_t length)
{
    // The start must not be longer than the length, as the unsigned subtraction would wrap.
    // "Name=" has 5 bytes, so a length of 8 gives "Name=aaa".
    return start + std::string(length - start.size(), 'a');
}

TEST(OverlongLinkTest, EveryReaderRefusesALinkOverTheLimitUnread)
{
    std::vector<std::string> traced;
    win::trace::SetCallback([&](std::string_view line) { traced.emplace_back(line); });
    PlaceAddressContext context;
    context.servers.defaultServer = "default.example";
    NoActionPlace actionPlace;
    // Each reader answers whether it read the link's value.
    struct Reader
    {
        const char* start;
        std::function<bool(const std::string&)> read;
    };
    // Each call builds a new parser, so a value read from the accepted link cannot pass for one
    // read from the overlong link.
    const Reader readers[] = {
        {"zx:///?place=",
         [&](const std::string& link) {
             CPlaceAddress place(context);
             return place.ParsePlaceUrl(link) && place.HasPlaceUrl();
         }},
        {"http://h.example/p?ZXURL=1&Name=",
         [&](const std::string& link) {
             CPlaceAddress place(context);
             return place.ParsePlaceUrl(link) && place.HasName();
         }},
        {"Name=",
         [&](const std::string& commandLine) {
             // Only the stored name tells here whether the command line was read.
             CPlaceAddress place(context);
             place.ParseCommandLine(commandLine);
             return place.HasName();
         }},
        {"zxs://x/?nickname=",
         [](const std::string& link) {
             CLoginUrl login;
             return login.Parse(link) && !login.GetNickname().empty();
         }},
        {"ZXM://x/?actn=6&msg=",
         [&](const std::string& link) {
             CUrlCommand command(actionPlace, "@kwo");
             return command.Parse(link) && !command.GetMessage().empty();
         }},
    };
    for (const Reader& r : readers) {
        traced.clear();
        EXPECT_TRUE(r.read(LinkOfLength(r.start, CUrlParser::kMaxLinkBytes))) << r.start;
        EXPECT_TRUE(traced.empty()) << r.start;
        EXPECT_FALSE(r.read(LinkOfLength(r.start, CUrlParser::kMaxLinkBytes + 1))) << r.start;
        // Stops the test unless there is exactly one line, because traced[0] is read next.
        ASSERT_EQ(traced.size(), 1u) << r.start;
        EXPECT_NE(traced[0].find(std::to_string(CUrlParser::kMaxLinkBytes + 1) + " bytes"), std::string::npos)
            << traced[0];
    }
    // The callback holds a reference to the local vector and must not outlive it.
    win::trace::ResetToEnvironment();
}

} // namespace
