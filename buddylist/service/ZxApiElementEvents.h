#pragma once
// What members and groups of the place tree report alike: arrival, departure, moves (the
// moves rule), messages and attributes.

#include <cstdint>
#include <string>

class TmblBuffer;
class ZxApiSession;
class ZxElement;
class ZxGroup;
class ZxMember;
class ZxAttribute;

namespace zxapi {

// In a group: event 9; else event 18.
void ReportArrival(ZxApiSession& session, const ZxElement& element);
// From a group: event 10; else event 20.
void ReportDeparture(ZxApiSession& session, const ZxElement& element);
// Within the same container: event 23; else the departure from the old container (20 from the
// room, 10 from a group) and the arrival in the new one (18 in the room, 9 in a group).
void ReportMove(ZxApiSession& session, const ZxElement& element, const ZxGroup* oldParent);
// The member joined a group (its container now): event 13 with the group's values, then the
// member's move out of the group's own container.
void ReportGroupJoined(ZxApiSession& session, const ZxMember& member);
void ReportMessage(ZxApiSession& session, const ZxElement& target, const ZxMember* speaker, uint16_t kind,
                   const std::string& text, const TmblBuffer& data);
void ReportAttribute(ZxApiSession& session, const ZxElement& element, const ZxAttribute& attribute, bool set);

} // namespace zxapi
