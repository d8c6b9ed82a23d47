// The transcript's input: selecting with the mouse, the double click, links under the pointer,
// the keys and the pop-up menu.

#include "widgets/CTranscriptView.h"

#include "platform/shell/Shell.h"
#include "widgets/IWidgetHost.h"
#include "widgets/PendingKeyChar.h"
#include "widgets/TranscriptLinks.h"
#include "widgets/TranscriptText.h"

#include <algorithm>

// Returns an index into the model's shown rows, or -1 when y lies in the top margin, below the
// visible rows or past the last row. The line height is tested first because it is the divisor.
// With margin 4, line height 16 and top row 10, y 40 gives (40 - 4) / 16 = 2, so row 12.
int CTranscriptView::RowAt(int y) const
{
    if (m_lineHeight <= 0 || y < m_margin)
        return -1;
    const int onScreen = (y - m_margin) / m_lineHeight;
    const int row = m_model.TopRow() + onScreen;
    if (onScreen >= m_model.VisibleRows() || row >= int(m_model.Shown().size()))
        return -1;
    return row;
}

// The row must be a valid index, since it is used unchecked; callers first return on a negative
// RowAt.
size_t CTranscriptView::CharAt(int row, int x) const
{
    // Rows are drawn from the text origin, so the pointer is measured from there too.
    return TranscriptCharAt(m_metrics, m_model.Shown()[size_t(row)].text, x - m_textOrigin);
}

std::string_view CTranscriptView::LinkWordAt(win::CPoint point) const
{
    win::CRect client;
    GetClientRect(&client);
    if (m_tooSmall || !client.PtInRect(point))
        return {};
    const int row = RowAt(point.y);
    if (row < 0)
        return {};
    const CTranscriptRow& shown = m_model.Shown()[size_t(row)];
    const size_t at = CharAt(row, point.x);
    // Separators and characters within the row's prefix do not count as links, even when they look
    // like an address.
    if (shown.isSeparator || at < shown.prefixLength)
        return {};
    const std::string_view word = TranscriptWordAt(shown.text, at);
    return IsMailAddress(word) || IsUrl(word) ? word : std::string_view();
}

void CTranscriptView::InvalidateRow(int row)
{
    const int onScreen = row - m_model.TopRow();
    if (onScreen < 0 || onScreen >= m_model.VisibleRows())
        return;
    win::CRect client;
    GetClientRect(&client);
    // With margin 4 and line height 16, the third row on the screen (onScreen 2) covers y 36 up to
    // 52. The background need not be erased, because OnPaint fills its bitmap itself.
    const win::CRect band(0, m_margin + onScreen * m_lineHeight, client.right,
                          m_margin + (onScreen + 1) * m_lineHeight);
    InvalidateRect(&band, FALSE);
}

void CTranscriptView::OnMouseMove(win::UINT flags, win::CPoint point)
{
    win::CWnd::OnMouseMove(flags, point);
    // Outside a drag only the hover state is kept up to date, and the cursor is set just when that
    // state changes.
    if (!m_dragging) {
        const bool overLink = !LinkWordAt(point).empty();
        // WM_SETCURSOR came before this move: the cursor follows the link at once.
        if (overLink != m_overLink) {
            m_overLink = overLink;
            win::SetCursor(PointerCursor());
        }
        return;
    }
    // A pointer that leaves the rows during a drag keeps the last selection.
    const int row = RowAt(point.y);
    if (row < 0 || point.x < 0)
        return;
    // With the mouse captured, x can lie far beyond the window. CharAt subtracts the text origin
    // again, so it measures at most m_textWidth.
    const int x = std::clamp(int(point.x), 0, m_textWidth + m_textOrigin);
    const TranscriptPoint end{row, CharAt(row, x)};
    if (end == m_end)
        return;
    // The marks follow the pointer; the rows between the old and the new end are drawn again.
    m_model.ClearSelection();
    m_model.SetHasSelection(MarkTranscriptSelection(m_model.Shown(), m_anchor, end));
    // Two ranges are needed. With the anchor at row 5, the old end at 8 and the new end at 3, this
    // loop redraws rows 3 to 8, including those that lose their marks, and the next redraws 3 to
    // 5.
    for (int r = std::min(m_end.row, end.row); r <= std::max(m_end.row, end.row); ++r)
        InvalidateRow(r);
    for (int r = std::min(m_anchor.row, end.row); r <= std::max(m_anchor.row, end.row); ++r)
        InvalidateRow(r);
    // Stored last, because the first loop above still needs the old end.
    m_end = end;
}

void CTranscriptView::OnLButtonDown(win::UINT flags, win::CPoint point)
{
    win::CWnd::OnLButtonDown(flags, point);
    if (!m_hasFocus) {
        SetFocus();
        m_hasFocus = true;
    }
    // The old selection goes even when the press hits no row, so a click on empty space deselects.
    if (m_model.HasSelection()) {
        m_model.ClearSelection();
        Invalidate(FALSE);
    }
    const int row = RowAt(point.y);
    if (row < 0 || m_tooSmall)
        return;
    m_dragging = true;
    // Capture keeps the moves and the release coming to this window when the pointer leaves it
    // during the drag.
    SetCapture();
    m_anchor = m_end = {row, CharAt(row, point.x)};
}

