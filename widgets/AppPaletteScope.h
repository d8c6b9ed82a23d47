#pragma once
// The application palette around a painting routine: selected as background palette when made,
// the previous palette selected back when it goes. Every window of the room view paints inside
// one, so the pictures of one screen share their colours.

#include "platform/framework/CWnd.h"
#include "platform/gdi/WinGdi.h"

class AppPaletteScope
{
public:
    explicit AppPaletteScope(win::HDC dc);
    ~AppPaletteScope();
    AppPaletteScope(const AppPaletteScope&) = delete;
    AppPaletteScope& operator=(const AppPaletteScope&) = delete;

private:
    win::HDC m_dc;
};

// Realizes the application palette in the window's client area, as foreground palette or as
// background palette (another window changed the palette), and puts the previous palette back;
// the number of colours that changed, after which the program repaints its palette windows.
win::UINT RealizeAppPalette(win::CWnd& wnd, bool background);
