// The frame's palette messages.

#include "buddylist/frame/CMainFrame.h"

#include "widgets/AppPaletteScope.h"

win::BOOL CMainFrame::OnQueryNewPalette()
{
    return win::BOOL(RealizePaletteAndRepaint(false));
}

void CMainFrame::OnPaletteChanged(win::CWnd* pFocusWnd)
{
    if (pFocusWnd)
        RealizePaletteAndRepaint(true);
}

win::UINT CMainFrame::RealizePaletteAndRepaint(bool background)
{
    const win::UINT changed = ::RealizeAppPalette(*this, background);
    if (changed)
        RepaintPaletteWindows();
    return changed;
}
