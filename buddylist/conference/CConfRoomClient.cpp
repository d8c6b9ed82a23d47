/*
 * Adds the user-facing side of inviting: dialogs, alerts and drag and drop. FindDropTarget stores
 * what lies under the pointer, and a later AddPendingInvitee shows the accepted name there. The
 * stored target stays until the next search, so it may have closed in between.
 */
#include "buddylist/conference/CConfRoomClient.h"

#include "buddylist/conference/IConfSurroundings.h"
#include "buddylist/core/CIniSettings.h"

namespace {

constexpr int kInvitationBlinks = 8;

} // namespace

int CConfRoomClient::AddPendingInvitee(const PendingRecord& record, const std::string& name)
{
    const int appended = CConfClient::AddPendingInvitee(record, name);
    if (!appended)
        return 0;
    // Both pointers are checked again because the target may have closed since the search; a
    // window no longer among the entries is not touched.
    if (m_dropOnDialog && m_inviteDialog)
        m_inviteDialog->AddName(name);
    else if (m_dropWindow && FindEntryByWindow(m_dropWindow) >= 0)
        m_dropWindow->TakeText(name);
    return 1;
}

void CConfRoomClient::OpenInviteDialog(const std::string& name, uint32_t conferenceId, bool keepEmpty)
{
    // One dialog at a time: until InviteDialogClosed clears the pointer, a second call only raises
    // the open one and ignores its arguments.
    if (m_inviteDialog) {
        m_inviteDialog->BringToTop();
        return;
    }
    if (!Windows() || !Surroundings())
        return;
    m_inviteDialog =
        Windows()->OpenInviteTo(Surroundings()->Settings().GetInviteMsg(), name, conferenceId, keepEmpty, *this);
}

bool CConfRoomClient::FindDropTarget(int x, int y)
{
    m_dropWindow = nullptr;
    m_dropOnDialog = false;
    for (const Entry& entry : Entries())
        if (entry.window->HitParticipantList(x, y))
            m_dropWindow = entry.window.get();
    // A conference window wins over the dialog, so at most one target is set.
    if (!m_dropWindow && m_inviteDialog && m_inviteDialog->IsPointOverList(x, y))
        m_dropOnDialog = true;
    return m_dropWindow || m_dropOnDialog;
}

void CConfRoomClient::ShowInvitation(const ConfInvitation& invitation)
{
    if (!Windows() || !Surroundings())
        return;
    Windows()->ShowInvitationFrom(invitation, *this);
    const CIniSettings& settings = Surroundings()->Settings();
    if (settings.GetBeepIM())
        Surroundings()->PlayAlertSound(settings.GetMessageAlertFile());
    if (settings.GetBlinkOnMessage())
        Surroundings()->StartBlink(kInvitationBlinks);
}

IConfWindowFactory::CascadeMetrics CConfRoomClient::GetCascadeMetrics()
{
    return Windows() ? Windows()->GetCascadeMetrics() : IConfWindowFactory::CascadeMetrics{};
}
