// The frame's palette messages.

#include "buddylist/frame/CMainFrame.h"

win::BOOL CMainFrame::OnQueryNewPalette()
{
    // The helper's result answers the message: nonzero says that the palette was realized.
    return win::BOOL(RealizePaletteAndRepaint(*this, false));
}

void CMainFrame::OnPaletteChanged(win::CWnd* pFocusWnd)
{
    if (pFocusWnd)
        RealizePaletteAndRepaint(*this, true);
}
