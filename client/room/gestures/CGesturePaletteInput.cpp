// The gesture palette's mouse and keys.

#include "client/room/gestures/CGesturePalette.h"

#include "platform/controls/MessageBox.h"
#include "widgets/RoomPaths.h"

#include <filesystem>

// A click on the chosen gesture takes the choice back: with entry 3 chosen, clicking 3 gives -1
// and clicking 5 gives 5. m_selection changes before NotifyChoice because targets read the choice
// back from the palette. A click that hits no entry leaves the choice alone and tells nobody.
void CGesturePalette::OnLButtonDown(win::UINT, win::CPoint point)
{
    SetFocus();
    const int cell = GestureCellAt(m_layout, m_cells, point);
    if (cell < 0)
        return;
    m_selection = cell == m_selection ? -1 : cell;
    Invalidate(FALSE);
    NotifyChoice();
}

void CGesturePalette::OnLButtonUp(win::UINT, win::CPoint)
{
    Close();
}

void CGesturePalette::OnMouseMove(win::UINT, win::CPoint point)
{
    const int hover = GestureCellAt(m_layout, m_cells, point);
    // The pointer moves far more often than it changes cell, so the strip is repainted only when
    // the entry under it differs.
    if (hover == m_hover)
        return;
    m_hover = hover;
    InvalidateRect(&m_layout.nameRect, FALSE);
}

void CGesturePalette::OnRButtonDown(win::UINT nFlags, win::CPoint point)
{
    const win::RECT& g = m_layout.gridRect;
    const bool inGrid = point.x > g.left && point.x < g.right && point.y > g.top && point.y < g.bottom;
    if (!(nFlags & win::MK_CONTROL) || !inGrid) {
        Default();
        return;
    }
    SetFocus();
    const int cell = GestureCellAt(m_layout, m_cells, point);
    if (cell >= 0)
        m_selection = cell;
    if (m_selection >= 0)
        AskToDelete();
    // Cleared after Yes and No alike. After a deletion the list has been scanned again, so the old
    // index could address another gesture or none.
    m_selection = -1;
    Invalidate(FALSE);
}

// Needs m_selection to be a valid entry index.
void CGesturePalette::AskToDelete()
{
    // The path shown is the file that goes.
    const std::string path = PathOf(*m_entries[size_t(m_selection)]);
    const std::string text =
        "You are about to delete the following gesture:\n\n" + path + "\n\nAre you sure you want to do this?";
    if (win::MessageBox(m_hWnd, text.c_str(), "Delete Gesture?", win::MB_YESNO | win::MB_ICONQUESTION) !=
        win::IDYES)
        return;
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    // The folder is unchanged, so without force 1 the scan would be skipped. An error from remove
    // is ignored, since the new scan shows what the folder really holds.
    SetFolder(m_folder, 1);
    Reposition();
}

void CGesturePalette::OnKeyDown(win::UINT nChar, win::UINT, win::UINT)
{
    switch (nChar) {
    case win::VK_ESCAPE:
        Close();
        break;
    case win::VK_F3:
        if (companion)
            OpenCompanion();
        else
            Close();
        break;
    case win::VK_F5:
        // Force 1 for the same folder; Reposition follows because a different number of files
        // changes the window's size.
        SetFolder(m_folder, 1);
        Reposition();
        break;
    default:
        break;
    }
}

void CGesturePalette::OnClose()
{
    Close();
}

void CGesturePalette::OnActivateApp(win::BOOL, win::DWORD)
{
    Close();
}
