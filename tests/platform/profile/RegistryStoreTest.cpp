/*
 * Builds registry stores in memory through root, addSubkey and setValue, turns them into text with
 * Write and parses text back with Read. One expected text often serves as both the result of Write
 * and the input of Read. Read answers with an optional store, an error and a line number, and a
 * fault must leave no store at all. The last two tests look at the tree itself: its order and
 * spelling, and the ids that adoptIds carries over from an older store.
 */
#include "platform/profile/RegistryStore.h"

#include <gtest/gtest.h>

namespace win::profile {
namespace {

using namespace std::string_literals;
using Root = RegistryStore::Root;
using ReadError = RegistryStore::ReadError;

// The expected texts spell these type numbers out as 1 and 4, so a change here has to be made
// there too.
constexpr DWORD kSz = 1;
constexpr DWORD kDword = 4;

TEST(RegistryStoreTest, NewStoreHoldsTheTwoStartingKeys)
{
    EXPECT_EQ(RegistryStore().Write(), "zxreg 1\n"
                                       "key \"HKEY_CLASSES_ROOT\" \"Software\"\n"
                                       "key \"HKEY_CURRENT_USER\" \"Software\"\n");
}

TEST(RegistryStoreTest, WritesEveryByteEscapedAndReadsItBack)
{
    RegistryStore store;
    auto& identity = store.root(Root::CurrentUser).findSubkey("software")->addSubkey("Na\"me%");
    // The s suffix keeps the full length of the literal, so the final \0 is a stored byte of the
    // value and not the end of the string.
    identity.setValue("", kSz, "Jane \"J\" 100%\n\x01\xC3\xA9\0"s);
    identity.setValue("Count", kDword, "\x2A\0\0\0"s);
    // HKEY_USERS gets a key line of its own because it now holds a value; HKEY_CLASSES_ROOT holds
    // just a subkey and gets none.
    store.root(Root::Users).setValue("top", kSz, "x\0"s);
    store.root(Root::Users).addSubkey(".Default");

    // Quotes, percent signs, control bytes and bytes above 0x7F come out as %XX with upper-case
    // digits, while 0x2A is printable and stays as *.
    const std::string expected = "zxreg 1\n"
                                 "key \"HKEY_CLASSES_ROOT\" \"Software\"\n"
                                 "key \"HKEY_CURRENT_USER\" \"Software\"\n"
                                 "key \"HKEY_CURRENT_USER\" \"Software\" \"Na%22me%25\"\n"
                                 "value \"\" 1 \"Jane %22J%22 100%25%0A%01%C3%A9%00\"\n"
                                 "value \"Count\" 4 \"*%00%00%00\"\n"
                                 "key \"HKEY_USERS\"\n"
                                 "value \"top\" 1 \"x%00\"\n"
                                 "key \"HKEY_USERS\" \".Default\"\n";
    EXPECT_EQ(store.Write(), expected);

    RegistryStore::ReadResult read = RegistryStore::Read(expected);
    ASSERT_TRUE(read.store.has_value()) << RegistryStore::ErrorName(read.error) << " at " << read.line;
    EXPECT_EQ(read.store->Write(), expected);
    const auto* key = read.store->find(Root::CurrentUser, {"SOFTWARE", "na\"ME%"});
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->name, "Na\"me%");
    ASSERT_NE(key->findValue("count"), nullptr);
    EXPECT_EQ(key->findValue("count")->type, kDword);
    EXPECT_EQ(key->findValue("count")->data, "\x2A\0\0\0"s);
}

TEST(RegistryStoreTest, ReaderAcceptsCrLfBlankLinesAndLowerCaseHex)
{
    // Write emits upper-case digits, but %c3%a9 must decode as well. The component a..b is legal
    // because the dot rule is about the whole names . and .. alone.
    auto read = RegistryStore::Read(
        "zxreg 1\r\n\r\nkey \"HKEY_CLASSES_ROOT\" \"a..b\"\r\nvalue \"\" 1 \"%c3%a9\"\r\n");
    ASSERT_TRUE(read.store.has_value()) << RegistryStore::ErrorName(read.error);
    const auto* key = read.store->find(Root::ClassesRoot, {"a..b"});
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->findValue("")->data, "\xC3\xA9");
    EXPECT_EQ(read.store->find(Root::CurrentUser, {"Software"}), nullptr)
        << "the starting keys are only in a new store, not added to a file that lacks them";
}

