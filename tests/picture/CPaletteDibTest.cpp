/*
 * Checks how CPaletteDib takes a palette from a bitmap resource and puts it into a device context.
 * Load names the resource, the Select calls place the palette in the context and RestorePalette
 * puts the former one back, so the tests compare the context's palette before and after. The
 * object returned by Application is shared, and a CDib made as shared draws with it.
 */
#include "picture/CPaletteDib.h"

#include "platform/gdi/SystemPalette.h"
#include "tests/picture/PictureFixtures.h"

#include <gtest/gtest.h>

namespace {

// A made-up handle under which the fake resources are filed, so no real module has to be loaded.
const win::HMODULE kPaletteModule = reinterpret_cast<win::HMODULE>(uintptr_t(0x4321));

} // namespace

TEST(CPaletteDib, NothingBeforeLoad)
{
    CPaletteDib palette;
    TestDC dc(2, 2);
    const win::HGDIOBJ before = win::GetCurrentObject(dc.dc(), win::OBJ_PAL);
    EXPECT_EQ(palette.SelectForeground(dc.dc()), 0u);
    EXPECT_EQ(palette.SelectBackground(dc.dc()), 0u);
    // Restoring without an earlier selection must leave the context as it was.
    palette.RestorePalette(dc.dc());
    EXPECT_EQ(win::GetCurrentObject(dc.dc(), win::OBJ_PAL), before);
    EXPECT_EQ(palette.EnsureLoaded(), nullptr);
}

TEST(CPaletteDib, LoadsFromTheCurrentModuleAndSelects)
{
    // The system palette is shared between tests. Colours realised earlier could change the count
    // that SelectForeground is expected to return.
    win::gdi::ResetSystemPalette();
    FakeResources resources;
    resources.current = kPaletteModule;
    resources.Add(kPaletteModule, 130, win::RT_BITMAP, MakeDib(RandomPicture(4, 4, 8, 77), 8));

    CPaletteDib palette;
    palette.Load(130);
    ASSERT_TRUE(palette.IsLoaded());
    // The custom type "DIB" is asked for first, and type 2, RT_BITMAP, only after that fails.
    EXPECT_EQ(resources.lookups, (std::vector<std::string>{"#130/DIB", "#130/#2"}));
    ASSERT_NE(palette.GetPalette(), nullptr);

    TestDC dc(2, 2);
    const win::HGDIOBJ before = win::GetCurrentObject(dc.dc(), win::OBJ_PAL);
    EXPECT_GT(palette.SelectForeground(dc.dc()), 0u);
    EXPECT_EQ(win::GetCurrentObject(dc.dc(), win::OBJ_PAL), palette.GetPalette());
    palette.RestorePalette(dc.dc());
    EXPECT_EQ(win::GetCurrentObject(dc.dc(), win::OBJ_PAL), before);

    // Loaded once: later selections do not look the resource up again.
    resources.lookups.clear();
    palette.SelectBackground(dc.dc());
    palette.RestorePalette(dc.dc());
    EXPECT_TRUE(resources.lookups.empty());
}

TEST(CPaletteDib, MissingResourceLeavesTheContextAlone)
{
    FakeResources resources;
    resources.current = kPaletteModule;
    CPaletteDib palette;
    palette.Load(131);
    EXPECT_FALSE(palette.IsLoaded());
    TestDC dc(2, 2);
    const win::HGDIOBJ before = win::GetCurrentObject(dc.dc(), win::OBJ_PAL);
    // Without a palette the selection answers 0 and touches nothing, so there is nothing to
    // restore.
    EXPECT_EQ(palette.SelectBackground(dc.dc()), 0u);
    EXPECT_EQ(win::GetCurrentObject(dc.dc(), win::OBJ_PAL), before);
}

TEST(CPaletteDib, SharedPicturesDrawWithTheApplicationPalette)
{
    win::gdi::ResetSystemPalette();
    FakeResources resources;
    resources.current = kPaletteModule;
    // A "DIB" resource is a whole BMP with its file header, unlike the RT_BITMAP one above, which
    // starts at the info header.
    resources.Add(kPaletteModule, 140, "DIB", MakeBmp(RandomPicture(2, 2, 8, 5)));
    CPaletteDib& app = CPaletteDib::Application();
    app.Load(140);
    ASSERT_TRUE(app.IsLoaded());

    CDib shared(true);
    ASSERT_TRUE(shared.LoadFromMemory(MakeBmp(IndexedPicture{1, 1, {{255, 0, 0}}, {0}})));
    // A shared picture answers 0 here; its colours come through the application palette while
    // drawing.
    EXPECT_EQ(shared.RealizePalette(nullptr, false), 0u);
    TestDC dc(1, 1);
    const win::HGDIOBJ before = win::GetCurrentObject(dc.dc(), win::OBJ_PAL);
    EXPECT_NE(shared.Draw(dc.dc(), {0, 0, 1, 1}), 0);
    EXPECT_EQ(dc.At(0, 0), win::RGB(255, 0, 0));
    EXPECT_EQ(win::GetCurrentObject(dc.dc(), win::OBJ_PAL), before);
    // The application palette outlives the test, so it is emptied for the ones that follow.
    app.Clear();
}
