/*
 * Puts font creation on top of the handle kept by CGdiObject. The creating methods pass a new font
 * handle to Attach and answer its result, and CreatePointFont comes down to CreateFontIndirect as
 * well.
 */
#pragma once
// A font owner.

#include "platform/framework/CGdiObject.h"

namespace win {

class CDC;

class CFont : public CGdiObject
{
    DECLARE_DYNCREATE(CFont)

public:
    CFont() = default;

    static CFont* FromHandle(HFONT hFont) { return FromHandleAs<CFont>(hFont); }
    // Hands out the bare handle while the object goes on holding it, so callers must not delete
    // it.
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }

    BOOL CreateFontIndirect(const LOGFONT* lpLogFont) { return Attach(::win::CreateFontIndirect(lpLogFont)); }
    BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                    BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                    BYTE nQuality, BYTE nPitchAndFamily, LPCSTR lpszFacename)
    {
        return Attach(::win::CreateFont(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic,
                                        bUnderline, cStrikeOut, nCharSet, nOutPrecision, nClipPrecision,
                                        nQuality, nPitchAndFamily, lpszFacename));
    }
    // A font of nPointSize tenths of a point, sized for pDC (the screen when null).
    BOOL CreatePointFont(int nPointSize, LPCSTR lpszFaceName, CDC* pDC = nullptr);
    // Answers the count from GetObject, not a plain success flag; 0 means failure.
    int GetLogFont(LOGFONT* pLogFont) const { return GetObject(int(sizeof(LOGFONT)), pLogFont); }
};

} // namespace win