TEST(RegistryStoreTest, DamagedFilesAreRefusedWhole)
{
    const std::string head = "zxreg 1\nkey \"HKEY_CURRENT_USER\" \"A\"\n";
    struct Case
    {
        const char* name;
        std::string bytes;
        ReadError error;
        // Counted from 1; empty input has no line to name and gives 0.
        size_t line;
    };
    // The errors show at which stage a line fails: %09 is a valid escape that decodes to a tab, so
    // the name is refused, while a raw tab already breaks the field. The key "a" counts as a
    // second "A" because names compare without case. 4294967296 is 2^32, one more than a DWORD can
    // hold.
    const Case cases[] = {
        {"empty", "", ReadError::BadHeader, 0},
        {"other header", "zxreg 2\n", ReadError::BadHeader, 1},
        {"unknown line", head + "keys \"HKEY_USERS\"\n", ReadError::BadLine, 3},
        {"unknown root", "zxreg 1\nkey \"HKEY_NOWHERE\" \"A\"\n", ReadError::BadName, 2},
        {"parent missing", "zxreg 1\nkey \"HKEY_USERS\" \"A\" \"B\"\n", ReadError::NoParent, 2},
        {"key twice", head + "key \"HKEY_CURRENT_USER\" \"a\"\n", ReadError::DuplicateKey, 3},
        {"dot", "zxreg 1\nkey \"HKEY_USERS\" \".\"\n", ReadError::BadName, 2},
        {"dot dot", "zxreg 1\nkey \"HKEY_USERS\" \"..\"\n", ReadError::BadName, 2},
        {"control byte", "zxreg 1\nkey \"HKEY_USERS\" \"a%09b\"\n", ReadError::BadName, 2},
        {"backslash", "zxreg 1\nkey \"HKEY_USERS\" \"a\\b\"\n", ReadError::BadName, 2},
        {"empty component", "zxreg 1\nkey \"HKEY_USERS\" \"\"\n", ReadError::BadName, 2},
        {"value first", "zxreg 1\nvalue \"\" 1 \"\"\n", ReadError::ValueWithoutKey, 2},
        {"value twice", head + "value \"v\" 1 \"\"\nvalue \"V\" 1 \"\"\n", ReadError::DuplicateValue, 4},
        {"bad escape", head + "value \"v\" 1 \"%G0\"\n", ReadError::BadField, 3},
        {"cut escape", head + "value \"v\" 1 \"%4\"\n", ReadError::BadField, 3},
        {"open quote", head + "value \"v\" 1 \"abc\n", ReadError::BadField, 3},
        {"raw control", head + "value \"v\" 1 \"a\tb\"\n", ReadError::BadField, 3},
        {"raw high byte", head + "value \"v\" 1 \"\xC3\xA9\"\n", ReadError::BadField, 3},
        {"type too big", head + "value \"v\" 4294967296 \"\"\n", ReadError::BadField, 3},
        {"signed type", head + "value \"v\" -1 \"\"\n", ReadError::BadField, 3},
        {"missing data", head + "value \"v\" 1\n", ReadError::BadField, 3},
        {"extra field", head + "value \"v\" 1 \"\" \"\"\n", ReadError::BadField, 3},
        {"two blanks", head + "value  \"v\" 1 \"\"\n", ReadError::BadField, 3},
        {"long key name", "zxreg 1\nkey \"HKEY_USERS\" \"" + std::string(256, 'k') + "\"\n",
         ReadError::BadField, 2},
        {"long value name", head + "value \"" + std::string(16384, 'v') + "\" 1 \"\"\n", ReadError::BadField,
         3},
        {"large value", head + "value \"v\" 3 \"" + std::string((1 << 20) + 1, 'd') + "\"\n",
         ReadError::BadField, 3},
    };
    for (const Case& c : cases) {
        auto read = RegistryStore::Read(c.bytes);
        EXPECT_FALSE(read.store.has_value()) << c.name;
        EXPECT_EQ(read.error, c.error) << c.name << ": " << RegistryStore::ErrorName(read.error);
        EXPECT_EQ(read.line, c.line) << c.name;
    }
}

