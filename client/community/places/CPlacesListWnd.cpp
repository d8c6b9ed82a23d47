/*
 * Draws and sorts the rows of a places list and passes what the user does with them to the dialog.
 * The void pointer a row carries is read back as a PlaceRow, from which sorting, measuring and
 * drawing all take their data.
 */
#include "client/community/places/CPlacesListWnd.h"

#include "client/community/places/CPlacesListDlg.h"
#include "client/community/places/PlacesKinds.h"
#include "resources/ZxRes.h"

void CPlacesListWnd::OnItemAdded(CListRow* row)
{
    row->width = GetColumnRect(PlacesKinds::kCountColumn).Width() + MeasureText(RowOf(row->data).DisplayTitle());
}

int CPlacesListWnd::Compare(int column, void* a, void* b)
{
    return PlacesKinds::Compare(column, RowOf(a), RowOf(b));
}

void CPlacesListWnd::DrawCell(win::HDC dc, const win::RECT& cell, int column, CListRow* row)
{
    const PlaceRow& place = RowOf(row->data);
    // Restored at the end, so the full-place colour does not leak into whatever is drawn next with
    // this DC.
    const win::COLORREF kept = win::GetTextColor(dc);
    if (place.IsFull())
        win::SetTextColor(dc, ::GetColor(kFullColour));
    win::RECT rect = cell;
    if (column == PlacesKinds::kCountColumn) {
        // A count of 0 leaves the cell blank.
        if (const uint32_t count = place.PeopleCount()) {
            const std::string text = std::to_string(count);
            win::DrawText(dc, text.c_str(), int(text.size()), &rect, win::DT_RIGHT);
        }
    } else {
        const std::string text = place.PlaceCell();
        win::DrawText(dc, text.c_str(), int(text.size()), &rect, 0);
    }
    win::SetTextColor(dc, kept);
}

void CPlacesListWnd::OnItemRemoved(void* /*data*/)
{
    // The dialog owns the rows.
}

int CPlacesListWnd::CanSelect(int index)
{
    m_dialog.OnRowSelected(index);
    return 1;
}

void CPlacesListWnd::OnItemDoubleClick(void* /*data*/, int /*x*/, int /*y*/)
{
    m_dialog.OnGo();
}

void CPlacesListWnd::ReselectRow()
{
    if (GetItemCount() == 0) {
        m_dialog.ShowNoRooms();
        return;
    }
    const int selected = GetSelectedIndex();
    // A kept selection does not change, so CanSelect is called directly to put its text back.
    if (selected >= 0)
        CanSelect(selected);
    else
        SetSelection(0);
}
