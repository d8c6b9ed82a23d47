/*
 * Turns the virtual events of a session into calls through a table of plain function pointers.
 * Code such as the place tree's members or a connection raises an event on the session; the method
 * here tests the matching slot and passes its arguments on unchanged and in the same order. An
 * event whose slot is null ends there without a trace. Nothing is queued or copied, so a callback
 * runs inside the call that raised the event, and the caller's next step waits until it returns.
 */
#include "buddylist/service/ZxApiCallbackSession.h"

// The function-local static is built on the first call, which C++11 guarantees to happen once even
// when threads race to it, and it is destroyed at program exit. Callers share this one object and
// with it one callback table.
ZxApiCallbackSession& ZxApiCallbackSession::Instance()
{
    static ZxApiCallbackSession session;
    return session;
}

// When a connection raises this, server points into the connection's own lower-cased name and the
// connection is given up for destruction right afterwards. A callback that needs the name later
// must copy it.
void ZxApiCallbackSession::ConnectionLost(const char* server, uint32_t reason)
{
    if (callbacks.connectionLost)
        callbacks.connectionLost(server, reason);
}

void ZxApiCallbackSession::Disconnected(const char* server, uint32_t reason, uint32_t second)
{
    if (callbacks.disconnected)
        callbacks.disconnected(server, reason, second);
}

void ZxApiCallbackSession::AttributeRemoved(uint32_t id, uint16_t key, const char* text)
{
    if (callbacks.attributeRemoved)
        callbacks.attributeRemoved(id, key, text);
}

void ZxApiCallbackSession::AttributeSet(uint32_t id, uint16_t key, const char* text)
{
    if (callbacks.attributeSet)
        callbacks.attributeSet(id, key, text);
}

void ZxApiCallbackSession::Navigated(const char* place, uint32_t containerType, uint16_t x, uint16_t y)
{
    if (callbacks.navigated)
        callbacks.navigated(place, containerType, x, y);
}

void ZxApiCallbackSession::MemberInGroup(uint32_t id, const char* name, uint16_t x, uint16_t y,
                                         uint32_t groupId, const char* groupName)
{
    if (callbacks.memberInGroup)
        callbacks.memberInGroup(id, name, x, y, groupId, groupName);
}

void ZxApiCallbackSession::MemberLeftGroup(uint32_t id, const char* name, uint32_t groupId,
                                           const char* groupName)
{
    if (callbacks.memberLeftGroup)
        callbacks.memberLeftGroup(id, name, groupId, groupName);
}

// A member without a container is reported with groupId 0, so 0 means no group here.
void ZxApiCallbackSession::OwnerSet(uint32_t memberId, uint32_t groupId)
{
    if (callbacks.ownerSet)
        callbacks.ownerSet(memberId, groupId);
}

void ZxApiCallbackSession::OwnerCleared(uint32_t memberId, uint32_t groupId)
{
    if (callbacks.ownerCleared)
        callbacks.ownerCleared(memberId, groupId);
}

// value is the group's seat count, or 0 when the group has no info record. The member's own move
// into the group follows as separate events.
void ZxApiCallbackSession::GroupJoined(uint32_t groupId, const char* name, uint32_t type, uint16_t value,
                                       uint16_t x, uint16_t y)
{
    if (callbacks.groupJoined)
        callbacks.groupJoined(groupId, name, type, value, x, y);
}

// A ZxApiGroup raises this on dissolving only if it was announced before, so the callback does not
// hear of the end of a group that was never announced.
void ZxApiCallbackSession::GroupGone(uint32_t groupId, const char* name, uint32_t type)
{
    if (callbacks.groupGone)
        callbacks.groupGone(groupId, name, type);
}

void ZxApiCallbackSession::MemberIdentity(uint32_t id, const char* first, const char* second,
                                          const char* third)
{
    if (callbacks.memberIdentity)
        callbacks.memberIdentity(id, first, second, third);
}

// Groups arrive through this event as well as members, so a callback has to look at type to tell
// them apart.
void ZxApiCallbackSession::ElementAddedAt(uint32_t id, const char* name, uint32_t type, uint16_t x,
                                          uint16_t y)
{
    if (callbacks.elementAddedAt)
        callbacks.elementAddedAt(id, name, type, x, y);
}

