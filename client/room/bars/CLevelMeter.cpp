/*
 * Paints a percentage as a horizontal bar. SetValue stores the number and forces a repaint, in
 * which OnPaint turns it into a width.
 */
#include "client/room/bars/CLevelMeter.h"

#include "client/room/roomapp/IRoomApp.h"
#include "platform/framework/CPaintDC.h"
#include "widgets/AppPaletteScope.h"

CLevelMeter::CLevelMeter(win::CWnd* parent, IRoomApp& app) : parentWnd(parent), m_app(app) {}

CLevelMeter::~CLevelMeter()
{
    m_app.RemoveWindow(this);
}

win::BOOL CLevelMeter::Create()
{
    static const win::LPCSTR windowClass =
        win::AfxRegisterWndClass(0, nullptr, static_cast<win::HBRUSH>(win::GetStockObject(win::WHITE_BRUSH)));
    if (!CreateEx(0, windowClass, "", win::WS_CHILD | win::WS_VISIBLE, win::CRect(), parentWnd, kChildId))
        return FALSE;
    m_app.AddWindow(this);
    return TRUE;
}

void CLevelMeter::SetValue(int newValue)
{
    value = newValue;
    // Erasing matters: OnPaint fills only the bar itself, and the white beside it comes from the
    // class brush. Without it a falling value would leave the old bar's end standing.
    if (m_hWnd)
        RedrawWindow(nullptr, nullptr, win::RDW_INVALIDATE | win::RDW_ERASE | win::RDW_UPDATENOW);
}

void CLevelMeter::OnPaint()
{
    win::CPaintDC dc(this);
    AppPaletteScope palette(dc);
    win::CRect client;
    GetClientRect(&client);
    if (value >= 1 && value <= 99) {
        win::CRect bar = client;
        // A value of 35 gives a bar 70 pixels wide, and 99 gives 198.
        bar.right = bar.left + 2 * value;
        dc.FillRect(&bar, &barBrush);
        win::FrameRect(dc, &bar, static_cast<win::HBRUSH>(win::GetStockObject(win::BLACK_BRUSH)));
    } else {
        dc.FillSolidRect(&client, win::GetSysColor(win::COLOR_BTNFACE));
    }
}
