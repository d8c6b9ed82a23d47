// The seat map's mouse: the cursor, the tips of sections and cells in the chat window's name
// bubble, choosing a section or a cell, and the menus of the right button.

#include "client/community/seating/CAuditoriumMapDlg.h"

#include "client/community/seating/CAuditoriumLayout.h"
#include "client/community/seating/CRowsPanel.h"
#include "client/community/seating/CSectionChart.h"
#include "client/community/seating/IAuditoriumMapSite.h"

// Keeps the cursor as well as setting it, because Windows asks again through WM_SETCURSOR and
// OnSetCursor answers with the kept one. While the mouse is captured that message is not sent, so
// the direct SetCursor does the work. A null cursor hands the choice back to the base class.
void CAuditoriumMapDlg::ShowCursor(win::HCURSOR cursor)
{
    m_cursor = cursor;
    if (cursor)
        win::SetCursor(cursor);
}

win::BOOL CAuditoriumMapDlg::OnSetCursor(win::CWnd* pWnd, win::UINT nHitTest, win::UINT message)
{
    if (pWnd == this && m_cursor) {
        win::SetCursor(m_cursor);
        return TRUE;
    }
    return win::CDialog::OnSetCursor(pWnd, nHitTest, message);
}

void CAuditoriumMapDlg::Capture()
{
    SetCapture();
    m_captured = true;
}

// Shows nothing while another window is active and then leaves m_tipShown as it was, so after a
// HideTip it stays false. The tip goes 20 pixels below the pointer: client point (100, 50) gives
// (100, 70) before the change to screen coordinates.
void CAuditoriumMapDlg::ShowTip(win::CPoint point, const std::string& text)
{
    if (win::GetActiveWindow() != m_hWnd)
        return;
    win::POINT at{point.x, point.y + 20};
    win::ClientToScreen(m_hWnd, &at);
    m_site.ShowTip(at.x, at.y, text);
    m_tipShown = true;
}

void CAuditoriumMapDlg::HideTip(bool cancel)
{
    if (m_captured) {
        // The flag is cleared before the release because ReleaseCapture sends WM_CAPTURECHANGED at
        // once. The capture is released only if this window still holds it, so another window's
        // capture is left alone.
        m_captured = false;
        if (win::GetCapture() == m_hWnd)
            win::ReleaseCapture();
    }
    m_site.HideTip(cancel);
    m_tipShown = false;
}

void CAuditoriumMapDlg::OnMouseMove(win::UINT, win::CPoint point)
{
    // Capture lets the dialog go on receiving moves once the pointer has left it or another window
    // covers that point. This is where such a move ends the tip and gives the mouse back.
    if (m_captured) {
        win::POINT screen{point.x, point.y};
        win::ClientToScreen(m_hWnd, &screen);
        if (win::WindowFromPoint(screen) != m_hWnd)
            HideTip(true);
    }
    const int section = m_chart->HitTest(point.x, point.y);
    // A pending request shows the wait cursor but still lets tips follow the mouse; only m_busy
    // ends the handling below.
    if (m_busy || m_requestSent)
        ShowCursor(m_waitCursor);
    else
        ShowCursor(m_layout.IsSectionInUse(section) ? m_sectionCursor : m_arrowCursor);
    if (m_busy)
        return;
    if (section != -1) {
        // The same section is handled again when its tip is not up, for instance because ShowTip
        // refused while the window was inactive. HideTip comes first since it also drops the
        // capture that Capture then takes anew.
        if (section != s_hoverSection || !m_tipShown) {
            HideTip(false);
            ShowTip(point, m_layout.GetSectionTip(section));
            Capture();
        }
        s_hoverSection = section;
        return;
    }
    s_hoverSection = -1;
    int row, seat;
    if (m_panel->HitTest(point.x, point.y, row, seat)) {
        if (row != s_hoverRow || seat != s_hoverSeat) {
            bool isMember = false;
            const std::string tip = m_panel->GetCellTip(row, seat, isMember);
            HideTip(!isMember);
            ShowTip(point, tip);
            Capture();
        }
        s_hoverRow = row;
        s_hoverSeat = seat;
        return;
    }
    s_hoverRow = s_hoverSeat = -1;
    if (m_tipShown || m_captured)
        HideTip(true);
}

void CAuditoriumMapDlg::InvalidateRowSpan(int row)
{
    if (row < 0)
        return;
    const win::RECT span = m_panel->GetRowRect(row, false);
    InvalidateRect(&span, FALSE);
}

// Returns true only when a row or seat of the panel has just become the choice, which
// OnLButtonDblClk relies on before it calls OnChoose. A click on the chart changes the section
// shown and returns false.
bool CAuditoriumMapDlg::Click(win::CPoint point)
{
    const int section = m_chart->HitTest(point.x, point.y);
    if (section != -1) {
        if (m_layout.IsSectionInUse(section)) {
            ShowSection(section);
        } else {
            m_chart->SetSelected(section);
            m_panel->SetUnused(section);
            EnableChoose(false);
            SetDefaultButton(kLocate);
            Invalidate();
        }
        return false;
    }
    int row, seat;
    if (!m_panel->HitTest(point.x, point.y, row, seat))
        return false;
    int mySection, myRow, mySeat;
    m_layout.GetMyPosition(mySection, myRow, mySeat);
    // The member's own seat and the label of the member's own row cannot be chosen. The section is
    // tested too, since a row index alone would also match the same row of another section.
    if (IsMySection() && row == myRow && (seat == mySeat || seat == -1))
        return false;
    // The old choice's row must be invalidated before SetSelection overwrites it, or its blue
    // frame would stay on screen. With no old choice the row is -1 and nothing is invalidated.
    InvalidateRowSpan(m_panel->GetSelection().x);
    if (!m_panel->SetSelection(row, seat))
        return false;
    EnableChoose(true);
    SetDefaultButton(kChoose);
    SetChooseCaption(seat != -1);
    InvalidateRowSpan(row);
    return true;
}

void CAuditoriumMapDlg::OnLButtonDown(win::UINT, win::CPoint point)
{
    if (m_busy || m_requestSent) {
        HideTip(true);
        return;
    }
    Click(point);
}

void CAuditoriumMapDlg::OnLButtonDblClk(win::UINT, win::CPoint point)
{
    if (m_busy || m_requestSent) {
        HideTip(true);
        return;
    }
    // Only the cell just double-clicked is chosen: the member's own seat selects nothing, and
    // an earlier choice must not go out in its place.
    if (Click(point))
        OnChoose();
}

void CAuditoriumMapDlg::OnRButtonDown(win::UINT, win::CPoint point)
{
    if (m_busy || m_requestSent)
        return;
    int row, seat;
    if (!m_panel->HitTest(point.x, point.y, row, seat))
        return;
    if (seat == -1) {
        ShowRowMenu(row, point);
        return;
    }
    // HitTest has succeeded, so the rows exist and the index is in range; the seat may still be
    // free, which gives a null member and no menu.
    const CRowSeats& seats = *m_panel->GetRows()->rows[row];
    const ZxElementData* member = seats.GetMember(seat);
    if (!member)
        return;
    int mySection, myRow, mySeat;
    m_layout.GetMyPosition(mySection, myRow, mySeat);
    const bool otherRow = !(IsMySection() && row == myRow);
    win::POINT screen{point.x, point.y};
    win::ClientToScreen(m_hWnd, &screen);
    m_site.ShowMenuFor(*member, otherRow, screen.x, screen.y);
}
