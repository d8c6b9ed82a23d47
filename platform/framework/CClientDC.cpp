/*
 * Gets a window's device context on construction and gives it back on destruction.
 */
#include "platform/framework/CClientDC.h"

#include "platform/framework/CWnd.h"
#include "platform/user/wm/WinUserWm.h"

namespace win {

IMPLEMENT_DYNAMIC(CClientDC, CDC)

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr)
{
    Attach(::win::GetDC(m_hWnd));
}

CClientDC::~CClientDC()
{
    // Detach yields the handle and empties the object, so the base destructor has no context left
    // to deal with.
    if (m_hDC)
        ::win::ReleaseDC(m_hWnd, Detach());
}

} // namespace win
