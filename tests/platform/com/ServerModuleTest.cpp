// Which modules may be loaded: a class record or a command line naming anything but a file in
// the plug-in folder is refused before anything is loaded.

#include "platform/com/ServerModule.h"

#include "platform/com/PluginFolder.h"
#include "platform/com/Registration.h"
#include "platform/profile/Profile.h"
#include "testing/support/ElfFile.h"
#include "tests/platform/com/TempHome.h"
#include "tests/platform/com/sample/SampleServer.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <string>
#include <vector>

namespace win::com {
namespace {

constexpr CLSID kUnregistered{0x7E57C1A5, 0x0000, 0x0000, {0, 0, 0, 0, 0, 0, 0, 1}};

bool OutsideModuleIsLoaded()
{
    const std::string path = ExecutableFolder() + "/" + sample::kOutsideModuleName;
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        return false;
    ::dlclose(handle);
    return true;
}

class ServerModuleTest : public ::testing::Test
{
protected:
    HRESULT CreateFrom(const std::string& modulePath)
    {
        EXPECT_EQ(RegisterInprocServer(sample::CLSID_SampleGame, sample::kTypeName, "", modulePath), S_OK);
        IUnknown* object = nullptr;
        const HRESULT hr = CoCreateInstance(sample::CLSID_SampleGame, nullptr, CLSCTX_INPROC_SERVER,
                                            IID_IUnknown, reinterpret_cast<void**>(&object));
        if (object)
            object->Release();
        return hr;
    }

    testing::TempHome m_home;
};

TEST_F(ServerModuleTest, UnregisteredClassIsNotAvailable)
{
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(CoCreateInstance(kUnregistered, nullptr, CLSCTX_ALL, IID_IUnknown, &object),
              REGDB_E_CLASSNOTREG);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(CoGetClassObject(kUnregistered, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory, &object),
              REGDB_E_CLASSNOTREG);
    // A record without a module path is no registration either.
    ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, "CLSID\\{7E57C1A5-0000-0000-0000-000000000001}\\InprocServer32",
                          REG_SZ, "", 0),
              ERROR_SUCCESS);
    EXPECT_EQ(CoCreateInstance(kUnregistered, nullptr, CLSCTX_ALL, IID_IUnknown, &object),
              REGDB_E_CLASSNOTREG);
}

TEST_F(ServerModuleTest, RecordsLeadingOutOfThePluginFolderAreRefusedWithoutLoading)
{
    const std::string bin = ExecutableFolder();
    const std::string plugins = PluginFolder();
    const std::string records[] = {
        bin + "/" + sample::kOutsideModuleName,
        plugins + "/../" + sample::kOutsideModuleName,
        std::string("../") + sample::kOutsideModuleName,
        std::string("..\\") + sample::kOutsideModuleName,
        plugins + "/" + sample::kLinkOutside,
        sample::kLinkOutside,
    };
    for (const std::string& record : records) {
        EXPECT_EQ(CreateFrom(record), E_ACCESSDENIED) << record;
        EXPECT_FALSE(OutsideModuleIsLoaded()) << record;
    }
    EXPECT_EQ(CreateFrom(plugins + "/missing.so"), CO_E_DLLNOTFOUND);
    EXPECT_EQ(CreateFrom("/etc/hostname"), E_ACCESSDENIED);

    // Within the folder, by name, by path or through a link that stays inside, it loads.
    EXPECT_EQ(CreateFrom(sample::kModuleName), S_OK);
    EXPECT_EQ(CreateFrom(plugins + "/" + sample::kModuleName), S_OK);
    EXPECT_EQ(CreateFrom(sample::kLinkInside), S_OK);
    CoFreeUnusedLibraries();
}

TEST_F(ServerModuleTest, OnlyInProcessServersAreCreated)
{
    ASSERT_EQ(RegisterInprocServer(sample::CLSID_SampleGame, sample::kTypeName, "", sample::kModuleName),
              S_OK);
    void* object = nullptr;
    EXPECT_EQ(CoCreateInstance(sample::CLSID_SampleGame, nullptr, CLSCTX_LOCAL_SERVER, IID_IUnknown, &object),
              REGDB_E_CLASSNOTREG);
    EXPECT_EQ(
        CoCreateInstance(sample::CLSID_SampleGame, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, nullptr),
        E_INVALIDARG);
    // A class the module does not serve, though the record names the module.
    ASSERT_EQ(RegisterInprocServer(kUnregistered, "Other", "", sample::kModuleName), S_OK);
    EXPECT_EQ(CoCreateInstance(kUnregistered, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &object),
              CLASS_E_CLASSNOTAVAILABLE);
    CoFreeUnusedLibraries();
}

TEST_F(ServerModuleTest, RegistrationRefusesModulesOutsideThePluginFolder)
{
    const std::string outside = ExecutableFolder() + "/" + sample::kOutsideModuleName;
    std::string path = "untouched";
    EXPECT_EQ(RegisterServerModule(outside, false, &path), E_ACCESSDENIED);
    EXPECT_EQ(RegisterServerModule(sample::kLinkOutside, false, &path), E_ACCESSDENIED);
    EXPECT_EQ(path, "untouched");
    EXPECT_FALSE(OutsideModuleIsLoaded());
    EXPECT_EQ(InprocServerPath(sample::CLSID_SampleGame), std::nullopt);
    HKEY games = nullptr;
    EXPECT_EQ(
        RegOpenKey(HKEY_CLASSES_ROOT, (std::string(kGamesKey) + "\\" + sample::kGameName).c_str(), &games),
        ERROR_FILE_NOT_FOUND);
}

// A plug-in needs the platform's shared libraries, the ones beside the program, and carries no
// copy of them: none of their own definitions is in its symbol table, hidden or not, and its
// own exports are the four Dll* functions.
TEST_F(ServerModuleTest, APluginSharesThePlatformLibrariesInsteadOfCopyingThem)
{
    const PluginModule module = ResolvePluginModule(sample::kModuleName);
    ASSERT_EQ(module.check, PluginCheck::Inside);
    const test::ElfFile plugin = test::ElfFile::Read(module.path);
    ASSERT_TRUE(plugin.ok);
    ASSERT_FALSE(plugin.allDefined.empty()) << "the symbol table is needed to see hidden copies";

    std::vector<std::string> platform;
    for (const std::string& needed : plugin.needed)
        if (needed.starts_with("libzx_"))
            platform.push_back(needed);
    for (const char* library : {"libzx_platform_com.so", "libzx_platform_user_core.so"})
        EXPECT_NE(std::find(platform.begin(), platform.end(), library), platform.end()) << library;

    for (const std::string& library : platform) {
        const test::ElfFile shared = test::ElfFile::Read(ExecutableFolder() + "/" + library);
        ASSERT_TRUE(shared.ok) << library;
        size_t own = 0;
        for (const auto& [name, binding] : shared.dynamicDefined) {
            // Its own definitions; inline and template code is every module's own (weak).
            if (binding != test::ElfFile::kGlobal)
                continue;
            ++own;
            EXPECT_EQ(plugin.allDefined.count(name), 0u) << library << " copied: " << name;
        }
        EXPECT_GT(own, 0u) << library;
    }

    // Its own exports; the standard library's templates keep their default visibility (weak).
    std::vector<std::string> exports;
    for (const auto& [name, binding] : plugin.dynamicDefined)
        if (binding == test::ElfFile::kGlobal)
            exports.push_back(name);
    EXPECT_EQ(exports, (std::vector<std::string>{"DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer",
                                                 "DllUnregisterServer"}));
}

} // namespace
} // namespace win::com
