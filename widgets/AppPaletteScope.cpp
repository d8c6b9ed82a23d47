#include "widgets/AppPaletteScope.h"

#include "picture/CPaletteDib.h"

AppPaletteScope::AppPaletteScope(win::HDC dc) : m_dc(dc)
{
    CPaletteDib::Application().SelectBackground(m_dc);
}

AppPaletteScope::~AppPaletteScope()
{
    CPaletteDib::Application().RestorePalette(m_dc);
}
