/*
 * Gathers online people from the buddy list, hands them to the conference client as pending
 * invitees and has them invited through a dialog or a conference joined at once. StartConference
 * collects first, then picks the route by the ShowInviteMsg setting; InviteToConference turns the
 * pending records into invitations to a conference that already has an identifier. Drops take two
 * calls: HitTestDropTarget remembers the target under the point, and DropPerson hands the person
 * to it. The client may be null, so it is tested before use.
 */
#include "buddylist/conference/windows/FrameConferences.h"

#include "buddylist/conference/IConfWindow.h"
#include "buddylist/conference/windows/ConferenceInvitees.h"
#include "buddylist/conference/windows/IConferenceHome.h"
#include "buddylist/core/CBuddyNode.h"
#include "buddylist/core/CSettings.h"
#include "buddylist/core/KestoStrings.h"
#include "platform/framework/AfxMessageBox.h"

FrameConferences::FrameConferences(IConferenceHome& home) : m_home(home)
{
    // Stays last in the list, since later targets are inserted at the front, and so is asked only
    // when the others miss.
    m_dropTargets.push_back(this);
}

FrameConferences::~FrameConferences() = default;

void FrameConferences::AddDropTargetFirst(IPersonDropTarget& target)
{
    m_dropTargets.insert(m_dropTargets.begin(), &target);
}

std::vector<const CBuddyNode*> FrameConferences::ChosenEntries()
{
    std::vector<const CBuddyNode*> chosen = m_home.MarkedNodes();
    if (chosen.empty())
        if (const CBuddyNode* current = m_home.CurrentNode())
            chosen.push_back(current);
    return chosen;
}

bool FrameConferences::CanStartConference()
{
    ConferenceCommandState state;
    state.serviceUp = m_home.IsServiceUp();
    state.current = m_home.CurrentNode();
    state.canMessage = m_home.CanMessage();
    state.marked = m_home.MarkedNodes();
    return ConferenceCommandEnabled(state);
}

void FrameConferences::StartConference()
{
    if (!m_client || !m_client->IsServiceUp()) {
        win::AfxMessageBox(kesto::IDS_CONFERENCE_UNAVAILABLE);
        return;
    }
    const CSettings& settings = m_home.Settings();
    const std::string title = ConferenceTitle(settings.GetInviteNickName());
    // Must come before either route: the dialog lists the names gathered here, and a new
    // conference invites the client's pending records.
    CollectInvitees();
    if (settings.GetShowInviteMsg())
        m_client->OpenInviteDialog(title, 0, false);
    else
        SendConferenceInvite(title, settings.GetInviteMsg());
}

void FrameConferences::CollectInvitees()
{
    // A nested call has to leave before the clear below; otherwise the names the outer collection
    // has gathered so far would be lost.
    if (m_collecting)
        return;
    m_collecting = true;
    m_invitees.clear();
    for (const CBuddyNode* person : OnlinePersonsOf(ChosenEntries()))
        AddInvitee(*person);
    m_collecting = false;
}

void FrameConferences::AddInvitee(const CBuddyNode& person)
{
    if (m_client)
        m_client->AddPendingInvitee({person.GetNumber(), std::string()}, person.GetName());
    m_invitees.push_back(person.GetName());
}

void FrameConferences::SendConferenceInvite(const std::string& title, const std::string& message)
{
    // Stands before the client test, so an away member is made active even when there is no client
    // to join with.
    if (IsAway())
        SetActive();
    if (!m_client)
        return;
    // Time stamp and title are joined by a line break: at 14:05:09 the title "Sam's conference"
    // gives "140509", a newline, then "Sam's conference". Equal titles started at different
    // seconds of the day thus get different names.
    m_client->JoinNew(MakeTimeStamp() + "\n" + title, 1);
    m_client->SetInviteMessage(message);
}

void FrameConferences::InviteToConference(uint32_t conferenceId, const std::string& message)
{
    if (!m_client)
        return;
    std::vector<IConfClient::PendingRecord> pending;
    m_client->GetPendingInvitees(pending);
    for (const IConfClient::PendingRecord& record : pending)
        m_client->AddInvitee(record.member);
    m_client->Invite(conferenceId, message);
    m_client->SetInviteMessage(message);
    // Cleared only after Invite, so these people are not carried over into the next invitation.
    m_client->ClearPendingInvitees();
}

// ---- drops ----

bool FrameConferences::HitTestDropTarget(int screenX, int screenY)
{
    // Reset first, so that a miss leaves no target from an earlier point for DropPerson to use.
    // The first hit wins, which makes the list order the priority.
    m_dropTarget = nullptr;
    for (IPersonDropTarget* target : m_dropTargets)
        if (target->HitTest(screenX, screenY)) {
            m_dropTarget = target;
            break;
        }
    return m_dropTarget != nullptr;
}

bool FrameConferences::DropPerson(CBuddyNode* person)
{
    // True does not prove that someone was invited: it is also the answer when no target is
    // remembered or no person is given.
    if (!m_dropTarget || !person)
        return true;
    return m_dropTarget->Drop(*person);
}

bool FrameConferences::HitTest(int screenX, int screenY)
{
    return m_client && m_client->FindDropTarget(screenX, screenY);
}

bool FrameConferences::Drop(CBuddyNode& person)
{
    // An offline person is refused, and DropPerson passes that false on to its caller.
    if (!person.IsOnline())
        return false;
    if (m_client)
        AddInvitee(person);
    return true;
}

// ---- the frame as the windows see it ----

bool FrameConferences::IsServiceUp()
{
    return m_home.IsServiceUp();
}

bool FrameConferences::IsAway()
{
    return m_home.Settings().GetInvisible() == kAway;
}

void FrameConferences::SetActive()
{
    m_home.SetActive();
}

void FrameConferences::ResetIdleCount()
{
    m_home.ResetIdleCount();
}

void FrameConferences::BringForward()
{
    m_home.BringForward();
}

void FrameConferences::SendMessageTo(uint32_t member, const std::string& displayName,
                                     const std::string& memberName)
{
    m_home.SendMessageTo(member, displayName, memberName);
}

void FrameConferences::AddPersonOrGroup(const std::string& name)
{
    m_home.AddPersonOrGroup(name);
}

std::string FrameConferences::InviteMessage()
{
    return m_home.Settings().GetInviteMsg();
}
