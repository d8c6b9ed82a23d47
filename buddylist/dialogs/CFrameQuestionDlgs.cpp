/*
 * Runs the small questions around one file-wide pointer and the settings. The idle question
 * registers itself once its window is up and unregisters when the window is gone, which is how
 * other code finds it through Open. The other two turn their box into a show flag, 0 when checked
 * and 1 when not, before the base class closes them.
 */
#include "buddylist/dialogs/CFrameQuestionDlgs.h"

#include "buddylist/core/CSettings.h"

namespace {

CIdleDialog* g_idleQuestion = nullptr;

} // namespace

CIdleDialog* CIdleDialog::Open()
{
    return g_idleQuestion;
}

win::BOOL CIdleDialog::OnInitDialog()
{
    win::CDialog::OnInitDialog();
    CenterWindow();
    g_idleQuestion = this;
    return TRUE;
}

void CIdleDialog::PostNcDestroy()
{
    // Clears only its own registration, so the end of one dialog can't drop the pointer to
    // another.
    if (g_idleQuestion == this)
        g_idleQuestion = nullptr;
    win::CDialog::PostNcDestroy();
}

void CConfirmExitDlg::OnOK()
{
    m_settings.SetShowExitDlg(IsDlgButtonChecked(kDontAsk) ? 0 : 1);
    win::CDialog::OnOK();
}

win::BOOL CSwitchSignOnDlg::OnInitDialog()
{
    win::CDialog::OnInitDialog();
    SetDlgItemText(kQuestion, m_question.c_str());
    return TRUE;
}

void CSwitchSignOnDlg::StoreBox()
{
    m_settings.SetShowSwitchDlg(IsDlgButtonChecked(kDontAsk) ? 0 : 1);
}

void CSwitchSignOnDlg::OnOK()
{
    StoreBox();
    win::CDialog::OnOK();
}

void CSwitchSignOnDlg::OnCancel()
{
    StoreBox();
    win::CDialog::OnCancel();
}
