/*
 * Wraps a GDI palette handle: CreatePalette gives a new handle to the base's Attach, and the entry
 * calls pass the held handle on through the HPALETTE conversion.
 */
#pragma once
// A palette owner.

#include "platform/framework/CGdiObject.h"

namespace win {

class CPalette : public CGdiObject
{
    DECLARE_DYNCREATE(CPalette)

public:
    CPalette() = default;

    static CPalette* FromHandle(HPALETTE hPalette) { return FromHandleAs<CPalette>(hPalette); }
    operator HPALETTE() const { return static_cast<HPALETTE>(m_hObject); }

    BOOL CreatePalette(const LOGPALETTE* lpLogPalette) { return Attach(::win::CreatePalette(lpLogPalette)); }
    int GetEntryCount() const
    {
        // For a palette GetObject writes a single WORD, the number of entries, so a 16-bit buffer
        // is enough; a failed call counts as 0 entries.
        WORD n = 0;
        return GetObject(int(sizeof(n)), &n) ? n : 0;
    }
    UINT GetPaletteEntries(UINT nStartIndex, UINT nNumEntries, PALETTEENTRY* lpPaletteColors) const
    {
        return ::win::GetPaletteEntries(*this, nStartIndex, nNumEntries, lpPaletteColors);
    }
    UINT SetPaletteEntries(UINT nStartIndex, UINT nNumEntries, const PALETTEENTRY* lpPaletteColors)
    {
        return ::win::SetPaletteEntries(*this, nStartIndex, nNumEntries, lpPaletteColors);
    }
    UINT GetNearestPaletteIndex(COLORREF crColor) const
    {
        return ::win::GetNearestPaletteIndex(*this, crColor);
    }
};

} // namespace win
