// The manager's side of incoming messages: the decision, the automatic answers, the away reply
// of the other side and the invitation handshake.
#include "buddylist/core/CNameList.h"
#include "buddylist/core/CSettings.h"
#include "buddylist/core/KestoNdrLimits.h"
#include "buddylist/core/KestoStrings.h"
#include "buddylist/core/LoadResString.h"
#include "buddylist/im/CIMManager.h"
#include "buddylist/im/IIMLink.h"
#include "buddylist/im/IIMSurroundings.h"
#include "buddylist/im/IncomingDecision.h"
#include "buddylist/im/InstantMessageBlocks.h"
#include "lib/tmbl/TmblNdrStream.h"
#include "platform/base/Format.h"

namespace {

// Counted in bytes of the std::string; a name of exactly this size is still shown whole.
constexpr size_t kShownInitiator = 8;

} // namespace

// Dereferences m_env unchecked, so callers test m_link first.
bool CIMManager::IsBlocked(const std::string& name)
{
    return IsBlockedBy(m_env->VisibilityMode(), m_env->Allowed(), m_env->NotAllowed(), name);
}

// Gathers what is known about the sender and the local member into facts, lets DecideIncoming
// choose, and only carries out the choice here. Before Init the message is dropped.
void CIMManager::OnMessage(uint32_t sender, const std::string& senderName, uint32_t senderType, uint32_t recipient,
                           uint16_t kind, const std::string& text, const uint8_t* data, uint32_t length)
{
    if (!m_link)
        return;
    IncomingFacts facts;
    facts.block = imblock::KindOf(data, length);
    facts.kind = kind;
    facts.signedOn = m_signedOn;
    facts.presence = m_env->Settings().GetInvisible();
    facts.blocked = IsBlocked(senderName);
    facts.senderType = senderType;
    // Either a first message still waiting for its answer or an open window counts as an existing
    // exchange with the sender.
    facts.pendingOrWindow = FindPending(sender) >= 0 || FindMessageWindow(sender) >= 0;
    switch (DecideIncoming(facts)) {
    case IncomingAction::Drop:
        return;
    case IncomingAction::Show:
        ShowMessage(sender, senderName, recipient, text);
        return;
    case IncomingAction::TakeAwayReply: {
        const imblock::AutoReplyFields fields = imblock::ReadAutoReply(data, length);
        OnAwayReply(text, fields.answered, fields.awayEmail, sender, senderName);
        // OnAwayReply only posts its dialog, so the pending record goes before the member sees it;
        // a later message from this sender then no longer puts that first text above its own.
        DropPending(sender);
        return;
    }
    case IncomingAction::AnswerNotAvailable:
        // The answer is throttled but the holding is not: a second message soon after the first
        // may get no reply, yet it is still kept for ShowHeldMessages.
        AnswerAutomatically(sender, ResString(kesto::IDS_NOT_AVAILABLE), text);
        Hold(sender, senderName, recipient, text);
        return;
    case IncomingAction::AnswerAway:
        AnswerAutomatically(sender, m_env->Settings().GetAwayMessage(), text);
        Hold(sender, senderName, recipient, text);
        return;
    }
}

void CIMManager::Hold(uint32_t sender, const std::string& senderName, uint32_t recipient, const std::string& text)
{
    // The answer tells the sender the member is away; the line itself waits for the member.
    if (m_lastOwnName != m_heldFor)
        m_held.clear();
    m_heldFor = m_lastOwnName;
    // Making room before the push keeps the size at or below kHeldAtMost: with 1000 held, the
    // oldest goes and the new one makes 1000 again.
    if (m_held.size() >= kHeldAtMost)
        m_held.pop_front();
    m_held.push_back(HeldMessage{sender, senderName, recipient, text});
}

void CIMManager::ShowHeldMessages()
{
    if (!m_link || m_held.empty())
        return;
    // Signed off, they wait for the connection.
    const std::string own = m_link->GetMemberPlaceName(m_link->GetMyMember());
    // Returning before the swap leaves m_held untouched, so a later call can still show the
    // messages.
    if (!m_signedOn || own.empty())
        return;
    // Taken out first: showing a line may open a window, whose messages may come back here.
    std::deque<HeldMessage> held;
    // The swap also means that a message held while the loop runs lands in the emptied m_held and
    // waits for the next call, instead of changing the deque being walked.
    held.swap(m_held);
    // Messages kept for another member are already out of m_held here and are discarded with the
    // local deque.
    if (m_heldFor != own)
        return;
    for (const HeldMessage& m : held)
        ShowMessage(m.sender, m.senderName, m.recipient, m.text);
}

