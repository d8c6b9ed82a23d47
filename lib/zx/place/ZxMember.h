#pragma once
// A member of the place tree (a person). The local user's member carries the place link
// while bound to a session and makes the requests only the local user can make.

#include "lib/tmbl/TmblList.h"
#include "lib/zx/place/ZxElement.h"
#include "lib/zx/place/ZxMemberFlags.h"

#include <cstdint>
#include <string>

class ZxGroupInfo;
class ZxMemberInfo;
class ZxPendingGroup;
class ZxPlaceLink;

class ZxMember : public ZxElement
{
public:
    // A null info gets a new ZxMemberInfo.
    explicit ZxMember(ZxMemberInfo* info = nullptr, uintptr_t userData = 0);
    ~ZxMember() override;

    uint32_t count() const override { return 1; }
    // Element record, u8 network, flags record.
    void write(TmblNdrStream& stream) const override;
    bool read(TmblNdrStream& stream, uint32_t spare) override;
    // On the member's place link: the channel's answer, kZxNotEntered without a link.
    uint32_t send(ZxOutMsg& message) override;

    // ---- notifications (empty defaults) ----
    virtual void alertRefused(uint32_t /*reason*/) {}
    virtual void alerted(ZxMember* /*sender*/) {}
    virtual void becameOwner() {}
    virtual void ownershipEnded() {}
    virtual void notice(uint16_t /*value*/) {}
    virtual void joinedTo(ZxElement* /*target*/) {}
    virtual void left() {}
    virtual void paired(ZxMember* /*partner*/, const ZxLocator& /*oldLocator*/, uint16_t /*value*/) {}
    virtual void groupCreated(uint16_t /*value*/) {}
    virtual void groupRequestFailed(uint16_t /*code*/, uint32_t /*type*/, uint16_t /*tag*/) {}
    virtual void pictureChanged(const TmblBuffer* /*oldData*/) {}
    virtual void faceRefused(uint32_t /*reason*/) {}
    virtual void identityChanged() {}
    virtual void flagsChanged(const ZxMemberFlags& /*oldFlags*/) {}
    virtual void releasedFromGroup(ZxGroup* /*oldParent*/, const ZxLocator& /*oldLocator*/) {}
    virtual void sentBack(ZxGroup* /*oldParent*/, const ZxLocator& /*oldLocator*/) {}
    virtual void valueChanged(uint16_t /*value*/) {}
    virtual void typeChanged(uint32_t /*oldType*/) {}

    // ---- fields ----
    ZxMemberInfo* memberInfo() const;
    uint8_t network() const { return static_cast<uint8_t>(m_network); }
    void setNetwork(uint8_t network) { m_network = network; }
    const ZxMemberFlags& flags() const { return m_flags; }
    ZxMemberFlags& flags() { return m_flags; }
    ZxPlaceLink* channel() const { return m_channel; }
    void setChannel(ZxPlaceLink* link) { m_channel = link; }
    // Takes the link out of its channel without telling the place, and deletes it.
    void dropChannel();
    // A place link and an entered place.
    bool connected() const;
    // The link exists and its channel is established.
    bool linkEstablished() const;
    void storeIdentity(const std::string& realName, const std::string& location, const std::string& email);
    void setFlags(const ZxMemberFlags& flags);
    uint32_t active() const { return m_active; }
    void setActive(uint32_t active) { m_active = active; }
    uint32_t joined() const { return m_joined; }
    const TmblList& pendingGroups() const { return m_pendingGroups; }
    // Unlinks the first pending group record (the caller deletes it).
    ZxPendingGroup* takePendingGroup();
    void clearPendingGroups() { m_pendingGroups.removeAll(); }

    // ---- own-member requests (ZxRequestResults.h: kZxSent, also when answered by a
    // notification; kZxRefused; kZxOutOfScope; kZxNotEntered) ----
    uint32_t createGroup(const ZxGroupInfo& info, uint32_t type, ZxElement* container,
                         const ZxLocator& locator, uint16_t tag);
    uint32_t createGroupWith(const ZxGroupInfo& info, uint32_t type, ZxMember* partner, uint16_t tag);
    uint32_t join(ZxElement* target);
    uint32_t leaveGroup();
    // On the member to alert.
    uint32_t alert();
    // Ownership of data passes in.
    uint32_t setFace(TmblBuffer* data);
    uint32_t setIdentity(const std::string* realName, const std::string* location, const std::string* email);
    // On another member of myself's group.
    uint32_t setPosition(const ZxLocator& locator);
    uint32_t requestReturn();

private:
    // This member is the local user's member of its place.
    bool isMyself() const;

    uint32_t m_network = 1;
    ZxMemberFlags m_flags;
    ZxPlaceLink* m_channel = nullptr;
    TmblList m_pendingGroups{0};
    uint32_t m_active = 1;
    uint32_t m_joined = 0;
};
