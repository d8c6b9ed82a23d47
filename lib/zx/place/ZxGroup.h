#pragma once
// A group of the place tree: rooms, tables, rows, pairs, and (as subclasses) the place and
// its two containers. It owns its children, keeps the seat numbers in use, may have an owner
// member, and dissolves by the rules of its group flags.

#include "lib/tmbl/TmblBitSet.h"
#include "lib/tmbl/TmblList.h"
#include "lib/zx/place/ZxElement.h"

#include <cstdint>

class ZxGroupInfo;

class ZxGroup : public ZxElement
{
public:
    explicit ZxGroup(uintptr_t userData = 0);
    ~ZxGroup() override;

    uint32_t count() const override;
    void write(TmblNdrStream& stream) const override;
    bool read(TmblNdrStream& stream, uint32_t spare) override;
    // Through the owner; 1 without one.
    uint32_t send(ZxOutMsg& message) override;
    // Raised just before the group dissolves.
    virtual void dissolving() {}

    ZxMember* owner() const { return m_owner; }
    // The child list; the application walks it (items are ZxElement).
    const TmblList& children() const { return m_children; }
    ZxElement* firstChild() const;
    ZxElement* lastChild() const;
    ZxGroupInfo* groupInfo() const;
    uint16_t seatCount() const;
    bool takeOverable() const;
    bool seatUsed(uint16_t seat) const { return m_seats.test(seat); }
    TmblList& others() { return m_others; }
    // When set, count answers it; the group owns it.
    void setCountOverride(uint32_t* value);

    // ---- tree changes ----
    void addChild(ZxElement* child);
    void addOwnedChild(ZxMember* child);
    void removeChild(ZxElement* child);
    void deleteChild(ZxElement* child);
    void deleteAllChildren();
    bool canAccept(const ZxElement* element) const;
    // Stores the owner, then raises becameOwner on it.
    void setOwner(ZxMember* member);
    // Takes the owner, raises ownershipEnded on it, then evaluates the group.
    void clearOwner();
    void setSeatCount(uint16_t n);
    // Replaces the info by a copy and sizes the seats to its seat count.
    void setInfo(const ZxGroupInfo& info);
    // Run after a child left or moved away: dissolves the group when its flags say so. The
    // place and its two containers never dissolve.
    void evaluate(bool ownerLeft);
    // Operation 5: leaving, delete, evaluate.
    void removeMember(ZxElement* child, const std::string& reason);
    // Operation 6 on an element in the tree.
    void moveHere(ZxElement* element, const ZxLocator& locator, uint32_t tag);
    // Operation 10, locator form: g takes m's place here with the locator, m its owner at seat 1.
    void createWithMember(ZxMember* m, ZxGroup* g, const ZxLocator& locator, uint16_t value);
    // Operation 10, partner form: g takes second's locator, second its owner, first a member.
    void createPair(ZxMember* first, ZxGroup* g, ZxMember* second, uint16_t value);
    // One child record (type word, record) from the stream, added when accepted.
    bool readChild(TmblNdrStream& stream);
    // readChild, then arrived on the new child; on failure protocol error kZxGroupErrChild.
    bool readAndAnnounceChild(TmblNdrStream& stream);

private:
    void attach(ZxElement* child);
    void dissolve();
    void moveOut(ZxElement* child, ZxGroup* destination);

    TmblBitSet m_seats{0, 1};
    ZxMember* m_owner = nullptr;
    TmblList m_children{0};
    TmblList m_others{0};
    uint32_t* m_countOverride = nullptr;
};
