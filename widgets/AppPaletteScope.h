#pragma once
// The application palette around a painting routine: selected as background palette when made,
// the previous palette selected back when it goes. Every window of the room view paints inside
// one, so the pictures of one screen share their colours.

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
