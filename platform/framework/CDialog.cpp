/*
 * Ties a dialog object to a window that the dialog manager makes from a template, and runs it
 * modal or modeless. The making method leaves the object in the thread-local t_making; the first
 * call of AfxDlgProc for the new window takes it out and subclasses the window, and WM_INITDIALOG
 * then reaches OnInitDialog, which fills the controls. After that the message map leads to OnOK
 * and OnCancel, which end the dialog. A non-null m_hWnd marks an object already in use, and
 * m_bModal tells PreTranslateMessage that a modal loop serves the keyboard.
 */
#include "platform/framework/CDialog.h"

#include "platform/framework/CWinApp.h"
#include "platform/framework/DataExchange.h"

namespace win {

IMPLEMENT_DYNAMIC(CDialog, CWnd)

namespace {

// The dialog object whose window the dialog manager is making on this thread; the first call of
// the dialog procedure binds them.
thread_local CDialog* t_making = nullptr;

// Restores the outer dialog being made when a dialog is made from another's handler.
class MakingScope
{
public:
    explicit MakingScope(CDialog* dialog) : m_outer(t_making) { t_making = dialog; }
    ~MakingScope() { t_making = m_outer; }
    MakingScope(const MakingScope&) = delete;
    MakingScope& operator=(const MakingScope&) = delete;

private:
    CDialog* m_outer;
};

} // namespace

// Sets the slot without saving what was there, unlike MakingScope. The slot is emptied again when
// AfxDlgProc binds the object.
void detail::SetDialogBeingMade(CDialog* dialog)
{
    t_making = dialog;
}

INT_PTR AfxDlgProc(HWND hWnd, UINT message, WPARAM, LPARAM)
{
    CWnd* wnd = CWnd::FromHandlePermanent(hWnd);
    // Binds on whichever message arrives first, since others can come before WM_INITDIALOG. An
    // object that already has a window is left alone.
    if (!wnd && t_making && !t_making->m_hWnd) {
        CDialog* dialog = t_making;
        // Emptied before subclassing, so that a dialog window made from a handler from here on
        // cannot be bound to this same object.
        t_making = nullptr;
        if (dialog->SubclassWindow(hWnd))
            wnd = dialog;
    }
    // FALSE leaves the message to the dialog manager's default handling.
    if (message != WM_INITDIALOG)
        return FALSE;
    auto* dialog = dynamic_cast<CDialog*>(wnd);
    // TRUE, also for a window with no CDialog bound to it, lets the dialog manager set the first
    // focus.
    return dialog ? dialog->OnInitDialog() : TRUE;
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_lpszTemplateName(MAKEINTRESOURCE(WORD(nIDTemplate))), m_pParentWnd(pParentWnd)
{
}

CDialog::CDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd) : m_pParentWnd(pParentWnd)
{
    // Tested before any copy, because a resource number is not the address of a text. Null passes
    // this test too and leaves no template, so DoModal then answers -1. A real name is kept in
    // m_strTemplateName, and the pointer refers to that string.
    if (IS_INTRESOURCE(lpszTemplateName)) {
        m_lpszTemplateName = lpszTemplateName;
    } else if (lpszTemplateName) {
        m_strTemplateName = lpszTemplateName;
        m_lpszTemplateName = m_strTemplateName.c_str();
    }
}

// Makes no window: it stores the template, which DoModal prefers to a resource name, and the
// owner.
BOOL CDialog::InitModalIndirect(const DialogTemplate& dialogTemplate, CWnd* pParentWnd)
{
    m_template = dialogTemplate;
    m_pParentWnd = pParentWnd;
    return TRUE;
}

HWND CDialog::OwnerHandle() const
{
    // A given parent decides even when it has no window: the owner is then null, without falling
    // back to the main window.
    if (m_pParentWnd)
        return m_pParentWnd->m_hWnd;
    CWnd* main = AfxGetMainWnd();
    return main ? main->m_hWnd : nullptr;
}

INT_PTR CDialog::DoModal()
{
    // An object holds one window at a time; a second run gets the same -1 as a failed creation.
    if (m_hWnd)
        return -1;
    // Set before the call below, because the whole modal loop runs inside it and
    // PreTranslateMessage tests the flag meanwhile.
    m_bModal = true;
    INT_PTR result = -1;
    {
        // On leaving the block the outer object returns to the slot, even if creation failed
        // before AfxDlgProc could empty it.
        MakingScope making(this);
        if (m_template)
            result =
                DialogBoxIndirectParam(AfxGetResourceHandle(), *m_template, OwnerHandle(), &AfxDlgProc, 0);
        else if (m_lpszTemplateName)
            result =
                DialogBoxParam(AfxGetResourceHandle(), m_lpszTemplateName, OwnerHandle(), &AfxDlgProc, 0);
    }
    m_bModal = false;
    return result;
}

BOOL CDialog::Create(LPCSTR lpszTemplateName, CWnd* pParentWnd)
{
    // The resource is loaded into a template first, so that named and in-memory templates share
    // CreateIndirect. A null name counts as not found.
    std::optional<DialogTemplate> found =
        lpszTemplateName ? LoadDialogTemplate(AfxGetResourceHandle(), ResourceId(lpszTemplateName))
                         : std::nullopt;
    if (!found)
        return FALSE;
    return CreateIndirect(*found, pParentWnd);
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    return Create(MAKEINTRESOURCE(WORD(nIDTemplate)), pParentWnd);
}

BOOL CDialog::CreateIndirect(const DialogTemplate& dialogTemplate, CWnd* pParentWnd)
{
    if (m_hWnd)
        return FALSE;
    // Must precede OwnerHandle, which reads it.
    m_pParentWnd = pParentWnd;
    HWND hWnd = nullptr;
    {
        MakingScope making(this);
        hWnd =
            CreateDialogIndirectParam(AfxGetResourceHandle(), dialogTemplate, OwnerHandle(), &AfxDlgProc, 0);
    }
    // The handle alone is not enough: OnInitDialog may have destroyed the window, and then m_hWnd
    // no longer matches it.
    return hWnd != nullptr && m_hWnd == hWnd;
}

void CDialog::EndDialog(int nResult)
{
    ::win::EndDialog(m_hWnd, nResult);
}

BOOL CDialog::OnInitDialog()
{
    // An override that calls the base first finds the controls already filled from the fields.
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate)
{
    // The exchange object carries the direction to DoDataExchange and gathers failures, so the
    // override itself returns nothing.
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return !dx.Failed();
}

void CDialog::DoDataExchange(CDataExchange*) {}

// ---- Focus and items ----------------------------------------------------------------------------

void CDialog::NextDlgCtrl() const
{
    // The search starts at the control that has the focus now, not at a stored position.
    HWND next = ::win::GetNextDlgTabItem(m_hWnd, ::win::GetFocus(), FALSE);
    if (next)
        const_cast<CDialog*>(this)->GotoDlgCtrl(CWnd::FromHandle(next));
}

void CDialog::PrevDlgCtrl() const
{
    HWND prev = ::win::GetNextDlgTabItem(m_hWnd, ::win::GetFocus(), TRUE);
    if (prev)
        const_cast<CDialog*>(this)->GotoDlgCtrl(CWnd::FromHandle(prev));
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    if (!pWndCtrl || !pWndCtrl->m_hWnd)
        return;
    ::win::SetFocus(pWndCtrl->m_hWnd);
    // The control itself says whether it understands EM_SETSEL, so a button gets the focus but no
    // selection message. The range 0 to -1 means the whole text.
    if (::win::SendMessage(pWndCtrl->m_hWnd, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
        ::win::SendMessage(pWndCtrl->m_hWnd, EM_SETSEL, 0, -1);
}

void CDialog::SetDefID(UINT nID)
{
    SendMessage(DM_SETDEFID, nID);
}

DWORD CDialog::GetDefID() const
{
    return DWORD(SendMessage(DM_GETDEFID));
}

void CDialog::CheckDlgButton(int nIDButton, UINT nCheck)
{
    ::win::CheckDlgButton(m_hWnd, nIDButton, nCheck);
}

UINT CDialog::IsDlgButtonChecked(int nIDButton) const
{
    return ::win::IsDlgButtonChecked(m_hWnd, nIDButton);
}

void CDialog::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton)
{
    ::win::CheckRadioButton(m_hWnd, nIDFirstButton, nIDLastButton, nIDCheckButton);
}

int CDialog::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const
{
    // Goes through the ids in numeric order, skipping those without a control, and the first
    // checked one wins. With 1001 to 1003 and only 1002 checked the answer is 1002; a range whose
    // first id exceeds its last gives 0.
    for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
        if (HWND button = ::win::GetDlgItem(m_hWnd, id);
            button && ::win::SendMessage(button, BM_GETCHECK, 0, 0) == BST_CHECKED)
            return id;
    return 0;
}

void CDialog::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned)
{
    ::win::SetDlgItemInt(m_hWnd, nID, nValue, bSigned);
}

UINT CDialog::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const
{
    return ::win::GetDlgItemInt(m_hWnd, nID, lpTrans, bSigned);
}

CWnd* CDialog::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const
{
    // A null pWndCtl is passed on as a null handle, which leaves the starting point to the system.
    return CWnd::FromHandle(::win::GetNextDlgTabItem(m_hWnd, pWndCtl ? pWndCtl->m_hWnd : nullptr, bPrevious));
}

CWnd* CDialog::GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious) const
{
    return CWnd::FromHandle(
        ::win::GetNextDlgGroupItem(m_hWnd, pWndCtl ? pWndCtl->m_hWnd : nullptr, bPrevious));
}

// ---- Messages and commands ----------------------------------------------------------------------

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    // A modal dialog's loop does this itself; a modeless one needs the keyboard interface from
    // the program's loop. Only keys: other messages are dispatched by the loop as usual.
    if (m_bModal || !m_hWnd || pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    // Keys for windows outside this dialog are left alone, or Tab pressed elsewhere would move the
    // focus in here.
    if (pMsg->hwnd != m_hWnd && !::win::IsChild(m_hWnd, pMsg->hwnd))
        return FALSE;
    // TRUE means the key has been fully handled, dispatch included, so the caller must not
    // dispatch it again.
    return ::win::IsDialogMessage(m_hWnd, pMsg);
}

BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

const MessageMap* CDialog::GetMessageMap() const
{
    // Built once, on the first call, and chained to the table of CWnd. The entries point to
    // virtual methods, so an override of OnOK or OnCancel is reached without an entry of its own.
    static const MessageMap map(CWnd::GetMessageMap(), {
                                                           MapCommand(IDOK, &CDialog::OnOK),
                                                           MapCommand(IDCANCEL, &CDialog::OnCancel),
                                                       });
    return &map;
}

} // namespace win
