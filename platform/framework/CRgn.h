/*
 * Holds a GDI region handle. The Create calls make a new region and pass it to the base's Attach,
 * while SetRectRgn, CombineRgn and OffsetRgn change the region already held, and the rest query
 * it.
 */
#pragma once
// A region owner.

#include "platform/framework/CGdiObject.h"

namespace win {

class CRgn : public CGdiObject
{
    DECLARE_DYNCREATE(CRgn)

public:
    CRgn() = default;

    static CRgn* FromHandle(HRGN hRgn) { return FromHandleAs<CRgn>(hRgn); }
    operator HRGN() const { return static_cast<HRGN>(m_hObject); }

    BOOL CreateRectRgn(int x1, int y1, int x2, int y2)
    {
        return Attach(::win::CreateRectRgn(x1, y1, x2, y2));
    }
    BOOL CreateRectRgnIndirect(LPCRECT lpRect) { return Attach(::win::CreateRectRgnIndirect(lpRect)); }
    BOOL CreateEllipticRgn(int x1, int y1, int x2, int y2)
    {
        return Attach(::win::CreateEllipticRgn(x1, y1, x2, y2));
    }
    BOOL CreatePolygonRgn(const POINT* lpPoints, int nCount, int nMode)
    {
        return Attach(::win::CreatePolygonRgn(lpPoints, nCount, nMode));
    }
    void SetRectRgn(int x1, int y1, int x2, int y2) { ::win::SetRectRgn(*this, x1, y1, x2, y2); }
    // The region becomes a combination of two others (RGN_AND, RGN_OR, ...); answers its kind.
    int CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode)
    {
        // GDI writes the result into an existing region, so this object needs a handle beforehand,
        // for instance from CreateRectRgn(0, 0, 0, 0). A null source goes on as a null handle.
        return ::win::CombineRgn(*this, pRgn1 ? HRGN(*pRgn1) : nullptr, pRgn2 ? HRGN(*pRgn2) : nullptr,
                                 nCombineMode);
    }
    // RGN_COPY reads the first source alone, so the second can be null.
    int CopyRgn(const CRgn* pRgnSrc) { return CombineRgn(pRgnSrc, nullptr, RGN_COPY); }
    // A null region compares as unequal.
    BOOL EqualRgn(const CRgn* pRgn) const { return pRgn && ::win::EqualRgn(*this, *pRgn); }
    int OffsetRgn(int x, int y) { return ::win::OffsetRgn(*this, x, y); }
    int GetRgnBox(LPRECT lpRect) const { return ::win::GetRgnBox(*this, lpRect); }
    BOOL PtInRegion(int x, int y) const { return ::win::PtInRegion(*this, x, y); }
    // True as soon as some part of the rectangle lies in the region.
    BOOL RectInRegion(LPCRECT lpRect) const { return ::win::RectInRegion(*this, lpRect); }
};

} // namespace win
