#include "games/framework/CGameMessageDlg.h"

#include "games/framework/CGame.h"

CGameMessageDlg::CGameMessageDlg(win::UINT dialogId, win::CWnd* parent)
    : CDialog(dialogId, parent), m_dialogId(dialogId), m_parent(parent)
{
}

win::BOOL CGameMessageDlg::Create()
{
    return CDialog::Create(m_dialogId, m_parent);
}

win::BOOL CGameMessageDlg::OnInitDialog()
{
    const win::BOOL focus = CDialog::OnInitDialog();
    if (!m_text.empty())
        SetDlgItemText(kNoticeText, m_text.c_str());
    // A person answers the notice with Return as well as with a click: the dialog is the active
    // window once it shows, as a dialog that opens with its window visible is.
    PostMessage(kTakeKeyboard, 0, 0);
    return focus;
}

win::LRESULT CGameMessageDlg::WindowProc(win::UINT message, win::WPARAM wParam, win::LPARAM lParam)
{
    if (message != kTakeKeyboard)
        return CDialog::WindowProc(message, wParam, lParam);
    if (!IsWindowVisible())
        return 0;
    SetActiveWindow();
    // The dialog's own focus goes to the control that had it last, else its first: Return then
    // presses the default button.
    const win::HWND focus = win::GetFocus();
    if (focus != m_hWnd && !win::IsChild(m_hWnd, focus))
        SetFocus();
    return 0;
}

void CGameMessageDlg::OnOK()
{
    if (m_game)
        m_game->OnDialogResult(int(m_dialogId), 1);
    DestroyWindow();
}

void CGameMessageDlg::OnCancel()
{
    if (m_game)
        m_game->OnDialogResult(int(m_dialogId), 0);
    DestroyWindow();
}

void CGameMessageDlg::PostNcDestroy()
{
    if (m_closed)
        m_closed();
    if (m_game)
        m_game->OnDialogClosed(int(m_dialogId));
    delete this;
}
