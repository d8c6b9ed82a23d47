#pragma once
// One node of the place tree: the place, its two containers, groups and members. Every
// element has a server-assigned id (0 until named), a type word, a parent, a locator inside
// the parent and an owned info record. Changes reach the application through the virtual
// notifications; requests go to the server as place operations.

#include "lib/tmbl/TmblList.h"
#include "lib/zx/place/ZxElementBase.h"
#include "lib/zx/place/ZxLocator.h"

#include <cstdint>
#include <optional>
#include <string>

class TmblBuffer;
class TmblNdrStream;
class ZxAttribute;
class ZxElementInfo;
class ZxGroup;
class ZxMember;
class ZxOutMsg;
class ZxPlace;

class ZxElement : public ZxElementBase
{
public:
    // Takes ownership of info.
    ZxElement(uint32_t type, ZxElementInfo* info, uintptr_t userData);
    ZxElement(const ZxElement&) = delete;
    ZxElement& operator=(const ZxElement&) = delete;
    ~ZxElement() override;

    // ---- virtual operations ----
    // Members at or below: a member 1, a group the sum over its children.
    virtual uint32_t count() const = 0;
    // Element record: u32 id, locator, info without values.
    virtual void write(TmblNdrStream& stream) const;
    // The second argument is not used by the library's readers.
    virtual bool read(TmblNdrStream& stream, uint32_t spare);
    // Puts a place operation on the way to the server: 0 sent, non-zero not sent.
    virtual uint32_t send(ZxOutMsg& message) = 0;

    virtual void arrived() {}
    // About to be removed and deleted.
    virtual void leaving(const std::string& /*reason*/) {}
    // tag: the move's u16 tag, 0 when a dissolving group moved the element.
    virtual void moved(ZxGroup* /*oldParent*/, const ZxLocator& /*oldLocator*/, uint32_t /*tag*/) {}
    // container: the target when it is in the tree, else null.
    virtual void moveRefused(uint32_t /*code*/, ZxElement* /*container*/, uint16_t /*tag*/) {}
    virtual void said(ZxMember* /*speaker*/, uint16_t /*kind*/, const std::string& /*text*/,
                      const TmblBuffer& /*data*/)
    {
    }
    virtual void sayRefused(uint16_t /*kind*/, uint32_t /*reason*/) {}
    virtual void detailsArrived(const TmblBuffer* /*newData*/, const TmblBuffer* /*oldData*/,
                                uint16_t /*kind*/)
    {
    }
    virtual void attributeChanged(const ZxAttribute& /*attribute*/) {}
    // The attribute is deleted after the call.
    virtual void attributeRemoved(const ZxAttribute& /*attribute*/) {}

    // ---- fields ----
    uint32_t id() const { return m_id; }
    // Keeps the place's id index current.
    void setId(uint32_t id);
    uint32_t type() const { return m_type; }
    // With mark, the local mark is added.
    void setType(uint32_t type, bool mark = false);
    ZxGroup* parent() const { return m_parent; }
    const ZxLocator& locator() const { return m_locator; }
    void setLocator(const ZxLocator& locator) { m_locator = locator; }
    void resetLocator() { m_locator.reset(); }
    ZxElementInfo* info() const { return m_info; }
    const std::string& name() const;
    uint32_t infoPending() const;
    uint32_t memberCount() const { return count(); }
    // The entry in the parent's child list (valid only while attached).
    const TmblListIter& node() const { return m_node; }

    // ---- type tests ----
    bool isMember() const { return m_type & 0x100; }
    bool isGroup() const { return m_type & 0x200; }
    bool isPlace() const { return m_type & 0x800; }
    bool isContainer() const { return m_type & 0xE00; }
    bool isMarkedMember() const { return (m_type & 0x180) == 0x180; }
    bool isList0() const { return m_type == 0x400; }
    bool isList1() const { return m_type == 0x401; }
    // The object is a ZxGroup (whatever its type word says).
    ZxGroup* asGroup();
    const ZxGroup* asGroup() const;

    // ---- position in the tree ----
    // This element is the given one or lies below it.
    bool isWithin(const ZxElement* element) const;
    // The given element is this one or lies below it.
    bool contains(const ZxElement* element) const;
    bool parentIsGroup() const;
    bool ownsParent() const;
    // The root when it is a place, else null.
    ZxPlace* place() const;
    // The local user's member of this element's place; null outside a place.
    ZxMember* localMember() const;
    // The area this element may speak to: the place for the list0 side of the tree, the top
    // group under list1 for the list1 side; null for the place, list1 and detached elements.
    ZxElement* scope() const;
    // This element lies in the area the member may speak to.
    bool withinScopeOf(const ZxMember& speaker) const;
    // 1-based index in the parent's child list; 0 without a parent.
    uint16_t position() const;
    // This element when its id matches, else the first match in depth-first order below a
    // container; null when absent.
    ZxElement* findById(uint32_t id);
    // Levels above this element (the root is 0).
    uint32_t depth() const;
    // Levels below this element (a leaf is 0).
    uint32_t height() const;

    // ---- requests (ZxRequestResults.h: kZxSent, also when answered by a notification;
    // kZxRefused; kZxOutOfScope; kZxNoPicture and kZxPictureHere, nothing to fetch;
    // kZxNotEntered, not connected) ----
    uint32_t requestMove(uint32_t containerId, const ZxLocator& locator, uint16_t tag);
    uint32_t requestSeat(uint32_t containerId, uint16_t seat, uint16_t tag);
    uint32_t requestEnter(uint32_t containerId, uint16_t tag);
    uint32_t say(uint16_t kind, const std::string& text, const TmblBuffer& data);
    uint32_t requestInfo(uint16_t kind);
    uint32_t setAttribute(const ZxAttribute& attribute);
    uint32_t removeAttribute(uint16_t key);

protected:
    // Replaces the owned info.
    void replaceInfo(ZxElementInfo* info);
    // Takes the element out of its parent (used on destruction of an attached element).
    void detachFromParent();
    bool m_isGroupObject = false;
    bool m_isPlaceObject = false;

private:
    friend class ZxGroup;
    friend class ZxPlace;

    ZxElement* findByIdBelow(uint32_t id);
    // The local checks of the move requests: the request's answer when it stops here (refused,
    // or answered by moveRefused), nothing when it goes to the server through myself.
    std::optional<uint32_t> checkMove(uint32_t containerId, uint16_t tag, bool seatZero, ZxMember*& myself);

    uint32_t m_id = 0;
    uint32_t m_type;
    ZxGroup* m_parent = nullptr;
    ZxLocator m_locator;
    ZxElementInfo* m_info;
    TmblListIter m_node;
};
