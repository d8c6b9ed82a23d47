/*
 * Keeps one entry per open conference window and turns conference events into changes in those
 * windows. Joins, texts, invitations and leaves go out through CConfRoomProt; OnJoined matches the
 * answer to an entry by name or opens a window, and later events find the entry by conference id.
 * Entries survive a lost connection with id 0 and are joined again by name when the service
 * returns. Invitees collected beforehand are invited once a new window exists. Init supplies the
 * link, surroundings and window factory that the rest works through.
 */
#include "buddylist/conference/CConfClient.h"

#include "buddylist/conference/ConfWindowLines.h"
#include "buddylist/conference/IConfLink.h"
#include "buddylist/conference/IConfSurroundings.h"
#include "buddylist/core/CIniSettings.h"
#include "buddylist/core/KestoStrings.h"
#include "buddylist/core/LoadResString.h"
#include "buddylist/im/CIMManager.h"
#include "buddylist/im/IncomingDecision.h"
#include "buddylist/im/InstantMessageBlocks.h"
#include "lib/tmbl/TmblBuffer.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A name without a line feed: its title starts after this many characters (the 0x1E, the
// member id and the stamp of the names kesto makes).
constexpr size_t kUntitledPrefix = 10;
// JoinNew puts this in front of the names it builds.
constexpr char kConferenceMark = 0x1E;
// The join denials that need no box: the service's answers to joins nobody has to hear about.
constexpr uint8_t kQuietDenials[] = {0, 9};
constexpr int kCascadeSlots = 6;
constexpr int kCascadeGap = 5;

} // namespace

CConfClient::CConfClient() = default;

// Entries own their windows: a window still open when the client goes is closed with it.
CConfClient::~CConfClient()
{
    for (Entry& entry : m_entries)
        if (entry.window)
            entry.window->Close();
}

void CConfClient::Init(IConfLink& link, IConfSurroundings& surroundings, IConfWindowFactory& windows)
{
    m_link = &link;
    m_env = &surroundings;
    m_windows = &windows;
}

// Only a service marked down raises the box and gives kServiceDown. A missing link or handle gives
// 0 with nothing sent.
int CConfClient::SendRequest(uint16_t code, const uint8_t* data, uint32_t length, uint32_t requestId)
{
    if (!m_serviceUp) {
        if (m_env)
            m_env->ShowBox(ResString(kesto::IDS_CONFERENCE_UNAVAILABLE));
        return kServiceDown;
    }
    uint32_t handle = 0;
    if (!m_link || !m_link->RequestServiceHandle(kServiceType, handle))
        return 0;
    m_link->SendToService(handle, code, data, length, requestId);
    return 0;
}

void CConfClient::SetServiceUp(bool up)
{
    m_serviceUp = up;
    if (up)
        OnServiceUp();
}

void CConfClient::OnServiceUp()
{
    if (!m_link)
        return;
    uint32_t handle = 0;
    // Marks the service up before the joins below, since SendRequest turns requests away while the
    // flag is false.
    if (m_link->RequestServiceHandle(kServiceType, handle))
        m_serviceUp = true;
    const uint32_t me = m_link->GetMyMember();
    // Entries kept through a disconnect are joined again under their old names; OnJoined then
    // finds each by name and gives it the new conference id.
    for (const Entry& entry : m_entries)
        JoinByName(entry.info.name, me);
}

void CConfClient::OnDisconnected()
{
    // Nonzero only after a join has succeeded, and zeroed at the end, so a second disconnect in a
    // row does nothing.
    if (m_myMemberId == 0)
        return;
    for (Entry& entry : m_entries) {
        // Without the service a LEAVE could only raise a box per conference; the server drops
        // the member from its conferences with the connection anyway.
        if (m_serviceUp)
            CConfRoomProt::Leave(entry.info.conferenceId);
        entry.window->RemoveParticipant(m_myMemberId);
        entry.window->ClearParticipants();
        // Zeroed only after Leave has used it. The entry itself stays, with its name, for
        // OnServiceUp to join again.
        entry.info.conferenceId = 0;
        entry.window->SetMember(0);
    }
    m_myMemberId = 0;
}

