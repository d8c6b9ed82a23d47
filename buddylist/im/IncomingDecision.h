#pragma once
// What kesto does with an incoming instant message, decided in one place from the facts the
// manager gathers: the block's kind, the local state and the sender.

#include "buddylist/im/InstantMessageBlocks.h"

#include <cstdint>
#include <string>

class CNameList;

// The message kind of instant messages.
constexpr uint16_t kInstantMessageKind = 5;
// The member's presence modes.
enum Presence : int
{
    kPresenceActive = 0,
    kPresenceAway = 1,
    kPresenceHidden = 2
};

struct IncomingFacts
{
    imblock::Kind block = imblock::Kind::None;
    uint16_t kind = 0;
    bool signedOn = false;
    // 0 active, 1 away, 2 hidden.
    int presence = 0;
    // The visibility mode with the sender's name on its lists: blocked or not.
    bool blocked = false;
    uint32_t senderType = 0;
    // A first message of ours waits for this member's answer, or a window of theirs is open.
    bool pendingOrWindow = false;
};

enum class IncomingAction
{
    Drop,
    Show,
    // The sender's away reply to one of our messages: the away notice.
    TakeAwayReply,
    // Answered automatically, not shown.
    AnswerNotAvailable,
    AnswerAway
};

// Every message passes the signed-on and blocked checks first, automatic replies and urgent
// messages included: a blocked member can neither pop up the away notice nor reach the screen.
IncomingAction DecideIncoming(const IncomingFacts& facts);

// Members of these types are answered while the member is hidden (bit 0x80 is ignored when bit
// 0x100 is set).
bool SeesHiddenMembers(uint32_t senderType);

// The visibility mode keeps this member away: mode 1 lets only the allowed list through, mode 2
// keeps the not-allowed list out. Names compare in their normalised form.
bool IsBlockedBy(int mode, CNameList& allowed, CNameList& notAllowed, const std::string& memberName);
