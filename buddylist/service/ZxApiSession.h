#pragma once
// The front end's one session: the connection parameters, the client places and server
// connections it owns, the current place and the waits. Its virtual operations are the events
// of the callback table (ZxApiCallbacks.h); the adapters collect the values from the library's
// objects and call them. Events 2, 3, 8, 17, 19 and 21 have no setter and are not raised.

#include "buddylist/service/ZxApiCallbacks.h"
#include "buddylist/service/ZxApiWaits.h"
#include "lib/tmbl/ZxConnParams.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ZxApiConnection;
class ZxApiPlace;

class ZxApiSession
{
public:
    ZxApiSession();
    virtual ~ZxApiSession();
    ZxApiSession(const ZxApiSession&) = delete;
    ZxApiSession& operator=(const ZxApiSession&) = delete;

    // ---- events ----
    virtual void ConnectionLost(const char* server, uint32_t reason) = 0;
    virtual void Disconnected(const char* server, uint32_t reason, uint32_t second) = 0;
    virtual void AttributeRemoved(uint32_t id, uint16_t key, const char* text) = 0;
    virtual void AttributeSet(uint32_t id, uint16_t key, const char* text) = 0;
    virtual void Navigated(const char* place, uint32_t containerType, uint16_t x, uint16_t y) = 0;
    virtual void MemberInGroup(uint32_t id, const char* name, uint16_t x, uint16_t y, uint32_t groupId,
                               const char* groupName) = 0;
    virtual void MemberLeftGroup(uint32_t id, const char* name, uint32_t groupId, const char* groupName) = 0;
    virtual void OwnerSet(uint32_t memberId, uint32_t groupId) = 0;
    virtual void OwnerCleared(uint32_t memberId, uint32_t groupId) = 0;
    virtual void GroupJoined(uint32_t groupId, const char* name, uint32_t type, uint16_t value, uint16_t x,
                             uint16_t y) = 0;
    virtual void GroupGone(uint32_t groupId, const char* name, uint32_t type) = 0;
    virtual void OwnPointer(uint32_t id, uint16_t x, uint16_t y) = 0;
    virtual void MemberIdentity(uint32_t id, const char* first, const char* second, const char* third) = 0;
    virtual void ElementAddedAt(uint32_t id, const char* name, uint32_t type, uint16_t x, uint16_t y) = 0;
    virtual void ElementLeft(uint32_t id, const char* name, uint32_t type) = 0;
    virtual void MemberKind(uint32_t id, uint32_t type) = 0;
    virtual void ElementMoved(uint32_t id, uint32_t type, uint16_t x, uint16_t y) = 0;
    virtual void OwnLink(uint32_t id, const char* name) = 0;
    virtual void Broadcast(const zxapi::BroadcastItems& items) = 0;
    virtual void MemberLinked(uint32_t memberId, uint32_t otherId) = 0;
    virtual void MemberUnlinked(uint32_t memberId) = 0;
    virtual void Message(uint32_t senderId, const char* senderName, uint32_t senderType, uint32_t targetId,
                         uint16_t kind, const char* text, const uint8_t* data, uint32_t length) = 0;
    virtual void RequestDone(uint32_t request, uint32_t result) = 0;
    virtual void ServiceUp(uint32_t handle, uint32_t number) = 0;
    virtual void ServiceDown(uint32_t handle, uint32_t number) = 0;
    virtual void MemberServiceData(uint32_t senderId, const char* senderName, uint32_t senderType,
                                   uint16_t code, const char* text, const uint8_t* data, uint32_t length,
                                   uint32_t extra) = 0;
    virtual void ServiceData(uint32_t handle, uint32_t number, uint16_t code, const char* text,
                             const uint8_t* data, uint32_t length, uint32_t extra) = 0;
    virtual void Notice(const char* text) = 0;
    virtual void ListingEntry(uint32_t id, const char* name, uint32_t type, int32_t depth,
                              int32_t counter) = 0;
    virtual void ListEntry(uint32_t tag, uint32_t index, uint32_t id, const char* name) = 0;
    virtual void ListStart(uint32_t first, uint32_t second) = 0;
    virtual void LocateResult(const zxapi::LocateEntry& entry) = 0;

    // ---- what the front end and the adapters share ----
    ZxConnParams params;
    std::vector<std::unique_ptr<ZxApiPlace>> places;
    std::vector<std::unique_ptr<ZxApiConnection>> connections;
    ZxApiPlace* current = nullptr;
    zxapi::WaitTable waits;
    std::vector<std::unique_ptr<ZxApiConnection>> retired;

    // The notifying place becomes the current one when the session owns it.
    void makeCurrent(ZxApiPlace* place);
    // The connection to that server (ignoring case), or null.
    ZxApiConnection* findConnection(const std::string& server) const;
    // Takes the connection out of the session and closes it (its places give it up first); it
    // is deleted by the next front-end call, since the library may be inside its notification.
    void destroyConnection(ZxApiConnection* connection);
    void deleteRetired();
    void destroyPlace(ZxApiPlace* place);
};
