/*
 * Runs a modal question from a dialog template and tells the site while it is up. Run brackets
 * DoModal, during which OnInitDialog fills in the texts and OnCommand answers Help. PeerWarningDlg
 * adds the check box, which counts only on OK.
 */
#include "client/media/callui/PeerQuestionDlg.h"

#include "platform/user/wm/WinUserWm.h"

PeerQuestionDlg::PeerQuestionDlg(calls::IPeerDialogSite& site, win::UINT templateId, int helpId,
                                 std::string helpPage, std::vector<std::pair<int, std::string>> texts)
    : win::CDialog(templateId, nullptr), m_site(site), m_helpId(helpId), m_helpPage(std::move(helpPage)),
      m_texts(std::move(texts))
{
}

win::INT_PTR PeerQuestionDlg::Run()
{
    m_site.SetModal(true);
    const win::INT_PTR result = DoModal();
    m_site.SetModal(false);
    return result;
}

win::BOOL PeerQuestionDlg::OnInitDialog()
{
    win::CDialog::OnInitDialog();
    // The controls exist only once the dialog is being initialised, so the constructor just keeps
    // the texts.
    for (const auto& [id, text] : m_texts)
        SetDlgItemText(id, text.c_str());
    CenterWindow();
    return TRUE;
}

win::BOOL PeerQuestionDlg::OnCommand(win::WPARAM wParam, win::LPARAM lParam)
{
    if (int(win::LOWORD(wParam)) == m_helpId) {
        // Handled here without the base class, so Help leaves the question open.
        m_site.OpenHelp(m_helpPage);
        return TRUE;
    }
    return win::CDialog::OnCommand(wParam, lParam);
}

PeerWarningDlg::PeerWarningDlg(calls::IPeerDialogSite& site, calls::PeerKind kind, win::UINT templateId,
                               int checkId, int helpId, std::string helpPage,
                               std::vector<std::pair<int, std::string>> texts)
    : PeerQuestionDlg(site, templateId, helpId, std::move(helpPage), std::move(texts)), m_kind(kind),
      m_checkId(checkId)
{
}

bool PeerWarningDlg::Ask()
{
    return Run() == win::IDOK;
}

void PeerWarningDlg::OnOK()
{
    // Read while the dialog is still up; Cancel never gets here, so a tick is then ignored.
    if (IsDlgButtonChecked(m_checkId) == win::BST_CHECKED)
        m_site.DisableWarning(m_kind);
    win::CDialog::OnOK();
}
