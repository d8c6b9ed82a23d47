#pragma once
// The front end's group of the place tree, of any group type.

#include "lib/zx/place/ZxGroup.h"

class ZxApiSession;

class ZxApiGroup : public ZxGroup
{
public:
    explicit ZxApiGroup(ZxApiSession& session) : m_session(session) {}

    void arrived() override;
    void leaving(const std::string& reason) override;
    void moved(ZxGroup* oldParent, const ZxLocator& oldLocator, uint32_t tag) override;
    void said(ZxMember* speaker, uint16_t kind, const std::string& text, const TmblBuffer& data) override;
    void attributeChanged(const ZxAttribute& attribute) override;
    void attributeRemoved(const ZxAttribute& attribute) override;
    void dissolving() override;

    // Marks the group announced; when it holds the own member, asks to move the own member
    // out into the group's container at its kept position (request 32002).
    void announce();
    bool announced() const { return m_announced; }

private:
    ZxApiSession& m_session;
    bool m_announced = false;
};
