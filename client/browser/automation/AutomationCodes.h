#pragma once
// How the automation messages name elements: element codes, parent codes, the local user's
// status and the target kinds of lines.

#include <cstdint>

class ZxElement;
class ZxMember;

// Target kinds of Say and Send.
constexpr uint32_t kTargetPlace = 1;
constexpr uint32_t kTargetRoom = 2;
constexpr uint32_t kTargetGroup = 3;
constexpr uint32_t kTargetMember = 4;
// What a game control's lines use: the element with the target id, member or group.
constexpr uint32_t kTargetById = 0xFFFFFFFF;

// A tour may be started only from the room, and only as this element code.
constexpr uint32_t kTourElementCode = 0x102;

// A container's type with 0x100; a member 512, the local user's 513; the room 0, the people list
// -1.
uint32_t AutomationElementCode(const ZxElement& element);
// -1 when the parent is the people list, 0 the room (or no parent), else the parent's id.
uint32_t AutomationParentCode(const ZxElement& element);
// 0 when the local user stands in the room, else -1.
uint32_t AutomationStatus(const ZxMember& myself);
// The local user lies within the place's room.
bool InRoom(const ZxMember& myself);
