#pragma once
// The root of the place tree. It owns its two containers (list0: the room, list1: the people
// of the place outside it) and everything below them, creates every element through its
// factories, and receives place operations through one virtual per operation, which the
// client place implements.
//
// The place keeps an index from id to element so that operations find their element without
// walking the tree; where ids repeat, the first match in depth-first order answers, as a walk
// would.

#include "lib/zx/place/ZxGroup.h"

#include <cstdint>
#include <string>
#include <unordered_map>

class ZxGroupInfo;
class ZxMemberFlags;
class ZxMemberKey;
class ZxPlaceLink;

class ZxPlace : public ZxGroup
{
public:
    // list0 and list1 must be fresh (id 0, no parent): they become the place's containers.
    ZxPlace(ZxGroup* list0, ZxGroup* list1, uintptr_t userData = 0);
    ~ZxPlace() override;

    // A place is never written and never read.
    void write(TmblNdrStream& stream) const override;
    bool read(TmblNdrStream& stream, uint32_t spare) override;

    // ---- protocol interface (the client place implements it) ----
    // May the local user move this element.
    virtual bool mayControl(ZxElement* element) = 0;
    // The element an operation addresses; null skips the operation (with keep as result).
    virtual ZxElement* lookupTarget(uint32_t id, uint16_t opcode, ZxMember* linkMember, bool& keep) = 0;
    virtual void linkClosed(ZxMember* member, uint32_t reason, uint32_t detail) = 0;

    // Receipt of place operations: kZxHandled when applied; kZxNotHandled with the protocol error
    // recorded (ZxPlaceErrors.h). Further fields are read from the message being dispatched
    // (ZxDispatchContext).
    virtual uint32_t onOpen(ZxMember* member, const std::string& url, ZxPlaceLink* link,
                            const ZxLocator* locator, const ZxLocator& replica, const std::string& extra) = 0;
    virtual uint32_t onNavigate(ZxElement* element, const std::string& url, const ZxLocator* position,
                                const ZxLocator& replica, const std::string& extra) = 0;
    virtual uint32_t onTourFailed(uint16_t value) = 0;
    virtual uint32_t onEntered() = 0;
    virtual uint32_t onAdd(ZxElement* element) = 0;
    virtual uint32_t onRemove(ZxElement* element, const std::string& reason) = 0;
    virtual uint32_t onMove(ZxElement* element, uint32_t containerId, const ZxLocator& locator,
                            uint16_t tag) = 0;
    virtual uint32_t onMoveSeat(ZxElement* element, uint32_t containerId, uint16_t seat, uint16_t tag) = 0;
    virtual uint32_t onEnter(ZxElement* element, uint32_t containerId, uint16_t tag) = 0;
    virtual uint32_t onMoveRefused(ZxElement* element, uint16_t code, ZxElement* container, uint16_t tag) = 0;
    virtual uint32_t onCreateGroupWithPartner(ZxMember* element, const ZxGroupInfo& info, uint32_t type,
                                              uint32_t groupId, uint16_t tag, ZxMember* partner) = 0;
    virtual uint32_t onCreateGroupAt(ZxMember* element, const ZxGroupInfo& info, uint32_t type,
                                     uint32_t groupId, uint16_t tag, const ZxLocator& locator) = 0;
    virtual uint32_t onCreateRefused(ZxMember* element, uint16_t code, uint32_t type, uint16_t tag) = 0;
    virtual uint32_t onTakeOwner(ZxMember* element, ZxGroup* group) = 0;
    virtual uint32_t onDropOwner(ZxMember* element, ZxGroup* group) = 0;
    virtual uint32_t onNotice(ZxMember* element, uint16_t value) = 0;
    virtual uint32_t onJoin(ZxMember* element, ZxElement* target) = 0;
    virtual uint32_t onLeave(ZxMember* element) = 0;
    virtual uint32_t onSay(ZxMember* element, ZxElement* target, uint16_t kind, const std::string& text,
                           const TmblBuffer& data) = 0;
    virtual uint32_t onAlert(ZxMember* element, ZxElement* target) = 0;
    virtual uint32_t onSetAttribute(ZxElement* element) = 0;
    virtual uint32_t onRemoveAttribute(ZxElement* element) = 0;
    virtual uint32_t onDetails(ZxElement* element, uint16_t kind) = 0;
    virtual uint32_t onPicture(ZxMember* element, bool hasData) = 0;
    virtual uint32_t onIdentity(ZxMember* element, const std::string& realName, const std::string& location,
                                const std::string& email) = 0;
    virtual uint32_t onFlags(ZxMember* element, const ZxMemberFlags& flags) = 0;
    virtual uint32_t onPosition(ZxMember* element, ZxGroup* group, const ZxLocator& locator) = 0;
    virtual uint32_t onReturn(ZxMember* element) = 0;
    virtual uint32_t onValue(ZxMember* element) = 0;
    virtual uint32_t onInvite(ZxMember* element, uint16_t a, uint32_t b, const ZxMemberKey& key) = 0;
    virtual uint32_t onInviteReply(ZxMember* element, uint16_t a, uint32_t b, const ZxMemberKey& key) = 0;
    virtual uint32_t onMemberList(ZxMember* element, uint16_t a, uint32_t b) = 0;
    virtual uint32_t onInviteResult(ZxMember* element, uint16_t a, uint32_t b) = 0;

