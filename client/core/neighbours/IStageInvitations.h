#pragma once
// The stage invitations on both sides: another member's invitation onto the stage, which the place
// opens, and the invitee selection, which the command opens and the place's answers reach.

#include <cstdint>
#include <string>

class TmblList;

class IStageInvitations
{
public:
    virtual ~IStageInvitations() = default;

    // The modeless invitation dialog (CInvitationDlg) for the stage at the address.
    virtual void OpenInvitation(const std::string& stageAddress, const std::string& inviterName) = 0;
    // The Event Invitee Selection dialog (CInviteeSelectionDlg), raised when open.
    virtual void ShowInviteeSelection() = 0;
    // CInviteeSelectionDlg::OnReply when the dialog is open.
    virtual bool OfferInviteeReply(uint32_t number, const std::string& text, const TmblList& list) = 0;
};
