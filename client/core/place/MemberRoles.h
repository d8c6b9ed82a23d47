#pragma once
// What the session asks about an element's place in the tree: the application group object a
// group type gets, whether a group takes joiners (tours and game tables), the local member's
// role in its group, auditorium staff, auditorium places and a described member on the stage.

#include "client/core/neighbours/IPlaceElements.h"

#include <cstdint>

class ZxElement;
class ZxElementData;
class ZxPlace;

constexpr uint32_t kTourGroupType = 513;
constexpr uint32_t kPairGroupType = 514;
constexpr uint32_t kGameTableGroupType = 518;
constexpr uint32_t kRowGroupType = 519;
// Base member types of the auditorium's staff: the event's host and the stage staff.
constexpr uint32_t kHostMemberType = 0x111;
constexpr uint32_t kStageStaffMemberType = 0x112;

GroupKind GroupKindOf(uint32_t groupType);
// takesJoiners: the element is a tour or a game table.
bool TakesJoiners(const ZxElement* group);
bool IsGameTable(const ZxElement* group);
// The member owns its parent and the parent takes joiners (CMember::IsTourOrGameOwner).
bool IsTourOrGameOwner(const ZxElement* member);
// The parent takes joiners and the member does not own it (CMember::IsTourOrGameGuest).
bool IsTourOrGameGuest(const ZxElement* member);
// A member type whose base type is 0x111 or 0x112.
bool IsAuditoriumStaff(uint32_t memberType);
// The place's type word without its flag bits is 0x801.
bool IsAuditoriumPlace(const ZxPlace* place);
// A member found by a search stands on an auditorium's stage: the place's base type is 0x801 and
// the member is in no group. Other descriptions say nothing of where the member stands.
bool IsOnAuditoriumStage(const ZxElementData& description);
