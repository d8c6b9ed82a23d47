#pragma once
// The codes the library gives to the refusal events it raises itself (moveRefused, sayRefused,
// alertRefused, faceRefused, groupRequestFailed, requestFailed) when a local rule stops a
// request; the server's refusals arrive in the same events with codes of its own.

#include <cstdint>

// The server has blocked the local member's whispers (say, alert, whisper) or pictures (setFace).
constexpr uint32_t kZxRefusalBlocked = 8;
// The target container does not accept the element (a group that is full).
constexpr uint32_t kZxRefusalNotAccepted = 302;
// A move into the element itself or into its own subtree.
constexpr uint32_t kZxRefusalIntoItself = 305;
// list0 does not accept the element (the room is full).
constexpr uint32_t kZxRefusalRoomFull = 307;
// A group with a partner who owns the group the partner is in.
constexpr uint32_t kZxRefusalPartnerOwner = 404;
