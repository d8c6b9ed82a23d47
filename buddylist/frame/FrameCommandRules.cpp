/*
 * Turns a command id and a snapshot of the frame's state into the look of its menu entry. LookOf
 * picks the rule by id, and the small helpers start from a default CommandLook, enabled and
 * without mark or text, and set what their kind of command needs. Nothing is stored between calls,
 * so equal facts give equal looks.
 */
#include "buddylist/frame/FrameCommandRules.h"

namespace framecmd {

namespace {

using Item = PanelCommandState::Item;

CommandLook Enabled(bool on)
{
    CommandLook look;
    look.enabled = on;
    return look;
}

// The mark follows the mode even while the service is down and the entry is disabled. With
// invisible at 1, kAway gets radio true, kActive and kHidden false.
CommandLook Radio(const FrameFacts& facts, int mode)
{
    CommandLook look = Enabled(facts.serviceUp);
    look.radio = facts.invisible == mode;
    return look;
}

CommandLook Checked(bool on)
{
    CommandLook look;
    // An unchecked entry gets 0, not an empty optional, which would mean that it has no check mark
    // at all.
    look.check = on ? 1 : 0;
    return look;
}

CommandLook Titled(const char* text)
{
    CommandLook look;
    look.text = text;
    return look;
}

} // namespace

std::optional<CommandLook> LookOf(unsigned id, const FrameFacts& facts)
{
    const PanelCommandState& panel = facts.panel;
    switch (id) {
    case kReconnect:
        return Enabled(!facts.serviceUp && facts.savedMemberName && facts.signInAllowed);
    case kSignIn:
        return Enabled(facts.signInAllowed);
    case kChangeProfile:
        return Titled("C&hange profile");
    case kDirectory:
        return Titled("&Directory");
    case kRegister:
    case kChangePassword:
    case kExport:
    case kImport:
    case kMerge:
    case kExit:
    case kHowToUse:
    case kAbout:
    case kOpenList:
    case kTrayExit:
        return Enabled(true);
    case kAdd:
    case kWhoCanSeeMe:
    case kPreferences:
    case kSelectionUp:
    case kSelectionDown:
        return Enabled(panel.exists);
    case kRemove:
    case kRename:
        return Enabled(panel.exists && panel.current != Item::None);
    case kSendMessage:
        return Enabled(facts.serviceUp && panel.exists && !panel.othersMarked && panel.canMessage);
    case kViewProfile:
        return Enabled(panel.exists && panel.current == Item::Person && panel.currentOnline);
    case kMoreInfo:
        return Enabled(panel.exists && panel.current == Item::Person);
    case kLaunchChatClient:
        return Enabled(!facts.chatClientRunning);
    case kActive:
        return Radio(facts, 0);
    case kAway:
        return Radio(facts, 1);
    case kHidden:
        return Radio(facts, 2);
    case kOnlineOnly:
        return Titled(facts.onlineOnly ? "&Show all people" : "&Show online people only");
    case kAlwaysOnTop:
        return Checked(facts.alwaysOnTop);
    case kLaunchAtStartup:
        return Checked(facts.launchAtStartup);
    default:
        // Ids without a case, such as kConference and kStatusBar, are declined, which differs from
        // being disabled.
        return std::nullopt;
    }
}

} // namespace framecmd
