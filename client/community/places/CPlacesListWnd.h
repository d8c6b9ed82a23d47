#pragma once
// The places list's rows in a multi-column list: a people count column ("   In   ", the sort
// column first) and a place column; rows are the dialog's PlaceRow objects, which the list never
// frees. A full place is drawn in resource colour 8. Selections and double clicks go to the
// dialog.

#include "client/community/places/PlaceRow.h"
#include "client/room/lists/CColumnListWnd.h"

class CPlacesListDlg;

class CPlacesListWnd : public CColumnListWnd
{
public:
    static constexpr uint32_t kFullColour = 8;

    explicit CPlacesListWnd(CPlacesListDlg& dialog) : m_dialog(dialog) {}

    static const PlaceRow& RowOf(void* data) { return *static_cast<const PlaceRow*>(data); }

    void OnItemAdded(CListRow* row) override;
    int Compare(int column, void* a, void* b) override;
    void DrawCell(win::HDC dc, const win::RECT& cell, int column, CListRow* row) override;
    void OnItemRemoved(void* data) override;
    int CanSelect(int index) override;
    void OnItemDoubleClick(void* data, int x, int y) override;

    // The selected row's text again, or row 0 selected when none is; without rows the manager
    // shows "No Rooms".
    void ReselectRow();

private:
    CPlacesListDlg& m_dialog;
};
