// CRoomGroup: messages to the group and the chat lines they carry.

#include "client/room/groups/CRoomGroup.h"

#include "client/core/place/CMsgBlock.h"
#include "client/room/balloons/BalloonLifetime.h"
#include "client/room/gestures/AppendGestureName.h"
#include "client/room/groups/IGroupChat.h"
#include "client/room/groups/IGroupAutomationNotices.h"
#include "client/room/groups/IGroupPlace.h"
#include "client/room/groups/IGroupWindows.h"
#include "lib/zx/place/ZxLineKinds.h"
#include "lib/zx/place/ZxMember.h"

namespace {

// Automation's target kinds: the room, any other group.
constexpr int kTargetRoom = 2;
constexpr int kTargetGroup = 3;
// The longest line shown, in bytes.
constexpr size_t kChatLineLimit = 800;
constexpr uint8_t kGestureBlock = 1;
constexpr uint8_t kSilentBlock = 4;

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

    CMsgBlock block;
    block.borrow(data.length(), data.data());
    std::string gesture;
    std::string suffix;
    bool writeLine = true;
    if (block.GetType() == kSilentBlock)
        return;
    if (block.GetType() == kGestureBlock) {
        std::string name;
        ReadTextBlock(data, name);
        if (!place.GestureSounds()) {
            writeLine = false;
        } else if (std::optional<std::string> shown = place.LoadGesture(name)) {
            gesture = name;
            suffix = AppendGestureName(*shown);
        }
    }

    if (m_neighbours.windows.IsMemberWindowVisible(*sender)) {
        int lifetime = GetBalloonLifetime(place.BalloonTime());
        if (IsRow() && HasWindow())
            m_neighbours.chat.AddBalloon(*sender, BalloonAnchor::ChatWindow, lifetime, text, gesture);
        else if (!IsRow() && !IsOneOnOne())
            m_neighbours.chat.AddBalloon(*sender, BalloonAnchor::PlaceView, lifetime, text, gesture);
    }
    if (writeLine)
        m_neighbours.chat.ShowChatLine(id(), *sender, text + suffix);
}