void CConfClient::CheckPlace()
{
    if (!m_link)
        return;
    const std::string place = m_link->GetMemberPlaceName(m_link->GetMyMember());
    // Another place name means that the open conferences belong to the place just left, so they
    // are all closed before the new name is stored.
    if (place != m_placeName)
        CloseAll();
    m_placeName = place;
}

void CConfClient::SetTopMost(bool topMost)
{
    m_topMost = topMost;
    for (Entry& entry : m_entries)
        entry.window->SetTopMost(topMost);
}

void CConfClient::CloseAll()
{
    // RemoveEntry erases the entry at index 0 each time, which ends the loop. Unlike CloseWindow,
    // this sends no LEAVE.
    while (!m_entries.empty())
        RemoveEntry(0, false);
}

void CConfClient::PlaceWindow(uint32_t id, const win::RECT& rect)
{
    const int index = FindEntryById(id);
    // With no window for the id yet, the rectangle waits for the next one opened; OpenConfWindow
    // uses it for a request id other than kPlainJoin.
    if (index >= 0)
        m_entries[index].window->LayOut(rect);
    else
        m_nextWindowRect = rect;
}

int CConfClient::FindEntryByName(const std::string& name) const
{
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].info.name == name)
            return static_cast<int>(i);
    return -1;
}

// After a disconnect several entries can have id 0, and looking for 0 then finds the first of
// them.
int CConfClient::FindEntryById(uint32_t id) const
{
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].info.conferenceId == id)
            return static_cast<int>(i);
    return -1;
}

int CConfClient::FindEntryByWindow(const IConfWindow* window)
{
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].window.get() == window)
            return static_cast<int>(i);
    return -1;
}

int CConfClient::FindInvitation(uint32_t conferenceId) const
{
    const auto it = std::find(m_seenInvitations.begin(), m_seenInvitations.end(), conferenceId);
    return it == m_seenInvitations.end() ? -1 : static_cast<int>(it - m_seenInvitations.begin());
}

const IConfClient::EntryInfo* CConfClient::GetEntry(int index)
{
    if (index < 0 || index >= GetEntryCount())
        return nullptr;
    // Points into m_entries, so it must not be kept while entries are added or removed.
    return &m_entries[index].info;
}

void CConfClient::SendText(const std::string& text, uint32_t conferenceId)
{
    const int index = FindEntryById(conferenceId);
    if (!m_link || index < 0)
        return;
    const std::string me = m_imManager ? m_imManager->GetMyDisplayName() : m_link->GetMemberName(m_link->GetMyMember());
    // Shown here at once, because OnSent ignores texts whose sender is this member.
    m_entries[index].window->AddMessage(me, text, /*outgoing=*/true);
    CConfRoomProt::Send(conferenceId, text, TmblBuffer());
}

void CConfClient::CloseWindow(IConfWindow* window, bool keepWindow)
{
    const int index = FindEntryByWindow(window);
    if (index < 0)
        return;
    // The id is read from the entry, so the LEAVE has to go before RemoveEntry erases it.
    CConfRoomProt::Leave(m_entries[index].info.conferenceId);
    RemoveEntry(index, keepWindow);
}

// The window may be the one whose handler called: keepWindow leaves it to delete itself,
// otherwise it is deleted once that handler has returned.
void CConfClient::RemoveEntry(int index, bool keepWindow)
{
    if (index < 0 || index >= GetEntryCount())
        return;
    // The window is taken out and its entry erased before Close runs: a CloseWindow call made from
    // inside Close then finds no entry and returns, instead of removing it twice.
    std::unique_ptr<IConfWindow> window = std::move(m_entries[index].window);
    m_entries.erase(m_entries.begin() + index);
    window->Close();
    // The posted job does nothing itself; the window is deleted when the job is destroyed. Without
    // m_env it is deleted as this method returns.
    if (keepWindow)
        (void)window.release();
    else if (m_env)
        m_env->Post([doomed = std::shared_ptr<IConfWindow>(std::move(window))] {});
}

