#pragma once
// The people page as the people manager's frame holds it: the page under the frame, the frame's
// layout and the place's events handed to the page's list. It tells its maker when its page is
// made and when it goes, so that the list's menus and selection reach the page that shows them.

#include "client/community/people/CPeoplePage.h"
#include "client/room/chatwnd/IPeoplePane.h"

#include <functional>
#include <memory>

class PeoplePane : public IPeoplePane
{
public:
    // announce: called with the page once it is made, with null when it goes; may be empty.
    PeoplePane(IPeopleListSite& listSite, IAppState& app, const IIgnoredMembers& ignored,
               IPeoplePageSite& pageSite, AvatarWindowSites sites,
               std::function<void(CPeoplePage*)> announce);
    ~PeoplePane() override;

    CPeoplePage& Page() { return *m_page; }
    // Where the list hands the row descriptions of reply kind 21 (CPeopleList::seatMapRow), set
    // on the list once it is made.
    void UseSeatMapRows(std::function<void(const ZxElementData&)> rows) { m_seatMapRows = std::move(rows); }

    bool CreateUnder(win::CWnd& frame) override;
    win::CWnd* PaneWindow() override;
    void MoveTo(int x, int y, int width, int height) override;

    void AddMember(ZxElement& element) override;
    void RemoveMember(ZxElement& element) override;
    void UpdateMember(ZxElement& element) override;
    void OnGroupCreated(ZxElement& element) override;
    void Reset(bool refill) override;
    bool IsAllowedToChat(uint32_t memberId) override;
    void RedrawMyRow() override;
    void ShowMenuFor(const ZxElementData& data, bool described, int x, int y) override;
    void OnElementData(uint32_t kind, const ZxElementData& data) override;
    void Redraw() override;

private:
    // Null until the page's window and list exist.
    CPeopleList* List();

    std::unique_ptr<CPeoplePage> m_page;
    std::function<void(CPeoplePage*)> m_announce;
    std::function<void(const ZxElementData&)> m_seatMapRows;
};
