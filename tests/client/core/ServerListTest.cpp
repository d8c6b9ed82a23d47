// The community-server list file's lines.

#include "client/core/ServerList.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Flattens the parsed entries into one string, so a single comparison checks their number, their
// order and both fields of each. No entries gives an empty string.
std::string JoinedServerList(std::string_view bytes)
{
    std::string out;
    for (const ServerListEntry& e : ParseServerList(bytes))
        out += "[" + e.name + "|" + e.address + "]";
    return out;
}

TEST(ServerListTest, LinesFollowTheFileRules)
{
    struct Case { std::string bytes; std::string entries; };
    // The first tab splits name from address and later tabs stay in the address: "A\tb\tc" gives A
    // and "b\tc". An empty address is kept, an empty name is not.
    const Case cases[] = {
        {"Home\tserver.example\r\nTwo\tb\n", "[Home|server.example][Two|b]"},
        {"  -- Name  \t  addr  ", "[Name|addr]"},             // last line without a line end
        {"!!!\tx\n\t\t\r\n", ""},                              // no letter or digit
        {"no tab here\n", ""},
        {"Empty\t\r\n", "[Empty|]"},
        {"A\tb\tc\n", "[A|b\tc]"},
        {std::string(5000, 'n') + "\taddr\n", "[" + std::string(5000, 'n') + "|addr]"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JoinedServerList(c.bytes), c.entries) << c.bytes.substr(0, 40);
}

TEST(ServerListTest, MissingFileIsNoList)
{
    EXPECT_FALSE(ReadServerListFile("/nonexistent/zxserver.hst").has_value());
}

} // namespace