TEST(RegistryStoreTest, DepthAndSizeAreBounded)
{
    std::string deep = "zxreg 1\n";
    std::string path = "key \"HKEY_USERS\"";
    // Each pass lengthens path by one component and adds a line for it, so a parent is always
    // declared before its child; otherwise Read would stop with NoParent. After the loop, path is
    // exactly kMaxDepth components deep and one more must fail.
    for (size_t i = 0; i < RegistryStore::kMaxDepth; ++i) {
        path += " \"k\"";
        deep += path + "\n";
    }
    auto read = RegistryStore::Read(deep);
    ASSERT_TRUE(read.store.has_value()) << RegistryStore::ErrorName(read.error);
    EXPECT_EQ(read.store->Write(), deep);

    deep += path + " \"k\"\n";
    read = RegistryStore::Read(deep);
    EXPECT_EQ(read.error, ReadError::TooDeep);

    // Blank lines are legal, so size is the sole fault here: the 8 header bytes push the text past
    // kMaxFileSize.
    read = RegistryStore::Read("zxreg 1\n" + std::string(RegistryStore::kMaxFileSize, '\n'));
    EXPECT_EQ(read.error, ReadError::TooLarge);
}

TEST(RegistryStoreTest, KeysAndValuesAreSortedWithoutCaseAndKeepTheirSpelling)
{
    RegistryStore store;
    auto& root = store.root(Root::ClassesRoot);
    for (const char* name : {"beta", "Alpha", "_under", "GAMMA", "alpha"})
        root.addSubkey(name);
    std::vector<std::string> names;
    for (const auto& key : root.subkeys)
        names.push_back(key.name);
    // The later "alpha" finds the existing "Alpha" and adds nothing. "_" (0x5F) comes before the
    // letters, which holds when names are folded to lower case (a is 0x61) but not to upper case
    // (A is 0x41).
    EXPECT_EQ(names, (std::vector<std::string>{"_under", "Alpha", "beta", "GAMMA", "Software"}));

    root.setValue("Path", kSz, "a");
    root.setValue("PATH", kSz, "b");
    root.setValue("", kSz, "d");
    ASSERT_EQ(root.values.size(), 2u);
    EXPECT_EQ(root.values[0].name, "");
    EXPECT_EQ(root.values[1].name, "Path");
    EXPECT_EQ(root.values[1].data, "b");
}

TEST(RegistryStoreTest, RereadKeepsTheIdsOfKeysThatStayed)
{
    RegistryStore older;
    auto& kept = older.root(Root::CurrentUser).findSubkey("Software")->addSubkey("Kept");
    const uint64_t keptId = kept.id;
    const uint64_t goneId = older.root(Root::CurrentUser).findSubkey("Software")->addSubkey("Gone").id;

    auto read = RegistryStore::Read("zxreg 1\n"
                                    "key \"HKEY_CURRENT_USER\" \"software\"\n"
                                    "key \"HKEY_CURRENT_USER\" \"software\" \"KEPT\"\n"
                                    "key \"HKEY_CURRENT_USER\" \"software\" \"New\"\n");
    ASSERT_TRUE(read.store.has_value());
    read.store->adoptIds(older);
    EXPECT_EQ(read.store->find(Root::CurrentUser, {"Software", "Kept"})->id, keptId);
    // The new key must not take over the id of Gone either, or a holder of that old id would end
    // up at an unrelated key.
    const uint64_t newId = read.store->find(Root::CurrentUser, {"Software", "New"})->id;
    EXPECT_NE(newId, keptId);
    EXPECT_NE(newId, goneId);
}

} // namespace
} // namespace win::profile