void ZxApiCallbackSession::ElementLeft(uint32_t id, const char* name, uint32_t type)
{
    if (callbacks.elementLeft)
        callbacks.elementLeft(id, name, type);
}

void ZxApiCallbackSession::MemberKind(uint32_t id, uint32_t type)
{
    if (callbacks.memberKind)
        callbacks.memberKind(id, type);
}

void ZxApiCallbackSession::ElementMoved(uint32_t id, uint32_t type, uint16_t x, uint16_t y)
{
    if (callbacks.elementMoved)
        callbacks.elementMoved(id, type, x, y);
}

void ZxApiCallbackSession::Broadcast(const zxapi::BroadcastItems& items)
{
    if (callbacks.broadcast)
        callbacks.broadcast(items);
}

// Speech without a speaker comes in as senderId 0, an empty senderName and senderType 0. data is a
// counted block, so it must be read by length and not up to a terminating zero.
void ZxApiCallbackSession::Message(uint32_t senderId, const char* senderName, uint32_t senderType,
                                   uint32_t targetId, uint16_t kind, const char* text, const uint8_t* data,
                                   uint32_t length)
{
    if (callbacks.message)
        callbacks.message(senderId, senderName, senderType, targetId, kind, text, data, length);
}

void ZxApiCallbackSession::RequestDone(uint32_t request, uint32_t result)
{
    if (callbacks.requestDone)
        callbacks.requestDone(request, result);
}

void ZxApiCallbackSession::ServiceUp(uint32_t handle, uint32_t number)
{
    if (callbacks.serviceUp)
        callbacks.serviceUp(handle, number);
}

void ZxApiCallbackSession::ServiceDown(uint32_t handle, uint32_t number)
{
    if (callbacks.serviceDown)
        callbacks.serviceDown(handle, number);
}

void ZxApiCallbackSession::MemberServiceData(uint32_t senderId, const char* senderName, uint32_t senderType,
                                             uint16_t code, const char* text, const uint8_t* data,
                                             uint32_t length, uint32_t extra)
{
    if (callbacks.memberServiceData)
        callbacks.memberServiceData(senderId, senderName, senderType, code, text, data, length, extra);
}

void ZxApiCallbackSession::ServiceData(uint32_t handle, uint32_t number, uint16_t code, const char* text,
                                       const uint8_t* data, uint32_t length, uint32_t extra)
{
    if (callbacks.serviceData)
        callbacks.serviceData(handle, number, code, text, data, length, extra);
}

void ZxApiCallbackSession::Notice(const char* text)
{
    if (callbacks.notice)
        callbacks.notice(text);
}

void ZxApiCallbackSession::LocateResult(const zxapi::LocateEntry& entry)
{
    if (callbacks.locateResult)
        callbacks.locateResult(entry);
}

// The coordinates are the own member's position, while id names the sender of the alert, or is 0
// when there is none.
void ZxApiCallbackSession::OwnPointer(uint32_t id, uint16_t x, uint16_t y)
{
    if (callbacks.ownPointer)
        callbacks.ownPointer(id, x, y);
}

void ZxApiCallbackSession::OwnLink(uint32_t id, const char* name)
{
    if (callbacks.ownLink)
        callbacks.ownLink(id, name);
}

// otherId is 0 when the link has no target. For the own member with a target, OwnLink follows this
// event and adds the target's name.
void ZxApiCallbackSession::MemberLinked(uint32_t memberId, uint32_t otherId)
{
    if (callbacks.memberLinked)
        callbacks.memberLinked(memberId, otherId);
}

void ZxApiCallbackSession::MemberUnlinked(uint32_t memberId)
{
    if (callbacks.memberUnlinked)
        callbacks.memberUnlinked(memberId);
}

void ZxApiCallbackSession::ListingEntry(uint32_t id, const char* name, uint32_t type, int32_t depth,
                                        int32_t counter)
{
    if (callbacks.listingEntry)
        callbacks.listingEntry(id, name, type, depth, counter);
}

void ZxApiCallbackSession::ListEntry(uint32_t tag, uint32_t index, uint32_t id, const char* name)
{
    if (callbacks.listEntry)
        callbacks.listEntry(tag, index, id, name);
}

void ZxApiCallbackSession::ListStart(uint32_t first, uint32_t second)
{
    if (callbacks.listStart)
        callbacks.listStart(first, second);
}
