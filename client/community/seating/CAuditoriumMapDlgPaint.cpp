// The seat map's look: the background picture round the chart and the panel, the two pictures,
// and the window's one size.

#include "client/community/seating/CAuditoriumMapDlg.h"

#include "client/community/seating/CRowsPanel.h"
#include "client/community/seating/CSectionChart.h"
#include "client/room/drawing/StretchThroughMemory.h"
#include "picture/CDib.h"
#include "platform/framework/CPaintDC.h"
#include "widgets/AppPaletteScope.h"
#include "widgets/RoomPictures.h"

win::BOOL CAuditoriumMapDlg::OnEraseBkgnd(win::CDC*)
{
    // The background picture covers everything the pictures leave.
    return TRUE;
}

// Chart and panel are cut out of the clip region while the background is drawn, so it never
// flashes over them. The clip must be put back before they paint, or their own output would be cut
// away.
void CAuditoriumMapDlg::OnPaint()
{
    win::CPaintDC paint(this);
    const win::HDC dc = paint.m_ps.hdc;
    win::RECT client;
    GetClientRect(&client);
    const win::RECT chart = m_chart->GetRect(), panel = m_panel->GetRect();
    // Until SetSection has run once, the panel's Paint draws nothing, so the background has to
    // cover its place too.
    const bool panelShown = m_panel->GetRows() != nullptr;
    win::HRGN saved = win::CreateRectRgn(0, 0, 0, 0);
    // GetClipRgn gives 1 only when the DC has a clip region; otherwise selecting null below
    // removes the one made by the exclusions.
    const bool clipped = win::GetClipRgn(dc, saved) == 1;
    win::ExcludeClipRect(dc, chart.left, chart.top, chart.right, chart.bottom);
    if (panelShown)
        win::ExcludeClipRect(dc, panel.left, panel.top, panel.right, panel.bottom);
    if (std::unique_ptr<CDib> background = CreateFromResourceId(kBackground); !background->IsEmpty())
        DrawStretchedThroughMemory(*background, dc, client);
    win::SelectClipRgn(dc, clipped ? saved : nullptr);
    win::DeleteObject(saved);
    AppPaletteScope palette(dc);
    if (win::RectVisible(dc, &chart))
        m_chart->Paint(dc);
    if (win::RectVisible(dc, &panel))
        m_panel->Paint(dc);
}

void CAuditoriumMapDlg::OnSize(win::UINT nType, int cx, int cy)
{
    win::CDialog::OnSize(nType, cx, cy);
    win::RECT window;
    GetWindowRect(&window);
    // SetWindowPos brings a nested OnSize, which finds the size already right and stops there.
    if (window.right - window.left != kWidth || window.bottom - window.top != kHeight)
        SetWindowPos(nullptr, 0, 0, kWidth, kHeight, win::SWP_NOMOVE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
}
