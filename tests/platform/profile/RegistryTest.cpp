/*
 * Drives the registry through the platform's Reg functions and checks both their results and the
 * registry.txt file behind them. The fixture helpers create or open keys and record the handles,
 * which TearDown closes. Successful writes reach the file, and later calls notice when another
 * database or a plain rewrite has changed it. The tests therefore mix three views of the same
 * data: the handles of this program, a second RegistryDatabase over the same path, and the raw
 * bytes. Faults are covered as well, from bad names and dead handles to damaged files and failed
 * writes.
 */
#include "platform/profile/Profile.h"

#include "platform/base/Trace.h"
#include "platform/profile/RegistryDatabase.h"

#include "ProfileFixture.h"

#include <cstring>
#include <string>
#include <vector>

namespace win::testing {
namespace {

using namespace std::string_literals;

// Tests that use create and open need no cleanup of their own. A test that closes such a handle
// itself must also take it out of m_open.
class RegistryTest : public ProfileFixture
{
protected:
    // The trace callback goes away here because a test may install one that refers to its own
    // local variables. The base class is torn down last, after the handles are closed.
    void TearDown() override
    {
        for (HKEY key : m_open)
            RegCloseKey(key);
        trace::SetNone();
        ProfileFixture::TearDown();
    }

    // A failure is reported but does not stop the test, so the caller may get nullptr back.
    // Missing parents on the path are created by the same call.
    HKEY create(HKEY parent, const char* path)
    {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKey(parent, path, &key), static_cast<LONG>(ERROR_SUCCESS)) << path;
        m_open.push_back(key);
        return key;
    }

    HKEY open(HKEY parent, const char* path)
    {
        HKEY key = nullptr;
        EXPECT_EQ(RegOpenKey(parent, path, &key), static_cast<LONG>(ERROR_SUCCESS)) << path;
        m_open.push_back(key);
        return key;
    }

    // Stops at the first result other than success, so a bad handle gives an empty list just like
    // a key without subkeys.
    std::vector<std::string> subkeys(HKEY key)
    {
        std::vector<std::string> names;
        // Room for the longest legal name, 255 bytes, and its NUL.
        char name[256];
        for (DWORD i = 0; RegEnumKey(key, i, name, sizeof name) == static_cast<LONG>(ERROR_SUCCESS); ++i)
            names.push_back(name);
        return names;
    }

    // Returns the bytes as counted by the call, NUL included, which is why the expected strings
    // end in \0. A failure becomes text such as "error 2", so one comparison covers both outcomes.
    std::string queryDefault(HKEY key, const char* path)
    {
        char value[1024];
        LONG size = sizeof value;
        LONG error = RegQueryValue(key, path, value, &size);
        if (error != static_cast<LONG>(ERROR_SUCCESS))
            return "error " + std::to_string(error);
        return std::string(value, static_cast<size_t>(size));
    }

