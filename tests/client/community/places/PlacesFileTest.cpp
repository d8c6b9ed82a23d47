// The favourites file: one favourite a line, title TAB address, read whatever the line's length,
// CR LF written; what the reader drops and what it keeps, from the bytes of hand-made files.

#include "client/community/places/PlacesFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the conversion between the favourites file's bytes and its lines in both directions,
// without touching a disk. Parse is fed hand-made bytes and its result is flattened to
// "title|address" texts, so that one comparison covers dropped lines, order and trimming. Bytes is
// compared with exact output, and a last test sends Storable text through Bytes and Parse to show
// that it survives the trip.
std::vector<std::string> Flat(const std::vector<PlacesFileLine>& lines)
{
    std::vector<std::string> flat;
    for (const PlacesFileLine& line : lines)
        flat.push_back(line.title + "|" + line.address);
    return flat;
}

TEST(PlacesFileTest, ReadsEachLineWithATabAndAnAddress)
{
    const std::string longTitle(5000, 't');
    struct Case
    {
        const char* what;
        std::string bytes;
        std::vector<std::string> entries;
    };
    // The first TAB splits the line and a later one becomes a blank, so "A", TAB, "a", TAB, "1"
    // gives the address "a 1". LF ends a line; a CR elsewhere in it turns into a blank. An address
    // of blanks alone counts as none.
    const Case cases[] = {
        {"blanks trimmed", "  Chat Lounge\troom/lounge\r\n", {"Chat Lounge|room/lounge"}},
        {"leading TAB: no title", "\troom/lounge\r\n", {"|room/lounge"}},
        {"nothing after the TAB", "Lounge\t\r\nLobby\t  \n", {}},
        {"no TAB", "Lounge room/lounge\r\n", {}},
        {"LF alone", "A\ta/1\nB\tb/2\n", {"A|a/1", "B|b/2"}},
        {"last line without line end", "A\ta/1\r\nB\tb/2", {"A|a/1", "B|b/2"}},
        {"a long line is one entry", longTitle + "\troom/long\r\nA\ta/1\r\n", {longTitle + "|room/long", "A|a/1"}},
        {"duplicates kept", "A\ta/1\r\nA\ta/1\r\n", {"A|a/1", "A|a/1"}},
        {"second TAB belongs to the address", "A\ta\t1\r\n", {"A|a 1"}},
        {"a CR inside a line", "A\rB\ta/1\r\n", {"A B|a/1"}},
        {"empty file", "", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Flat(PlacesFile::Parse(c.bytes)), c.entries) << c.what;
}

TEST(PlacesFileTest, WritesTitleTabAddressCrLf)
{
    // The literals are split because a hex escape takes in every hex digit that follows: "\x09a"
    // would be read as the single escape 9a, not as a TAB and an "a".
    EXPECT_EQ(PlacesFile::Bytes({{"Chat Lounge", "room/lounge"}, {"A", "a/1"}}),
              "Chat Lounge\x09room/lounge\x0D\x0A" "A\x09" "a/1\x0D\x0A");
    EXPECT_EQ(PlacesFile::Bytes({}), "");
}

TEST(PlacesFileTest, StorableTextHasBlanksForLineBreaksAndTabs)
{
    EXPECT_EQ(PlacesFile::Storable("a\tb\rc\nd"), "a b c d");
    // What is stored comes back the same.
    const std::string bytes = PlacesFile::Bytes({{PlacesFile::Storable("x\ty"), PlacesFile::Storable("p\r\nq")}});
    EXPECT_EQ(Flat(PlacesFile::Parse(bytes)), std::vector<std::string>{"x y|p  q"});
}

} // namespace
