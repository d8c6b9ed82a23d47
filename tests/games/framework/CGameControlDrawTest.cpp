/*
 * Draws a game control into a 40 x 30 memory bitmap and reads pixels back, so no window or
 * container is needed. The bitmap starts out white, which shows where the control painted its
 * edge, its filled middle and the centred toolbox picture.
 */
#include "games/framework/CGameControl.h"

#include "platform/gdi/WinGdi.h"

#include <gtest/gtest.h>

namespace {

using namespace win;

// This program's own resources hold bitmap 1 (GameFrameworkTests.zxr).
COleControlModule& ThisProgram()
{
    // Static, so that the module outlasts the controls made with it.
    static COleControlModule module(reinterpret_cast<const void*>(&ThisProgram));
    return module;
}

const CLSID kClass{0x6B1E9C70, 0x52A7, 0x4E0B, {0x8F, 0x3D, 0x2C, 0x71, 0xA9, 0xE0, 0x5B, 0x11}};
// One class id in all five places will do, as the test does not register the control.
const GameControlIds kIds{kClass, kClass, kClass, kClass, kClass, "TEST.DrawCtrl.1", "TEST.DrawPropPage.1"};

class DrawnControl final : public CGameControl
{
public:
    DrawnControl() : CGameControl(ThisProgram(), kIds, std::make_unique<CGameModuleContext>(nullptr)) {}
};

TEST(CGameControlDrawTest, DrawsARaisedEdgeAndCentresTheToolboxPicture)
{
    const HDC dc = CreateCompatibleDC(nullptr);
    const HBITMAP surface = CreateBitmap(40, 30, 1, 32, nullptr);
    const HGDIOBJ before = SelectObject(dc, surface);
    RECT all{0, 0, 40, 30};
    const HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    FillRect(dc, &all, white);

    // Made on the heap and counted: its life is ruled by AddRef and Release, not by scope.
    DrawnControl* control = new DrawnControl;
    control->AddRef();
    control->OnDraw(dc, RECT{0, 0, 40, 30});
    control->Release();

    // The 12 x 10 picture's corners at (40 / 2 - 6, 30 / 2 - 5) and 11, 9 further on.
    EXPECT_EQ(GetPixel(dc, 14, 10), RGB(200, 30, 30));
    EXPECT_EQ(GetPixel(dc, 25, 19), RGB(30, 30, 200));
    EXPECT_EQ(GetPixel(dc, 15, 11), RGB(30, 120, 30));
    // The edge and the middle it fills are no longer white.
    EXPECT_NE(GetPixel(dc, 0, 0), RGB(255, 255, 255));
    EXPECT_NE(GetPixel(dc, 39, 29), RGB(255, 255, 255));
    // (5, 5) lies clear of both the edge and the picture, so it speaks for the filled middle.
    EXPECT_NE(GetPixel(dc, 5, 5), RGB(255, 255, 255));

    // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
    // back first.
    SelectObject(dc, before);
    DeleteObject(white);
    DeleteObject(surface);
    DeleteDC(dc);
}

} // namespace
