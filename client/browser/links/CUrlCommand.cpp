/*
 * Turns an action link into stored fields and carries out its numbered action through the place
 * object. Parse has to run first. Execute then either finishes at once and clears the action, or
 * sends a guest lookup and returns false, in which case the object must stay alive until the reply
 * comes. OnLookupReply reduces that reply to plain records for OnLookupMembers, which still needs
 * the action, texts and guest name left by Parse.
 */
#include "client/browser/links/CUrlCommand.h"

#include "client/browser/links/IActionPlace.h"
#include "client/core/place/CMsgBlock.h"
#include "lib/tmbl/TmblList.h"
#include "lib/zx/place/ZxElementData.h"
#include "lib/zx/place/ZxLineKinds.h"
#include "lib/zx/place/ZxTypeWords.h"
#include "resources/ZxStringIds.h"

#include <climits>
#include <cstdlib>

namespace {

// The suite's action-link scheme (string 61259 of the resource library).
constexpr const char* kActionLinkScheme = "ZXM://";
constexpr uint32_t kAuditoriumPlaceType = 0x801;
constexpr uint32_t kKwoNetwork = 3;
constexpr uint32_t kCommunityNetwork = 2;
// Resource strings of the boxes.
constexpr unsigned kNotOnStage = 61260;
constexpr unsigned kGuestNotOnStage = 61261;

// Each search starts again at the front, so the replacement must not contain the escape, or the
// loop would never end.
void ReplaceEveryUrlEscape(std::string& text, const std::string& escape, const std::string& with)
{
    for (size_t at = text.find(escape); at != std::string::npos; at = text.find(escape))
        text.replace(at, escape.size(), with);
}

// Cuts the list at the first separator; without one the part is the whole list, which is
// emptied or kept as told.
void TakeActionListPart(std::string& list, const std::string& separator, std::string& part, bool keepLast)
{
    // With "7,8" and a comma, the first call yields "7" and leaves "8". The next call yields "8"
    // and then either empties the list or leaves "8" to be given again on each later call.
    const size_t at = list.find(separator);
    if (at != std::string::npos) {
        part = list.substr(0, at);
        list.erase(0, at + separator.size());
        return;
    }
    part = list;
    if (!keepLast)
        list.clear();
}

} // namespace

CUrlCommand::CUrlCommand(IActionPlace& place, std::string kwoSuffix)
    : m_place(place), m_kwoSuffix(std::move(kwoSuffix))
{
}

void CUrlCommand::Reset()
{
    m_action = 0;
    m_sender.clear();
    m_message.clear();
    m_intrctionType.clear();
    m_intrctionId.clear();
    m_guestName.clear();
    m_answer.clear();
}

bool CUrlCommand::Parse(const std::string& link)
{
    // Clearing first means a refused link leaves IsValid false instead of keeping the previous
    // link's action.
    Reset();
    if (!StartsWithNoCase(kActionLinkScheme, link) || RefuseOverlong(link, "an action link"))
        return false;
    std::string value;
    int position = 0;
    // A missing parameter leaves its field empty from Reset. The 1 given to GetParameter accepts
    // names shortened to one letter but refuses an empty name.
    const auto readList = [&](const char* key, std::string& field) {
        if (GetParameter(link, key, 1, value, position)) {
            field = value;
            ReplaceEveryUrlEscape(field, "%2C", ",");
        }
    };
    const auto readText = [&](const char* key, std::string& field) {
        if (GetParameter(link, key, 1, value, position)) {
            field = value;
            ReplaceEveryUrlEscape(field, "%3C%2C%3E", "<,>");
            DecodeText(field);
        }
    };
    readList("intrctionId", m_intrctionId);
    readList("intrctionType", m_intrctionType);
    readText("sndr", m_sender);
    readText("msg", m_message);
    readText("answer", m_answer);
    if (GetParameter(link, "guestName", 1, value, position))
        m_guestName = value;
    if (GetParameter(link, "actn", 1, value, position) && !value.empty()) {
        const long code = std::strtol(value.c_str(), nullptr, 10);
        // Without the range test, 4294967298 read into a 64-bit long would be cut down to 2 and
        // start a lookup. As -1 it reaches the default branch of Execute instead.
        m_action = code < INT_MIN || code > INT_MAX ? -1 : static_cast<int>(code);
    }
    return true;
}

bool CUrlCommand::HasKwoSuffix() const
{
    const size_t n = m_kwoSuffix.size();
    // The length test must come before the subtraction. For a name one character shorter than the
    // suffix, size() - n would wrap to npos, equal to the result of a failed find, and the name
    // would pass as having the suffix.
    return n != 0 && m_guestName.size() >= n && m_guestName.find(m_kwoSuffix) == m_guestName.size() - n;
}

bool CUrlCommand::CheckStage()
{
    if (m_place.IsOnStage())
        return true;
    m_place.ShowMessageBox(kNotOnStage);
    return false;
}

