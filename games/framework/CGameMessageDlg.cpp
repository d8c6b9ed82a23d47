/*
 * Runs a modeless dialog whose buttons report a result and then destroy the window, leaving the
 * last notices and the delete to PostNcDestroy.
 */
#include "games/framework/CGameMessageDlg.h"

#include "games/framework/CGame.h"

CGameMessageDlg::CGameMessageDlg(win::UINT dialogId, win::CWnd* parent)
    : CKeyboardDialog(dialogId, parent), m_dialogId(dialogId), m_parent(parent)
{
}

win::BOOL CGameMessageDlg::Create()
{
    return CKeyboardDialog::Create(m_dialogId, m_parent);
}

win::BOOL CGameMessageDlg::OnInitDialog()
{
    const win::BOOL focus = CKeyboardDialog::OnInitDialog();
    if (!m_text.empty())
        SetDlgItemText(kNoticeText, m_text.c_str());
    TakeKeyboardWhenShown();
    return focus;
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
    // The hook comes first, so the dialog's slot is already free if the game opens another of the
    // same id from OnDialogClosed.
    if (m_closed)
        m_closed();
    if (m_game)
        m_game->OnDialogClosed(int(m_dialogId));
    // Must stay last, as no member may be touched after it.
    delete this;
}
