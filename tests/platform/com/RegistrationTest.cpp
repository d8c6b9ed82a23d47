/*
 * Checks the registry records that make a class and a game findable. Each test writes through the
 * registration functions into a temporary home and reads the result back, mostly with the plain
 * registry calls wrapped in the helpers here, so the key layout itself is tested and not just the
 * matching read function. Registering, unregistering and the games list are covered, along with
 * names that must be refused, and a last test maps an address to its module's path.
 */
#include "platform/com/Registration.h"

#include "platform/profile/Profile.h"
#include "tests/platform/com/TempHome.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace win::com {
namespace {

constexpr CLSID kClass{0x0BADF00D, 0x1234, 0x5678, {0x9A, 0xBC, 0xDE, 0xF0, 0x12, 0x34, 0x56, 0x78}};
// Differs from kClass in the last digit of the first field alone, so a mix-up of the two classes
// would show.
constexpr CLSID kOtherClass{0x0BADF00E, 0x1234, 0x5678, {0x9A, 0xBC, 0xDE, 0xF0, 0x12, 0x34, 0x56, 0x78}};
constexpr char kClassKey[] = "CLSID\\{0BADF00D-1234-5678-9ABC-DEF012345678}";

// Gives nullopt both for a missing key and for a failed read. The handle just proves that the key
// exists; the value is read by path from the root.
std::optional<std::string> DefaultOf(const std::string& subKey)
{
    HKEY key = nullptr;
    if (RegOpenKey(HKEY_CLASSES_ROOT, subKey.c_str(), &key) != ERROR_SUCCESS)
        return std::nullopt;
    RegCloseKey(key);
    char buffer[1024];
    LONG size = sizeof buffer;
    if (RegQueryValue(HKEY_CLASSES_ROOT, subKey.c_str(), buffer, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return std::string(buffer);
}

bool KeyExists(const std::string& subKey)
{
    HKEY key = nullptr;
    if (RegOpenKey(HKEY_CLASSES_ROOT, subKey.c_str(), &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

// A missing key gives an empty list, the same as a key without subkeys. Enumeration stops at the
// first index that does not succeed.
std::vector<std::string> SubkeysOf(const std::string& subKey)
{
    std::vector<std::string> names;
    HKEY key = nullptr;
    if (RegOpenKey(HKEY_CLASSES_ROOT, subKey.c_str(), &key) != ERROR_SUCCESS)
        return names;
    char name[256];
    for (DWORD i = 0; RegEnumKey(key, i, name, sizeof name) == ERROR_SUCCESS; ++i)
        names.push_back(name);
    RegCloseKey(key);
    return names;
}

class RegistrationTest : public ::testing::Test
{
protected:
    // The test framework builds a new fixture for each test, so each one gets its own home and no
    // records carry over.
    testing::TempHome m_home;
};

TEST_F(RegistrationTest, ClassRecordHasTheKeysAndValuesOfTheLayout)
{
    ASSERT_EQ(RegisterInprocServer(kClass, "Chess Control", "VESK.VeskCtrl.1", "/opt/zx/plugins/VESK.so"),
              S_OK);
    const std::string key = kClassKey;
    EXPECT_EQ(DefaultOf(key), "Chess Control");
    EXPECT_EQ(DefaultOf(key + "\\InprocServer32"), "/opt/zx/plugins/VESK.so");
    EXPECT_EQ(DefaultOf(key + "\\ProgID"), "VESK.VeskCtrl.1");
    EXPECT_EQ(DefaultOf("VESK.VeskCtrl.1"), "Chess Control");
    EXPECT_EQ(DefaultOf("VESK.VeskCtrl.1\\CLSID"), "{0BADF00D-1234-5678-9ABC-DEF012345678}");

    HKEY server = nullptr;
    ASSERT_EQ(RegOpenKey(HKEY_CLASSES_ROOT, (key + "\\InprocServer32").c_str(), &server), ERROR_SUCCESS);
    // The threading model is a named value, not the key's default, so it needs an open key and
    // RegQueryValueEx. Zeroing the buffer keeps the text terminated whatever is read.
    char model[32] = {};
    DWORD type = 0;
    DWORD size = sizeof model;
    EXPECT_EQ(
        RegQueryValueEx(server, "ThreadingModel", nullptr, &type, reinterpret_cast<BYTE*>(model), &size),
        ERROR_SUCCESS);
    RegCloseKey(server);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_STREQ(model, "Apartment");

    EXPECT_EQ(InprocServerPath(kClass), "/opt/zx/plugins/VESK.so");
    EXPECT_EQ(InprocServerPath(kOtherClass), std::nullopt);
}

TEST_F(RegistrationTest, UnregisterRemovesOnlyThisClass)
{
    ASSERT_EQ(RegisterInprocServer(kClass, "Chess Control", "Shared.Prog.1", "/p/a.so"), S_OK);
    // An empty program id is accepted, and registering the class again afterwards adds the id.
    ASSERT_EQ(RegisterInprocServer(kOtherClass, "Other", "", "/p/b.so"), S_OK);
    ASSERT_EQ(RegisterInprocServer(kOtherClass, "Other", "Other.Prog.1", "/p/b.so"), S_OK);

    ASSERT_EQ(UnregisterInprocServer(kClass, "Shared.Prog.1"), S_OK);
    EXPECT_FALSE(KeyExists(kClassKey));
    EXPECT_FALSE(KeyExists("Shared.Prog.1"));
    EXPECT_EQ(InprocServerPath(kClass), std::nullopt);
    EXPECT_EQ(InprocServerPath(kOtherClass), "/p/b.so");
    // The shared parent key must survive, since the other class still lives under it.
    EXPECT_TRUE(KeyExists("CLSID"));
    EXPECT_EQ(UnregisterInprocServer(kClass, "Shared.Prog.1"), S_OK); // nothing left to remove

    // A program id that now names another class is not taken away from it.
    ASSERT_EQ(UnregisterInprocServer(kClass, "Other.Prog.1"), S_OK);
    EXPECT_EQ(DefaultOf("Other.Prog.1\\CLSID"), GuidToString(kOtherClass));
}

TEST_F(RegistrationTest, NamesThatWouldReachOtherKeysAreRefused)
{
    // A backslash separates key levels, so such a name would create or remove keys somewhere else.
    EXPECT_EQ(RegisterInprocServer(kClass, "T", "A\\B", "/p/a.so"), E_INVALIDARG);
    EXPECT_EQ(RegisterInprocServer(kClass, "T", "P", ""), E_INVALIDARG);
    // The refusal has to come before the first write, or half a record would stay behind.
    EXPECT_FALSE(KeyExists(kClassKey));
    EXPECT_EQ(WriteGameEntry("", kClass), E_INVALIDARG);
    EXPECT_EQ(WriteGameEntry("Chess\\..\\x", kClass), E_INVALIDARG);
    EXPECT_EQ(RemoveGameEntry("a\\b"), E_INVALIDARG);
    EXPECT_TRUE(SubkeysOf(kGamesKey).empty());
}

TEST_F(RegistrationTest, GamesEntryIsOneSubkeyAndUnregisterLeavesTheGamesKey)
{
    ASSERT_EQ(WriteGameEntry("Chess", kClass), S_OK);
    // Writing the same entry twice must succeed and still leave one subkey.
    ASSERT_EQ(WriteGameEntry("Chess", kClass), S_OK);
    ASSERT_EQ(WriteGameEntry("Checkers", kOtherClass), S_OK);
    // The list comes back with Checkers first although Chess was written first.
    EXPECT_EQ(SubkeysOf(kGamesKey), (std::vector<std::string>{"Checkers", "Chess"}));
    EXPECT_EQ(DefaultOf(std::string(kGamesKey) + "\\Chess"), "{0BADF00D-1234-5678-9ABC-DEF012345678}");

    ASSERT_EQ(RemoveGameEntry("Chess"), S_OK);
    EXPECT_EQ(SubkeysOf(kGamesKey), (std::vector<std::string>{"Checkers"}));
    ASSERT_EQ(RemoveGameEntry("Checkers"), S_OK);
    // The games key stays even when its last entry is gone, and removing an entry that is not
    // there counts as success.
    EXPECT_TRUE(KeyExists(kGamesKey));
    EXPECT_EQ(RemoveGameEntry("Checkers"), S_OK);
}

TEST(ModulePathTest, NamesTheModuleThatHoldsAnAddress)
{
    // A static variable lies in the memory image of this test program, so its address leads back
    // to the executable; a local on the stack would belong to no module.
    static int marker;
    char* exe = ::realpath("/proc/self/exe", nullptr);
    ASSERT_NE(exe, nullptr);
    EXPECT_EQ(ModulePathOf(&marker), exe);
    std::free(exe);
    EXPECT_EQ(ModulePathOf(nullptr), "");
}

} // namespace
} // namespace win::com
