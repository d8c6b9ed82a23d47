#pragma once
// Protocol errors of the place-operation dispatcher (module 3), raised before the place's
// virtual sees the operation (ZxPlaceDispatcher): the element is not the kind the opcode needs
// ("Not..."), or the operation's fields cannot be read or are out of range ("...Fields").

#include "lib/zx/ZxProtocolError.h"

#include <cstdint>

constexpr uint8_t kZxModuleDispatch = 3;

// The element id or the opcode cannot be read.
constexpr ZxErrorPair kZxOpErrHeader{kZxModuleDispatch, 59};
// An operation for an element other than 0 on a link whose member is not active.
constexpr ZxErrorPair kZxOpErrInactiveMember{kZxModuleDispatch, 72};
// An opcode the dispatcher does not know, not marked ignorable.
constexpr ZxErrorPair kZxOpErrUnknownOpcode{kZxModuleDispatch, 31};

// Open (0) for another element than the link's member.
constexpr ZxErrorPair kZxOpErrOpenNotLinkMember{kZxModuleDispatch, 9};
// Open: its fields, or a proposed handle that is in use on the channel.
constexpr ZxErrorPair kZxOpErrOpenFields{kZxModuleDispatch, 42};
// Navigate (1) for an element that is not a container.
constexpr ZxErrorPair kZxOpErrNavigateNotContainer{kZxModuleDispatch, 10};
// Navigate: its fields.
constexpr ZxErrorPair kZxOpErrNavigateFields{kZxModuleDispatch, 43};
// Tour failed (2) for another element than the link's member.
constexpr ZxErrorPair kZxOpErrTourFailedNotLinkMember{kZxModuleDispatch, 11};
// Tour failed: its value.
constexpr ZxErrorPair kZxOpErrTourFailedFields{kZxModuleDispatch, 44};
// Entered (3) for another element than the place's own member.
constexpr ZxErrorPair kZxOpErrEnteredNotMyself{kZxModuleDispatch, 3};
// Remove (5): the reason.
constexpr ZxErrorPair kZxOpErrRemoveFields{kZxModuleDispatch, 32};
// Move (6): the container id, the locator or the tag.
constexpr ZxErrorPair kZxOpErrMoveFields{kZxModuleDispatch, 4};
// Move to a seat (7): its fields, or seat or tag 0.
constexpr ZxErrorPair kZxOpErrMoveSeatFields{kZxModuleDispatch, 17};
// Enter (8): its fields, or tag 0.
constexpr ZxErrorPair kZxOpErrEnterFields{kZxModuleDispatch, 19};
// Move refused (9): its fields, or tag 0.
constexpr ZxErrorPair kZxOpErrMoveRefusedFields{kZxModuleDispatch, 35};
// Move refused: a container id that names an element that is not a container.
constexpr ZxErrorPair kZxOpErrMoveRefusedNotContainer{kZxModuleDispatch, 36};
// Create group (10) for an element that is not a member.
constexpr ZxErrorPair kZxOpErrCreateGroupNotMember{kZxModuleDispatch, 7};
// Create group: the info, type (a group type), group id, tag or with-partner flag.
constexpr ZxErrorPair kZxOpErrCreateGroupFields{kZxModuleDispatch, 37};
// Create group with a partner: a seat count other than 2, or no partner id.
constexpr ZxErrorPair kZxOpErrPartnerFields{kZxModuleDispatch, 38};
// Create group with a partner: the partner id names an element that is not a member.
constexpr ZxErrorPair kZxOpErrPartnerNotMember{kZxModuleDispatch, 39};
// Create group with a partner: the element itself as its partner.
constexpr ZxErrorPair kZxOpErrPartnerIsElement{kZxModuleDispatch, 73};
// Create group at a locator: a seat count of 0, or no locator.
constexpr ZxErrorPair kZxOpErrGroupLocator{kZxModuleDispatch, 40};
// Create refused (11) for an element that is not a member.
constexpr ZxErrorPair kZxOpErrCreateRefusedNotMember{kZxModuleDispatch, 8};
// Create refused: the code, the type (a group type) or the tag.
constexpr ZxErrorPair kZxOpErrCreateRefusedFields{kZxModuleDispatch, 41};
// Take owner (12) for an element that is not a member.
constexpr ZxErrorPair kZxOpErrTakeOwnerNotMember{kZxModuleDispatch, 14};
// Take owner: the group id.
constexpr ZxErrorPair kZxOpErrTakeOwnerFields{kZxModuleDispatch, 45};
// Take owner of list0 or list1.
constexpr ZxErrorPair kZxOpErrTakeOwnerContainer{kZxModuleDispatch, 46};
// Drop owner (13) for an element that is not a member.
constexpr ZxErrorPair kZxOpErrDropOwnerNotMember{kZxModuleDispatch, 15};
// Drop owner: the group id.
constexpr ZxErrorPair kZxOpErrDropOwnerFields{kZxModuleDispatch, 47};
// Drop owner: the id names an element that is not a group container.
constexpr ZxErrorPair kZxOpErrDropOwnerNotGroup{kZxModuleDispatch, 48};
// Notice (14) for an element that is not a member.
constexpr ZxErrorPair kZxOpErrNoticeNotMember{kZxModuleDispatch, 16};
// Notice: the value.
constexpr ZxErrorPair kZxOpErrNoticeFields{kZxModuleDispatch, 49};
// Join (15) for an element that is not a member.
constexpr ZxErrorPair kZxOpErrJoinNotMember{kZxModuleDispatch, 12};
// Join: the target id.
constexpr ZxErrorPair kZxOpErrJoinFields{kZxModuleDispatch, 50};
// Leave (16) for an element that is not a member.
constexpr ZxErrorPair kZxOpErrLeaveNotMember{kZxModuleDispatch, 13};
// Say (17) for an element that is not a member.
constexpr ZxErrorPair kZxOpErrSayNotMember{kZxModuleDispatch, 24};
// Say: the target id, kind, text or data.
constexpr ZxErrorPair kZxOpErrSayFields{kZxModuleDispatch, 58};
// Alert (18) for an element that is not a member.
constexpr ZxErrorPair kZxOpErrAlertNotMember{kZxModuleDispatch, 18};
// Alert: the target id.
constexpr ZxErrorPair kZxOpErrAlertFields{kZxModuleDispatch, 52};
// Alert: the target id names an element that is not a member.
constexpr ZxErrorPair kZxOpErrAlertTargetNotMember{kZxModuleDispatch, 53};
// Details (21): the kind.
constexpr ZxErrorPair kZxOpErrDetailsFields{kZxModuleDispatch, 33};
// Picture (22) for an element that is not a member.
constexpr ZxErrorPair kZxOpErrPictureNotMember{kZxModuleDispatch, 20};
// Picture: the kind or the has-data flag.
constexpr ZxErrorPair kZxOpErrPictureFields{kZxModuleDispatch, 54};
// Identity (23) for an element that is not a member.
constexpr ZxErrorPair kZxOpErrIdentityNotMember{kZxModuleDispatch, 30};
// Identity: one of its three texts.
constexpr ZxErrorPair kZxOpErrIdentityFields{kZxModuleDispatch, 67};
// Flags (24) for an element that is not a member.
constexpr ZxErrorPair kZxOpErrFlagsNotMember{kZxModuleDispatch, 61};
// Flags: the flags record.
constexpr ZxErrorPair kZxOpErrFlagsFields{kZxModuleDispatch, 62};
// Position (25) for an element that is not a member.
constexpr ZxErrorPair kZxOpErrPositionNotMember{kZxModuleDispatch, 63};
// Position: the group id or the locator, or an id that names an element that is not a group.
constexpr ZxErrorPair kZxOpErrPositionFields{kZxModuleDispatch, 64};
// Return (26) for an element that is not a member.
constexpr ZxErrorPair kZxOpErrReturnNotMember{kZxModuleDispatch, 65};
// Value (27) for an element that is not a member.
constexpr ZxErrorPair kZxOpErrValueNotMember{kZxModuleDispatch, 66};
// Invite (28) for an element that is not a member.
constexpr ZxErrorPair kZxOpErrInviteNotMember{kZxModuleDispatch, 68};
// Invite: its fields, or a key with an empty name.
constexpr ZxErrorPair kZxOpErrInviteFields{kZxModuleDispatch, 34};
// Invite reply (29) for an element that is not a member.
constexpr ZxErrorPair kZxOpErrInviteReplyNotMember{kZxModuleDispatch, 69};
// Invite reply: its fields.
constexpr ZxErrorPair kZxOpErrInviteReplyFields{kZxModuleDispatch, 5};
// Member list (30) for an element that is not a member.
constexpr ZxErrorPair kZxOpErrMemberListNotMember{kZxModuleDispatch, 70};
// Member list: its two values.
constexpr ZxErrorPair kZxOpErrMemberListFields{kZxModuleDispatch, 51};
// Invite result (31) for an element that is not a member.
constexpr ZxErrorPair kZxOpErrInviteResultNotMember{kZxModuleDispatch, 71};
// Invite result: its two values.
constexpr ZxErrorPair kZxOpErrInviteResultFields{kZxModuleDispatch, 60};