    // Stores the four bytes of value in memory order. A null name addresses the default value of
    // the key.
    static LONG setDword(HKEY key, const char* name, DWORD value)
    {
        return RegSetValueEx(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    }

    std::vector<HKEY> m_open;
};

// Typed as LONG like the results of the Reg functions, so comparisons don't mix signed and
// unsigned operands.
constexpr LONG kOk = ERROR_SUCCESS;

TEST_F(RegistryTest, NewStoreHoldsSoftwareUnderCurrentUserAndClassesRoot)
{
    EXPECT_EQ(subkeys(HKEY_CURRENT_USER), (std::vector<std::string>{"Software"}));
    EXPECT_EQ(subkeys(HKEY_CLASSES_ROOT), (std::vector<std::string>{"Software"}));
    EXPECT_TRUE(subkeys(HKEY_USERS).empty());
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKey(HKEY_USERS, "Software", &key), static_cast<LONG>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(key, nullptr);
    EXPECT_FALSE(exists("registry.txt")) << "reading never writes";
}

TEST_F(RegistryTest, DefaultValuesOfSubkeysRoundTripAsTheIdentityStoreUsesThem)
{
    HKEY software = open(HKEY_CURRENT_USER, "Software");
    HKEY nick = create(software, "VOzeda\\Identity\\chat.example\\JaneDoe");
    // The length argument is 0, yet the whole text is stored: the string's own NUL decides where
    // it ends.
    ASSERT_EQ(RegSetValue(nick, "Name", REG_SZ, "Jane Doe", 0), kOk);
    ASSERT_EQ(RegSetValue(nick, "SelFace", REG_SZ, "1", 0), kOk);
    ASSERT_EQ(RegSetValue(nick, "Email", REG_SZ, "", 0), kOk);

    HKEY again = open(HKEY_CURRENT_USER, "software\\vozeda\\IDENTITY\\Chat.Example");
    EXPECT_EQ(subkeys(again), (std::vector<std::string>{"JaneDoe"}));
    HKEY found = open(again, "janedoe");
    EXPECT_EQ(subkeys(found), (std::vector<std::string>{"Email", "Name", "SelFace"}));
    EXPECT_EQ(queryDefault(found, "NAME"), "Jane Doe\0"s);
    EXPECT_EQ(queryDefault(found, "Email"), "\0"s);
    EXPECT_EQ(queryDefault(found, ""), "\0"s) << "a key without a default value reads as empty";
    EXPECT_EQ(queryDefault(found, "Missing"), "error " + std::to_string(ERROR_FILE_NOT_FOUND));

    // The same value through the named-value functions: the default value has the empty name.
    HKEY name = open(found, "Name");
    DWORD type = 0;
    DWORD size = 0;
    // Without a data buffer the call just reports type and size. The size is 9: eight characters
    // of "Jane Doe" and the NUL.
    EXPECT_EQ(RegQueryValueEx(name, nullptr, nullptr, &type, nullptr, &size), kOk);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, 9u);
}

TEST_F(RegistryTest, QueryFollowsThePlatformSizeRules)
{
    HKEY key =
        create(HKEY_USERS, ".Default\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings");
    ASSERT_EQ(setDword(key, "SyncMode", 3), kOk);

    DWORD value = 0;
    DWORD type = 0;
    DWORD size = sizeof value;
    ASSERT_EQ(RegQueryValueEx(key, "syncmode", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size), kOk);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(value, 3u);
    EXPECT_EQ(size, 4u);

    const char text[] = "text/html";
    ASSERT_EQ(RegSetValueEx(key, "Content Type", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text),
              kOk);
    // The text needs 10 bytes, nine characters and the NUL. A buffer of 4 gives ERROR_MORE_DATA,
    // and size is raised to 10 so that the caller can retry with enough room.
    BYTE small[4] = {'x', 'x', 'x', 'x'};
    size = sizeof small;
    EXPECT_EQ(RegQueryValueEx(key, "Content Type", nullptr, nullptr, small, &size),
              static_cast<LONG>(ERROR_MORE_DATA));
    EXPECT_EQ(size, 10u);
    size = 0;
    EXPECT_EQ(RegQueryValueEx(key, "Content Type", nullptr, nullptr, nullptr, &size), kOk);
    EXPECT_EQ(size, 10u);
    // A buffer without a size pointer is refused, since the call could not know how much it may
    // write.
    EXPECT_EQ(RegQueryValueEx(key, "Content Type", nullptr, nullptr, small, nullptr),
              static_cast<LONG>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(RegQueryValueEx(key, "Missing", nullptr, nullptr, nullptr, &size),
              static_cast<LONG>(ERROR_FILE_NOT_FOUND));

    // The older function follows the same rule: "abcd" takes 5 bytes with its NUL, one more than
    // the buffer has.
    char legacy[4];
    LONG legacySize = sizeof legacy;
    ASSERT_EQ(RegSetValue(key, "Sub", REG_SZ, "abcd", 0), kOk);
    EXPECT_EQ(RegQueryValue(key, "Sub", legacy, &legacySize), static_cast<LONG>(ERROR_MORE_DATA));
    EXPECT_EQ(legacySize, 5);
    EXPECT_EQ(RegSetValue(key, "Sub", REG_DWORD, "abcd", 0), static_cast<LONG>(ERROR_INVALID_PARAMETER));
}

TEST_F(RegistryTest, StringStoredWithoutItsNulReadsBackTerminated)
{
    // The buddy list writes its Run value with the length of the text alone.
    HKEY run = create(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Run");
    const char path[] = "/opt/kesto/kesto.exe";
    ASSERT_EQ(RegSetValueEx(run, "VOzeda Buddy List", 0, REG_SZ, reinterpret_cast<const BYTE*>(path),
                            static_cast<DWORD>(std::strlen(path))),
              kOk);
    char buf[64];
    // The filler makes a missing terminator visible: without a NUL after the text, the string
    // comparison would run on into the x bytes.
    std::memset(buf, 'x', sizeof buf);
    DWORD size = sizeof buf;
    ASSERT_EQ(
        RegQueryValueEx(run, "VOzeda Buddy List", nullptr, nullptr, reinterpret_cast<BYTE*>(buf), &size),
        kOk);
    // 20 bytes were stored and 21 come back, because the query adds the NUL and counts it.
    EXPECT_EQ(size, std::strlen(path) + 1);
    EXPECT_STREQ(buf, path);
    EXPECT_EQ(RegDeleteValue(run, "voZEDA buddy list"), kOk);
    EXPECT_EQ(RegDeleteValue(run, "VOzeda Buddy List"), static_cast<LONG>(ERROR_FILE_NOT_FOUND));
}

TEST_F(RegistryTest, EnumerationIsSortedWithoutCaseAndKeepsTheSpelling)
{
    HKEY games = create(HKEY_CLASSES_ROOT, "Software\\Vezivazod\\ZxGames32");
    for (const char* name : {"Chess", "backgammon", "Dice", "_test", "checkers"})
        ASSERT_EQ(RegSetValue(games, name, REG_SZ, "{clsid}", 0), kOk);
    EXPECT_EQ(subkeys(games), (std::vector<std::string>{"_test", "backgammon", "checkers", "Chess", "Dice"}));
    EXPECT_EQ(queryDefault(HKEY_CLASSES_ROOT, "software\\vezivazod\\zxgames32\\CHESS"), "{clsid}\0"s);

    char name[16];
    // The size passed in counts the NUL: "backgammon" has 10 letters, so 11 is just enough and 10
    // is one too few.
    EXPECT_EQ(RegEnumKey(games, 1, name, 11), kOk);
    EXPECT_STREQ(name, "backgammon");
    EXPECT_EQ(RegEnumKey(games, 1, name, 10), static_cast<LONG>(ERROR_MORE_DATA));
    EXPECT_EQ(RegEnumKey(games, 5, name, sizeof name), static_cast<LONG>(ERROR_NO_MORE_ITEMS));
    // The length is used both ways with two meanings: on entry the capacity of the buffer
    // including the NUL, on return the length of the name without it, 5 for "Chess".
    DWORD length = sizeof name;
    EXPECT_EQ(RegEnumKeyEx(games, 3, name, &length, nullptr, nullptr, nullptr, nullptr), kOk);
    EXPECT_STREQ(name, "Chess");
    EXPECT_EQ(length, 5u);

    HKEY values = create(HKEY_CURRENT_USER, "Software\\Values");
    ASSERT_EQ(setDword(values, "zeta", 1), kOk);
    ASSERT_EQ(setDword(values, "Alpha", 2), kOk);
    ASSERT_EQ(setDword(values, nullptr, 3), kOk);
    std::vector<std::string> names;
    std::vector<DWORD> data;
    // Both sizes are set again in each pass because the call overwrites them with the actual
    // lengths. An unexpected error ends the test through the ASSERT, so the loop cannot run on
    // forever.
    for (DWORD i = 0;; ++i) {
        char valueName[16];
        DWORD nameSize = sizeof valueName;
        DWORD type = 0;
        DWORD value = 0;
        DWORD size = sizeof value;
        LONG error = RegEnumValue(values, i, valueName, &nameSize, nullptr, &type,
                                  reinterpret_cast<BYTE*>(&value), &size);
        if (error == static_cast<LONG>(ERROR_NO_MORE_ITEMS))
            break;
        ASSERT_EQ(error, kOk);
        EXPECT_EQ(type, REG_DWORD);
        names.emplace_back(valueName, nameSize);
        data.push_back(value);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"", "Alpha", "zeta"}));
    // The values were written as 1, 2, 3 and come back as 3, 2, 1: the order follows the names,
    // with the empty name of the default value first.
    EXPECT_EQ(data, (std::vector<DWORD>{3, 2, 1}));
}

TEST_F(RegistryTest, BadComponentsAreRefusedAndOtherNamesKeptAsTheyAre)
{
    // The whole path is refused if one component is bad. A leading or doubled backslash counts as
    // an empty component. The literal with \x01 is split in two because the compiler would
    // otherwise read the following b as a further hex digit, giving the single byte 0x1B.
    const std::string refused[] = {
        ".",
        "..",
        "a\\..\\b",
        "a\\.",
        "a\\\\b",
        "\\a",
        "a\x01"
        "b",
        "tab\there",
        "del\x7F",
        std::string(256, 'k'),
    };
    for (const std::string& name : refused) {
        const char* path = name.c_str();
        // A non-null start value proves that a failed call clears the handle.
        HKEY key = reinterpret_cast<HKEY>(1);
        EXPECT_EQ(RegCreateKey(HKEY_CURRENT_USER, path, &key), static_cast<LONG>(ERROR_BADKEY)) << path;
        EXPECT_EQ(key, nullptr);
        EXPECT_EQ(RegOpenKey(HKEY_CURRENT_USER, path, &key), static_cast<LONG>(ERROR_BADKEY)) << path;
        EXPECT_EQ(RegSetValue(HKEY_CURRENT_USER, path, REG_SZ, "v", 0), static_cast<LONG>(ERROR_BADKEY))
            << path;
    }
    // No part of a refused path may be left behind. For "a\..\b", a key named a would show up here
    // if components were created before the rest had been checked.
    EXPECT_EQ(subkeys(HKEY_CURRENT_USER), (std::vector<std::string>{"Software"}));

    const std::string longest(255, 'k');
    // One trailing backslash is accepted, unlike a leading one. Three dots make an ordinary name,
    // and the UTF-8 bytes are kept unchanged.
    create(HKEY_CURRENT_USER, "a..b\\...\\x.y\\sp ace\\\xC3\xA9t\xC3\xA9\\");
    create(HKEY_CURRENT_USER, longest.c_str());
    EXPECT_EQ(subkeys(HKEY_CURRENT_USER), (std::vector<std::string>{"a..b", longest, "Software"}));
    EXPECT_EQ(subkeys(open(HKEY_CURRENT_USER, "A..B\\...\\X.Y\\SP ACE")),
              (std::vector<std::string>{"\xC3\xA9t\xC3\xA9"}));
}

TEST_F(RegistryTest, EmptySubPathOpensTheKeyItself)
{
    HKEY key = create(HKEY_CURRENT_USER, "Software\\Self");
    ASSERT_EQ(setDword(key, "v", 7), kOk);
    DWORD disposition = 0;
    HKEY same = nullptr;
    // An empty path means the key itself, so nothing is created and the disposition says so, but
    // the caller still gets a separate handle to close.
    ASSERT_EQ(RegCreateKeyEx(key, "", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &same,
                             &disposition),
              kOk);
    m_open.push_back(same);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    DWORD value = 0;
    DWORD size = sizeof value;
    EXPECT_EQ(RegQueryValueEx(same, "v", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size), kOk);
    EXPECT_EQ(value, 7u);
    HKEY viaNull = open(key, nullptr);
    EXPECT_NE(viaNull, key) << "a new handle, closed on its own";

    HKEY made = nullptr;
    ASSERT_EQ(RegCreateKeyEx(key, "New", 0, nullptr, 0, KEY_WRITE, nullptr, &made, &disposition), kOk);
    m_open.push_back(made);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
}

TEST_F(RegistryTest, OnlyKeysWithoutSubkeysCanBeDeleted)
{
    create(HKEY_CLASSES_ROOT, "Software\\Vezivazod\\ZxGames32\\Chess");
    // Vezivazod still has a subkey, so the delete is refused rather than taking the tree below it
    // along.
    EXPECT_EQ(RegDeleteKey(HKEY_CLASSES_ROOT, "Software\\Vezivazod"), static_cast<LONG>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(RegDeleteKey(HKEY_CLASSES_ROOT, "software\\vezivazod\\zxgames32\\chess"), kOk);
    EXPECT_EQ(RegDeleteKey(HKEY_CLASSES_ROOT, "Software\\Vezivazod\\ZxGames32\\Chess"),
              static_cast<LONG>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(RegDeleteKey(HKEY_CLASSES_ROOT, "Software\\Missing\\Chess"),
              static_cast<LONG>(ERROR_FILE_NOT_FOUND));
    // An empty path would name the predefined key itself and is a bad key here, while a null path
    // is an invalid argument.
    EXPECT_EQ(RegDeleteKey(HKEY_CLASSES_ROOT, ""), static_cast<LONG>(ERROR_BADKEY));
    EXPECT_EQ(RegDeleteKey(HKEY_CLASSES_ROOT, nullptr), static_cast<LONG>(ERROR_INVALID_PARAMETER));
    // Deleting the leaf does not prune its parents: ZxGames32 stays although it has no subkeys
    // left.
    EXPECT_EQ(subkeys(open(HKEY_CLASSES_ROOT, "Software\\Vezivazod")),
              (std::vector<std::string>{"ZxGames32"}));
}

TEST_F(RegistryTest, HandleOfADeletedKeyStaysDeadEvenWhenTheNameComesBack)
{
    HKEY chess = create(HKEY_CLASSES_ROOT, "Software\\Games\\Chess");
    ASSERT_EQ(RegSetValue(chess, nullptr, REG_SZ, "{one}", 0), kOk);
    ASSERT_EQ(RegDeleteKey(HKEY_CLASSES_ROOT, "Software\\Games\\Chess"), kOk);

    DWORD size = 0;
    EXPECT_EQ(RegQueryValueEx(chess, nullptr, nullptr, nullptr, nullptr, &size),
              static_cast<LONG>(ERROR_KEY_DELETED));
    EXPECT_EQ(setDword(chess, "x", 1), static_cast<LONG>(ERROR_KEY_DELETED));
    // The new Chess has the same path but is a different key. A handle that found its key again by
    // name would start working here and reach data it was never opened for.
    create(HKEY_CLASSES_ROOT, "Software\\Games\\Chess");
    EXPECT_EQ(RegQueryValueEx(chess, nullptr, nullptr, nullptr, nullptr, &size),
              static_cast<LONG>(ERROR_KEY_DELETED));
    HKEY child = nullptr;
    EXPECT_EQ(RegCreateKey(chess, "Child", &child), static_cast<LONG>(ERROR_KEY_DELETED));

    HKEY closed = create(HKEY_CURRENT_USER, "Software\\Closed");
    // The handle is taken off the list before it is closed by hand, so TearDown does not close it
    // a second time.
    m_open.pop_back();
    ASSERT_EQ(RegCloseKey(closed), kOk);
    EXPECT_EQ(RegCloseKey(closed), static_cast<LONG>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(setDword(closed, "x", 1), static_cast<LONG>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), kOk) << "predefined keys are never closed";
    EXPECT_EQ(subkeys(HKEY_CURRENT_USER), (std::vector<std::string>{"Software"}));
}

TEST_F(RegistryTest, StoreFileHoldsTheWrittenKeysAndValues)
{
    HKEY key = create(HKEY_CURRENT_USER, "Software\\T");
    ASSERT_EQ(setDword(key, "n", 42), kOk);
    ASSERT_EQ(RegSetValue(key, nullptr, REG_SZ, "a b", 0), kOk);
    // The default value is written after "n" but comes first in the file, because its empty name
    // sorts first. 42 is 0x2A, which is stored low byte first and shown as *.
    EXPECT_EQ(readFile("registry.txt"), "zxreg 1\n"
                                        "key \"HKEY_CLASSES_ROOT\" \"Software\"\n"
                                        "key \"HKEY_CURRENT_USER\" \"Software\"\n"
                                        "key \"HKEY_CURRENT_USER\" \"Software\" \"T\"\n"
                                        "value \"\" 1 \"a b%00\"\n"
                                        "value \"n\" 4 \"*%00%00%00\"\n");
    EXPECT_EQ(modeOf("registry.txt"), 0644u);
}

TEST_F(RegistryTest, WritesOfAnotherProgramAreSeenAndOpenHandlesSurviveThem)
{
    HKEY mine = create(HKEY_CURRENT_USER, "Software\\Mine");
    ASSERT_EQ(setDword(mine, "v", 1), kOk);

    // Another program: its own database over the same file.
    profile::RegistryDatabase other(path("registry.txt"));
    // The callback works on the store directly and so passes the NUL itself; at this level the
    // data is just bytes.
    ASSERT_EQ(other.modify([](profile::RegistryStore& store) {
        auto* software = store.find(profile::RegistryStore::Root::CurrentUser, {"Software"});
        software->addSubkey("Theirs").setValue("", REG_SZ, "hello"s + '\0');
        return profile::RegistryDatabase::Change{ERROR_SUCCESS, true};
    }),
              ERROR_SUCCESS);
    EXPECT_EQ(queryDefault(HKEY_CURRENT_USER, "Software\\Theirs"), "hello\0"s);
    EXPECT_EQ(setDword(mine, "w", 2), kOk) << "the handle opened before the re-read still names its key";

    // And this program's writes reach the other one.
    const profile::RegistryStore::Key* seen =
        other.current().find(profile::RegistryStore::Root::CurrentUser, {"Software", "Mine"});
    ASSERT_NE(seen, nullptr);
    EXPECT_NE(seen->findValue("w"), nullptr);

    // A rewrite in place (same inode) is noticed too.
    std::string bytes = readFile("registry.txt");
    bytes += "key \"HKEY_USERS\" \".Default\"\n";
    writeFile("registry.txt", bytes);
    EXPECT_EQ(subkeys(HKEY_USERS), (std::vector<std::string>{".Default"}));
}

TEST_F(RegistryTest, DamagedStoreStartsEmptyWithATraceLine)
{
    std::vector<std::string> lines;
    trace::SetCallback([&](std::string_view line) { lines.emplace_back(line); });
    writeFile("registry.txt", "zxreg 1\nkey \"HKEY_CURRENT_USER\" \"Software\"\nvalue \"x\" 1 \"%zz\"\n");
    EXPECT_EQ(subkeys(HKEY_CURRENT_USER), (std::vector<std::string>{"Software"}));
    // The damaged file has no HKEY_CLASSES_ROOT line, so finding Software there shows that a new
    // store replaced it and that the lines before the fault were not kept.
    EXPECT_EQ(subkeys(HKEY_CLASSES_ROOT), (std::vector<std::string>{"Software"}));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("damaged"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("line 3"), std::string::npos) << lines[0];
    EXPECT_EQ(subkeys(HKEY_CURRENT_USER).size(), 1u);
    EXPECT_EQ(lines.size(), 1u) << "the same damaged file is reported once";
}

TEST_F(RegistryTest, FailedWriteLeavesFileAndStoreAsTheyWere)
{
    HKEY key = create(HKEY_CURRENT_USER, "Software\\Kept");
    ASSERT_EQ(setDword(key, "v", 1), kOk);
    const std::string before = readFile("registry.txt");

    // The hook makes each replacement of the file fail, whatever its path, until it is cleared
    // below.
    files::SetReplaceFailureHook([](const std::string&) { return true; });
    EXPECT_EQ(setDword(key, "v", 2), static_cast<LONG>(ERROR_CANTWRITE));
    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "Software\\Kept"), static_cast<LONG>(ERROR_CANTWRITE));
    HKEY made = nullptr;
    EXPECT_EQ(RegCreateKey(HKEY_CURRENT_USER, "Software\\New", &made), static_cast<LONG>(ERROR_CANTWRITE));
    files::SetReplaceFailureHook(nullptr);

    EXPECT_EQ(readFile("registry.txt"), before);
    DWORD value = 0;
    DWORD size = sizeof value;
    // The failed calls must not show in memory either: v is still 1 and not 2, Kept was not
    // deleted and New was not added.
    EXPECT_EQ(RegQueryValueEx(key, "v", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size), kOk);
    EXPECT_EQ(value, 1u);
    EXPECT_EQ(subkeys(open(HKEY_CURRENT_USER, "Software")), (std::vector<std::string>{"Kept"}));
    EXPECT_EQ(RegFlushKey(key), kOk);
}

} // namespace
} // namespace win::testing
