// The start-up pictures of ZxRes as the chat client loads them: the application palette picture
// 454 (its colour table becomes the shared palette) and the second picture 210.

#include "resources/ZxRes.h"

#include "picture/CDib.h"
#include "picture/CPaletteDib.h"
#include "platform/gdi/WinGdi.h"
#include "platform/resources/Resources.h"
#include "testing/support/ZxResLibrary.h"

#include <gtest/gtest.h>

using namespace win;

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
    const struct
    {
        unsigned id;
        int width, height;
    } cases[] = {{454, 128, 96}, {210, 32, 32}};
    for (const auto& c : cases) {
        CDib picture;
        ASSERT_TRUE(picture.LoadDibResource(m_lib, ResourceId(c.id)))
            << c.id << " error " << picture.GetError();
        EXPECT_EQ(picture.GetWidth(), c.width) << c.id;
        EXPECT_EQ(picture.GetHeight(), c.height) << c.id;
        EXPECT_EQ(picture.GetColorCount(), 256) << c.id << ": drawn from the shared colour table";
    }
}
