#pragma once
// The front end's member of the place tree, and the own member, which keeps a copy of its
// position for the entry that moves it back after a group was announced.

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

protected:
    ZxApiSession& m_session;
};

class ZxApiMyself : public ZxApiMember
{
public:
    using ZxApiMember::ZxApiMember;

    void moved(ZxGroup* oldParent, const ZxLocator& oldLocator, uint32_t tag) override;
    // Refreshes the kept position from the own locator, or the container's inside a group.
    void keepLocator();
    const ZxLocator& keptLocator() const { return m_kept; }

private:
    ZxLocator m_kept;
};
