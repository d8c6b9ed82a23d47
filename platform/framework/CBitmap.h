/*
 * Wraps a bitmap handle in an object. The create methods make a new bitmap and hand it to Attach,
 * whose result tells the caller whether it worked; GetBitmap reads the bitmap's description back
 * through GetObject.
 */
#pragma once
// A bitmap owner.

#include "platform/framework/CGdiObject.h"

namespace win {

class CDC;

class CBitmap : public CGdiObject
{
    DECLARE_DYNCREATE(CBitmap)

public:
    CBitmap() = default;

    static CBitmap* FromHandle(HBITMAP hBitmap) { return FromHandleAs<CBitmap>(hBitmap); }
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }

    BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits)
    {
        return Attach(::win::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
    }
    BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
    int GetBitmap(BITMAP* pBitMap) const { return GetObject(int(sizeof(BITMAP)), pBitMap); }
};

} // namespace win
