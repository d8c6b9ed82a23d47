/*
 * Wraps a brush handle in an object and makes solid, hatched, patterned or system-colour brushes
 * for it. Most creators pass the new brush to Attach; a system-colour brush is only borrowed, and
 * a flag makes the destructor let go of it.
 */
#pragma once
// A brush owner.

#include "platform/framework/CBitmap.h"
#include "platform/framework/CGdiObject.h"

namespace win {

class CBrush : public CGdiObject
{
    DECLARE_DYNCREATE(CBrush)

public:
    CBrush() = default;
    // A constructor cannot answer FALSE, so a caller that must know whether the brush was made
    // checks m_hObject for null.
    explicit CBrush(COLORREF crColor) { CreateSolidBrush(crColor); }
    CBrush(int nIndex, COLORREF crColor) { CreateHatchBrush(nIndex, crColor); }

    static CBrush* FromHandle(HBRUSH hBrush) { return FromHandleAs<CBrush>(hBrush); }
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }

    BOOL CreateSolidBrush(COLORREF crColor) { return Attach(::win::CreateSolidBrush(crColor)); }
    BOOL CreateHatchBrush(int nIndex, COLORREF crColor)
    {
        return Attach(::win::CreateHatchBrush(nIndex, crColor));
    }
    BOOL CreatePatternBrush(CBitmap* pBitmap)
    {
        return pBitmap && Attach(::win::CreatePatternBrush(static_cast<HBITMAP>(pBitmap->m_hObject)));
    }
    BOOL CreateBrushIndirect(const LOGBRUSH* lpLogBrush)
    {
        return Attach(::win::CreateBrushIndirect(lpLogBrush));
    }
    // The system's brush of a system colour; like a stock object it is never deleted.
    BOOL CreateSysColorBrush(int nIndex)
    {
        // An object that already holds a brush refuses and keeps it.
        if (m_hObject)
            return FALSE;
        m_hObject = ::win::GetSysColorBrush(nIndex);
        m_sysColor = true;
        return m_hObject != nullptr;
    }
    int GetLogBrush(LOGBRUSH* pLogBrush) const { return GetObject(int(sizeof(LOGBRUSH)), pLogBrush); }

    ~CBrush() override
    {
        // Empties the object before the base destructor runs, so that the system's shared brush is
        // not deleted with it.
        if (m_sysColor)
            Detach();
    }

private:
    bool m_sysColor = false;
};

} // namespace win
