/*
 * Checks a list of names with number tags that keeps its order, allows duplicates and carries a
 * cursor which many operations move. One group of tests runs single operations and compares
 * result, cursor, count and content; the others compare the written bytes with literal ones and
 * feed whole and broken bytes to the readers. Reading the content out moves the cursor, so a test
 * has to look at the cursor first.
 */
#include "buddylist/core/CNameList.h"

#include "tests/buddylist/core/NdrBytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using kestotest::Bytes;
using kestotest::Literal;
using Entries = std::vector<std::pair<std::string, uint32_t>>;

// Walks the list through its own cursor and leaves it at the head. MoveNext answers false when it
// wraps from the last node to the first, which ends the loop; the test before it keeps an empty
// list from yielding an entry.
Entries EntriesOf(CNameList& list)
{
    Entries out;
    list.Reset();
    std::string name;
    uint32_t tag = 0;
    if (list.GetCurrent(name)) {
        do {
            list.GetCurrent(name);
            list.GetCurrentTag(tag);
            out.emplace_back(name, tag);
        } while (list.MoveNext());
    }
    return out;
}

// Adds without the uniqueness check, so that duplicates in the expected entries stay. The cursor
// is left on the last name added, which is why callers that care about it call Reset.
CNameList ListOf(const Entries& entries)
{
    CNameList list;
    for (const auto& [name, tag] : entries)
        list.Add(name, tag, false);
    return list;
}

// Turns the refusal of GetCurrent on an empty list into "<null>", a text that can be compared like
// a name.
std::string Current(const CNameList& list)
{
    std::string name;
    return list.GetCurrent(name) ? name : "<null>";
}

TEST(CNameListTest, OperationsKeepOrderCountAndCursor)
{
    struct Case
    {
        const char* what;
        Entries start;
        std::function<bool(CNameList&)> op;
        bool result;
        Entries after;
        // The name under the cursor after the operation, which is part of the contract: an add
        // that finds the name already present still moves the cursor onto it.
        const char* cursor;
    };
    const std::vector<Case> cases = {
        {"unique add of a new name",
         {{"ann", 1}},
         [](CNameList& l) { return l.Add("bob", 2, true); },
         true,
         {{"ann", 1}, {"bob", 2}},
         "bob"},
        {"unique add of a present name moves the cursor onto it",
         {{"ann", 1}, {"bob", 2}},
         [](CNameList& l) { return l.Add("ann", 9, true); },
         false,
         {{"ann", 1}, {"bob", 2}},
         "ann"},
        {"unique add is case-sensitive",
         {{"ann", 1}},
         [](CNameList& l) { return l.Add("Ann", 2, true); },
         true,
         {{"ann", 1}, {"Ann", 2}},
         "Ann"},
        {"plain add keeps duplicates",
         {{"ann", 1}},
         [](CNameList& l) { return l.Add("ann", 2, false); },
         true,
         {{"ann", 1}, {"ann", 2}},
         "ann"},
        {"find hits",
         {{"ann", 1}, {"bob", 2}},
         [](CNameList& l) { return l.Find("bob"); },
         true,
         {{"ann", 1}, {"bob", 2}},
         "bob"},
        {"find misses another case",
         {{"ann", 1}},
         [](CNameList& l) { return l.Find("ANN"); },
         false,
         {{"ann", 1}},
         "ann"},
        {"remove with tag 0 takes the first of the name",
         {{"x", 7}, {"ann", 3}, {"ann", 7}},
         [](CNameList& l) {
             // Tag 0 matches any tag, so the first "ann", tagged 3, goes and the one tagged 7
             // stays.
             l.Remove("ann", 0);
             return true;
         },
         true,
         {{"x", 7}, {"ann", 7}},
         "x"},
        {"remove with tag 7 skips other tags",
         {{"ann", 3}, {"ann", 7}, {"bob", 1}},
         [](CNameList& l) {
             l.Remove("ann", 7);
             return true;
         },
         true,
         {{"ann", 3}, {"bob", 1}},
         "ann"},
        {"remove of the tail fixes the tail",
         {{"ann", 1}, {"bob", 2}},
         [](CNameList& l) {
             // The add that follows is the real check: if the list still took the removed node for
             // its end, "cy" would not follow "ann".
             l.Remove("bob", 0);
             return l.Add("cy", 3, false);
         },
         true,
         {{"ann", 1}, {"cy", 3}},
         "cy"},
        {"remove of an absent name changes nothing",
         {{"ann", 1}},
         [](CNameList& l) {
             l.Remove("bob", 0);
             return true;
         },
         true,
         {{"ann", 1}},
         "ann"},
        {"remove head",
         {{"ann", 1}, {"bob", 2}},
         [](CNameList& l) {
             l.RemoveHead();
             return true;
         },
         true,
         {{"bob", 2}},
         "bob"},
        {"remove head of an empty list",
         {},
         [](CNameList& l) {
             l.RemoveHead();
             return true;
         },
         true,
         {},
         "<null>"},
        {"move next on the last node wraps to the head",
         {{"ann", 1}, {"bob", 2}},
         [](CNameList& l) {
             l.Find("bob");
             return l.MoveNext();
         },
         false,
         {{"ann", 1}, {"bob", 2}},
         "ann"},
        {"move next on an empty list", {}, [](CNameList& l) { return l.MoveNext(); }, false, {}, "<null>"},
        {"add all with unique skips present names",
         {{"ann", 1}},
         [](CNameList& l) {
             // Only "bob" and "cy" are new. "ann" keeps its tag 1 instead of taking 5, and the
             // cursor stays where it was.
             l.AddAll(ListOf({{"bob", 2}, {"ann", 5}, {"cy", 3}}), true);
             return true;
         },
         true,
         {{"ann", 1}, {"bob", 2}, {"cy", 3}},
         "ann"},
        {"assign replaces",
         {{"ann", 1}},
         [](CNameList& l) {
             l.Assign(ListOf({{"bob", 2}, {"bob", 2}}));
             return true;
         },
         true,
         {{"bob", 2}, {"bob", 2}},
         "bob"},
    };
    for (const auto& c : cases) {
        CNameList list = ListOf(c.start);
        list.Reset();
        EXPECT_EQ(c.op(list), c.result) << c.what;
        // Has to come before EntriesOf, which resets the cursor.
        EXPECT_EQ(Current(list), c.cursor) << c.what;
        EXPECT_EQ(list.GetCount(), c.after.size()) << c.what;
        EXPECT_EQ(EntriesOf(list), c.after) << c.what;
    }
}

