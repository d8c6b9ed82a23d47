/*
 * Creates button windows, reads and sets their state by messages, and passes owner-draw requests
 * on: ReflectDrawItem checks that the request is for a button and calls the virtual DrawItem.
 */
#include "platform/framework/CButton.h"

#include "platform/base/Trace.h"
#include "platform/controls/Controls.h"

namespace win {

IMPLEMENT_DYNAMIC(CButton, CWnd)

BOOL CButton::Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    RegisterControlClasses(); // a button made in code may come before any dialog
    return CWnd::Create(WC_BUTTON, lpszCaption, dwStyle, rect, pParentWnd, nID);
}

UINT CButton::GetState() const
{
    return UINT(SendMessage(BM_GETSTATE));
}

void CButton::SetState(BOOL bHighlight)
{
    SendMessage(BM_SETSTATE, WPARAM(bHighlight));
}

UINT CButton::GetButtonStyle() const
{
    // The low 16 bits hold the button's own styles; the upper half holds general window styles
    // such as WS_CHILD.
    return UINT(GetStyle() & 0xFFFF);
}

void CButton::DrawItem(DRAWITEMSTRUCT*)
{
    trace::Write("CButton: an owner-drawn button needs a DrawItem of its class");
}

BOOL CButton::ReflectDrawItem(DRAWITEMSTRUCT* lpDrawItemStruct)
{
    if (lpDrawItemStruct->CtlType != ODT_BUTTON)
        return FALSE;
    DrawItem(lpDrawItemStruct);
    return TRUE;
}

} // namespace win