void CConfClient::JoinByName(const std::string& name, uint32_t requestId)
{
    CConfRoomProt::Join(CConfRef(0, name), requestId);
}

void CConfClient::JoinNew(const std::string& suffix, uint32_t requestId)
{
    // The id is written as a signed number: member 1234567 gives the mark, "1234567" and the
    // suffix, while 4294967295 would give "-1".
    const uint32_t me = m_link ? m_link->GetMyMember() : 0;
    JoinByName(std::string(1, kConferenceMark) + std::to_string(static_cast<int32_t>(me)) + suffix, requestId);
}

void CConfClient::ForgetInvitation(uint32_t conferenceId)
{
    std::erase(m_seenInvitations, conferenceId);
}

std::string CConfClient::GetConfTitle(const std::string& name)
{
    // The title is all that follows the first line feed, later line feeds included. Without one, a
    // name of 12 characters gives its last 2, and one of 10 or fewer gives an empty title.
    const size_t feed = name.find('\n');
    if (feed != std::string::npos)
        return name.substr(feed + 1);
    return name.size() > kUntitledPrefix ? name.substr(kUntitledPrefix) : std::string();
}

uint32_t CConfClient::GetConfIdByName(const std::string& name)
{
    const int index = FindEntryByName(name);
    // 0 stands both for an unknown name and for an entry that is waiting to be joined again.
    return index < 0 ? 0 : m_entries[index].info.conferenceId;
}

int CConfClient::AddPendingInvitee(const PendingRecord& record, const std::string& /*name*/)
{
    // A member is listed once: a second record for the same member is dropped with 0, and 1 means
    // added.
    for (const PendingRecord& pending : m_pendingInvitees)
        if (pending.member == record.member)
            return 0;
    m_pendingInvitees.push_back(record);
    return 1;
}

void CConfClient::GetPendingInvitees(std::vector<PendingRecord>& out)
{
    // Appends to out; what the caller already had in it stays.
    out.insert(out.end(), m_pendingInvitees.begin(), m_pendingInvitees.end());
}

void CConfClient::ClearPendingInvitees()
{
    m_pendingInvitees.clear();
}

void CConfClient::Invite(uint32_t conferenceId, const std::string& message)
{
    CConfRoomProt::Invite(conferenceId, message);
    // Reads m_pendingInvitees, so the list must not be cleared before this call.
    NotifyInvitees();
}

void CConfClient::NotifyInvitees()
{
    if (!m_imManager)
        return;
    for (const PendingRecord& pending : m_pendingInvitees)
        m_imManager->SendAndRemember(pending.member, kProbeKind, "", kProbe, sizeof kProbe, /*remember=*/true);
}

void CConfClient::OnInvited(const CConfRef& conference, const std::string& key, const std::string& text,
                            const CMemberEntry& inviter)
{
    if (!m_env || !m_link || m_env->IsBlocked(inviter.memberName))
        return;
    // An invitation counts as known when its conference has a window here or was announced before;
    // ForgetInvitation lets it be shown again.
    const bool seen = FindEntryById(conference.id) >= 0 || FindInvitation(conference.id) >= 0;
    if (!seen && inviter.memberId != m_link->GetMyMember()) {
        ConfInvitation invitation{key, text, inviter.memberId, inviter.memberName, conference.id};
        // The invitation is captured by value because the job runs after this event's arguments
        // may be gone. Its id is noted right away, so a repeat arriving before the job runs is not
        // shown twice.
        PostLater([this, invitation] { ShowInvitation(invitation); });
        m_seenInvitations.push_back(conference.id);
    }
    const CIniSettings& settings = m_env->Settings();
    // Reached for repeated invitations as well. TakeAutoReply stands last, so it is asked only
    // when the away state is set.
    if (settings.GetInvisible() == kPresenceAway && m_imManager &&
        m_imManager->TakeAutoReply(inviter.memberId, settings.GetAwayMessage())) {
        const imblock::Bytes block = imblock::AutoReply("", settings.GetAwayEmail());
        m_imManager->SendAndRemember(inviter.memberId, kProbeKind, settings.GetAwayMessage(), block.data(),
                                     static_cast<uint32_t>(block.size()), /*remember=*/false);
    }
}

