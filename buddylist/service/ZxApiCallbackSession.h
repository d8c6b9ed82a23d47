/*
 * Joins the session's virtual events to a table of function pointers. The place tree's elements
 * and the connections know only the base session and raise events on it; dynamic dispatch brings
 * them here, where the table decides whether anything is called. The table is the only state this
 * class adds. It starts with each slot null, so an event raised before its slot is filled is lost,
 * not held back for later.
 */
#pragma once
// The session whose events call the callback table's pointers, each only when it is set. One
// exists per process, reached through ZxApiCallbackSession::Instance.

#include "buddylist/service/ZxApiCallbacks.h"
#include "buddylist/service/ZxApiSession.h"

// Each handler is marked override, so a changed event signature in the base stops the build
// instead of quietly leaving an event undelivered.
class ZxApiCallbackSession : public ZxApiSession
{
public:
    static ZxApiCallbackSession& Instance();

    // Public, so whoever has the instance can write the slots directly. The table is read anew on
    // each event: a slot filled, replaced or set back to null takes effect with the next event.
    zxapi::CallbackTable callbacks;

    void ConnectionLost(const char* server, uint32_t reason) override;
    void Disconnected(const char* server, uint32_t reason, uint32_t second) override;
    void AttributeRemoved(uint32_t id, uint16_t key, const char* text) override;
    void AttributeSet(uint32_t id, uint16_t key, const char* text) override;
    void Navigated(const char* place, uint32_t containerType, uint16_t x, uint16_t y) override;
    void MemberInGroup(uint32_t id, const char* name, uint16_t x, uint16_t y, uint32_t groupId,
                       const char* groupName) override;
    void MemberLeftGroup(uint32_t id, const char* name, uint32_t groupId, const char* groupName) override;
    void OwnerSet(uint32_t memberId, uint32_t groupId) override;
    void OwnerCleared(uint32_t memberId, uint32_t groupId) override;
    void GroupJoined(uint32_t groupId, const char* name, uint32_t type, uint16_t value, uint16_t x,
                     uint16_t y) override;
    // Has the same parameter types as ElementLeft, and their two slots share one pointer type, so
    // mixing them up still compiles.
    void GroupGone(uint32_t groupId, const char* name, uint32_t type) override;
    void OwnPointer(uint32_t id, uint16_t x, uint16_t y) override;
    void MemberIdentity(uint32_t id, const char* first, const char* second, const char* third) override;
    void ElementAddedAt(uint32_t id, const char* name, uint32_t type, uint16_t x, uint16_t y) override;
    void ElementLeft(uint32_t id, const char* name, uint32_t type) override;
    void MemberKind(uint32_t id, uint32_t type) override;
    void ElementMoved(uint32_t id, uint32_t type, uint16_t x, uint16_t y) override;
    void OwnLink(uint32_t id, const char* name) override;
    void Broadcast(const zxapi::BroadcastItems& items) override;
    void MemberLinked(uint32_t memberId, uint32_t otherId) override;
    void MemberUnlinked(uint32_t memberId) override;
    void Message(uint32_t senderId, const char* senderName, uint32_t senderType, uint32_t targetId,
                 uint16_t kind, const char* text, const uint8_t* data, uint32_t length) override;
    void RequestDone(uint32_t request, uint32_t result) override;
    void ServiceUp(uint32_t handle, uint32_t number) override;
    void ServiceDown(uint32_t handle, uint32_t number) override;
    void MemberServiceData(uint32_t senderId, const char* senderName, uint32_t senderType, uint16_t code,
                           const char* text, const uint8_t* data, uint32_t length, uint32_t extra) override;
    void ServiceData(uint32_t handle, uint32_t number, uint16_t code, const char* text, const uint8_t* data,
                     uint32_t length, uint32_t extra) override;
    void Notice(const char* text) override;
    void ListingEntry(uint32_t id, const char* name, uint32_t type, int32_t depth, int32_t counter) override;
    void ListEntry(uint32_t tag, uint32_t index, uint32_t id, const char* name) override;
    void ListStart(uint32_t first, uint32_t second) override;
    void LocateResult(const zxapi::LocateEntry& entry) override;
};
