/*
 * Shows one member's invitation to a stage and, on acceptance, takes the user there. OnOK compares
 * the stage address with the current place: a match becomes a move request, and anything else must
 * pass AddressToFollow before the place navigates. The window owns the object, which PostNcDestroy
 * deletes.
 */
#include "client/community/events/CInvitationDlg.h"

#include "client/community/events/IInvitationDlgSite.h"
#include "client/core/commands/AddressPolicy.h"
#include "client/core/preferences/CentreOnDesktop.h"
#include "platform/base/StrCase.h"
#include "platform/base/Trace.h"
#include "platform/framework/CWinApp.h"
#include "platform/user/wm/WinUserWm.h"

bool CInvitationDlg::Make(IInvitationDlgSite& site, const std::string& inviterName, const std::string& stageAddress)
{
    auto* dialog = new CInvitationDlg(site, inviterName, stageAddress);
    if (dialog->Create(kTemplate, nullptr))
        return true;
    delete dialog;
    return false;
}

win::BOOL CInvitationDlg::OnInitDialog()
{
    win::CDialog::OnInitDialog();
    CentreOnDesktop(m_hWnd);
    SetDlgItemText(kInvitationText, (m_inviterName + win::AfxLoadString(kIsInviting) + m_stageAddress).c_str());
    ShowWindow(win::SW_SHOW);
    return TRUE;
}

// The stage address comes from another member, so only web schemes pass. An address without a
// scheme gets the http prefix, and an empty result tells OnOK to refuse.
std::string CInvitationDlg::AddressToFollow() const
{
    const std::string_view scheme = AddressScheme(m_stageAddress);
    if (scheme.empty())
        return "http://" + m_stageAddress;
    if (win::EqualsNoCase(scheme, "http") || win::EqualsNoCase(scheme, "https"))
        return m_stageAddress;
    return std::string();
}

void CInvitationDlg::OnOK()
{
    if (m_stageAddress == m_site.PlaceName()) {
        m_site.SetStatusState(0);
        m_site.RequestMoveToDefaultPosition();
    } else if (const std::string address = AddressToFollow(); !address.empty()) {
        m_site.SetStatusState(0);
        // Set before Navigate, so the flag is in place however soon the arrival follows.
        m_site.SetEnterOnArrival();
        m_site.Navigate(address);
    } else {
        // Left as it is: the status picture goes to 0 only before a move that happens.
        win::trace::Write("Stage address refused: \"" + m_stageAddress + "\"");
    }
    DestroyWindow(); // deletes this
}

void CInvitationDlg::OnCancel()
{
    DestroyWindow(); // deletes this
}

// The window's last call, so nothing may touch a member after the delete.
void CInvitationDlg::PostNcDestroy()
{
    win::CDialog::PostNcDestroy();
    delete this;
}
