/*
 * Draws the frame, focus marks and repaint logic of owner-drawn buttons. DrawSkinnedItem decides
 * from the item's action whether the caller's face is painted, then leaves the focus look to
 * DrawButtonFocus. The border function stands apart, for a face to call.
 */
#include "widgets/DrawButtonBorder.h"

#include "widgets/AppPaletteScope.h"
#include "widgets/StripLines.h"

void DrawButtonBorder(win::HDC dc, int left, int top, int right, int bottom, bool raised)
{
    const win::COLORREF light = win::GetSysColor(win::COLOR_BTNHIGHLIGHT);
    const win::COLORREF shadow = win::GetSysColor(win::COLOR_BTNSHADOW);
    const win::COLORREF black = win::RGB(0, 0, 0), white = win::RGB(255, 255, 255);
    if (raised) {
        // Right and bottom are exclusive: for 0 to 10 the outer lines run at 0 and 9, the inner
        // shadow at 8. The order matters, as later lines overwrite the corners they share with
        // earlier ones.
        StrokePolyline(dc, light, {{right - 1, top}, {left, top}, {left, bottom - 1}});
        StrokePolyline(dc, black, {{right - 1, top}, {right - 1, bottom - 1}, {left, bottom - 1}});
        StrokePolyline(dc, shadow, {{right - 2, top + 1}, {right - 2, bottom - 2}, {left + 1, bottom - 2}});
    } else {
        StrokePolyline(dc, shadow, {{right - 1, top}, {left, top}, {left, bottom - 1}});
        StrokePolyline(dc, white, {{left, bottom - 1}, {right - 1, bottom - 1}, {right - 1, top}});
        StrokePolyline(dc, black, {{right - 2, top + 1}, {left + 1, top + 1}, {left + 1, bottom - 2}});
    }
}

void DrawButtonFocus(win::HDC dc, const win::RECT& item, bool focused, win::COLORREF unfocusedFrame,
                     bool focusAlone)
{
    win::RECT dotted = item;
    win::InflateRect(&dotted, -3, -3);
    if (focused) {
        win::FrameRect(dc, &item, static_cast<win::HBRUSH>(win::GetStockObject(win::BLACK_BRUSH)));
        win::DrawFocusRect(dc, &dotted);
        return;
    }
    win::HBRUSH frame = win::CreateSolidBrush(unfocusedFrame);
    win::FrameRect(dc, &item, frame);
    win::DeleteObject(frame);
    if (focusAlone)
        win::DrawFocusRect(dc, &dotted); // drawn by exclusive-or: the second time removes it
}

void DrawSkinnedItem(const win::DRAWITEMSTRUCT& dis, win::COLORREF unfocusedFrame, const ButtonFace& drawFace)
{
    AppPaletteScope palette(dis.hDC);
    // A pure focus change leaves this false, so the face stays as it is on the screen.
    const bool whole = (dis.itemAction & (win::ODA_DRAWENTIRE | win::ODA_SELECT)) != 0;
    if (whole)
        drawFace(dis.hDC, dis.rcItem, (dis.itemState & win::ODS_SELECTED) != 0,
                 (dis.itemState & win::ODS_DISABLED) != 0);
    // After a full repaint the new face has already covered the old dotted rectangle. Drawing it
    // again would make it appear, so removal is asked for only when the face was not drawn.
    DrawButtonFocus(dis.hDC, dis.rcItem, (dis.itemState & win::ODS_FOCUS) != 0, unfocusedFrame, !whole);
}
