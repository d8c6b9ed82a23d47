/*
 * Joins the event dialogs and the stage invitations to the site objects owned here. Invitation
 * calls go to the dialog classes, which are asked for the open selection, so no dialog pointer is
 * stored that could go stale.
 */
#include "client/app/events/ProgramEvents.h"

#include "client/community/events/CInvitationDlg.h"
#include "client/community/events/CInviteeSelectionDlg.h"
#include "client/core/app/CRarozedApp.h"

// m_events is built from m_sites, so m_sites must stay declared before it: members are constructed
// in declaration order and destroyed in reverse.
ProgramEvents::ProgramEvents(CRarozedApp& app, ProgramChatWindow& chat, RoomElements& elements,
                             IBrowserUi& browser)
    : m_sites(app, chat), m_invitations(app, elements),
      m_events(AuditoriumEventSites{static_cast<IParticipateDlgSite&>(m_sites), m_sites, m_sites, m_sites,
                                    browser, app})
{
}

void ProgramEvents::OpenInvitation(const std::string& stageAddress, const std::string& inviterName)
{
    CInvitationDlg::Make(m_invitations, inviterName, stageAddress);
}

void ProgramEvents::ShowInviteeSelection()
{
    CInviteeSelectionDlg::Show(m_invitations);
}

bool ProgramEvents::OfferInviteeReply(uint32_t number, const std::string& text, const TmblList& list)
{
    CInviteeSelectionDlg* dialog = CInviteeSelectionDlg::Open();
    // A reply that arrives with no selection open is declined with false.
    return dialog && dialog->OnReply(number, text, list);
}

void ProgramEvents::EndInviteeSelection()
{
    CInviteeSelectionDlg::End();
}

void ProgramEvents::CloseAll()
{
    m_events.CloseAuditoriumDialogs();
    CInviteeSelectionDlg::End();
}
