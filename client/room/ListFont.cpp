/*
 * Works out the list font's height from the vertical resolution of a device context and creates
 * the font with it.
 */
#include "client/room/ListFont.h"

#include "platform/base/MulDiv.h"

namespace {

constexpr int kListFontPoints = 8;
constexpr int kListPointsPerInch = 68; // not 72: the lists' text was always this much larger
constexpr int kListFontWeight = 400;

} // namespace

int ListFontHeight(int pixelsPerInch)
{
    // At 96 pixels per inch 8 * 96 / 68 is about 11.3, which gives a height of -11.
    return -win::MulDiv(kListFontPoints, pixelsPerInch, kListPointsPerInch);
}

win::HFONT CreateListFont(win::HDC dc)
{
    return win::CreateFont(ListFontHeight(win::GetDeviceCaps(dc, win::LOGPIXELSY)), 0, 0, 0, kListFontWeight, 0, 0,
                           0, 0, 0, 0, 0, win::VARIABLE_PITCH | win::FF_SWISS, "Arial");
}
