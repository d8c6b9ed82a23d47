// CRoomGroup: messages to the group and the chat lines they carry.

#include "client/room/groups/CRoomGroup.h"

#include "client/core/place/ChatReceiveRoad.h"
#include "client/core/place/IChatReceiveSite.h"
#include "client/core/services/IChatLines.h"
#include "client/room/balloons/BalloonLifetime.h"
#include "client/room/groups/IGroupAutomationNotices.h"
#include "client/room/groups/IGroupPlace.h"
#include "client/room/groups/IGroupWindows.h"
#include "lib/zx/place/ZxLineKinds.h"
#include "lib/zx/place/ZxMember.h"

#include <optional>

namespace {

// Automation's target kinds: the room, any other group.
constexpr int kTargetRoom = 2;
constexpr int kTargetGroup = 3;
// The longest line shown, in bytes.
constexpr size_t kChatLineLimit = 800;

// A group's line as the group shows it: the balloon by the sender's window where the group puts
// balloons, and the line in the group's page.
class GroupLine : public IChatReceiveSite
{
public:
    GroupLine(const GroupNeighbours& neighbours, uint32_t groupId, ZxMember& sender,
              std::optional<BalloonAnchor> anchor)
        : m_neighbours(neighbours), m_groupId(groupId), m_sender(sender), m_anchor(anchor)
    {
    }

    bool GestureSounds() override { return m_neighbours.place.GestureSounds(); }
    std::optional<std::string> LoadGesture(const std::string& name) override
    {
        return m_neighbours.place.LoadGesture(name);
    }
    void AddBalloon(const std::string& text, const std::string& gesture) override
    {
        if (!m_neighbours.windows.IsMemberWindowVisible(m_sender))
            return;
        const int lifetime = GetBalloonLifetime(m_neighbours.place.BalloonTime());
        if (m_anchor)
            m_neighbours.lines.AddBalloon(m_sender, *m_anchor, lifetime, text, gesture);
    }
    void ShowChatLine(const std::string& line) override
    {
        m_neighbours.lines.ShowChatLine(m_groupId, m_sender, line);
    }

private:
    const GroupNeighbours& m_neighbours;
    uint32_t m_groupId;
    ZxMember& m_sender;
    std::optional<BalloonAnchor> m_anchor;
};

} // namespace

void CRoomGroup::said(ZxMember* sender, uint16_t kind, const std::string& text, const TmblBuffer& data)
{
    if (!sender || (kind != kZxDataLineKind && kind != kZxChatLineKind))
        return;
    if (kind == kZxChatLineKind)
        OnChatLine(sender, text, data);
    int target = isList0() ? kTargetRoom : kTargetGroup;
    IGroupAutomationNotices& automation = m_neighbours.automation;
    if (kind == kZxDataLineKind)
        automation.NotifySend(sender->id(), sender->name(), text, data, target, 0);
    else
        automation.NotifySay(sender->id(), sender->name(), text, data, target, 0);
}

void CRoomGroup::OnChatLine(ZxMember* sender, const std::string& text, const TmblBuffer& data)
{
    IGroupPlace& place = m_neighbours.place;
    if (!sender || text.size() > kChatLineLimit || place.IsIgnored(sender->id(), sender->name()))
        return;

    // A row's balloons stand in the chat window while its strip shows; a one-on-one has none.
    std::optional<BalloonAnchor> anchor;
    if (IsRow() && HasWindow())
        anchor = BalloonAnchor::ChatWindow;
    else if (!IsRow() && !IsOneOnOne())
        anchor = BalloonAnchor::PlaceView;
    GroupLine line(m_neighbours, id(), *sender, anchor);
    ChatReceiveRoad(line).Show(text, data);
}
