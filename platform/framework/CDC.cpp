/*
 * Implements the parts of the device context wrapper that need more than a direct call. Creation
 * goes through Attach and deletion through Detach, so the two handle members change together.
 * Selection and current-object calls turn raw handles into wrapper objects, and the coordinate
 * calls turn the platform's output parameters into return values.
 */
#include "platform/framework/CDC.h"

#include "platform/framework/HandleMaps.h"

namespace win {

IMPLEMENT_DYNCREATE(CDC, CObject)

CDC::~CDC()
{
    DeleteDC();
}

CDC* CDC::FromHandle(HDC hDC)
{
    return detail::TemporaryDC(hDC);
}

BOOL CDC::Attach(HDC hDC)
{
    // A context already held is not replaced; detach or delete it first.
    if (!hDC || m_hDC)
        return FALSE;
    m_hDC = m_hAttribDC = hDC;
    return TRUE;
}

HDC CDC::Detach()
{
    // After this the caller owns the handle and the destructor has nothing to delete.
    HDC h = m_hDC;
    m_hDC = m_hAttribDC = nullptr;
    return h;
}

BOOL CDC::DeleteDC()
{
    if (!m_hDC)
        return FALSE;
    // Detaching first empties the object even if the platform refuses the deletion, so a later
    // call returns FALSE.
    return ::win::DeleteDC(Detach());
}

BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
    // A null pDC asks for a memory context that suits the screen. If creation fails, Attach
    // receives null and the result is FALSE.
    return Attach(::win::CreateCompatibleDC(pDC ? pDC->m_hDC : nullptr));
}

BOOL CDC::CreateDC(LPCSTR lpszDriverName, LPCSTR lpszDeviceName, LPCSTR lpszOutput, const void* lpInitData)
{
    return Attach(::win::CreateDC(lpszDriverName, lpszDeviceName, lpszOutput, lpInitData));
}

CPen* CDC::SelectObject(CPen* pPen)
{
    // A null pen leaves the selection alone and returns null. Callers normally keep the returned
    // pen and select it back before deleting their own.
    return pPen ? CPen::FromHandle(static_cast<HPEN>(::win::SelectObject(m_hDC, pPen->m_hObject))) : nullptr;
}

CBrush* CDC::SelectObject(CBrush* pBrush)
{
    return pBrush ? CBrush::FromHandle(static_cast<HBRUSH>(::win::SelectObject(m_hDC, pBrush->m_hObject)))
                  : nullptr;
}

CFont* CDC::SelectObject(CFont* pFont)
{
    return pFont ? CFont::FromHandle(static_cast<HFONT>(::win::SelectObject(m_hDC, pFont->m_hObject)))
                 : nullptr;
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    return pBitmap ? CBitmap::FromHandle(static_cast<HBITMAP>(::win::SelectObject(m_hDC, pBitmap->m_hObject)))
                   : nullptr;
}

int CDC::SelectObject(CRgn* pRgn)
{
    // The platform clips with a copy of the region, so the caller may delete its own afterwards.
    // Null removes the clipping.
    return ::win::SelectClipRgn(m_hDC, pRgn ? HRGN(*pRgn) : nullptr);
}

CGdiObject* CDC::SelectStockObject(int nIndex)
{
    HGDIOBJ stock = ::win::GetStockObject(nIndex);
    if (!stock)
        return nullptr;
    HGDIOBJ old = ::win::SelectObject(m_hDC, stock);
    // The class of the wrapper follows the object that was replaced: selecting a stock brush gives
    // back the old brush as a CBrush. Types not listed come back as a plain CGdiObject.
    switch (::win::GetObjectType(old)) {
    case OBJ_PEN:
        return CPen::FromHandle(static_cast<HPEN>(old));
    case OBJ_BRUSH:
        return CBrush::FromHandle(static_cast<HBRUSH>(old));
    case OBJ_FONT:
        return CFont::FromHandle(static_cast<HFONT>(old));
    default:
        return CGdiObject::FromHandle(old);
    }
}

