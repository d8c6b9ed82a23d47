#pragma once
// The auditorium's events in the program: the one AuditoriumEvents with the program's sites, which
// the place reaches as its auditorium service, and the stage invitations on both sides, which the
// place reaches with invitations and invitee answers. The commands' site opens its dialogs here.

#include "client/app/events/ProgramEventSites.h"
#include "client/app/events/ProgramStageInvitationSites.h"
#include "client/community/events/AuditoriumEvents.h"
#include "client/core/neighbours/IStageInvitations.h"

#include <cstdint>
#include <string>

class CRarozedApp;
class IBrowserUi;
class ProgramChatWindow;
class RoomElements;
class TmblList;

class ProgramEvents : public IStageInvitations
{
public:
    // Each outlives this object.
    ProgramEvents(CRarozedApp& app, ProgramChatWindow& chat, RoomElements& elements, IBrowserUi& browser);
    ProgramEvents(const ProgramEvents&) = delete;
    ProgramEvents& operator=(const ProgramEvents&) = delete;

    AuditoriumEvents& Events() { return m_events; }

    // Another member's invitation onto the stage at the address.
    void OpenInvitation(const std::string& stageAddress, const std::string& inviterName) override;
    // Command 61255.
    void ShowInviteeSelection() override;
    // The answer to a request: false when it is not the waiting invitee selection's search.
    bool OfferInviteeReply(uint32_t number, const std::string& text, const TmblList& list) override;
    void EndInviteeSelection();
    // Every event dialog and invitation selection goes, before the sites they ask do.
    void CloseAll();

private:
    ProgramEventSites m_sites;
    ProgramStageInvitationSites m_invitations;
    AuditoriumEvents m_events;
};