void CUrlCommand::SendLookup()
{
    // With the suffix "@x", "guest@x" is looked up as "guest". m_guestName itself keeps the
    // suffix, because OnLookupMembers reads it again to choose the network.
    const std::string name =
        HasKwoSuffix() ? m_guestName.substr(0, m_guestName.size() - m_kwoSuffix.size()) : m_guestName;
    m_requestNumber = m_place.SendRequest(name, 0, 1, 0);
}

// Actions that finish here break out to the common end, which clears m_action. The lookup actions
// return early with m_action still set, since OnLookupMembers picks its branch by it.
bool CUrlCommand::Execute()
{
    switch (m_action) {
    case 1:
    case 5:
        if (CheckStage())
            m_place.Say(kZxChatLineKind, m_message, CMsgBlock());
        break;
    case 2:
        SendLookup();
        return false;
    case 3:
        // Being on stage is checked before the lookup goes out, so an off-stage user gets the
        // message box and the command ends without waiting.
        if (!CheckStage())
            break;
        SendLookup();
        return false;
    case 4:
        if (CheckStage()) {
            m_place.Say(kZxChatLineKind, m_message, CMsgBlock(4, 6, 0, nullptr));
            m_place.Say(kZxChatLineKind, m_answer, CMsgBlock());
        }
        break;
    case 6:
        // A service number of 0 means there is no event service to send to.
        if (const uint32_t service = m_place.FindEventService())
            m_place.SendToService(0, service, kZxChatLineKind, m_message, CMsgBlock());
        else
            m_place.ShowMessageBox(kStrAuditoriumInactive);
        break;
    default:
        // An unknown code does nothing and must not wait for an answer that never comes.
        break;
    }
    m_action = 0;
    return true;
}

void CUrlCommand::OnLookupReply(const TmblList& members)
{
    std::vector<LookupMember> found;
    for (TmblListIter it = members.first(); !it.atEnd(); it.next()) {
        const auto* member = dynamic_cast<const ZxMemberLocation*>(it.item());
        // Items of another type are skipped, so a reply holding none of the expected type ends as
        // "user not found".
        if (!member)
            continue;
        found.push_back({member->id(), member->network(), member->placeType(), member->placeName(),
                         member->inGroupFlag()});
    }
    OnLookupMembers(found);
}

void CUrlCommand::OnLookupMembers(const std::vector<LookupMember>& members)
{
    // One name may come back from several networks. The suffix decides which one counts, and the
    // first member on that network is taken as the guest.
    const uint32_t wanted = HasKwoSuffix() ? kKwoNetwork : kCommunityNetwork;
    const LookupMember* guest = nullptr;
    for (const LookupMember& member : members)
        if (member.network == wanted) {
            guest = &member;
            break;
        }
    if (!guest) {
        m_place.PostInfoBox(kStrUserNotFound, m_guestName);
    } else if (m_action == 2) {
        std::string message, id, type, sender;
        // The item count is tested before TakeNextItem, so at most 50 whispers go out and the rest
        // of the list is dropped.
        for (int items = 0; items < kMaxItemsPerLink && TakeNextItem(message, id, type, sender); ++items)
            m_place.Whisper(guest->id, "ITEM " + type + "," + id + "," + sender + "," + message,
                            CMsgBlock(4, 7, 0, nullptr));
    } else if (m_action == 3) {
        // The guest must be in an auditorium with the same place name as ours and have a zero
        // group flag. Otherwise neither the message nor the answer is sent.
        if (basePlaceType(guest->placeType) == kAuditoriumPlaceType &&
            guest->placeName == m_place.GetPlaceName() && guest->inGroupFlag == 0) {
            m_place.Say(kZxChatLineKind, m_message, CMsgBlock());
            m_place.Whisper(guest->id, m_answer, CMsgBlock(4, 8, 0, nullptr));
        } else {
            m_place.PostMessageBox(kGuestNotOnStage, std::string());
        }
    }
    // Clearing the action makes a second reply harmless to the lists: neither branch above would
    // run again.
    m_action = 0;
}

bool CUrlCommand::TakeNextItem(std::string& message, std::string& id, std::string& type, std::string& sender)
{
    message.clear();
    id.clear();
    type.clear();
    sender.clear();
    // The id list alone decides how many items there are. Ids "7,8", type "2", sender "Host" and
    // messages "Hi<,>Bye" give "ITEM 2,7,Host,Hi" and "ITEM 2,8,Host,Bye". Type and sender repeat
    // their last part, while a missing message becomes empty.
    if (m_intrctionId.empty())
        return false;
    TakeActionListPart(m_intrctionId, ",", id, /*keepLast=*/false);
    TakeActionListPart(m_message, "<,>", message, /*keepLast=*/false);
    TakeActionListPart(m_intrctionType, ",", type, /*keepLast=*/true);
    TakeActionListPart(m_sender, "<,>", sender, /*keepLast=*/true);
    return true;
}
