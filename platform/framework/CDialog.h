#pragma once
// A dialog object: a window made by the dialog manager from a template (a resource of the
// current resource module, or a template in memory), modal (DoModal) or modeless (Create).
//
// The object is bound to its dialog window before WM_INITDIALOG, so OnInitDialog and every other
// handler of CWnd are virtual handlers of the object; what none takes goes on to the dialog
// manager's default procedure. Commands go to the dialog's own table (IDOK to OnOK, IDCANCEL to
// OnCancel by default), then to the application.
//
// Data exchange: DoDataExchange lists the fields (see DataExchange.h); UpdateData(FALSE) fills the
// controls (OnInitDialog does that), UpdateData(TRUE) reads and checks them (OnOK does that and
// stays open when a check fails).
//
// A modeless dialog that lives on the heap and goes with its window overrides OnCancel (and
// OnOK) to call DestroyWindow, and PostNcDestroy to delete itself.

#include "platform/controls/Dialogs.h"
#include "platform/framework/CWnd.h"
#include "platform/resources/Resources.h"

#include <optional>
#include <string>

namespace win {

class CDataExchange;

class CDialog : public CWnd
{
    DECLARE_DYNAMIC(CDialog)

public:
    CDialog() = default;
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    explicit CDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd = nullptr);

    // A template in memory instead of a resource, for DoModal.
    BOOL InitModalIndirect(const DialogTemplate& dialogTemplate, CWnd* pParentWnd = nullptr);

    // Runs the dialog until EndDialog and answers its result (-1 when it could not be made). The
    // owner (the parent given, else the main window) is disabled meanwhile.
    virtual INT_PTR DoModal();
    using CWnd::Create;
    // A modeless dialog; false when the template is missing or OnInitDialog destroyed it.
    virtual BOOL Create(LPCSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    virtual BOOL CreateIndirect(const DialogTemplate& dialogTemplate, CWnd* pParentWnd = nullptr);

    // Ends a modal dialog with this result once the current message is handled; hides a
    // modeless one.
    void EndDialog(int nResult);

    // Called when the dialog and its controls exist; the base fills the controls from the
    // fields. Answers whether the dialog manager should put the focus on the first control.
    virtual BOOL OnInitDialog();
    // The base reads and checks the fields, and ends the dialog with IDOK when they pass.
    virtual void OnOK();
    // The base ends the dialog with IDCANCEL.
    virtual void OnCancel();

    // FALSE: fields to controls; TRUE: controls to fields with checks. Answers FALSE when a
    // check failed (the user has been told, the focus is on the control at fault).
    virtual BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* pDX);

    // Focus moves as Tab and Shift+Tab would; GotoDlgCtrl selects the whole text of an edit.
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* pWndCtrl);
    void SetDefID(UINT nID);
    // The default button's id in the low word and DC_HASDEFID in the high word; 0 when none.
    DWORD GetDefID() const;

    void CheckDlgButton(int nIDButton, UINT nCheck);
    UINT IsDlgButtonChecked(int nIDButton) const;
    void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
    // The id of the checked button among nIDFirstButton..nIDLastButton, or 0.
    int GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const;
    void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE);
    UINT GetDlgItemInt(int nID, BOOL* lpTrans = nullptr, BOOL bSigned = TRUE) const;
    CWnd* GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const;
    CWnd* GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const;

    // The keyboard interface of a modeless dialog in the program's message loop.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    const MessageMap* GetMessageMap() const override;

    LPCSTR m_lpszTemplateName = nullptr; // a resource number (MAKEINTRESOURCE) or a name
    CWnd* m_pParentWnd = nullptr;

protected:
    // The dialog window's owner: the parent given, else the thread's main window.
    HWND OwnerHandle() const;
    // Binds the object to the dialog window the manager is making on this thread.
    friend INT_PTR AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    std::string m_strTemplateName;
    std::optional<DialogTemplate> m_template;
    bool m_bModal = false;
};

// The dialog procedure of the framework's dialogs: binds the object being made, and calls
// OnInitDialog.
INT_PTR AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

namespace detail {
// Marks the object whose window the dialog manager makes next on this thread (with AfxDlgProc
// as its dialog procedure), for dialogs made on the framework's behalf, such as sheet pages.
void SetDialogBeingMade(CDialog* dialog);
} // namespace detail

} // namespace win
