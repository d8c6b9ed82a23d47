// Finding resources and reaching their bytes through the platform's handles.

#include "platform/resources/Resources.h"

#include "tests/platform/resources/ResourceFixtures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace restest;
using namespace win;

namespace {

// A file that cannot be opened gives an empty string, not an error, so callers must check for
// emptiness.
std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Holds one reference to the library for the length of each test, so the resource handles found in
// a test stay usable until TearDown.
class ResourceFindTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_lib = LoadLibrary("ResTestLib.dll");
        ASSERT_NE(m_lib, nullptr);
    }
    void TearDown() override { FreeLibrary(m_lib); }

    HMODULE m_lib = nullptr;
};

// The parameter carries the address of the result vector. Returning false once ten names are held
// ends an enumeration that would otherwise run on.
BOOL Collect(HMODULE, ResourceId, ResourceId name, LONG_PTR param)
{
    auto out = reinterpret_cast<std::vector<std::string>*>(param);
    out->push_back(name.isNumber() ? std::to_string(name.number()) : std::string(name.name()));
    return out->size() < 10;
}

BOOL StopAtOnce(HMODULE, ResourceId, ResourceId, LONG_PTR param)
{
    ++*reinterpret_cast<int*>(param);
    return FALSE;
}

TEST_F(ResourceFindTest, CustomResourcesByNameAndNumberGiveTheFileBytes)
{
    const std::string click = FileText(ZX_TEST_MODULES_DIR "/Click.bin");
    // Without this check a missing source file would give an empty expectation and the comparisons
    // below would not show the real cause.
    ASSERT_FALSE(click.empty());
    struct Case
    {
        ResourceId name, type;
    };
    // Letter case, "#" followed by digits, and MAKEINTRESOURCE are other ways of writing the same
    // keys.
    const Case cases[] = {
        {"CLICK", "WAVSOUND"},
        {"click", "WavSound"},
        {7, 300},
        {"#7", "#300"},
        {MAKEINTRESOURCE(7), MAKEINTRESOURCE(300)},
    };
    for (const Case& c : cases) {
        HRSRC r = FindResource(m_lib, c.name, c.type);
        ASSERT_NE(r, nullptr);
        HGLOBAL g = LoadResource(m_lib, r);
        ASSERT_NE(g, nullptr);
        auto p = static_cast<const char*>(LockResource(g));
        // The data has no terminator, so its length must come from SizeofResource.
        EXPECT_EQ(std::string(p, SizeofResource(m_lib, r)), click);
        // False is the success value in the Windows API here, where resource data needs no
        // freeing.
        EXPECT_FALSE(FreeResource(g));
    }
}

TEST_F(ResourceFindTest, MissingResourcesSayWhatIsMissing)
{
    SetLastError(0);
    EXPECT_EQ(FindResource(m_lib, "NOPE", "WAVSOUND"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
    // The type is looked at before the name: CLICK exists, but not under this type, and the error
    // names the type.
    EXPECT_EQ(FindResource(m_lib, "CLICK", "MIDIMUSIC"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_TYPE_NOT_FOUND);
    EXPECT_EQ(FindResource(m_lib, ResourceId(), RT_MENU), nullptr);
    EXPECT_TRUE(FindResourceBytes(m_lib, 99, RT_MENU).empty());
    EXPECT_FALSE(LoadMenuTemplate(m_lib, 99));
    EXPECT_FALSE(LoadDialogTemplate(m_lib, 1));
    EXPECT_TRUE(LoadBitmapBits(m_lib, 1).empty());
    EXPECT_FALSE(LoadVersionInfo(m_lib));
}

// A resource handle is honoured only together with the module it came from.
TEST_F(ResourceFindTest, ForeignOrStrayResourceHandlesAreRefused)
{
    HRSRC r = FindResource(m_lib, 1, RT_MENU);
    ASSERT_NE(r, nullptr);
    EXPECT_NE(LoadResource(m_lib, r), nullptr);
    SetLastError(0);
    // The handle is valid and both modules are loaded; only the pairing is wrong.
    EXPECT_EQ(LoadResource(GetModuleHandle(nullptr), r), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(SizeofResource(nullptr, r), 0u);
    // One byte past a real handle, so it is close to a valid value but equals none that was handed
    // out.
    auto stray = reinterpret_cast<HRSRC>(reinterpret_cast<uintptr_t>(r) + 1);
    EXPECT_EQ(LoadResource(m_lib, stray), nullptr);
    EXPECT_EQ(LoadResource(m_lib, nullptr), nullptr);
}

TEST_F(ResourceFindTest, EnumeratesNamesOfATypeInOrder)
{
    std::vector<std::string> names;
    EXPECT_TRUE(EnumResourceNames(m_lib, RT_MENU, Collect, LONG_PTR(&names)));
    EXPECT_EQ(names, (std::vector<std::string>{"1", "LIBMENU"}));
    int calls = 0;
    // Stopping early from the callback still counts as success. False is returned when the type
    // has no resources, as the dialog case below shows.
    EXPECT_TRUE(EnumResourceNames(m_lib, RT_MENU, StopAtOnce, LONG_PTR(&calls)));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(EnumResourceNames(m_lib, RT_DIALOG, StopAtOnce, LONG_PTR(&calls)));
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_TYPE_NOT_FOUND);
}

} // namespace
