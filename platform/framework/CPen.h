/*
 * Holds a GDI pen handle: both create calls hand the new handle to the base's Attach and return
 * its result.
 */
#pragma once
// A pen owner.

#include "platform/framework/CGdiObject.h"

namespace win {

class CPen : public CGdiObject
{
    DECLARE_DYNCREATE(CPen)

public:
    CPen() = default;
    // The result of CreatePen is dropped here; to see it, default-construct the pen and call
    // CreatePen.
    CPen(int nPenStyle, int nWidth, COLORREF crColor) { CreatePen(nPenStyle, nWidth, crColor); }

    static CPen* FromHandle(HPEN hPen) { return FromHandleAs<CPen>(hPen); }
    operator HPEN() const { return static_cast<HPEN>(m_hObject); }

    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor)
    {
        return Attach(::win::CreatePen(nPenStyle, nWidth, crColor));
    }
    BOOL CreatePenIndirect(const LOGPEN* lpLogPen) { return Attach(::win::CreatePenIndirect(lpLogPen)); }
    int GetLogPen(LOGPEN* pLogPen) const { return GetObject(int(sizeof(LOGPEN)), pLogPen); }
};

} // namespace win
