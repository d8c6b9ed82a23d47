// Modules: libraries load by file name only from the executable's folder, are counted, and the
// program's own resources and the current resource module work as the application needs.

#include "platform/resources/ModuleRegistry.h"

#include "tests/platform/resources/ResourceFixtures.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>

using namespace restest;
using namespace win;

namespace {

using AnswerFunction = int (*)();

// Returns -1 when the function is not found, which differs from the answers 42 and 7 the tests
// expect, so a failed lookup shows up as a wrong answer instead of a call through null.
int Answer(HMODULE m, const char* name)
{
    auto f = reinterpret_cast<AnswerFunction>(GetProcAddress(m, name));
    return f ? f() : -1;
}

// Puts the environment and the working folder back when a test is done with them.
class ScopedHomeAndFolder
{
public:
    // Saves the old state before changing it, then points both ZX_HOME and the working folder at
    // the given folder.
    explicit ScopedHomeAndFolder(const std::string& folder)
    {
        const char* home = getenv("ZX_HOME");
        // Remembers whether the variable existed at all, because an unset variable and one set to
        // an empty string have to be restored differently.
        m_hadHome = home != nullptr;
        // Copied into a string at once, since the pointer from getenv may no longer be valid after
        // setenv.
        m_home = home ? home : "";
        m_cwd = std::filesystem::current_path();
        setenv("ZX_HOME", folder.c_str(), 1);
        std::filesystem::current_path(folder);
    }
    ~ScopedHomeAndFolder()
    {
        std::filesystem::current_path(m_cwd);
        if (m_hadHome)
            setenv("ZX_HOME", m_home.c_str(), 1);
        else
            unsetenv("ZX_HOME");
    }

private:
    bool m_hadHome;
    std::string m_home;
    std::filesystem::path m_cwd;
};

} // namespace

TEST(ModuleRegistryTest, NamesMapToTheLibraryBesideTheExecutable)
{
    // Case, a missing extension, Windows or Unix folders in front, and the "lib" and ".so" of the
    // real file name make no difference: all of these lead to the same file.
    const char* names[] = {
        "ResTestLib.dll",
        "restestlib.DLL",
        "RESTESTLIB",
        "C:\\Program Files\\Pomerly\\ResTestLib.dll",
        "../../../ResTestLib.dll",
        "/somewhere/else/ResTestLib.dll",
        "libResTestLib.so",
        "LIBRESTESTLIB.SO",
    };
    // This reference is held across the loop. Without it, each FreeLibrary below would drop the
    // last reference and the next load would give a different handle, so the comparison with first
    // would fail.
    HMODULE first = LoadLibrary(names[0]);
    ASSERT_NE(first, nullptr);
    for (const char* name : names) {
        HMODULE m = LoadLibrary(name);
        EXPECT_EQ(m, first) << name;
        EXPECT_EQ(Answer(m, "ResTestLibAnswer"), 42) << name;
        EXPECT_EQ(LoadStringView(m, 1).value_or(""), "library string one") << name;
        EXPECT_TRUE(FreeLibrary(m)) << name;
    }
    EXPECT_EQ(res::LibraryFileFor(res::ExecutableFolder(), "ResTestLib.dll"),
              res::ExecutableFolder() + "/libResTestLib.so");
    EXPECT_TRUE(FreeLibrary(first));
}

// Covers names with no file part, with nothing before the extension, with other extensions, and
// with no matching library.
TEST(ModuleRegistryTest, NamesThatNameNoLibraryAreRefused)
{
    const char* names[] = {
        "",   "NoSuchLibrary.dll",       "ResTestLib.exe", "ResTestLib.ocx", "ResTestLib.dll/", ".dll",
        "..", "platform_resources_tests"};
    for (const char* name : names) {
        // Cleared on each round so that the code checked below comes from this call and not from
        // the previous name.
        SetLastError(0);
        EXPECT_EQ(LoadLibrary(name), nullptr) << name;
        EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND) << name;
    }
    EXPECT_EQ(LoadLibrary(nullptr), nullptr);
}

// Users can write the home folder and choose the working folder; neither may supply code.
TEST(ModuleRegistryTest, NeverLoadsFromTheHomeOrCurrentFolder)
{
    TempFolder folder;
    // The copies are of a library that does load from the executable's folder, placed under both
    // the mapped and the literal name. A refusal therefore comes from where they lie and not from
    // their contents.
    std::filesystem::copy_file(res::ExecutableFolder() + "/libResTestLib.so", folder.path("libHomeOnly.so"));
    std::filesystem::copy_file(res::ExecutableFolder() + "/libResTestLib.so", folder.path("HomeOnly.dll"));
    // Declared after folder, so it is destroyed first and the working folder is moved back while
    // the temporary folder object still exists.
    ScopedHomeAndFolder scoped(folder.path());
    for (const char* name : {"HomeOnly.dll", "HomeOnly", "./HomeOnly.dll", "libHomeOnly.so"}) {
        EXPECT_EQ(LoadLibrary(name), nullptr) << name;
        EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND) << name;
    }
}

