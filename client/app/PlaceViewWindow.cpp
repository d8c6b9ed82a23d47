/*
 * Makes the place's view as a child window and reports its origin and size. The window class is
 * registered at the first Make and its name kept in a static, so later views reuse it.
 */
#include "client/app/PlaceViewWindow.h"

#include "platform/gdi/WinGdi.h"
#include "platform/user/wm/WinUserWm.h"

using namespace win;

bool PlaceViewWindow::Make(CWnd& parent, const RECT& rect)
{
    // Clipping its children keeps the view's background off the avatars standing in it.
    static const LPCSTR windowClass =
        AfxRegisterWndClass(0, LoadCursor(nullptr, IDC_ARROW), GetSysColorBrush(COLOR_WINDOW));
    return CreateEx(0, windowClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, rect,
                    &parent, 0);
}

void PlaceViewWindow::GetOrigin(int& x, int& y) const
{
    x = 0;
    y = 0;
}

void PlaceViewWindow::GetSize(int& cx, int& cy) const
{
    cx = 0;
    cy = 0;
    // Without a window there is no client area to ask for, so the zeros set above stand.
    if (!m_hWnd)
        return;
    RECT client{};
    GetClientRect(&client);
    cx = client.right - client.left;
    cy = client.bottom - client.top;
}
