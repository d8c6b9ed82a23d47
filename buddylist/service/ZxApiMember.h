#pragma once
// The front end's member of the place tree, and the own member, which keeps a copy of its
// position for the move that takes it out of a group announced as its container.

#include "lib/zx/place/ZxLocator.h"
#include "lib/zx/place/ZxMember.h"

class ZxApiSession;

class ZxApiMember : public ZxMember
{
public:
    explicit ZxApiMember(ZxApiSession& session, ZxMemberInfo* info = nullptr)
        : ZxMember(info), m_session(session)
    {
    }

    void arrived() override;
    void leaving(const std::string& reason) override;
    void moved(ZxGroup* oldParent, const ZxLocator& oldLocator, uint32_t tag) override;
    void said(ZxMember* speaker, uint16_t kind, const std::string& text, const TmblBuffer& data) override;
    void attributeChanged(const ZxAttribute& attribute) override;
    void attributeRemoved(const ZxAttribute& attribute) override;
    void becameOwner() override;
    void ownershipEnded() override;
    void identityChanged() override;
    void typeChanged(uint32_t oldType) override;
    void groupCreated(uint16_t value) override;
    void paired(ZxMember* partner, const ZxLocator& oldLocator, uint16_t value) override;
    void joinedTo(ZxElement* target) override;
    void left() override;

protected:
    ZxApiSession& m_session;
};

class ZxApiMyself : public ZxApiMember
{
public:
    using ZxApiMember::ZxApiMember;

    void moved(ZxGroup* oldParent, const ZxLocator& oldLocator, uint32_t tag) override;
    void alerted(ZxMember* sender) override;
    // Event 26 as for any member, then event 24 with the element joined.
    void joinedTo(ZxElement* target) override;
    // Refreshes the kept position from the own locator, or the container's inside a group.
    void keepLocator();
    const ZxLocator& keptLocator() const { return m_kept; }

private:
    ZxLocator m_kept;
};
