#include "platform/framework/CDC.h"

#include "platform/framework/HandleMaps.h"
#include "tests/platform/framework/FrameworkTestSupport.h"

namespace win::fwtest {
namespace {

class CDCTest : public FrameworkTest
{
protected:
    // A memory context drawing on a white 16 x 16 bitmap.
    void SetUp() override
    {
        FrameworkTest::SetUp();
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        CDC screen;
        ASSERT_TRUE(screen.CreateDC("DISPLAY", nullptr, nullptr, nullptr));
        ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 16, 16));
        oldBitmap = dc.SelectObject(&bitmap)->m_hObject;
        dc.FillSolidRect(0, 0, 16, 16, RGB(255, 255, 255));
    }
    void TearDown() override
    {
        SelectObject(dc, oldBitmap);
        FrameworkTest::TearDown();
    }

    CDC dc;
    CBitmap bitmap;
    HGDIOBJ oldBitmap = nullptr; // its temporary owner goes at the next clean-up
};

TEST_F(CDCTest, SelectingAnswersThePreviousObjectAndSelectingItBackRestoresIt)
{
    HGDIOBJ originalFont = GetCurrentObject(dc, OBJ_FONT);
    CFont font;
    LOGFONT lf{};
    lf.lfHeight = -12;
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    CFont* old = dc.SelectObject(&font);
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->m_hObject, originalFont);
    EXPECT_EQ(dc.GetCurrentFont()->m_hObject, font.m_hObject);
    dc.SelectObject(old);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), originalFont);

    // Freeing the temporary owners leaves their objects alone.
    detail::DeleteTempMaps();
    EXPECT_EQ(GetObjectType(originalFont), DWORD(OBJ_FONT));

    // An owner deletes what it made, unless it gave it away.
    HGDIOBJ made = font.m_hObject;
    font.DeleteObject();
    EXPECT_EQ(GetObjectType(made), 0u);
    CPen pen(PS_SOLID, 1, RGB(1, 2, 3));
    HGDIOBJ kept = pen.Detach();
    {
        CPen temporary;
        ASSERT_TRUE(temporary.Attach(kept));
        temporary.Detach();
    }
    EXPECT_EQ(GetObjectType(kept), DWORD(OBJ_PEN));
    DeleteObject(kept);

    // A stock object is never deleted by its owner.
    HGDIOBJ stock = GetStockObject(BLACK_BRUSH);
    {
        CBrush brush;
        ASSERT_TRUE(brush.CreateStockObject(BLACK_BRUSH));
    }
    EXPECT_EQ(GetObjectType(stock), DWORD(OBJ_BRUSH));
}

TEST_F(CDCTest, SolidFillsPaintTheirRectanglesAndKeepTheBackgroundColour)
{
    const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255), white = RGB(255, 255, 255);
    dc.SetBkColor(RGB(9, 9, 9));
    dc.FillSolidRect(2, 3, 4, 2, red);
    EXPECT_EQ(dc.GetBkColor(), RGB(9, 9, 9));
    EXPECT_EQ(dc.GetPixel(2, 3), red);
    EXPECT_EQ(dc.GetPixel(5, 4), red);
    EXPECT_EQ(dc.GetPixel(6, 4), white);
    EXPECT_EQ(dc.GetPixel(5, 5), white);

    // A 6 x 5 frame at (8, 8): top and left red, bottom and right blue, the corners they share
    // blue; the inside untouched.
    dc.Draw3dRect(8, 8, 6, 5, red, blue);
    struct Pixel
    {
        int x, y;
        COLORREF colour;
    };
    const Pixel pixels[] = {{8, 8, red},   {12, 8, red},   {13, 8, blue},   {8, 11, red},
                            {8, 12, blue}, {13, 12, blue}, {10, 10, white}, {14, 8, white}};
    for (const Pixel& p : pixels)
        EXPECT_EQ(dc.GetPixel(p.x, p.y), p.colour) << p.x << "," << p.y;
}

} // namespace
} // namespace win::fwtest