    // Whether info records go out with values in group requests.
    virtual bool sendFullInfo() { return false; }
    virtual bool spareQuery() { return false; }
    virtual ZxMember* myself() const = 0;
    virtual bool signedOn() const = 0;
    virtual bool entered() const = 0;

    // ---- factories (the application overrides them) ----
    virtual ZxMember* createMember();
    virtual ZxGroup* createGroup(uint32_t type);
    virtual TmblBuffer* createBuffer();
    // A new element read from the server hands its picture to the place's picture cache.
    virtual void cacheElementPicture(ZxElement* /*element*/) {}
    // Raised by the client place before it follows operation 1.
    virtual void moving(ZxElement* /*element*/, const std::string& /*url*/, const ZxLocator& /*replica*/) {}

    // The factories, checked: the process stops when one gives nothing (or a place for a
    // group). New elements get the type word without the local mark.
    ZxMember* newMember(uint32_t type);
    ZxGroup* newGroup(uint32_t type);
    TmblBuffer* newBuffer();

    ZxGroup* list0() const { return m_list0; }
    ZxGroup* list1() const { return m_list1; }
    uint8_t replicaNumber() const { return m_replicaNumber; }
    void setReplicaNumber(uint8_t n) { m_replicaNumber = n; }
    const std::string& title() const { return m_title; }
    void setTitle(const std::string& title) { m_title = title; }
    void setAuditorium(uint16_t rows, uint16_t value, const std::string& rowName);
    uint16_t auditoriumRows() const { return m_auditoriumRows; }
    uint16_t auditoriumValue() const { return m_auditoriumValue; }
    const std::string& auditoriumRowName() const { return m_auditoriumRowName; }
    bool hasNoName() const;

    // ---- id index (kept by the tree operations) ----
    ZxElement* findIndexed(uint32_t id);
    void indexSubtree(ZxElement* element);
    void unindexSubtree(ZxElement* element);
    void reindex(ZxElement* element, uint32_t oldId);
    size_t indexedCount() const { return m_index.size(); }

private:
    struct IndexEntry
    {
        ZxElement* element;
        uint32_t count;
    };

    void indexOne(ZxElement* element);
    void unindexOne(ZxElement* element);

    ZxGroup* m_list0;
    ZxGroup* m_list1;
    uint8_t m_replicaNumber = 1;
    std::string m_title;
    uint16_t m_auditoriumRows = 0;
    uint16_t m_auditoriumValue = 0;
    std::string m_auditoriumRowName;
    std::unordered_map<uint32_t, IndexEntry> m_index;
    bool m_destroying = false;
};
