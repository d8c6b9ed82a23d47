#pragma once
// What the people list asks of the program: the application's place, settings, names and ignore
// list, the group objects' kinds, the avatar windows, and the page that shows the list's menus
// and buttons.

#include "client/community/people/IPeopleListSite.h"

class CPeoplePage;
class CRarozedApp;
class ProgramMemberWindows;

class ProgramPeopleListSite : public IPeopleListSite
{
public:
    // Each outlives this object.
    ProgramPeopleListSite(CRarozedApp& app, ProgramMemberWindows& members) : m_app(app), m_members(members) {}
    // The page the list stands on while it exists, null after it.
    void UsePage(CPeoplePage* page) { m_page = page; }

    ZxPlace* Place() override;
    bool IsSignedOn() override;
    bool IsAuditorium() override;
    PeopleGroupKind KindOf(const ZxGroup& group) override;
    void RequestType21(uint32_t a, uint32_t b, uint32_t flag, uint16_t c, uint32_t d) override;

    int MaxObservers() override;
    bool ViewBigHeads() override;
    std::string GetUserInfoName(const ZxElementData& data) override;
    std::string GetElementName(const ZxElement& element) override;
    std::string GetMemberName(const ZxMember& member) override;
    std::string LoadString(int id) override;
    win::COLORREF OwnColour() override;

    void BlinkWindowOf(ZxElement& element) override;
    void ShowAvatarMenu(ZxElement& element, int x, int y) override;
    void ShowMemberMenu(CPeopleNode& node, int x, int y) override;
    void ShowOwnedMemberMenu(std::unique_ptr<CPeopleNode> node, int x, int y) override;
    void ShowImWindow(uint32_t id, const std::string& name) override;
    void SelectionChanged(uintptr_t key) override;

private:
    CRarozedApp& m_app;
    ProgramMemberWindows& m_members;
    CPeoplePage* m_page = nullptr;
};
