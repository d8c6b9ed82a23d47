#pragma once
// A page of a property sheet: a child dialog made from its template when the sheet first shows
// it. The sheet's notifications become virtual handlers: OnSetActive when it is shown,
// OnKillActive when it is left (the base reads and checks its fields; a failure keeps the page),
// OnApply for OK and Apply (the base calls OnOK), OnReset for Cancel (the base calls OnCancel),
// OnQueryCancel before Cancel. SetModified enables the sheet's Apply button.

#include "platform/controls/PropertySheet.h"
#include "platform/framework/CDialog.h"

#include <string>

namespace win {

class CPropertySheet;

class CPropertyPage : public CDialog
{
    DECLARE_DYNAMIC(CPropertyPage)

public:
    CPropertyPage() = default;
    // nIDCaption: a string for the tab's title; 0 takes the template's caption.
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
    explicit CPropertyPage(LPCSTR lpszTemplateName, UINT nIDCaption = 0);

    void Construct(UINT nIDTemplate, UINT nIDCaption = 0);

    virtual BOOL OnSetActive();
    virtual BOOL OnKillActive();
    virtual BOOL OnApply();
    virtual void OnReset();
    virtual BOOL OnQueryCancel();
    // Pages do not end a dialog: OK and Cancel of the sheet reach them as OnApply and OnReset.
    void OnOK() override;
    void OnCancel() override;

    // Marks the page changed (the sheet's Apply button is enabled while a page is changed).
    void SetModified(BOOL bChanged = TRUE);
    // Asks the other pages of the sheet (PSM_QUERYSIBLINGS); the first non-zero answer.
    LRESULT QuerySiblings(WPARAM wParam, LPARAM lParam);

    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void PreSubclassWindow() override;

    PROPSHEETPAGE m_psp;
    std::string m_strCaption;
    CPropertySheet* m_pSheet = nullptr; // set by CPropertySheet::AddPage

private:
    bool m_bFirstSetActive = true;
};

// The page callback of the framework's pages: marks the page object about to be made.
UINT AfxPropPageCallback(HWND hWnd, UINT message, PROPSHEETPAGE* page);

} // namespace win
