#pragma once
// "Invitation" (362): modeless, no parent. Another member invites the user onto an auditorium
// stage; Accept moves the user there (a move request in this place, or the way to the stage's
// place with the arrival's flag set). Deletes itself with its window.

#include "platform/framework/CDialog.h"

#include <string>

class IInvitationDlgSite;

class CInvitationDlg : public win::CDialog
{
public:
    static constexpr win::UINT kTemplate = 362;
    static constexpr int kInvitationText = 1189;
    static constexpr win::UINT kIsInviting = 329;

    // Makes and shows the invitation; false when it could not be made.
    static bool Make(IInvitationDlgSite& site, const std::string& inviterName, const std::string& stageAddress);

protected:
    CInvitationDlg(IInvitationDlgSite& site, const std::string& inviterName, const std::string& stageAddress)
        : m_site(site), m_inviterName(inviterName), m_stageAddress(stageAddress)
    {
    }

    win::BOOL OnInitDialog() override;
    // Accept.
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override;

private:
    // The address the place may move to: http or https as it is, one without a scheme as an http
    // address; empty for any other scheme, which another member's text must not make the place
    // follow.
    std::string AddressToFollow() const;

    IInvitationDlgSite& m_site;
    std::string m_inviterName;
    std::string m_stageAddress;
};
