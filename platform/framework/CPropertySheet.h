#pragma once
// A property sheet of CPropertyPage objects on the controls' property sheet: modal (DoModal) or
// modeless (Create). The object is bound to the sheet's window before its first page hears of
// anything, so the sheet's own table and OnCommand see the standard buttons (OK, Cancel, Apply,
// Help) before the sheet acts on them; OnInitDialog runs once the sheet and its first page are
// up, the place to hide, move or relabel the standard buttons.

#include "platform/controls/PropertySheet.h"
#include "platform/framework/CWnd.h"

#include <string>
#include <vector>

namespace win {

class CPropertyPage;

class CPropertySheet : public CWnd
{
    DECLARE_DYNAMIC(CPropertySheet)

public:
    CPropertySheet() = default;
    explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    explicit CPropertySheet(LPCSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);

    // The sheet does not own its pages.
    void AddPage(CPropertyPage* pPage);
    void RemovePage(CPropertyPage* pPage);
    void RemovePage(int nPage);
    int GetPageCount() const;
    CPropertyPage* GetPage(int nPage) const;
    int GetPageIndex(CPropertyPage* pPage) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    BOOL SetActivePage(int nPage);
    BOOL SetActivePage(CPropertyPage* pPage);
    void SetTitle(LPCSTR lpszText, UINT nStyle = 0);
    BOOL PressButton(int nButton);

    // IDOK or IDCANCEL; -1 when the sheet could not be made.
    virtual INT_PTR DoModal();
    using CWnd::Create;
    // A modeless sheet; the program's loop gives it its keyboard (PreTranslateMessage), and it is
    // destroyed once OK or Cancel has closed it.
    virtual BOOL Create(CWnd* pParentWnd = nullptr, DWORD dwStyle = DWORD(-1), DWORD dwExStyle = 0);

    // Called once the sheet and its first page are up.
    virtual BOOL OnInitDialog();

    BOOL PreTranslateMessage(MSG* pMsg) override;

    PROPSHEETHEADER m_psh;
    std::string m_strCaption;
    CWnd* m_pParentWnd = nullptr;

private:
    void BuildHeader(std::vector<PROPSHEETPAGE>& pages);
    friend class CPropertyPage;
    friend int AfxPropSheetCallback(HWND, UINT, LPARAM);

    std::vector<CPropertyPage*> m_pages;
    bool m_bModeless = false;
};

int AfxPropSheetCallback(HWND hWnd, UINT message, LPARAM lParam);

} // namespace win
