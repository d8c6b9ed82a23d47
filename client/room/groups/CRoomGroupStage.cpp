// CRoomGroup: the auditorium's stage attributes, carried by the room container.

#include "client/room/groups/CRoomGroup.h"

#include "client/core/commands/AddressPolicy.h"
#include "client/core/place/MemberRoles.h"
#include "client/core/place/SessionNumbers.h"
#include "client/room/groups/IGroupPlace.h"
#include "lib/zx/ZxAttribute.h"
#include "lib/zx/place/ZxMember.h"

namespace {

// The stage rows: the ids of the rows that may speak, each with one blank before and after.
constexpr uint16_t kStageRows = 22;

} // namespace

void CRoomGroup::attributeChanged(const ZxAttribute& attribute)
{
    if (!IsAuditoriumStage())
        return;
    IGroupPlace& place = m_neighbours.place;
    switch (attribute.key) {
    case kLocatorAttribute:
        // The stage host's choice: a place name, opened only as a web page.
        FollowPlaceName(
            attribute.text, [&](const std::string& url) { place.OpenUrlInView(url); }, &place.LinkParsers());
        break;
    case kSlideShowAttribute:
        place.ExecuteSlideShow(attribute.text);
        break;
    case kStageRows:
        StageRowsChanged(attribute.text);
        break;
    default:
        break;
    }
}

void CRoomGroup::attributeRemoved(const ZxAttribute& attribute)
{
    if (!IsAuditoriumStage())
        return;
    IGroupPlace& place = m_neighbours.place;
    if (attribute.key == kLocatorAttribute) {
        FollowPlaceName(
            place.PlaceAddress(), [&](const std::string& url) { place.OpenUrlInView(url); },
            &place.LinkParsers());
    } else if (attribute.key == kStageRows) {
        if (place.MaySpeak() && place.HostId() == 0)
            place.SetSpeaker(0, 0);
    }
}

void CRoomGroup::StageRowsChanged(const std::string& rows)
{
    ZxMember* local = localMember();
    ZxGroup* row = local ? local->parent() : nullptr;
    if (!row || GroupKindOf(row->type()) != GroupKind::Row)
        return;
    IGroupPlace& place = m_neighbours.place;
    bool found = rows.find(" " + std::to_string(row->id()) + " ") != std::string::npos;
    if (place.MaySpeak() && !found && place.HostId() == 0)
        place.SetSpeaker(0, 0);
    else if (!place.MaySpeak() && found)
        place.SetSpeaker(1, 0);
}