// Ends a drag by marking again from the anchor to the end that the last move stored, not to the
// release point. If that leaves text selected the method stops, so dragging across a link does not
// open it; otherwise the release counts as a click on the word under it.
void CTranscriptView::OnLButtonUp(win::UINT flags, win::CPoint point)
{
    win::CWnd::OnLButtonUp(flags, point);
    if (m_dragging) {
        m_dragging = false;
        win::ReleaseCapture();
        m_model.ClearSelection();
        m_model.SetHasSelection(MarkTranscriptSelection(m_model.Shown(), m_anchor, m_end));
        Invalidate(FALSE);
        if (m_model.HasSelection())
            return;
    }
    const std::string_view word = LinkWordAt(point);
    if (word.empty())
        return;
    // Only http and https addresses and plain mail addresses open; nothing is reported.
    if (const std::optional<std::string> target = LinkTarget(word))
        win::ShellOpenUrl(*target);
}

void CTranscriptView::OnLButtonDblClk(win::UINT flags, win::CPoint point)
{
    win::CWnd::OnLButtonDblClk(flags, point);
    if (!m_hasFocus) {
        SetFocus();
        m_hasFocus = true;
    }
    m_model.ClearSelection();
    // This only queues a paint, so the marks set further down are already in place when OnPaint
    // runs.
    Invalidate(FALSE);
    const int row = RowAt(point.y);
    if (row < 0 || m_tooSmall)
        return;
    const std::string& text = m_model.Shown()[size_t(row)].text;
    const size_t at = CharAt(row, point.x);
    // A position past the last character has no word to select.
    if (at >= text.size())
        return;
    const auto [first, last] = TranscriptWordRun(text, at);
    m_anchor = {row, first};
    // The run's last index is where its final character starts, so that character's bytes are
    // added: a two-byte character at 9 puts the end at 11.
    m_end = {row, last + Utf8CharBytes(text, last)};
    m_model.SetHasSelection(MarkTranscriptSelection(m_model.Shown(), m_anchor, m_end));
}

void CTranscriptView::OnKillFocus(win::CWnd* next)
{
    win::CWnd::OnKillFocus(next);
    // Cleared so that the next press takes the focus again.
    m_hasFocus = false;
}

// Falls back to the arrow when there is no hand cursor, even over a link.
win::HCURSOR CTranscriptView::PointerCursor() const
{
    return m_overLink && m_handCursor ? m_handCursor : win::LoadCursor(nullptr, win::IDC_ARROW);
}

win::BOOL CTranscriptView::OnSetCursor(win::CWnd* wnd, win::UINT hitTest, win::UINT message)
{
    // Only the client area gets the view's cursor; borders and scroll bars keep the one the base
    // class chooses.
    if (hitTest == win::HTCLIENT) {
        win::SetCursor(PointerCursor());
        return TRUE;
    }
    return win::CWnd::OnSetCursor(wnd, hitTest, message);
}

void CTranscriptView::OnKeyDown(win::UINT key, win::UINT repeat, win::UINT flags)
{
    // The high bit of the key state means that the key is down now.
    const bool control = (win::GetKeyState(win::VK_CONTROL) & 0x8000) != 0;
    if (control && key == 'C') {
        Copy();
        // Ctrl with a letter also produces a control character message, which is removed so that
        // the key is not handled twice. Ctrl+Insert below produces none.
        RemovePendingControlChar(m_hWnd, key);
        return;
    }
    if (control && key == win::VK_INSERT) {
        Copy();
        return;
    }
    if (control && key == 'I') {
        m_host.ShowNewImWindow();
        RemovePendingControlChar(m_hWnd, key);
        return;
    }
    win::CWnd::OnKeyDown(key, repeat, flags);
}

void CTranscriptView::OnRButtonDown(win::UINT flags, win::CPoint point)
{
    win::CWnd::OnRButtonDown(flags, point);
    // TrackPopupMenu runs its own message loop, so this handler can be entered again while a menu
    // is open; the member guards against a second one.
    if (m_popupMenu)
        return;
    win::HMENU menu = win::LoadMenu(win::GetCurrentResourceModule(), win::MAKEINTRESOURCE(kMenuId));
    if (!menu)
        return;
    m_popupMenu = menu;
    // The popup belongs to the loaded menu and is freed with it.
    win::HMENU popup = win::GetSubMenu(menu, 0);
    const auto enable = [popup](win::UINT id, bool on) {
        win::EnableMenuItem(popup, id, win::MF_BYCOMMAND | (on ? win::MF_ENABLED : win::MF_GRAYED));
    };
    enable(kCopyCommand, m_model.HasSelection());
    enable(kClearAllCommand, HasLines());
    enable(kSaveAsCommand, HasLines());
    win::POINT at = point;
    ClientToScreen(&at);
    // The position must be in screen coordinates. The chosen command arrives at this window as a
    // command message.
    win::TrackPopupMenu(popup, win::TPM_LEFTALIGN | win::TPM_RIGHTBUTTON, at.x, at.y, 0, m_hWnd, nullptr);
    // Tested again because handlers run by the menu's message loop may have changed the member.
    if (m_popupMenu)
        win::DestroyMenu(m_popupMenu);
    m_popupMenu = nullptr;
    // Called last, when the member is already null, so the callback can count on no menu being
    // open.
    if (onMenuClosed)
        onMenuClosed();
}
