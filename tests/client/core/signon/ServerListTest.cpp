// The community-server list file's lines.

#include "client/core/signon/ServerList.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Flattens the parsed entries in order, so one string comparison checks their count, order and
// both fields; no entries give an empty string.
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
    // Only the first tab splits a line, so "A\tb\tc" keeps its second tab in the address. Blanks
    // around both fields go, as do the dashes before a name. An empty address still makes an
    // entry, while a missing tab drops the line.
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
    // The message is cut to 40 bytes so that the 5000-character name cannot flood it.
    for (const auto& c : cases)
        EXPECT_EQ(JoinedServerList(c.bytes), c.entries) << c.bytes.substr(0, 40);
}

TEST(ServerListTest, FileIsReadWholeAndBounded)
{
    // A file that cannot be opened gives no list at all, which differs from the empty list of a
    // file without entries.
    EXPECT_FALSE(ReadServerListFile("/nonexistent/zxserver.hst").has_value());
    const std::string path = ::testing::TempDir() + "zxserver-" + std::to_string(::getpid()) + ".hst";
    struct Case { std::string bytes; std::optional<std::string> entries; };
    // The '#' line has no tab and yields nothing. At exactly kMaxServerListBytes the file is still
    // read; one byte more refuses it whole instead of cutting it short.
    const Case cases[] = {
        // Lines across the reader's blocks, the last one without a line end.
        {std::string(5000, '#') + "\r\n Home \t server.example \r\n" + std::string(3000, 'x') + "\tlast",
         "[Home|server.example][" + std::string(3000, 'x') + "|last]"},
        {std::string(kMaxServerListBytes, '\n'), ""},
        {std::string(kMaxServerListBytes + 1, '\n'), std::nullopt},
    };
    for (const Case& c : cases) {
        {
            // The inner scope closes the stream, so the bytes are on file before the reader opens
            // it.
            std::ofstream out(path, std::ios::binary);
            out << c.bytes;
        }
        const auto list = ReadServerListFile(path);
        // Both optionals must agree here, since both are dereferenced below.
        ASSERT_EQ(list.has_value(), c.entries.has_value()) << c.bytes.size();
        if (!list)
            continue;
        std::string joined;
        for (const ServerListEntry& e : *list)
            joined += "[" + e.name + "|" + e.address + "]";
        EXPECT_EQ(joined, *c.entries);
    }
    std::remove(path.c_str());
}

TEST(ServerListTest, TheWriterGivesOneCrLfLineAnEntryAndReplacesTheFile)
{
    const std::vector<ServerListEntry> entries = {{"Home", "server.example"}, {"Empty", ""}};
    EXPECT_EQ(FormatServerList(entries), "Home\tserver.example\r\nEmpty\t\r\n");
    const std::string path = ::testing::TempDir() + "zxserver-w-" + std::to_string(::getpid()) + ".hst";
    {
        // The old content is 105 bytes and the new 29, so writing over it without truncating would
        // leave a tail that parses as a third entry.
        std::ofstream out(path, std::ios::binary);
        out << std::string(100, 'x') << "\told\n";
    }
    ASSERT_TRUE(WriteServerListFile(path, entries));
    const auto list = ReadServerListFile(path);
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0].address, "server.example");
    EXPECT_EQ((*list)[1].name, "Empty");
    std::remove(path.c_str());
}

} // namespace
