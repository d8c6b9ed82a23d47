/*
 * Rearranges a property sheet's buttons by moving existing windows, so the sheet's controls must
 * already have been created.
 */
#include "buddylist/dialogs/SheetButtons.h"

#include "platform/controls/Controls.h"
#include "platform/framework/CPropertySheet.h"

namespace {

constexpr int kApply = 12321, kHelp = 9;

} // namespace

void PlaceSheetButtons(win::CPropertySheet& sheet)
{
    win::CWnd* ok = sheet.GetDlgItem(win::IDOK);
    win::CWnd* cancel = sheet.GetDlgItem(win::IDCANCEL);
    win::CWnd* apply = sheet.GetDlgItem(kApply);
    if (win::CWnd* help = sheet.GetDlgItem(kHelp))
        help->ShowWindow(win::SW_HIDE);
    if (ok && cancel && apply) {
        win::CRect applyRect, cancelRect;
        // Both rectangles are read before anything moves; otherwise OK would land on Cancel's new
        // place. They come in screen coordinates, while MoveWindow on a child takes its parent's
        // client coordinates.
        apply->GetWindowRect(&applyRect);
        cancel->GetWindowRect(&cancelRect);
        sheet.ScreenToClient(&applyRect);
        sheet.ScreenToClient(&cancelRect);
        apply->ShowWindow(win::SW_HIDE);
        cancel->MoveWindow(&applyRect);
        ok->MoveWindow(&cancelRect);
    }
}
