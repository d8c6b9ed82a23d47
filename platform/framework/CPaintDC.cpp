/*
 * Ties BeginPaint and EndPaint to an object's lifetime.
 */
#include "platform/framework/CPaintDC.h"

#include "platform/framework/CWnd.h"

namespace win {

IMPLEMENT_DYNAMIC(CPaintDC, CDC)

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr)
{
    Attach(::win::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC()
{
    if (m_hDC) {
        // Let go first, so the base holds no handle once EndPaint releases it.
        Detach();
        ::win::EndPaint(m_hWnd, &m_ps);
    }
}

} // namespace win