void CConfClient::OnJoined(const CConfRef& conference, uint32_t requestId)
{
    if (!m_link)
        return;
    if (requestId != kPlainJoin && m_imManager)
        m_imManager->CloseMessageWindowOf(requestId);
    IConfWindow* window = nullptr;
    // Looked up by name, not id, because an entry that is being joined again still has id 0.
    const int index = FindEntryByName(conference.name);
    if (index < 0) {
        window = OpenConfWindow(conference, requestId);
        if (!window)
            return;
    } else {
        Entry& entry = m_entries[index];
        entry.info.conferenceId = conference.id;
        window = entry.window.get();
        window->SetMember(conference.id);
    }
    const uint32_t me = m_link->GetMyMember();
    ParticipantRecord record;
    record.member = me;
    record.name = m_link->GetMemberName(me);
    record.keyName = m_env ? m_env->Settings().GetInviteNickName() : std::string();
    window->AddParticipant(record);
    window->Show(true);
    // From here on OnDisconnected has something to undo; until a join succeeds it returns at once.
    if (m_myMemberId == 0)
        m_myMemberId = me;
}

IConfWindow* CConfClient::OpenConfWindow(const CConfRef& conference, uint32_t requestId)
{
    if (!m_windows)
        return nullptr;
    std::unique_ptr<IConfWindow> window = m_windows->NewConfWindow();
    if (!window || !window->Create(conference.id, GetConfTitle(conference.name), *this)) {
        // No entry has been added yet, so the failed window is simply deleted on return; the box
        // is posted to appear later.
        PostLater([this] { m_env->ShowBox(ResString(kesto::IDS_CANNOT_CREATE_IM)); });
        return nullptr;
    }
    window->SetConference(true);
    win::RECT at{};
    // Only these joins take the rectangle left by PlaceWindow and the lines held for the
    // conference's start; a plain join starts from an empty rectangle.
    if (requestId != kPlainJoin) {
        at = m_nextWindowRect;
        if (m_imManager) {
            ConfWindowLines lines(*window);
            m_imManager->FlushConferenceStart(lines);
        }
    }
    // A corner at 0,0 counts as no position given. The size is kept: 0,0,400,300 with a cascade
    // position of 50,60 becomes 50,60,450,360. Right and bottom are moved first because they need
    // the old left and top.
    if (at.left == 0 && at.top == 0) {
        const win::POINT pos = GetCascadePos();
        at.right += pos.x - at.left;
        at.bottom += pos.y - at.top;
        at.left = pos.x;
        at.top = pos.y;
    }
    window->MoveTo(at.left, at.top, at.right - at.left, at.bottom - at.top);
    // Cleared after each window opened, even a plain join that did not use it, so no later window
    // inherits it.
    m_nextWindowRect = {};
    window->SetTopMost(m_topMost);
    IConfWindow* shown = window.get();
    // Added only after GetCascadePos has run, so the new window does not block a slot for itself.
    // The raw pointer was taken beforehand because the move empties window.
    m_entries.push_back({std::move(window), {shown, conference.id, conference.name}});
    OnWindowCreated(conference.id, requestId);
    return shown;
}

void CConfClient::OnWindowCreated(uint32_t conferenceId, uint32_t /*requestId*/)
{
    if (m_pendingInvitees.empty())
        return;
    // Each invitee is added first, then the single Invite below covers them all.
    for (const PendingRecord& pending : m_pendingInvitees)
        CConfRoomProt::AddInvitee(pending.member);
    // A message set for this conference wins over the one in the settings, and it is cleared below
    // so that it serves only once.
    std::string message = m_inviteMessage;
    if (message.empty() && m_env)
        message = m_env->Settings().GetInviteMsg();
    Invite(conferenceId, message);
    m_inviteMessage.clear();
    // Comes after Invite, which still needs the list to notify each invitee.
    ClearPendingInvitees();
}

