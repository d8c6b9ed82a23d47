// CGameControl's drawing in a design view (the control is invisible at run time): a raised edge
// round the bounds and the module's toolbox picture copied to their centre.

#include "games/framework/CGameControl.h"

#include "platform/gdi/WinGdi.h"
#include "platform/resources/Resources.h"
#include "platform/user/wm/WinUserWm.h"

using namespace win;

void CGameControl::OnDraw(HDC dc, const RECT& bounds)
{
    RECT edge = bounds;
    DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST);
    const HBITMAP picture = LoadBitmap(Module().ResourceModule(), MAKEINTRESOURCE(WORD(kGameControlBitmap)));
    if (!picture)
        return;
    BITMAP size{};
    GetObject(picture, sizeof size, &size);
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    const HDC memory = CreateCompatibleDC(dc);
    const HGDIOBJ before = SelectObject(memory, picture);
    BitBlt(dc, bounds.left + width / 2 - size.bmWidth / 2, bounds.top + height / 2 - size.bmHeight / 2, width,
           height, memory, 0, 0, SRCCOPY);
    SelectObject(memory, before);
    DeleteDC(memory);
    DeleteObject(picture);
}
