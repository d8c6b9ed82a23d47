/*
 * Keeps one drawing object handle per C++ object: it is filled by Attach or CreateStockObject,
 * each refusing when a handle is already held, and given up by Detach or DeleteObject, which the
 * destructor also calls.
 */
#include "platform/framework/CGdiObject.h"

namespace win {

IMPLEMENT_DYNCREATE(CGdiObject, CObject)

CGdiObject::~CGdiObject()
{
    DeleteObject();
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject)
{
    return FromHandleAs<CGdiObject>(hObject);
}

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    if (!hObject || m_hObject)
        return FALSE;
    m_hObject = hObject;
    m_stock = false;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ h = m_hObject;
    m_hObject = nullptr;
    m_stock = false;
    return h;
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    // Detach clears m_stock, so the flag is read first; a stock object is merely let go of and
    // TRUE returned.
    bool stock = m_stock;
    HGDIOBJ h = Detach();
    return stock ? TRUE : ::win::DeleteObject(h);
}

BOOL CGdiObject::CreateStockObject(int nIndex)
{
    if (m_hObject)
        return FALSE;
    m_hObject = ::win::GetStockObject(nIndex);
    m_stock = m_hObject != nullptr;
    return m_hObject != nullptr;
}

int CGdiObject::GetObject(int nCount, LPVOID lpObject) const
{
    return ::win::GetObject(m_hObject, nCount, lpObject);
}

UINT CGdiObject::GetObjectType() const
{
    return ::win::GetObjectType(m_hObject);
}

BOOL CGdiObject::UnrealizeObject()
{
    return ::win::UnrealizeObject(m_hObject);
}

} // namespace win
