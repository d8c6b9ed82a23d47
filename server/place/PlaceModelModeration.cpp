// The place model's moderation: requests to service 289 are recorded, and applied to a signed-on
// target only when the requester's member type carries moderator rights; the stage's invitations
// (operations 28 and 29) are recorded, and taken only from the auditorium's hosts. The client shows
// these commands only to such members, but what it sends is not to be trusted.

#include "server/place/PlaceModel.h"

#include "server/wire/MessageKind.h"
#include "server/services/MemberSearch.h"

namespace zxserver {

void PlaceModel::moderationRequest(const Client& c, uint16_t kind, const std::string& data)
{
    ModerationRecord q;
    if (!readModerationRequest(kind, data, q)) {
        problem("unreadable moderation request from " + c.name);
        return;
    }
    q.requester = c.name;
    q.duration = heldDuration(c.type, q.action, q.duration);
    const Client* target = nullptr;
    for (const auto& [n, v] : m_clients) {
        if (v.id != 0 && normalisedName(v.name) == normalisedName(q.target))
            target = &v;
    }
    q.outcome = !TypeWord::isPrivilegedMember(c.type) ? ModerationOutcome::NotPrivileged
                : !target                       ? ModerationOutcome::NoTarget
                                                : ModerationOutcome::Applied;
    if (q.outcome == ModerationOutcome::Applied)
        applyModeration(q, *target);
    m_moderation.push_back(std::move(q));
}

// A warning reaches the target as message 16; a sanction as message 17 of the action's kind
// with the duration: the eject ends its binding, a gag bars its chat, a ban its picture.
void PlaceModel::applyModeration(const ModerationRecord& q, const Client& target)
{
    if (q.action == ModerationAction::Warn) {
        toClient(target, WireWriter(MessageKind::Warning).u32(target.id).str(q.comment).take());
        return;
    }
    block(target, uint8_t(q.action), q.duration);
}

void PlaceModel::stageRequest(const Client& c, uint16_t opcode, WireReader& r)
{
    StageRecord q;
    if (!readStageRequest(opcode, r, q)) {
        problem("unreadable stage request from " + c.name);
        return;
    }
    q.requester = c.name;
    q.outcome = isStageHost(c.type) ? StageOutcome::Applied : StageOutcome::NotHost;
    m_stageRequests.push_back(std::move(q));
}

} // namespace zxserver