win::POINT CConfClient::GetCascadePos()
{
    const IConfWindowFactory::CascadeMetrics metrics = GetCascadeMetrics();
    // The step is wider than the tolerance, so a window in one slot does not block the next: with
    // a tolerance of 20 the slots lie 25 apart, at x0, x0 + 25 and so on up to x0 + 125.
    const int step = metrics.tolerance + kCascadeGap;
    for (int i = 0; i < kCascadeSlots; ++i) {
        const win::POINT candidate{metrics.x0 + i * step, metrics.y0 + i * step};
        bool taken = false;
        for (const Entry& entry : m_entries) {
            win::RECT r;
            // Being near in one direction is enough to take a slot, even if the window is far away
            // in the other.
            if (entry.window->GetPlacement(r) &&
                (std::abs(candidate.x - r.left) <= metrics.tolerance || std::abs(candidate.y - r.top) <= metrics.tolerance))
                taken = true;
        }
        if (!taken)
            return candidate;
    }
    // With all six slots taken, the new window goes to the first one again.
    return {metrics.x0, metrics.y0};
}

void CConfClient::OnJoinDenied(const CConfRef& /*conference*/, uint8_t reason, uint32_t /*requestId*/)
{
    if (!m_env || std::find(std::begin(kQuietDenials), std::end(kQuietDenials), reason) != std::end(kQuietDenials))
        return;
    PostLater([this] { m_env->ShowBox(ResString(kesto::IDS_JOIN_DENIED)); });
}

void CConfClient::OnSendDenied(uint32_t /*conferenceId*/, uint8_t /*reason*/)
{
    PostLater([this] { m_env->ShowBox(ResString(kesto::IDS_SEND_DENIED)); });
}

void CConfClient::PostLater(std::function<void()> job)
{
    // Jobs given to PostLater may use m_env without a check, because none is posted while it is
    // null.
    if (!m_env)
        return;
    // The job may hold this, so it runs only while m_alive exists; once the client has been
    // destroyed the weak pointer has expired and the job is skipped.
    m_env->Post([alive = std::weak_ptr<int>(m_alive), job = std::move(job)] {
        if (!alive.expired())
            job();
    });
}

std::string CConfClient::ShownName(const std::string& memberName)
{
    // The name from the buddy list goes before the member name when there is one.
    if (m_env)
        if (std::optional<std::string> buddy = m_env->FindBuddyDisplayName(memberName))
            return *buddy;
    return memberName;
}

void CConfClient::OnEntered(uint32_t conferenceId, const CMemberEntry& member)
{
    const int index = FindEntryById(conferenceId);
    // A member entering a conference without a window here is ignored.
    if (index < 0)
        return;
    ParticipantRecord record;
    record.member = member.memberId;
    record.value = member.aux;
    record.name = member.memberName;
    // Stays empty for a member who is not on the buddy list.
    if (m_env)
        record.keyName = m_env->FindBuddyDisplayName(member.memberName).value_or("");
    IConfWindow& window = *m_entries[index].window;
    window.AddParticipant(record);
    window.Show(true);
}

void CConfClient::OnLeft(uint32_t conferenceId, uint32_t memberId)
{
    const int index = FindEntryById(conferenceId);
    if (index >= 0)
        m_entries[index].window->RemoveParticipant(memberId);
}

void CConfClient::OnSent(uint32_t conferenceId, uint32_t senderId, const std::string& text, const TmblBuffer&)
{
    // Own texts were already put in the window by SendText, so showing them here would double
    // them.
    if (!m_link || senderId == m_link->GetMyMember())
        return;
    const int index = FindEntryById(conferenceId);
    if (index < 0)
        return;
    IConfWindow& window = *m_entries[index].window;
    // The sender comes as an id: the window's participant list turns it into a member name, and
    // ShownName then into the buddy name if there is one.
    window.AddMessage(ShownName(window.GetParticipantName(senderId)), text, /*outgoing=*/false);
}
