#pragma once
// The stage invitations in the program: on the invited side the place's name, the status picture,
// the move onto the stage here and the way to another place with the arrival's mark; on the stage
// side the local member's right to invite, the stage operations, the member search and the
// invitation's whisper.

#include "client/community/events/IInvitationDlgSite.h"
#include "client/community/events/IInviteeSelectionSite.h"

class CRarozedApp;
class RoomElements;

class ProgramStageInvitationSites : public IInvitationDlgSite, public IInviteeSelectionSite
{
public:
    // Both outlive this object.
    ProgramStageInvitationSites(CRarozedApp& app, RoomElements& elements) : m_app(app), m_elements(elements)
    {
    }

    void SetStatusState(int state) override;
    std::string PlaceName() override;
    void RequestMoveToDefaultPosition() override;
    void SetEnterOnArrival() override;
    void Navigate(const std::string& address) override;

    bool MayInviteToStage() override;
    void SendStageOperation(uint8_t operation, const std::string& name) override;
    uint32_t SearchMember(const std::string& name) override;
    void Whisper(uint32_t memberId, const std::string& text, const CMsgBlock& block) override;

private:
    CRarozedApp& m_app;
    RoomElements& m_elements;
};
