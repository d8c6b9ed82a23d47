/*
 * Sorts an incoming message into drop, show or automatic answer from the facts passed in, keeping
 * no state of its own. The checks run in order of precedence: the block's kind is looked at before
 * the presence, so an urgent message is shown even while the member is away or hidden.
 */
#include "buddylist/im/IncomingDecision.h"

#include "buddylist/core/CNameList.h"
#include "lib/zx/place/ZxMemberKey.h"

namespace {

// The key must already be normalised, as only the list's names are normalised here. The walk moves
// the list's own position.
bool Listed(CNameList& list, const std::string& key)
{
    list.Reset();
    // Each step reads the name again: every entry counts, not the first one alone.
    std::string name;
    for (bool more = list.GetCurrent(name); more; more = list.MoveNext() && list.GetCurrent(name)) {
        if (ZxMemberKey::normalised(name) == key)
            return true;
    }
    return false;
}

} // namespace

bool IsBlockedBy(int mode, CNameList& allowed, CNameList& notAllowed, const std::string& memberName)
{
    const std::string key = ZxMemberKey::normalised(memberName);
    // With an empty list, mode 1 blocks everyone and mode 2 nobody.
    switch (mode) {
    case 1:
        return !Listed(allowed, key);
    case 2:
        return Listed(notAllowed, key);
    default:
        return false;
    }
}

bool SeesHiddenMembers(uint32_t senderType)
{
    // 0x182 becomes 0x102 and passes, while 0x82 keeps its bit and fails.
    if (senderType & 0x100)
        senderType &= ~0x80u;
    return senderType == 0x102;
}

IncomingAction DecideIncoming(const IncomingFacts& f)
{
    if (!f.signedOn || f.kind != kInstantMessageKind || f.blocked)
        return IncomingAction::Drop;
    switch (f.block) {
    case imblock::Kind::AutoReply:
        // Only an answer to something we sent: a stranger's "reply" opens no dialog.
        return f.pendingOrWindow ? IncomingAction::TakeAwayReply : IncomingAction::Drop;
    case imblock::Kind::Urgent:
        return IncomingAction::Show;
    case imblock::Kind::None:
    case imblock::Kind::Other:
        break;
    }
    if (f.presence == kPresenceHidden && !SeesHiddenMembers(f.senderType))
        return IncomingAction::AnswerNotAvailable;
    if (f.presence == kPresenceAway)
        return IncomingAction::AnswerAway;
    return IncomingAction::Show;
}
