/*
 * Runs a property sheet from a list of page objects. DoModal and Create both have BuildHeader turn
 * the list into page records, then call PropertySheet with this object noted in t_sheet, so that
 * the callback can bind it to the new window and call OnInitDialog. Before the window exists, the
 * page calls work on m_pages and m_psh alone; afterwards they also send the sheet its PSM_
 * messages. m_hWnd decides between the two.
 */
#include "platform/framework/CPropertySheet.h"

#include "platform/controls/Dialogs.h"
#include "platform/framework/CPropertyPage.h"
#include "platform/framework/CWinApp.h"

#include <algorithm>

namespace win {

IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

namespace {

// The sheet object whose window PropertySheet is making on this thread.
thread_local CPropertySheet* t_sheet = nullptr;

// Notes a sheet for the length of one PropertySheet call and puts the former value back, so calls
// nested on the same thread unwind in order.
class SheetScope
{
public:
    explicit SheetScope(CPropertySheet* sheet) : m_outer(t_sheet) { t_sheet = sheet; }
    ~SheetScope() { t_sheet = m_outer; }
    SheetScope(const SheetScope&) = delete;
    SheetScope& operator=(const SheetScope&) = delete;

private:
    CPropertySheet* m_outer;
};

// Works on a copy of m_psp, so flags the page's owner has set are kept and the page's own record
// stays unchanged.
PROPSHEETPAGE PageRecord(CPropertyPage* page)
{
    PROPSHEETPAGE psp = page->m_psp;
    psp.dwFlags |= PSP_USECALLBACK;
    psp.pfnCallback = &AfxPropPageCallback;
    psp.pfnDlgProc = &AfxDlgProc;
    psp.lParam = reinterpret_cast<LPARAM>(page);
    psp.hInstance = AfxGetResourceHandle();
    psp.pszTemplate = page->m_lpszTemplateName;
    if (!page->m_strCaption.empty()) {
        psp.dwFlags |= PSP_USETITLE;
        // Points into the page's own string, which must not change while the record is being used.
        psp.pszTitle = page->m_strCaption.c_str();
    }
    return psp;
}

} // namespace

int AfxPropSheetCallback(HWND hWnd, UINT message, LPARAM)
{
    if (message != PSCB_INITIALIZED || !t_sheet)
        return 0;
    CPropertySheet* sheet = t_sheet;
    // Cleared before OnInitDialog runs, so a later callback on this thread can't initialise the
    // same sheet twice.
    t_sheet = nullptr;
    // The first page's PreSubclassWindow may have bound the object already; it must not be bound a
    // second time.
    if (!sheet->m_hWnd)
        sheet->SubclassWindow(hWnd);
    if (sheet->m_hWnd == hWnd)
        sheet->OnInitDialog();
    return 0;
}

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_strCaption(AfxLoadString(nIDCaption)), m_pParentWnd(pParentWnd)
{
    m_psh.nStartPage = iSelectPage;
}

CPropertySheet::CPropertySheet(LPCSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_strCaption(pszCaption ? pszCaption : ""), m_pParentWnd(pParentWnd)
{
    m_psh.nStartPage = iSelectPage;
}

void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    if (!pPage)
        return;
    // Listed in either case: BuildHeader reads the list when the sheet is made later, and indexes
    // into it must match the tabs of a live sheet.
    m_pages.push_back(pPage);
    pPage->m_pSheet = this;
    if (m_hWnd) {
        PROPSHEETPAGE psp = PageRecord(pPage);
        if (HPROPSHEETPAGE handle = CreatePropertySheetPage(&psp))
            SendMessage(PSM_ADDPAGE, 0, reinterpret_cast<LPARAM>(handle));
    }
}

void CPropertySheet::RemovePage(CPropertyPage* pPage)
{
    int index = GetPageIndex(pPage);
    if (index >= 0)
        RemovePage(index);
}

void CPropertySheet::RemovePage(int nPage)
{
    if (nPage < 0 || nPage >= GetPageCount())
        return;
    if (m_hWnd)
        SendMessage(PSM_REMOVEPAGE, WPARAM(nPage), 0);
    // Later pages move down by one: after removing page 1 of three, the former page 2 has index 1.
    m_pages.erase(m_pages.begin() + nPage);
}

int CPropertySheet::GetPageCount() const
{
    return int(m_pages.size());
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const
{
    return nPage >= 0 && nPage < GetPageCount() ? m_pages[size_t(nPage)] : nullptr;
}

int CPropertySheet::GetPageIndex(CPropertyPage* pPage) const
{
    auto it = std::find(m_pages.begin(), m_pages.end(), pPage);
    return it == m_pages.end() ? -1 : int(it - m_pages.begin());
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    if (!m_hWnd)
        return GetPage(int(m_psh.nStartPage));
    // nStartPage is just the opening choice, so a live sheet is asked for its current page. The
    // result is null if that window has no CPropertyPage object.
    auto page = reinterpret_cast<HWND>(SendMessage(PSM_GETCURRENTPAGEHWND));
    return dynamic_cast<CPropertyPage*>(CWnd::FromHandlePermanent(page));
}

int CPropertySheet::GetActiveIndex() const
{
    if (!m_hWnd)
        return int(m_psh.nStartPage);
    return GetPageIndex(GetActivePage());
}

BOOL CPropertySheet::SetActivePage(int nPage)
{
    if (nPage < 0 || nPage >= GetPageCount())
        return FALSE;
    if (!m_hWnd) {
        m_psh.nStartPage = UINT(nPage);
        return TRUE;
    }
    return BOOL(SendMessage(PSM_SETCURSEL, WPARAM(nPage), 0));
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage)
{
    // A page that isn't listed gives index -1, which the other overload answers with FALSE.
    return SetActivePage(GetPageIndex(pPage));
}

void CPropertySheet::SetTitle(LPCSTR lpszText, UINT nStyle)
{
    m_strCaption = lpszText ? lpszText : "";
    if (m_hWnd)
        SendMessage(PSM_SETTITLE, nStyle, reinterpret_cast<LPARAM>(m_strCaption.c_str()));
}

BOOL CPropertySheet::PressButton(int nButton)
{
    if (!m_hWnd)
        return FALSE;
    SendMessage(PSM_PRESSBUTTON, WPARAM(nButton), 0);
    // TRUE says that the press was sent, not what the sheet made of it.
    return TRUE;
}

// The header is left pointing into pages and m_strCaption, so both must outlast the PropertySheet
// call. The vector is filled completely before data() is taken, because growing it could move the
// records.
void CPropertySheet::BuildHeader(std::vector<PROPSHEETPAGE>& pages)
{
    pages.clear();
    for (CPropertyPage* page : m_pages)
        pages.push_back(PageRecord(page));
    m_psh.dwFlags |= PSH_PROPSHEETPAGE | PSH_USECALLBACK;
    m_psh.pfnCallback = &AfxPropSheetCallback;
    m_psh.hInstance = AfxGetResourceHandle();
    m_psh.pszCaption = m_strCaption.c_str();
    m_psh.nPages = UINT(pages.size());
    m_psh.ppsp = pages.data();
    m_psh.phpage = nullptr;
    CWnd* owner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    m_psh.hwndParent = owner ? owner->m_hWnd : nullptr;
}

INT_PTR CPropertySheet::DoModal()
{
    if (m_hWnd)
        return -1;
    std::vector<PROPSHEETPAGE> pages;
    BuildHeader(pages);
    // m_psh keeps its flags between runs, so the bit set by an earlier Create has to go.
    m_psh.dwFlags &= ~PSH_MODELESS;
    m_bModeless = false;
    SheetScope scope(this);
    INT_PTR result = PropertySheet(&m_psh);
    // The records die with this call; the header must not keep their address.
    m_psh.ppsp = nullptr;
    return result;
}

BOOL CPropertySheet::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle)
{
    if (m_hWnd)
        return FALSE;
    if (pParentWnd)
        m_pParentWnd = pParentWnd;
    std::vector<PROPSHEETPAGE> pages;
    BuildHeader(pages);
    m_psh.dwFlags |= PSH_MODELESS;
    m_bModeless = true;
    INT_PTR made = 0;
    {
        SheetScope scope(this);
        made = PropertySheet(&m_psh);
    }
    m_psh.ppsp = nullptr;
    auto hWnd = reinterpret_cast<HWND>(made);
    // Success also requires that the object was bound to this very window, by the callback or by
    // the first page.
    if (made == -1 || !hWnd || m_hWnd != hWnd)
        return FALSE;
    // The default of -1 leaves the style alone; other values add bits and remove none.
    if (dwStyle != DWORD(-1))
        ModifyStyle(0, dwStyle);
    if (dwExStyle)
        ModifyStyleEx(0, dwExStyle);
    return TRUE;
}

BOOL CPropertySheet::OnInitDialog()
{
    return TRUE;
}

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg)
{
    if (!m_bModeless || !m_hWnd || (pMsg->hwnd != m_hWnd && !::win::IsChild(m_hWnd, pMsg->hwnd)))
        return FALSE;
    // Kept in a local, since the window may be destroyed before the answer is returned.
    BOOL handled = BOOL(SendMessage(PSM_ISDIALOGMESSAGE, 0, reinterpret_cast<LPARAM>(pMsg)));
    // OK or Cancel has closed the sheet: its window goes now.
    if (!SendMessage(PSM_GETCURRENTPAGEHWND))
        DestroyWindow();
    return handled;
}

} // namespace win
