/*
 * Connects a page object to its dialog window and to the sheet around it. While the sheet makes
 * the page, the callback names the object to bind; from then on OnNotify turns the sheet's
 * notifications into virtual calls and translates their answers. Calls in the other direction go
 * as messages to the page's parent window.
 */
#include "platform/framework/CPropertyPage.h"

#include "platform/framework/CPropertySheet.h"
#include "platform/framework/CWinApp.h"

namespace win {

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

UINT AfxPropPageCallback(HWND, UINT message, PROPSHEETPAGE* page)
{
    // lParam holds the page object, put there by the sheet's PageRecord.
    if (message == PSPCB_CREATE && page)
        detail::SetDialogBeingMade(reinterpret_cast<CPropertyPage*>(page->lParam));
    // A zero answer to PSPCB_CREATE would stop the page from being made.
    return 1;
}

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption)
{
    Construct(nIDTemplate, nIDCaption);
}

CPropertyPage::CPropertyPage(LPCSTR lpszTemplateName, UINT nIDCaption) : CDialog(lpszTemplateName)
{
    if (nIDCaption)
        m_strCaption = AfxLoadString(nIDCaption);
}

void CPropertyPage::Construct(UINT nIDTemplate, UINT nIDCaption)
{
    // The id travels inside the name pointer, so just its low 16 bits count.
    m_lpszTemplateName = MAKEINTRESOURCE(WORD(nIDTemplate));
    if (nIDCaption)
        m_strCaption = AfxLoadString(nIDCaption);
}

void CPropertyPage::PreSubclassWindow()
{
    // The sheet's window exists before its pages; binding it here lets the pages' first
    // notifications already find their sheet object.
    if (m_pSheet && !m_pSheet->m_hWnd)
        if (HWND sheet = ::win::GetParent(m_hWnd))
            m_pSheet->SubclassWindow(sheet);
    CDialog::PreSubclassWindow();
}

BOOL CPropertyPage::OnSetActive()
{
    // The first time, OnInitDialog has just filled the controls.
    if (m_bFirstSetActive)
        m_bFirstSetActive = false;
    else
        UpdateData(FALSE);
    return TRUE;
}

BOOL CPropertyPage::OnKillActive()
{
    return UpdateData(TRUE);
}

BOOL CPropertyPage::OnApply()
{
    // OnOK returns nothing, so a page that must refuse Apply overrides OnApply.
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset()
{
    OnCancel();
}

BOOL CPropertyPage::OnQueryCancel()
{
    return TRUE;
}

void CPropertyPage::OnOK() {}

void CPropertyPage::OnCancel() {}

void CPropertyPage::SetModified(BOOL bChanged)
{
    // Without a window there is no sheet to tell, and the call does nothing.
    HWND sheet = m_hWnd ? ::win::GetParent(m_hWnd) : nullptr;
    if (sheet)
        ::win::SendMessage(sheet, bChanged ? PSM_CHANGED : PSM_UNCHANGED, reinterpret_cast<WPARAM>(m_hWnd),
                           0);
}

LRESULT CPropertyPage::QuerySiblings(WPARAM wParam, LPARAM lParam)
{
    HWND sheet = m_hWnd ? ::win::GetParent(m_hWnd) : nullptr;
    return sheet ? ::win::SendMessage(sheet, PSM_QUERYSIBLINGS, wParam, lParam) : 0;
}

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* nm = reinterpret_cast<NMHDR*>(lParam);
    // The codes count down from PSN_FIRST, which is therefore the upper end of the range.
    if (nm && nm->code <= PSN_FIRST && nm->code >= PSN_FIRST - 99) {
        switch (nm->code) {
        case PSN_SETACTIVE:
            *pResult = OnSetActive() ? 0 : -1;
            return TRUE;
        // The sense turns round: TRUE from the handler lets the page go, while TRUE as the result
        // holds it. PSN_QUERYCANCEL works the same way.
        case PSN_KILLACTIVE:
            *pResult = OnKillActive() ? FALSE : TRUE;
            return TRUE;
        case PSN_APPLY:
            *pResult = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE;
            return TRUE;
        case PSN_RESET:
            OnReset();
            *pResult = 0;
            return TRUE;
        case PSN_QUERYCANCEL:
            *pResult = OnQueryCancel() ? FALSE : TRUE;
            return TRUE;
        default:
            break;
        }
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

} // namespace win
