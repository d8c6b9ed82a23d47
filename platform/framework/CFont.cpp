/*
 * Turns a size in tenths of a point into a logical font height for a device's vertical resolution.
 */
#include "platform/framework/CFont.h"

#include "platform/base/MulDiv.h"
#include "platform/framework/CDC.h"

#include <cstring>

namespace win {

IMPLEMENT_DYNCREATE(CFont, CGdiObject)

BOOL CFont::CreatePointFont(int nPointSize, LPCSTR lpszFaceName, CDC* pDC)
{
    HDC hdc = pDC ? pDC->m_hDC : nullptr;
    HDC screen = hdc ? nullptr : ::win::CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    int dpi = ::win::GetDeviceCaps(hdc ? hdc : screen, LOGPIXELSY);
    if (screen)
        ::win::DeleteDC(screen);
    if (dpi <= 0)
        dpi = 96;
    LOGFONT lf{};
    // A negative height asks for character height without internal leading. A size of 120 (12
    // points) at 96 dpi gives -(120 * 96 / 720) = -16.
    lf.lfHeight = -MulDiv(nPointSize, dpi, 720);
    lf.lfWeight = FW_NORMAL;
    if (lpszFaceName)
        std::strncpy(lf.lfFaceName, lpszFaceName, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

} // namespace win
