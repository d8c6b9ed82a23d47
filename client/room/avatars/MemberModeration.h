#pragma once
// The staff's actions on a member: a warning, and the three sanctions of the Duration dialog
// (eject from the community, gag, ban the avatar). The avatar windows' menus, the people page
// and the Locate dialog all send them through here. Only the request goes out: the server
// decides, and a refusal comes back to the local member as a privileged error.

#include <cstdint>
#include <string>

class ZxClnPlc;
class ZxMemberKey;

enum class ModerationAction
{
    Warn,
    EjectFromCommunity,
    Gag,
    BanAvatar,
};

// What goes to the member service: a warning as a name search record (kind 3, the text), a
// sanction as a query search record (kind 2, its action, duration and comment).
struct ModerationRequest
{
    uint16_t kind = 0;
    uint8_t action = 0;
    uint32_t duration = 0;
    std::string comment;

    friend bool operator==(const ModerationRequest&, const ModerationRequest&) = default;
};

class MemberModeration
{
public:
    // The longest comment a sanction carries, in bytes.
    static constexpr size_t kCommentLimit = 250;

    explicit MemberModeration(ZxClnPlc& place);

    // The Duration dialog offers only "forever" for a member of this key (network code 1).
    static bool IsForeverOnly(const ZxMemberKey& key);
    // The request for an action by a local member of ownType. duration is the Duration dialog's
    // number (unused by a warning), text the Warning dialog's text or the Duration dialog's
    // comment.
    static ModerationRequest Plan(uint32_t ownType, ModerationAction action, const ZxMemberKey& key,
                                  uint32_t duration, const std::string& text);

    // Sends the action against the member as the local member: the library's result (0 sent,
    // 2 not signed on, 602 the community has no member service, 1 a text over the limit).
    uint32_t Moderate(ModerationAction action, uint32_t memberId, const ZxMemberKey& key, uint32_t duration,
                      const std::string& text);

private:
    ZxClnPlc& m_place;
};
