#pragma once
// What ignoring a member changes in the program: the member's avatar window, the window of the
// tour or game it leads, the local member's place when it stands in a one-on-one with it, and the
// people list, all through the application and its place.

#include "client/community/memberwindows/IIgnoreSite.h"

class CRarozedApp;

class ProgramIgnoreSite : public IIgnoreSite
{
public:
    // app outlives this object.
    explicit ProgramIgnoreSite(CRarozedApp& app) : m_app(app) {}

    std::optional<MemberPlace> FindMember(uint32_t memberId) override;
    void RepaintAvatar(uint32_t memberId) override;
    void RepaintGroupOf(uint32_t memberId) override;
    void RequestReposition() override;
    void RedrawPeople() override;

private:
    CRarozedApp& m_app;
};
