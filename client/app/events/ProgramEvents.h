#pragma once
// The auditorium's events in the program: the one AuditoriumEvents with the program's sites, and
// the stage invitations on both sides. The community windows' and the commands' sites hand their
// event calls on to here.

#include "client/app/events/ProgramEventSites.h"
#include "client/app/events/ProgramStageInvitationSites.h"
#include "client/community/events/AuditoriumEvents.h"

#include <cstdint>
#include <string>

class CRarozedApp;
class IBrowserUi;
class ProgramChatWindow;
class RoomElements;
class TmblList;

class ProgramEvents
{
public:
    // Each outlives this object.
    ProgramEvents(CRarozedApp& app, ProgramChatWindow& chat, RoomElements& elements, IBrowserUi& browser);
    ProgramEvents(const ProgramEvents&) = delete;
    ProgramEvents& operator=(const ProgramEvents&) = delete;

    AuditoriumEvents& Events() { return m_events; }

    // Another member's invitation onto the stage at the address.
    void OpenInvitation(const std::string& inviterName, const std::string& stageAddress);
    // Command 61255.
    void ShowInviteeSelection();
    // The answer to a request: false when it is not the waiting invitee selection's search.
    bool OfferInviteeReply(uint32_t number, const std::string& text, const TmblList& list);
    void EndInviteeSelection();
    // Every event dialog and invitation selection goes, before the sites they ask do.
    void CloseAll();

private:
    ProgramEventSites m_sites;
    ProgramStageInvitationSites m_invitations;
    AuditoriumEvents m_events;
};
