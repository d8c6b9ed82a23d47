/*
 * Checks DecideIncoming, which turns the facts about one incoming message into a single action,
 * against a table of cases. Each row is run twice: once as an instant message, where the row's
 * action must come out, and once with another message kind, which must be dropped. The rows pair
 * up conditions to fix which one wins, for example that a blocked sender is dropped even when the
 * message is urgent.
 */
#include "buddylist/im/IncomingDecision.h"

#include <gtest/gtest.h>

namespace {

using imblock::Kind;
using A = IncomingAction;

TEST(IncomingDecisionTest, EveryIncomingMessageIsDecidedByOneTable)
{
    struct Case
    {
        const char* what;
        Kind block;
        bool signedOn;
        int presence;
        bool blocked;
        uint32_t type;
        bool pendingOrWindow;
        A action;
    };
    // In the hidden rows (presence 2) the sender's type matters: 0x102 and 0x182 are shown and
    // have both bits 0x100 and 0x002, while 0x101, 0x82 and 0x202 each lack one of them and get
    // the not-available answer. When away (presence 1), type 0x102 makes no difference. An auto
    // reply is taken only if pendingOrWindow holds, so a stranger's is dropped.
    const Case cases[] = {
        {"plain, active", Kind::None, true, 0, false, 0x101, false, A::Show},
        {"other block, active", Kind::Other, true, 0, false, 0x101, false, A::Show},
        {"plain, not signed on", Kind::None, false, 0, false, 0x101, false, A::Drop},
        {"plain, blocked", Kind::None, true, 0, true, 0x101, true, A::Drop},
        {"plain, away", Kind::None, true, 1, false, 0x101, false, A::AnswerAway},
        {"plain, away, blocked", Kind::None, true, 1, true, 0x101, false, A::Drop},
        {"plain, hidden", Kind::None, true, 2, false, 0x101, false, A::AnswerNotAvailable},
        {"plain, hidden, blocked", Kind::None, true, 2, true, 0x101, false, A::Drop},
        {"plain, hidden, type 0x102", Kind::None, true, 2, false, 0x102, false, A::Show},
        {"plain, hidden, type 0x182", Kind::None, true, 2, false, 0x182, false, A::Show},
        {"plain, hidden, type 0x82", Kind::None, true, 2, false, 0x82, false, A::AnswerNotAvailable},
        {"plain, hidden, type 0x202", Kind::None, true, 2, false, 0x202, false, A::AnswerNotAvailable},
        {"plain, away, type 0x102", Kind::None, true, 1, false, 0x102, false, A::AnswerAway},
        {"urgent, away", Kind::Urgent, true, 1, false, 0x101, false, A::Show},
        {"urgent, hidden", Kind::Urgent, true, 2, false, 0x101, false, A::Show},
        {"urgent, not signed on", Kind::Urgent, false, 1, false, 0x101, false, A::Drop},
        {"urgent, blocked", Kind::Urgent, true, 1, true, 0x101, false, A::Drop},
        {"auto reply to ours", Kind::AutoReply, true, 0, false, 0x101, true, A::TakeAwayReply},
        {"auto reply while we are away", Kind::AutoReply, true, 1, false, 0x101, true, A::TakeAwayReply},
        {"auto reply from a stranger", Kind::AutoReply, true, 0, false, 0x101, false, A::Drop},
        {"auto reply, blocked", Kind::AutoReply, true, 0, true, 0x101, true, A::Drop},
        {"auto reply, not signed on", Kind::AutoReply, false, 0, false, 0x101, true, A::Drop},
    };
    for (const Case& c : cases) {
        // Built anew for each row, because the kind is overwritten further down and must not carry
        // over to the next row.
        IncomingFacts f;
        f.block = c.block;
        f.kind = kInstantMessageKind;
        f.signedOn = c.signedOn;
        f.presence = c.presence;
        f.blocked = c.blocked;
        f.senderType = c.type;
        f.pendingOrWindow = c.pendingOrWindow;
        EXPECT_EQ(DecideIncoming(f), c.action) << c.what;
        // Only instant messages count, whatever else holds.
        f.kind = 4;
        EXPECT_EQ(DecideIncoming(f), A::Drop) << c.what << ", kind 4";
    }
}

} // namespace
