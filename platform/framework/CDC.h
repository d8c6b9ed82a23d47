/*
 * Wraps a device context handle in a class whose members mostly forward to the platform function
 * of the same name, with m_hDC as first argument. Wrapper objects for pens, brushes, regions and
 * other contexts are unwrapped to raw handles on the way in, and the platform's result is passed
 * back. Overloads taking a rectangle, point or string view reduce to the basic form. Attributes,
 * selected objects, origins and clipping live in the context itself, so a change made through one
 * wrapper shows through any other wrapper of the same handle.
 */
#pragma once
// A device context owner with the drawing calls as members. A context made by CreateCompatibleDC
// or CreateDC, or attached, is deleted with its owner unless detached; FromHandle gives a
// temporary owner of the calling thread that never deletes. Selecting an object answers the
// object that was selected before, as an owner of that object's class.

#include "platform/framework/CBitmap.h"
#include "platform/framework/CBrush.h"
#include "platform/framework/CFont.h"
#include "platform/framework/CObject.h"
#include "platform/framework/CPalette.h"
#include "platform/framework/CPen.h"
#include "platform/framework/CPoint.h"
#include "platform/framework/CRect.h"
#include "platform/framework/CRgn.h"
#include "platform/framework/CSize.h"
#include "platform/gdi/WinGdi.h"

#include <string_view>

namespace win {

class CDC : public CObject
{
    DECLARE_DYNCREATE(CDC)

public:
    CDC() = default;
    ~CDC() override;
    // Copying is barred because two owners would each delete the same handle.
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // Null while nothing is attached. Assigning it directly skips the check in Attach and leaves
    // m_hAttribDC behind.
    HDC m_hDC = nullptr;
    HDC m_hAttribDC = nullptr; // the same context: there is no separate attribute context

    // Lends the handle without giving up ownership; use Detach to take it over.
    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }

    static CDC* FromHandle(HDC hDC);
    BOOL Attach(HDC hDC);
    HDC Detach();
    BOOL DeleteDC();
    // A new memory context starts with a one-pixel monochrome bitmap, so select a bitmap of the
    // wanted size before drawing into it.
    BOOL CreateCompatibleDC(CDC* pDC);
    BOOL CreateDC(LPCSTR lpszDriverName, LPCSTR lpszDeviceName, LPCSTR lpszOutput, const void* lpInitData);

    // ---- Selected objects -------------------------------------------------------------------
    CPen* SelectObject(CPen* pPen);
    CBrush* SelectObject(CBrush* pBrush);
    CFont* SelectObject(CFont* pFont);
    // The platform takes bitmaps in memory contexts only, and one bitmap in one context at a time;
    // otherwise the selection fails.
    CBitmap* SelectObject(CBitmap* pBitmap);
    int SelectObject(CRgn* pRgn); // the clip region's kind
    // The result has the base type because the kind of the replaced object is known only at run
    // time.
    CGdiObject* SelectStockObject(int nIndex);
    CPalette* SelectPalette(CPalette* pPalette, BOOL bForceBackground);
    // Call this after SelectPalette; selecting alone does not map the palette's colours to the
    // device.
    UINT RealizePalette();
    CPen* GetCurrentPen() const;
    CBrush* GetCurrentBrush() const;
    CFont* GetCurrentFont() const;
    CBitmap* GetCurrentBitmap() const;
    CPalette* GetCurrentPalette() const;

    // ---- Attributes -------------------------------------------------------------------------
    COLORREF SetTextColor(COLORREF crColor) { return ::win::SetTextColor(m_hDC, crColor); }
    COLORREF GetTextColor() const { return ::win::GetTextColor(m_hDC); }
    // The previous colour is returned, as with the other attribute setters here, so a caller can
    // save it and restore it when done.
    COLORREF SetBkColor(COLORREF crColor) { return ::win::SetBkColor(m_hDC, crColor); }
    COLORREF GetBkColor() const { return ::win::GetBkColor(m_hDC); }
    int SetBkMode(int nBkMode) { return ::win::SetBkMode(m_hDC, nBkMode); }
    int GetBkMode() const { return ::win::GetBkMode(m_hDC); }
    int SetROP2(int nDrawMode) { return ::win::SetROP2(m_hDC, nDrawMode); }
    int GetROP2() const { return ::win::GetROP2(m_hDC); }
    // Affects later StretchBlt calls that shrink or enlarge.
    int SetStretchBltMode(int nMode) { return ::win::SetStretchBltMode(m_hDC, nMode); }
    // Decides which areas of a self-crossing Polygon count as inside.
    int SetPolyFillMode(int nMode) { return ::win::SetPolyFillMode(m_hDC, nMode); }
    UINT SetTextAlign(UINT nFlags) { return ::win::SetTextAlign(m_hDC, nFlags); }
    UINT GetTextAlign() const { return ::win::GetTextAlign(m_hDC); }
    // Returns the former origin, for restoring it later.
    CPoint SetBrushOrg(int x, int y);
    int GetDeviceCaps(int nIndex) const { return ::win::GetDeviceCaps(m_hDC, nIndex); }

