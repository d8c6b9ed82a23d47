/*
 * Opens a device context on a whole window or the screen, and releases it with the handle kept
 * from construction.
 */
#include "platform/framework/CWindowDC.h"

#include "platform/framework/CWnd.h"
#include "platform/user/wm/WinUserWm.h"

namespace win {

IMPLEMENT_DYNAMIC(CWindowDC, CDC)

CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr)
{
    Attach(m_hWnd ? ::win::GetWindowDC(m_hWnd) : ::win::GetDC(nullptr));
}

CWindowDC::~CWindowDC()
{
    if (m_hDC)
        ::win::ReleaseDC(m_hWnd, Detach());
}

} // namespace win