bool CIMManager::TakeAutoReply(uint32_t member, const std::string& reply)
{
    if (!m_env)
        return false;
    // The absence is identified by presence value and reply text together, so editing the away
    // message or switching between away and hidden gives a different key for the same member. The
    // newline keeps the two parts apart.
    const std::string absence = std::to_string(m_env->Settings().GetInvisible()) + '\n' + reply;
    return m_autoReplies.Take(member, absence, m_env->NowMs());
}

void CIMManager::AnswerAutomatically(uint32_t sender, const std::string& reply, const std::string& incoming)
{
    if (!TakeAutoReply(sender, reply))
        return;
    // The block carries the sender's own text back with the away e-mail address; the other side
    // reads both in its TakeAwayReply case. The final false asks that this reply not be
    // remembered, as it is no first message waiting for an answer.
    const imblock::Bytes block = imblock::AutoReply(incoming, m_env->Settings().GetAwayEmail());
    SendAndRemember(sender, kInstantMessageKind, reply, block.data(), static_cast<uint32_t>(block.size()), false);
}

// Picks the window by direction: a message to the local member belongs to the sender's window,
// which is opened if needed, while any other belongs to the recipient's window and is shown only
// if that is already open.
void CIMManager::ShowMessage(uint32_t sender, const std::string& senderName, uint32_t recipient,
                             const std::string& text)
{
    std::string shown = senderName;
    // Takes shown by reference and may replace the member name with a display name; the result
    // tells a newly opened window whether this is a buddy.
    const bool buddy = m_env->ResolveDisplayName(shown);
    IMessageWindow* window = nullptr;
    if (recipient == m_link->GetMyMember()) {
        const int index = FindMessageWindow(sender);
        window = index >= 0 ? m_messageWindows[index].window.get() : OpenMessageWindow(sender, shown, true, buddy);
    } else {
        const int index = FindMessageWindow(recipient);
        window = index >= 0 ? m_messageWindows[index].window.get() : nullptr;
    }
    if (!window)
        return;
    const int pending = FindPending(sender);
    if (pending >= 0) {
        // The first message sent from a Send Message window goes above its answer.
        const std::string first = m_pending[pending].text;
        // The text was copied above because erasing destroys the record. Erasing before the line
        // is added ensures the first message appears just once.
        m_pending.erase(m_pending.begin() + pending);
        window->AddMessage(GetMyDisplayName(), first, true);
    }
    window->AddMessage(shown, text, sender == m_link->GetMyMember());
}

// Shared by plain away replies and invitation answers. A reply that m_awayLimit refuses is dropped
// without a dialog.
void CIMManager::OnAwayReply(const std::string& reply, const std::string& answered, const std::string& awayEmail,
                             uint32_t member, const std::string& memberName)
{
    if (!m_awayLimit.Take(m_env->NowMs()))
        return;
    // The dialog opens once the library's notification has returned; the manager may be gone
    // by then only with the frame, which takes its posted jobs with it.
    m_env->Post([this, reply, answered, awayEmail, member, memberName] {
        const auto answer = m_env->AskAwayNotice(reply, answered, memberName);
        // Reported before the answer is examined, so the limit learns of the closing even when the
        // member cancels.
        m_awayLimit.Closed(m_env->NowMs());
        if (!answer)
            return;
        // Without an away address, the member name serves as the e-mail address.
        if (answer->sendEmail)
            SendEmail(answer->message, member, awayEmail.empty() ? memberName : awayEmail);
        else
            SendUrgent(member, answer->message);
    });
}