CPalette* CDC::SelectPalette(CPalette* pPalette, BOOL bForceBackground)
{
    // Palettes need their own call, since the platform's SelectObject does not accept them.
    return CPalette::FromHandle(
        ::win::SelectPalette(m_hDC, pPalette ? HPALETTE(*pPalette) : nullptr, bForceBackground));
}

UINT CDC::RealizePalette()
{
    return ::win::RealizePalette(m_hDC);
}

CPen* CDC::GetCurrentPen() const
{
    return CPen::FromHandle(static_cast<HPEN>(::win::GetCurrentObject(m_hDC, OBJ_PEN)));
}

CBrush* CDC::GetCurrentBrush() const
{
    return CBrush::FromHandle(static_cast<HBRUSH>(::win::GetCurrentObject(m_hDC, OBJ_BRUSH)));
}

CFont* CDC::GetCurrentFont() const
{
    return CFont::FromHandle(static_cast<HFONT>(::win::GetCurrentObject(m_hDC, OBJ_FONT)));
}

CBitmap* CDC::GetCurrentBitmap() const
{
    return CBitmap::FromHandle(static_cast<HBITMAP>(::win::GetCurrentObject(m_hDC, OBJ_BITMAP)));
}

CPalette* CDC::GetCurrentPalette() const
{
    return CPalette::FromHandle(static_cast<HPALETTE>(::win::GetCurrentObject(m_hDC, OBJ_PAL)));
}

CPoint CDC::SetBrushOrg(int x, int y)
{
    // Starting from zero gives a defined (0,0) if the call fails; the other point and size getters
    // here do the same.
    POINT old{};
    ::win::SetBrushOrgEx(m_hDC, x, y, &old);
    return old;
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    POINT old{};
    ::win::SetViewportOrgEx(m_hDC, x, y, &old);
    return old;
}

CPoint CDC::GetViewportOrg() const
{
    POINT p{};
    ::win::GetViewportOrgEx(m_hDC, &p);
    return p;
}

CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight)
{
    POINT old{};
    ::win::OffsetViewportOrgEx(m_hDC, nWidth, nHeight, &old);
    return old;
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    POINT old{};
    ::win::SetWindowOrgEx(m_hDC, x, y, &old);
    return old;
}

CPoint CDC::GetWindowOrg() const
{
    POINT p{};
    ::win::GetWindowOrgEx(m_hDC, &p);
    return p;
}

CPoint CDC::MoveTo(int x, int y)
{
    POINT old{};
    ::win::MoveToEx(m_hDC, x, y, &old);
    return old;
}

CPoint CDC::GetCurrentPosition() const
{
    POINT p{};
    ::win::GetCurrentPositionEx(m_hDC, &p);
    return p;
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr)
{
    // An opaque text call with zero characters paints just the rectangle, in the background
    // colour, so no brush has to be made. The old colour is put back afterwards.
    COLORREF old = ::win::SetBkColor(m_hDC, clr);
    ::win::ExtTextOut(m_hDC, 0, 0, ETO_OPAQUE, lpRect, "", 0, nullptr);
    ::win::SetBkColor(m_hDC, old);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr)
{
    // Right and bottom are exclusive: x 10 with cx 5 covers columns 10 to 14.
    CRect r(x, y, x + cx, y + cy);
    FillSolidRect(&r, clr);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top,
               clrTopLeft, clrBottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    // The light lines stop one pixel short, leaving the top-right and bottom-left corners to the
    // second colour. For a 10 by 5 frame at (0,0), the top line covers x 0 to 8, the left line y 0
    // to 3, the right line is column 9 and the bottom line row 4.
    FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
    FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
    FillSolidRect(x + cx - 1, y, 1, cy, clrBottomRight);
    FillSolidRect(x, y + cy - 1, cx, 1, clrBottomRight);
}

CSize CDC::GetTextExtent(LPCSTR lpszString, int nCount) const
{
    SIZE s{};
    ::win::GetTextExtentPoint32(m_hDC, lpszString, nCount, &s);
    return s;
}

} // namespace win