    // ---- Coordinates ------------------------------------------------------------------------
    CPoint SetViewportOrg(int x, int y);
    CPoint GetViewportOrg() const;
    // Moves relative to the present origin: from (10,10), an offset of (5,-3) gives (15,7), and
    // (10,10) is returned.
    CPoint OffsetViewportOrg(int nWidth, int nHeight);
    CPoint SetWindowOrg(int x, int y);
    CPoint GetWindowOrg() const;
    // Converts in place, so lpPoints must hold at least nCount points.
    void LPtoDP(LPPOINT lpPoints, int nCount = 1) const { ::win::LPtoDP(m_hDC, lpPoints, nCount); }
    void DPtoLP(LPPOINT lpPoints, int nCount = 1) const { ::win::DPtoLP(m_hDC, lpPoints, nCount); }
    // A RECT is four LONGs laid out like two POINTs, hence the count of 2. With the window origin
    // at (10,20), one unit per pixel and the viewport origin at zero, (10,20,30,50) becomes
    // (0,0,20,30). A mapping that flips an axis can leave top greater than bottom.
    void LPtoDP(LPRECT lpRect) const { LPtoDP(reinterpret_cast<LPPOINT>(lpRect), 2); }
    void DPtoLP(LPRECT lpRect) const { DPtoLP(reinterpret_cast<LPPOINT>(lpRect), 2); }

    // ---- Clipping ---------------------------------------------------------------------------
    int SelectClipRgn(CRgn* pRgn) { return ::win::SelectClipRgn(m_hDC, pRgn ? HRGN(*pRgn) : nullptr); }
    // nMode says how the region joins the present clipping; the platform accepts a null region
    // only with RGN_COPY, which resets it.
    int SelectClipRgn(CRgn* pRgn, int nMode)
    {
        return ::win::ExtSelectClipRgn(m_hDC, pRgn ? HRGN(*pRgn) : nullptr, nMode);
    }
    // Can only narrow the clip region. To widen it again, select a new region or restore a saved
    // context state.
    int IntersectClipRect(int x1, int y1, int x2, int y2)
    {
        return ::win::IntersectClipRect(m_hDC, x1, y1, x2, y2);
    }
    int IntersectClipRect(LPCRECT r) { return IntersectClipRect(r->left, r->top, r->right, r->bottom); }
    int ExcludeClipRect(int x1, int y1, int x2, int y2)
    {
        return ::win::ExcludeClipRect(m_hDC, x1, y1, x2, y2);
    }
    int ExcludeClipRect(LPCRECT r) { return ExcludeClipRect(r->left, r->top, r->right, r->bottom); }
    int OffsetClipRgn(int x, int y) { return ::win::OffsetClipRgn(m_hDC, x, y); }
    // Gives the bounding rectangle, so for a clip region of odd shape it may include points that
    // are clipped.
    int GetClipBox(LPRECT lpRect) const { return ::win::GetClipBox(m_hDC, lpRect); }
    BOOL PtVisible(int x, int y) const { return ::win::PtVisible(m_hDC, x, y); }
    BOOL RectVisible(LPCRECT lpRect) const { return ::win::RectVisible(m_hDC, lpRect); }