TEST(ModuleRegistryTest, LibrariesAreCountedAndTheirHandlesGoStale)
{
    // GetModuleHandle finds loaded modules but does not load one. This expects no reference to be
    // outstanding, so other tests in the same process must free what they load.
    EXPECT_EQ(GetModuleHandle("ResTestLib.dll"), nullptr);
    HMODULE a = LoadLibrary("ResTestLib.dll");
    HMODULE b = LoadLibrary("ResTestLib.dll");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(GetModuleHandle("restestlib.dll"), a);
    // Two loads gave a count of 2. This call leaves 1 and the module usable; the second call below
    // takes it to 0 and makes the handle stale.
    EXPECT_TRUE(FreeLibrary(a));
    EXPECT_NE(FindResource(a, 1, RT_MENU), nullptr) << "one reference is left";
    EXPECT_TRUE(FreeLibrary(a));

    EXPECT_EQ(GetModuleHandle("ResTestLib.dll"), nullptr);
    SetLastError(0);
    EXPECT_EQ(FindResource(a, 1, RT_MENU), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(GetProcAddress(a, "ResTestLibAnswer"), nullptr);
    EXPECT_FALSE(FreeLibrary(a));

    // Reloading the same file must give a new handle value, otherwise code still holding the old
    // one would silently reach the new module.
    HMODULE again = LoadLibrary("ResTestLib.dll");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, a) << "a stale handle never names the module loaded later";
    EXPECT_EQ(FindResource(a, 1, RT_MENU), nullptr);
    EXPECT_TRUE(FreeLibrary(again));
}

TEST(ModuleRegistryTest, LibraryWithoutResourcesStillLoadsForItsFunctions)
{
    HMODULE m = LoadLibrary("ResTestBare.dll");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(Answer(m, "ResTestBareAnswer"), 7);
    EXPECT_EQ(GetProcAddress(m, "NoSuchFunction"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
    EXPECT_EQ(GetProcAddress(m, MAKEINTRESOURCE(1)), nullptr) << "shared objects have no ordinals";
    EXPECT_EQ(FindResource(m, 1, RT_MENU), nullptr);
    // A module with no resources at all reports this code, unlike a module that has resources but
    // lacks the type, which reports ERROR_RESOURCE_TYPE_NOT_FOUND.
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_DATA_NOT_FOUND);
    // Filled beforehand so that the empty string found afterwards proves LoadString wrote a
    // terminator even though it failed.
    char buffer[4] = "abc";
    EXPECT_EQ(LoadString(m, 1, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_TRUE(FreeLibrary(m));
}

TEST(ModuleRegistryTest, LibraryWithADamagedBlobIsRefused)
{
    SetLastError(0);
    EXPECT_EQ(LoadLibrary("ResTestBroken.dll"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_BAD_EXE_FORMAT);
    // The refused library must not stay registered, or a later lookup by name would hand out a
    // module whose load had failed.
    EXPECT_EQ(GetModuleHandle("ResTestBroken.dll"), nullptr);
}

TEST(ModuleRegistryTest, LoadModuleFileTakesAnExactPath)
{
    HMODULE m = LoadModuleFile(res::ExecutableFolder() + "/libResTestLib.so");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(LoadLibrary("ResTestLib.dll"), m) << "one module however it was reached";
    // The two load functions each added a reference to the same module, so two calls are needed to
    // release it.
    EXPECT_TRUE(FreeLibrary(m));
    EXPECT_TRUE(FreeLibrary(m));
    EXPECT_EQ(LoadModuleFile(res::ExecutableFolder() + "/libNoSuch.so"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
}

TEST(ModuleRegistryTest, ProgramCarriesItsOwnResources)
{
    HMODULE program = GetModuleHandle(nullptr);
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(LoadStringView(program, 2).value_or(""), "program string two");
    EXPECT_EQ(LoadStringView(nullptr, 1).value_or(""), "program string one") << "null is the program";
    auto menu = LoadMenuTemplate(nullptr, 1);
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->items.at(0).items.at(0).id, 200u);
    // Reports success yet changes nothing, which the string lookup that follows confirms.
    EXPECT_TRUE(FreeLibrary(program)) << "the program is never unloaded";
    EXPECT_EQ(LoadStringView(program, 1).value_or(""), "program string one");
    EXPECT_FALSE(detail::RegisterProgramResources(nullptr, 0)) << "the first blob stays";
}

TEST(ModuleRegistryTest, CurrentResourceModuleCanBeSwitched)
{
    EXPECT_EQ(GetCurrentResourceModule(), GetModuleHandle(nullptr));
    HMODULE lib = LoadLibrary("ResTestLib.dll");
    ASSERT_NE(lib, nullptr);
    SetCurrentResourceModule(lib);
    EXPECT_EQ(GetCurrentResourceModule(), lib);
    EXPECT_EQ(LoadStringView(GetCurrentResourceModule(), 1).value_or(""), "library string one");
    // Null selects the program again. This is done before the library is freed so that the current
    // resource module does not name an unloaded one, and so that later tests start from the
    // default.
    SetCurrentResourceModule(nullptr);
    EXPECT_EQ(GetCurrentResourceModule(), GetModuleHandle(nullptr));
    EXPECT_EQ(LoadStringView(GetCurrentResourceModule(), 1).value_or(""), "program string one");
    EXPECT_TRUE(FreeLibrary(lib));
}
