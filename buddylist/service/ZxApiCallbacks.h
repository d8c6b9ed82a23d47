/*
 * Defines the signatures through which events leave the session, the records that two of them
 * carry, and the table that holds one pointer per settable event. The pointers take no user-data
 * argument, so a callback must find its own state by other means. Strings, blocks and records are
 * passed as bare pointers or references with no transfer of ownership. A callback that keeps such
 * data past its return has to copy it.
 */
#pragma once
// The front end's callback table: one plain function pointer per event, null until a setter
// stores one. The slot numbers are the events' numbers; slots 2, 3, 8, 17, 19 and 21 have no
// setter, so those events are computed and dropped.

#include <cstdint>

namespace zxapi {

// The fifteen items of a broadcast record, in the order the library reads them.
struct BroadcastItems
{
    // Each block counts as one item together with its length, which gives the fifteen: 3 texts,
    // block1, 5 values, block2, 4 values and block3. The fields have no initialisers, so whoever
    // builds a record must fill each one before passing it on.
    const char* texts[3];
    // A byte block carries no terminator. It is bounded only by the length field that follows it,
    // and the same pairing holds for block2 and block3.
    const uint8_t* block1;
    uint32_t length1;
    uint16_t values1[5];
    const uint8_t* block2;
    uint32_t length2;
    uint16_t values2[4];
    const uint8_t* block3;
    uint32_t length3;
};

// One entry of a member search reply, or the single entry of an empty one.
struct LocateEntry
{
    // Repeated in each entry, next to the index, so a callback can follow a reply entry by entry
    // without a separate start or end event. As an empty reply also yields one entry, receiving an
    // entry does not by itself mean that a member was found.
    uint32_t count;
    uint32_t index;
    uint32_t tag;
    uint32_t firstWord;
    const char* name;
    const char* second;
    const char* third;
    uint32_t id;
    const char* fourth;
    uint8_t value;
};

using ConnectionLostFn = void (*)(const char* server, uint32_t reason);
using DisconnectedFn = void (*)(const char* server, uint32_t reason, uint32_t second);
using AttributeFn = void (*)(uint32_t id, uint16_t key, const char* text);
using NavigatedFn = void (*)(const char* place, uint32_t containerType, uint16_t x, uint16_t y);
using MemberInGroupFn = void (*)(uint32_t id, const char* name, uint16_t x, uint16_t y, uint32_t groupId,
                                 const char* groupName);
using MemberLeftGroupFn = void (*)(uint32_t id, const char* name, uint32_t groupId, const char* groupName);
using OwnerFn = void (*)(uint32_t memberId, uint32_t groupId);
using GroupJoinedFn = void (*)(uint32_t groupId, const char* name, uint32_t type, uint16_t value, uint16_t x,
                               uint16_t y);
using ElementGoneFn = void (*)(uint32_t id, const char* name, uint32_t type);
using OwnPointerFn = void (*)(uint32_t id, uint16_t x, uint16_t y);
using MemberIdentityFn = void (*)(uint32_t id, const char* first, const char* second, const char* third);
using ElementAddedAtFn = void (*)(uint32_t id, const char* name, uint32_t type, uint16_t x, uint16_t y);
using MemberKindFn = void (*)(uint32_t id, uint32_t type);
using ElementMovedFn = void (*)(uint32_t id, uint32_t type, uint16_t x, uint16_t y);
using OwnLinkFn = void (*)(uint32_t id, const char* name);
using BroadcastFn = void (*)(const BroadcastItems& items);
using MemberLinkedFn = void (*)(uint32_t memberId, uint32_t otherId);
using MemberUnlinkedFn = void (*)(uint32_t memberId);
using MessageFn = void (*)(uint32_t senderId, const char* senderName, uint32_t senderType, uint32_t targetId,
                           uint16_t kind, const char* text, const uint8_t* data, uint32_t length);
using RequestDoneFn = void (*)(uint32_t request, uint32_t result);
using ServiceFn = void (*)(uint32_t handle, uint32_t number);
using MemberServiceDataFn = void (*)(uint32_t senderId, const char* senderName, uint32_t senderType,
                                     uint16_t code, const char* text, const uint8_t* data, uint32_t length,
                                     uint32_t extra);
using ServiceDataFn = void (*)(uint32_t handle, uint32_t number, uint16_t code, const char* text,
                               const uint8_t* data, uint32_t length, uint32_t extra);
using NoticeFn = void (*)(const char* text);
using ListingEntryFn = void (*)(uint32_t id, const char* name, uint32_t type, int32_t depth, int32_t counter);
using ListEntryFn = void (*)(uint32_t tag, uint32_t index, uint32_t id, const char* name);
using ListStartFn = void (*)(uint32_t first, uint32_t second);
using LocateResultFn = void (*)(const LocateEntry& entry);

// The 32 settable slots.
struct CallbackTable
{
    // The number beside each slot is its event number, not its position: disconnected is the
    // second field but event 4. Numbers run to 38, and the six without a setter leave 32. The null
    // initialisers matter, because the session decides by a null test whether to call.
    ConnectionLostFn connectionLost = nullptr;       // 1
    DisconnectedFn disconnected = nullptr;           // 4
    // Shares its type with attributeSet, as ownerSet does with ownerCleared, groupGone with
    // elementLeft, and serviceUp with serviceDown. The compiler cannot catch two such slots being
    // exchanged.
    AttributeFn attributeRemoved = nullptr;          // 5
    AttributeFn attributeSet = nullptr;              // 6
    NavigatedFn navigated = nullptr;                 // 7
    MemberInGroupFn memberInGroup = nullptr;         // 9
    MemberLeftGroupFn memberLeftGroup = nullptr;     // 10
    OwnerFn ownerSet = nullptr;                      // 11
    OwnerFn ownerCleared = nullptr;                  // 12
    GroupJoinedFn groupJoined = nullptr;             // 13
    ElementGoneFn groupGone = nullptr;               // 14
    OwnPointerFn ownPointer = nullptr;               // 15
    MemberIdentityFn memberIdentity = nullptr;       // 16
    ElementAddedAtFn elementAddedAt = nullptr;       // 18
    ElementGoneFn elementLeft = nullptr;             // 20
    MemberKindFn memberKind = nullptr;               // 22
    // Fires only when the container stayed the same. A move between containers shows up as a
    // departure event and an arrival event instead.
    ElementMovedFn elementMoved = nullptr;           // 23
    OwnLinkFn ownLink = nullptr;                     // 24
    BroadcastFn broadcast = nullptr;                 // 25
    MemberLinkedFn memberLinked = nullptr;           // 26
    MemberUnlinkedFn memberUnlinked = nullptr;       // 27
    MessageFn message = nullptr;                     // 28
    RequestDoneFn requestDone = nullptr;             // 29
    ServiceFn serviceUp = nullptr;                   // 30
    ServiceFn serviceDown = nullptr;                 // 31
    MemberServiceDataFn memberServiceData = nullptr; // 32
    ServiceDataFn serviceData = nullptr;             // 33
    NoticeFn notice = nullptr;                       // 34
    ListingEntryFn listingEntry = nullptr;           // 35
    ListEntryFn listEntry = nullptr;                 // 36
    ListStartFn listStart = nullptr;                 // 37
    LocateResultFn locateResult = nullptr;           // 38
};

} // namespace zxapi