    // ---- Lines and shapes -------------------------------------------------------------------
    CPoint MoveTo(int x, int y);
    // Returns the former position, which LineTo would otherwise have started from.
    CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
    // Draws up to the end point but not the point itself, then makes it the current position, so
    // calls can be chained.
    BOOL LineTo(int x, int y) { return ::win::LineTo(m_hDC, x, y); }
    BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
    CPoint GetCurrentPosition() const;
    // Neither uses nor moves the current position, unlike LineTo.
    BOOL Polyline(const POINT* lpPoints, int nCount) { return ::win::Polyline(m_hDC, lpPoints, nCount); }
    // Closes the figure from last point to first and fills it with the selected brush.
    BOOL Polygon(const POINT* lpPoints, int nCount) { return ::win::Polygon(m_hDC, lpPoints, nCount); }
    // Outlines with the selected pen and fills with the selected brush; select a null brush for an
    // outline alone.
    BOOL Rectangle(int x1, int y1, int x2, int y2) { return ::win::Rectangle(m_hDC, x1, y1, x2, y2); }
    BOOL Rectangle(LPCRECT r) { return Rectangle(r->left, r->top, r->right, r->bottom); }
    BOOL Ellipse(int x1, int y1, int x2, int y2) { return ::win::Ellipse(m_hDC, x1, y1, x2, y2); }
    BOOL Ellipse(LPCRECT r) { return Ellipse(r->left, r->top, r->right, r->bottom); }
    // The brush is passed in directly, so the selected one is neither used nor changed.
    void FillRect(LPCRECT lpRect, CBrush* pBrush)
    {
        ::win::FillRect(m_hDC, lpRect, pBrush ? HBRUSH(*pBrush) : nullptr);
    }
    void FrameRect(LPCRECT lpRect, CBrush* pBrush)
    {
        ::win::FrameRect(m_hDC, lpRect, pBrush ? HBRUSH(*pBrush) : nullptr);
    }
    // Inverting the same rectangle twice restores the pixels.
    void InvertRect(LPCRECT lpRect) { ::win::InvertRect(m_hDC, lpRect); }
    // Drawn by XOR, so a second call with the same rectangle erases it; keep the calls paired.
    void DrawFocusRect(LPCRECT lpRect) { ::win::DrawFocusRect(m_hDC, lpRect); }
    // lpRect is not const because BF_ADJUST in nFlags shrinks it to the area inside the edge.
    BOOL DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags)
    {
        return ::win::DrawEdge(m_hDC, lpRect, nEdge, nFlags);
    }
    // Fills with a colour; the background colour is left as it was.
    void FillSolidRect(LPCRECT lpRect, COLORREF clr);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF clr);
    // A one-pixel frame: top and left in one colour, bottom and right in the other.
    void Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight);
    // Region and brush are dereferenced here, so neither may be null, unlike the brush in
    // FillRect. The same holds for the region calls below.
    BOOL FillRgn(CRgn* pRgn, CBrush* pBrush) { return ::win::FillRgn(m_hDC, *pRgn, *pBrush); }
    BOOL FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight)
    {
        return ::win::FrameRgn(m_hDC, *pRgn, *pBrush, nWidth, nHeight);
    }
    BOOL PaintRgn(CRgn* pRgn) { return ::win::PaintRgn(m_hDC, *pRgn); }
    BOOL InvertRgn(CRgn* pRgn) { return ::win::InvertRgn(m_hDC, *pRgn); }
    // Yields CLR_INVALID for a point outside the clip region.
    COLORREF GetPixel(int x, int y) const { return ::win::GetPixel(m_hDC, x, y); }
    COLORREF SetPixel(int x, int y, COLORREF crColor) { return ::win::SetPixel(m_hDC, x, y, crColor); }
    // Reports just success, whereas SetPixel returns the colour really set, which may be the
    // nearest one available.
    BOOL SetPixelV(int x, int y, COLORREF crColor) { return ::win::SetPixelV(m_hDC, x, y, crColor); }

    // ---- Blits ------------------------------------------------------------------------------
    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
    {
        // A null source is passed on as a null handle, which suits raster operations that read no
        // source, such as BLACKNESS.
        return ::win::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC ? pSrcDC->m_hDC : nullptr, xSrc, ySrc,
                             dwRop);
    }
    BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                    int nSrcHeight, DWORD dwRop)
    {
        // Source and destination sizes with opposite signs mirror the image along that axis.
        return ::win::StretchBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC ? pSrcDC->m_hDC : nullptr, xSrc, ySrc,
                                 nSrcWidth, nSrcHeight, dwRop);
    }
    BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop)
    {
        // Paints with the selected brush, combined with the destination as dwRop says.
        return ::win::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop);
    }

    // ---- Text -------------------------------------------------------------------------------
    BOOL TextOut(int x, int y, LPCSTR lpszString, int nCount)
    {
        return ::win::TextOut(m_hDC, x, y, lpszString, nCount);
    }
    BOOL TextOut(int x, int y, std::string_view text)
    {
        // The length goes along explicitly, so the view need not end in a null character.
        return ::win::TextOut(m_hDC, x, y, text.data(), int(text.size()));
    }
    BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, std::string_view text,
                    const INT* lpDxWidths = nullptr)
    {
        // When given, lpDxWidths must supply an advance for each character of text.
        return ::win::ExtTextOut(m_hDC, x, y, nOptions, lpRect, text.data(), UINT(text.size()), lpDxWidths);
    }
    int DrawText(LPCSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat)
    {
        // An nCount of -1 means the string is null-terminated. With DT_CALCRECT the call measures
        // instead of drawing and writes the size to lpRect.
        return ::win::DrawText(m_hDC, lpszString, nCount, lpRect, nFormat);
    }
    int DrawText(std::string_view text, LPRECT lpRect, UINT nFormat)
    {
        return ::win::DrawText(m_hDC, text.data(), int(text.size()), lpRect, nFormat);
    }
    CSize GetTextExtent(LPCSTR lpszString, int nCount) const;
    // Measures with the selected font and as a single line; for text with line breaks use DrawText
    // with DT_CALCRECT.
    CSize GetTextExtent(std::string_view text) const { return GetTextExtent(text.data(), int(text.size())); }
    // Describes the font selected at the time of the call, so select the font first.
    BOOL GetTextMetrics(TEXTMETRIC* lpMetrics) const { return ::win::GetTextMetrics(m_hDC, lpMetrics); }
};

} // namespace win
