#pragma once
// Protocol errors of the client place (module 7): what ZxClnPlc refuses in a place-entered
// message and in the place operations its virtuals receive. A refused operation changes nothing.
// Codes 50 and up are the client's own rules: they keep an operation from taking apart the
// place's own frame, building a cycle or nesting the tree without end.

#include "lib/zx/ZxProtocolError.h"

#include <cstdint>

constexpr uint8_t kZxModulePlace = 7;

// The place-entered message while the local member is signed on already.
constexpr ZxErrorPair kZxPlaceErrEnteredTwice{kZxModulePlace, 1};
// The place-entered message: a field cannot be read, an id is 0, or the type is not a member's.
constexpr ZxErrorPair kZxPlaceErrEnteredFields{kZxModulePlace, 2};
// Entered (3) for a place that has its id already.
constexpr ZxErrorPair kZxPlaceErrEnteredAgain{kZxModulePlace, 5};
// Entered: the place's description cannot be read or does not fit (nothing of it stays).
constexpr ZxErrorPair kZxPlaceErrEnteredDescription{kZxModulePlace, 6};
// Add (4) to an element that is not a container.
constexpr ZxErrorPair kZxPlaceErrAddNotContainer{kZxModulePlace, 7};
// Add to the place itself.
constexpr ZxErrorPair kZxPlaceErrAddToPlace{kZxModulePlace, 8};
// Remove (5) of the local member or of a group that holds it.
constexpr ZxErrorPair kZxPlaceErrRemoveHoldingMyself{kZxModulePlace, 9};
// Move (6) without its has-record byte.
constexpr ZxErrorPair kZxPlaceErrMoveRecordFlag{kZxModulePlace, 10};
// Move into an id that names no container.
constexpr ZxErrorPair kZxPlaceErrMoveNoContainer{kZxModulePlace, 11};
// Move refused (9) for a member other than the local one.
constexpr ZxErrorPair kZxPlaceErrMoveRefusedOther{kZxModulePlace, 12};
// Create group at a locator (10) for a member that owns its group, has no parent, or with a seat number.
constexpr ZxErrorPair kZxPlaceErrCreateAtBadElement{kZxModulePlace, 13};
// Create group at a locator for the local member, which has no request pending.
constexpr ZxErrorPair kZxPlaceErrCreateAtUnasked{kZxModulePlace, 14};
// Create group with a partner that is missing or not in the element's group.
constexpr ZxErrorPair kZxPlaceErrPartnerElsewhere{kZxModulePlace, 15};
// Create group with a partner where the element or the partner owns its group.
constexpr ZxErrorPair kZxPlaceErrPartnerOwner{kZxModulePlace, 16};
// Create group with a partner for the local member, which has no request pending.
constexpr ZxErrorPair kZxPlaceErrCreateWithUnasked{kZxModulePlace, 17};
// Create refused (11) for another member, or for the local member without a pending request.
constexpr ZxErrorPair kZxPlaceErrCreateRefusedUnasked{kZxModulePlace, 18};
// Open (0), which only a server takes.
constexpr ZxErrorPair kZxPlaceErrOpen{kZxModulePlace, 19};
// Navigate (1) for an element outside the place, with a seat number, or with replica 0.
constexpr ZxErrorPair kZxPlaceErrNavigateTarget{kZxModulePlace, 20};
// Move to a seat (7), which only a server takes.
constexpr ZxErrorPair kZxPlaceErrMoveSeat{kZxModulePlace, 21};
// Navigate: the new place's description cannot be read or does not fit.
constexpr ZxErrorPair kZxPlaceErrNavigateDescription{kZxModulePlace, 22};
// Take owner (12) of a group that is missing, owned, or not to be taken over.
constexpr ZxErrorPair kZxPlaceErrTakeOwner{kZxModulePlace, 23};
// Drop owner (13) of a group that is missing or owned by another.
constexpr ZxErrorPair kZxPlaceErrDropOwner{kZxModulePlace, 24};
// Notice (14) for a member other than the local one.
constexpr ZxErrorPair kZxPlaceErrNoticeOther{kZxModulePlace, 25};
// Join (15) with a target that is not in the tree.
constexpr ZxErrorPair kZxPlaceErrJoinNoTarget{kZxModulePlace, 26};
// Join with a target that does not hold the local member.
constexpr ZxErrorPair kZxPlaceErrJoinElsewhere{kZxModulePlace, 27};
// Enter (8), which only a server takes.
constexpr ZxErrorPair kZxPlaceErrEnter{kZxModulePlace, 28};
// Invite (28) for a member other than the local one.
constexpr ZxErrorPair kZxPlaceErrInviteOther{kZxModulePlace, 29};
// Alert (18) with a target that is not in the tree.
constexpr ZxErrorPair kZxPlaceErrAlertNoTarget{kZxModulePlace, 30};
// Alert with a target other than the local member.
constexpr ZxErrorPair kZxPlaceErrAlertOther{kZxModulePlace, 31};
// Details (21): the picture cannot be read.
constexpr ZxErrorPair kZxPlaceErrDetailsPicture{kZxModulePlace, 32};
// Say (17) with a target that is not in the tree.
constexpr ZxErrorPair kZxPlaceErrSayNoTarget{kZxModulePlace, 34};
// Say with a target that does not hold the local member.
constexpr ZxErrorPair kZxPlaceErrSayElsewhere{kZxModulePlace, 35};
// Position (25) that is not for the local member in that very group, not its owner, at a locator.
constexpr ZxErrorPair kZxPlaceErrPosition{kZxModulePlace, 36};
// Invite: the value cannot be read.
constexpr ZxErrorPair kZxPlaceErrInviteValue{kZxModulePlace, 37};
// Invite reply (29) for a member other than the local one.
constexpr ZxErrorPair kZxPlaceErrInviteReplyOther{kZxModulePlace, 38};
// Return (26) that is not for the local member inside list0.
constexpr ZxErrorPair kZxPlaceErrReturn{kZxModulePlace, 40};
// Value (27) for the local member, or without its value.
constexpr ZxErrorPair kZxPlaceErrValue{kZxModulePlace, 41};
// Invite reply: the value cannot be read.
constexpr ZxErrorPair kZxPlaceErrInviteReplyValue{kZxModulePlace, 42};
// Member list (30) for a member other than the local one.
constexpr ZxErrorPair kZxPlaceErrMemberListOther{kZxModulePlace, 43};
// Member list: the code or the count cannot be read.
constexpr ZxErrorPair kZxPlaceErrMemberListFields{kZxModulePlace, 44};
// Invite result (31) for a member other than the local one.
constexpr ZxErrorPair kZxPlaceErrInviteResultOther{kZxModulePlace, 45};
// Invite result: the value or the flag cannot be read.
constexpr ZxErrorPair kZxPlaceErrInviteResultFields{kZxModulePlace, 46};
// Member list: one of the member keys cannot be read.
constexpr ZxErrorPair kZxPlaceErrMemberListKey{kZxModulePlace, 47};
// Set attribute (19): the attribute cannot be read.
constexpr ZxErrorPair kZxPlaceErrAttribute{kZxModulePlace, 48};
// Navigate for the place or one of its containers, or for a group that does not hold the local member.
constexpr ZxErrorPair kZxPlaceErrNavigateStructure{kZxModulePlace, 50};
// Remove of the place or one of its containers.
constexpr ZxErrorPair kZxPlaceErrRemoveStructure{kZxModulePlace, 51};
// Move of the place or one of its containers, or of anything into the place itself.
constexpr ZxErrorPair kZxPlaceErrMoveStructure{kZxModulePlace, 52};
// Move of an element into its own subtree.
constexpr ZxErrorPair kZxPlaceErrMoveIntoItself{kZxModulePlace, 53};
// Add, move or create group that would put an element deeper than kZxMaxTreeDepth.
constexpr ZxErrorPair kZxPlaceErrTooDeep{kZxModulePlace, 54};