TEST(CNameListTest, WireFormsAreTheLiteralBytes)
{
    CNameList list = ListOf({{"Joe Smith", 0x01020304}, {"ANN", 7}});
    struct Case
    {
        const char* what;
        bool (CNameList::*write)(TmblNdrStream&);
        Bytes bytes;
    };
    // The count takes two bytes, high byte first, and so does the length before each name; a tag
    // adds four. The normalized form drops the space and the capitals, so "Joe Smith" with length
    // 9 becomes "joesmith" with length 8.
    const std::vector<Case> cases = {
        {"Write", &CNameList::Write, Literal(0, 2, 0, 9, "Joe Smith", 0, 3, "ANN")},
        {"WriteNormalized", &CNameList::WriteNormalized, Literal(0, 2, 0, 8, "joesmith", 0, 3, "ann")},
        {"WriteWithTags", &CNameList::WriteWithTags,
         Literal(0, 2, 0, 9, "Joe Smith", 1, 2, 3, 4, 0, 3, "ANN", 0, 0, 0, 7)},
    };
    for (const auto& c : cases) {
        TmblNdrStream out = kestotest::WriteStream();
        // A writer leaves the cursor on the head, so for the next row this step moves it to "ANN"
        // and the writer has to start from the head by itself.
        list.MoveNext();
        EXPECT_TRUE((list.*c.write)(out)) << c.what;
        EXPECT_EQ(kestotest::Written(out), c.bytes) << c.what;
        EXPECT_EQ(Current(list), "Joe Smith") << c.what << ": the writer leaves the cursor at the head";
    }
    EXPECT_EQ(EntriesOf(list), (Entries{{"Joe Smith", 0x01020304}, {"ANN", 7}})) << "stored names unchanged";
}

TEST(CNameListTest, ReadersTakeWholeAndCutLists)
{
    struct Case
    {
        const char* what;
        bool tagged;
        Bytes bytes;
        bool result;
        Entries entries;
    };
    // A reader that fails keeps what it had read. A name that cannot be read whole still leaves an
    // entry, empty and with tag 0: count 3 with two strings gives "a", "b" and "". A missing count
    // leaves no entries.
    const std::vector<Case> cases = {
        {"tagged fixture",
         true,
         Literal(0, 2, 0, 9, "Joe Smith", 1, 2, 3, 4, 0, 3, "ANN", 0, 0, 0, 7),
         true,
         {{"Joe Smith", 0x01020304}, {"ANN", 7}}},
        {"plain names take tag 0", false, Literal(0, 1, 0, 3, "ann"), true, {{"ann", 0}}},
        {"count 3 with two strings",
         false,
         Literal(0, 3, 0, 1, "a", 0, 1, "b"),
         false,
         {{"a", 0}, {"b", 0}, {"", 0}}},
        {"a string running past the end",
         false,
         Literal(0, 2, 0, 1, "a", 0, 5, "bc"),
         false,
         {{"a", 0}, {"", 0}}},
        {"a tag cut short keeps the name", true, Literal(0, 1, 0, 1, "a", 0, 0), false, {{"a", 0}}},
        {"no count", false, Literal(0), false, {}},
        {"a length with its top bit set", false, Literal(0, 1, 0x80, 0, "x"), false, {{"", 0}}},
    };
    for (const auto& c : cases) {
        // The old entry must be gone after each read, including one that fails at the count.
        CNameList list = ListOf({{"old", 1}});
        TmblNdrStream in = kestotest::ReadStream(c.bytes);
        EXPECT_EQ(c.tagged ? list.ReadWithTags(in) : list.Read(in), c.result) << c.what;
        EXPECT_EQ(EntriesOf(list), c.entries) << c.what;
    }
}

// The written count has two bytes, so 65535 is the largest it can hold. One more name must be
// refused by Add and by Append, and the count must stay as it is.
TEST(CNameListTest, TheCountNeverWraps)
{
    CNameList list;
    for (size_t i = 0; i < CNameList::kMaxCount; ++i)
        ASSERT_TRUE(list.Add("n", 0, false));
    EXPECT_FALSE(list.Add("n", 0, false));
    EXPECT_FALSE(list.Append("n", 0));
    EXPECT_EQ(list.GetCount(), 65535);
}

TEST(CNameListTest, ANameAboveTheStringLimitFailsTheWrite)
{
    // 32768 is 0x8000, the first length with its top bit set, and the reader above refuses such a
    // length too.
    CNameList list = ListOf({{std::string(32768, 'a'), 0}});
    TmblNdrStream out = kestotest::WriteStream();
    EXPECT_FALSE(list.Write(out));
}

} // namespace
