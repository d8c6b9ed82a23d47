/*
 * Ends with IDCANCEL on Merge too, so callers must ask Merge() to tell it from Cancel.
 */
#include "buddylist/dialogs/CImportListDlg.h"

win::BOOL CImportListDlg::OnCommand(win::WPARAM wParam, win::LPARAM lParam)
{
    if (win::LOWORD(wParam) == kMerge) {
        m_merge = true;
        EndDialog(win::IDCANCEL);
        return TRUE;
    }
    return win::CDialog::OnCommand(wParam, lParam);
}
