/*
 * Puts the shared application palette into a device context and takes it out of the same one
 * again, either for a scope's lifetime or within one call.
 */
#include "widgets/AppPaletteScope.h"

#include "picture/CPaletteDib.h"
#include "platform/framework/CClientDC.h"

// Only the handle is kept, so the device context must outlive the scope.
AppPaletteScope::AppPaletteScope(win::HDC dc) : m_dc(dc)
{
    CPaletteDib::Application().SelectBackground(m_dc);
}

AppPaletteScope::~AppPaletteScope()
{
    CPaletteDib::Application().RestorePalette(m_dc);
}

win::UINT RealizeAppPalette(win::CWnd& wnd, bool background)
{
    win::CClientDC dc(&wnd);
    const win::UINT changed = background ? CPaletteDib::Application().SelectBackground(dc.m_hDC)
                                         : CPaletteDib::Application().SelectForeground(dc.m_hDC);
    CPaletteDib::Application().RestorePalette(dc.m_hDC);
    return changed;
}