void CIMManager::OnOldVersionReply(uint32_t member, const std::string& memberName)
{
    // Only an invitation or probe of ours is answered: anyone else gets nothing back.
    if (!m_link || FindPending(member) < 0)
        return;
    const std::string own = m_link->GetMemberPlaceName(m_link->GetMyMember());
    const std::string text =
        ResString(kesto::IDS_SYSTEM_MESSAGE) + win::Format(ResString(kesto::IDS_UPGRADE_FOR_CONFERENCE).c_str(), own.c_str());
    SendAndRemember(member, kInstantMessageKind, text, nullptr, 0, true);
    m_env->SetStatusText(win::Format(ResString(kesto::IDS_NO_CONFERENCE_VERSION).c_str(), memberName.c_str()));
}

// A blocked member's invitation gets neither an answer nor a display. Otherwise the answer is sent
// first and OnConferenceContact then asks or joins.
void CIMManager::OnInvitation(uint32_t member, const std::string& memberName, const std::string& key,
                              const std::string& text)
{
    if (!m_link || IsBlocked(memberName))
        return;
    const int presence = m_env->Settings().GetInvisible();
    // While hidden the invitation is shown without an answer: the member may still join.
    if (presence != kPresenceHidden) {
        // Stays empty when the member is present, so the answer carries the key alone; only away
        // adds the message and address.
        std::optional<imblock::AwayPart> away;
        if (presence == kPresenceAway)
            away = imblock::AwayPart{m_env->Settings().GetAwayMessage(), m_env->Settings().GetAwayEmail()};
        const imblock::Bytes block = imblock::InvitationAnswer(key, away);
        Send(member, kInstantMessageKind, "", block.data(), static_cast<uint32_t>(block.size()));
    }
    OnConferenceContact(member, memberName, key, text, true);
}

void CIMManager::OnInvitationAnswer(uint32_t member, const std::string& memberName, const std::string& key,
                                    const std::string& text, const uint8_t* rest, uint32_t restLength)
{
    if (!m_link)
        return;
    TmblNdrStream stream(restLength, rest);
    stream.setLimits(kesto::kNdrLimits);
    uint32_t value = 0;
    // The checks run in order: an absent or empty rest is never read, and a block of another kind
    // is ignored. The conference contact below follows in each case.
    if (rest && restLength && stream.readU32(value) && value == imblock::kAutoReply) {
        std::string awayMessage;
        std::string awayEmail;
        // The address follows the message in the stream, so it is read only after the message
        // succeeded; its own failure is tolerated and the away reply still goes on.
        if (stream.readString(awayMessage))
            (void)stream.readString(awayEmail);
        OnAwayReply(awayMessage, "", awayEmail, member, memberName);
    }
    OnConferenceContact(member, memberName, key, text, false);
}

// An invitation from a member without a message window is put to the local member. With a window
// open, or when our own invitation was answered, the conference is joined directly.
void CIMManager::OnConferenceContact(uint32_t member, const std::string& name, const std::string& key,
                                     const std::string& text, bool fromInvitation)
{
    const int index = FindMessageWindow(member);
    if (index < 0 && fromInvitation) {
        m_env->ShowConferenceInvitation(key, text, member, name);
        return;
    }
    // Stays empty without a window or when its placement cannot be had; JoinConference then gets
    // no position.
    std::optional<win::RECT> at;
    if (index >= 0) {
        IMessageWindow& window = *m_messageWindows[index].window;
        win::RECT r;
        if (window.GetPlacement(r))
            at = r;
        // The window's lines wait in m_queued until FlushConferenceStart shows them in the
        // conference window.
        window.HandOverConference(m_queued);
    }
    m_initiator = fromInvitation ? name : GetMyDisplayName();
    m_env->JoinConference(key, member, at);
}

// Shows the carried-over lines first and the notice of who started below them, then clears both so
// that the next conference does not repeat them.
void CIMManager::FlushConferenceStart(IMessageWindow& window)
{
    for (const QueuedLine& line : m_queued)
        window.ShowLine(line.name, line.text, line.colour);
    std::string initiator = m_initiator;
    // "ABCDEFGHIJ" becomes "ABCDEFGH..", while "ABCDEFGH" stays as it is.
    if (initiator.size() > kShownInitiator)
        initiator = initiator.substr(0, kShownInitiator) + "..";
    window.ShowNotice(win::Format(ResString(kesto::IDS_INITIATED_CONFERENCE).c_str(), initiator.c_str()));
    m_initiator.clear();
    m_queued.clear();
}
