// The board window's pointer input (buttons' hover, press and command, then the game) and its
// cursor table.
#include "games/framework/CBoardWnd.h"

#include "games/framework/CGame.h"
#include "games/framework/CToggleButton.h"
#include "platform/resources/Resources.h"

// Undoes scrolling and centring. m_view.left turns negative as the board scrolls, so with left -30
// and no centring, window x 10 is board x 40.
win::CPoint CBoardWnd::ToBoard(win::CPoint window) const
{
    return win::CPoint(window.x - m_view.left - m_centring.x, window.y - m_view.top - m_centring.y);
}

void CBoardWnd::OnLButtonDown(win::UINT flags, win::CPoint point)
{
    if (Ignored())
        return;
    const win::CPoint p = ToBoard(point);
    if (CToggleButton* b = ButtonAt(p.x, p.y); b && !b->IsDisabled()) {
        m_pressed = b;
        b->Press();
    }
    // Capture brings the button-up here even when the pointer has left the window by then.
    m_captured = true;
    SetCapture();
    if (m_game)
        m_game->OnLButtonDown(p.x, p.y);
    // The game's handler may have closed the board, so Ignored is asked again before the base
    // class runs.
    if (!Ignored())
        CWnd::OnLButtonDown(flags, point);
}

void CBoardWnd::OnMouseMove(win::UINT flags, win::CPoint point)
{
    if (Ignored())
        return;
    // Another window can take the capture without a button-up reaching this one; dropping the flag
    // keeps OnLButtonUp from releasing a capture that is no longer ours.
    if (m_captured && GetCapture() != this)
        m_captured = false;
    const win::CPoint p = ToBoard(point);
    if (CToggleButton* b = ButtonAt(p.x, p.y)) {
        // Buttons are matched by command id, not by pointer, so dragging onto another button of
        // the same command presses that one too.
        if (m_pressed && b->GetCommandId() == m_pressed->GetCommandId())
            b->Press();
        if (m_hover != b) {
            if (m_hover)
                m_hover->Hover(false);
            m_hover = b;
            // During a press the button becomes m_hover without its hover look; OnLButtonUp needs
            // the pointer either way.
            if (!m_pressed)
                b->Hover(true);
        }
    } else if (m_hover) {
        m_hover->Hover(false);
        m_hover = nullptr;
    }
    if (m_game)
        m_game->OnMouseMove(p.x, p.y);
    if (!Ignored())
        CWnd::OnMouseMove(flags, point);
}

void CBoardWnd::OnLButtonUp(win::UINT flags, win::CPoint point)
{
    if (Ignored())
        return;
    if (m_captured) {
        m_captured = false;
        win::ReleaseCapture();
    }
    const win::CPoint p = ToBoard(point);
    if (CToggleButton* pressed = m_pressed) {
        // Cleared before the command runs, so input handled inside the command finds no press left
        // over.
        m_pressed = nullptr;
        // The release counts where the last mouse move left m_hover; off the buttons it is null
        // and no command goes out.
        if (m_hover && m_hover->GetCommandId() == pressed->GetCommandId()) {
            CToggleButton* hover = m_hover;
            hover->Release();
            if (!hover->IsDisabled() && m_game)
                m_game->OnBoardCommand(hover->GetCommandId());
        }
    }
    if (Ignored())
        return;
    if (m_game)
        m_game->OnLButtonUp(p.x, p.y);
    if (!Ignored())
        CWnd::OnLButtonUp(flags, point);
}

void CBoardWnd::OnRButtonDown(win::UINT flags, win::CPoint point)
{
    if (Ignored())
        return;
    if (m_popup && m_game)
        m_game->OnPopupMenu(point.x, point.y);
    if (!Ignored())
        CWnd::OnRButtonDown(flags, point);
}

void CBoardWnd::OnRButtonUp(win::UINT flags, win::CPoint point)
{
    if (Ignored())
        return;
    if (m_game)
        m_game->OnRButtonUp(point.x, point.y);
    if (!Ignored())
        CWnd::OnRButtonUp(flags, point);
}

void CBoardWnd::OnLButtonDblClk(win::UINT flags, win::CPoint point)
{
    if (!Ignored())
        CWnd::OnLButtonDblClk(flags, point);
}

// ---- cursors

void CBoardWnd::LoadModuleCursorAt(int slot, int resourceId)
{
    if (slot >= 0 && slot < kCursorSlots)
        m_cursors[size_t(slot)] = win::LoadCursor(win::GetCurrentResourceModule(), win::MAKEINTRESOURCE(win::WORD(resourceId)));
}

void CBoardWnd::LoadSystemCursorAt(int slot, win::LPCSTR id)
{
    if (slot >= 0 && slot < kCursorSlots)
        m_cursors[size_t(slot)] = win::LoadCursor(nullptr, id);
}

void CBoardWnd::SetCursorByIndex(int slot)
{
    if (m_cursorLocked || slot < 0 || slot >= kCursorSlots || !m_cursors[size_t(slot)])
        return;
    m_currentCursor = m_cursors[size_t(slot)];
    // Windows puts the class cursor back on mouse moves, so SetCursor alone would not last.
    if (m_hWnd)
        win::SetClassLongPtr(m_hWnd, win::GCL_HCURSOR, win::LONG_PTR(m_currentCursor));
    win::SetCursor(m_currentCursor);
}

// Shows slot 0 whatever was set before; from then on SetCursorByIndex returns early while the flag
// stands.
void CBoardWnd::LockCursor()
{
    m_cursorLocked = true;
    m_currentCursor = m_cursors[0];
    if (m_hWnd)
        win::SetClassLongPtr(m_hWnd, win::GCL_HCURSOR, win::LONG_PTR(m_currentCursor));
    win::SetCursor(m_currentCursor);
}
