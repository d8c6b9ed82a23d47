#pragma once
// The stage invitations on both sides, as the place reaches them: another member's invitation
// onto the stage, and the answers to the open invitee selection's searches.

#include <cstdint>
#include <string>

class TmblList;

class IStageInvitations
{
public:
    virtual ~IStageInvitations() = default;

    // The modeless invitation dialog (CInvitationDlg) for the stage at the address.
    virtual void OpenInvitation(const std::string& stageAddress, const std::string& inviterName) = 0;
    // CInviteeSelectionDlg::OnReply when the dialog is open.
    virtual bool OfferInviteeReply(uint32_t number, const std::string& text, const TmblList& list) = 0;
};
