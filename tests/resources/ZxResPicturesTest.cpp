// The pictures of ZxRes as the chat client loads them: the application palette picture 454 (its
// colour table becomes the shared palette), the second start-up picture 210, and the avatar
// windows' shared pictures at the sizes the windows lay out.

#include "resources/ZxRes.h"

#include "picture/CDib.h"
#include "picture/CPaletteDib.h"
#include "platform/gdi/WinGdi.h"
#include "platform/resources/Resources.h"
#include "testing/support/ZxResLibrary.h"

#include <gtest/gtest.h>

using namespace win;

namespace {

struct PictureSize
{
    unsigned id;
    int width, height;
};

// The bitmap resource loaded as the windows load it, checked for its size.
CDib LoadAtSize(HMODULE lib, const PictureSize& expected)
{
    CDib picture;
    EXPECT_TRUE(picture.LoadDibResource(lib, ResourceId(expected.id)))
        << expected.id << " error " << picture.GetError();
    EXPECT_EQ(picture.GetWidth(), expected.width) << expected.id;
    EXPECT_EQ(picture.GetHeight(), expected.height) << expected.id;
    return picture;
}

class ZxResPicturesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(m_lib, nullptr);
        m_previous = GetCurrentResourceModule();
        SetCurrentResourceModule(m_lib);
    }
    void TearDown() override { SetCurrentResourceModule(m_previous); }

    win::test::ZxResLibrary m_zxres;
    const win::HMODULE m_lib = m_zxres.get();
    HMODULE m_previous = nullptr;
};

TEST_F(ZxResPicturesTest, ApplicationPalettePictureGivesAFullPaletteThatHoldsTheEditionColours)
{
    CPaletteDib palette;
    palette.Load(454);
    ASSERT_TRUE(palette.IsLoaded()) << "error " << palette.GetError();
    EXPECT_EQ(palette.GetColorCount(), 256);
    ASSERT_NE(palette.GetPalette(), nullptr);

    PALETTEENTRY entries[256] = {};
    ASSERT_EQ(GetPaletteEntries(palette.GetPalette(), 0, 256, entries), 256u);
    // The windows ask the edition for their colours; they show true to them only when the shared
    // palette holds them.
    for (uint32_t i = 0; i < 20; ++i) {
        const uint32_t colour = GetColor(i);
        EXPECT_EQ(entries[i].peRed, colour & 0xFF) << i;
        EXPECT_EQ(entries[i].peGreen, (colour >> 8) & 0xFF) << i;
        EXPECT_EQ(entries[i].peBlue, (colour >> 16) & 0xFF) << i;
    }

    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_GT(palette.SelectForeground(dc), 0u);
    palette.RestorePalette(dc);
    DeleteDC(dc);
}

TEST_F(ZxResPicturesTest, BothStartUpPicturesLoadAsBitmapResources)
{
    for (const PictureSize& c : {PictureSize{454, 128, 96}, PictureSize{210, 32, 32}})
        EXPECT_EQ(LoadAtSize(m_lib, c).GetColorCount(), 256)
            << c.id << ": drawn from the shared colour table";
}

TEST_F(ZxResPicturesTest, AvatarPicturesLoadAtTheirSizes)
{
    const PictureSize cases[] = {
        {318, 64, 64},                                               // a game table's default
        {480, 48, 64},  {481, 48, 64}, {482, 48, 64}, {483, 48, 64}, // faces
        {484, 48, 64},  {486, 48, 64}, {487, 48, 64},                // stand-ins, muted mark
        {264, 144, 64}, {265, 50, 40},                               // tours
        {143, 16, 16},  {269, 16, 16}, {270, 12, 12}, {271, 12, 12}, // the indicator's pairs
    };
    for (const PictureSize& c : cases)
        LoadAtSize(m_lib, c);
}

TEST_F(ZxResPicturesTest, TheBroadcastPagesIdlePictureLoadsAtItsSize)
{
    LoadAtSize(m_lib, PictureSize{268, 96, 72});
}

} // namespace
