/*
 * Links the place's events and the client core's requests to the people manager, and builds the
 * page that the manager's frame shows. The manager is looked up through the chat window for each
 * call, so list updates are skipped while it does not exist. Entering and leaving are also logged
 * through the application, apart from the list. The current page is remembered here and in the
 * list site, and both are set by the same callback.
 */
#include "client/app/people/ProgramPeople.h"

#include "client/app/chatwindow/ProgramChatWindow.h"
#include "client/app/memberwindows/ProgramMemberWindows.h"
#include "client/community/people/PeoplePane.h"
#include "client/community/seating/CAuditoriumMapDlg.h"
#include "client/core/app/CRarozedApp.h"
#include "client/room/chatwnd/CPplManager.h"

ProgramPeople::ProgramPeople(CRarozedApp& app, ProgramChatWindow& chat, ProgramMemberWindows& members,
                             AvatarWindowSites windowSites)
    : m_app(app), m_chat(chat), m_members(members), m_windowSites(windowSites), m_listSite(app, members),
      m_pageSite(app, chat, members)
{
}

// Builds a pane wired to this object's sites. The pane and its callbacks refer back to this object
// and its members, so it must not outlive them.
std::unique_ptr<IPeoplePane> ProgramPeople::MakePane()
{
    auto pane = std::make_unique<PeoplePane>(m_listSite, m_app, m_members.Registry(), m_pageSite,
                                             m_windowSites, [this](CPeoplePage* page) {
                                                 // Both pointers change together. If one were left
                                                 // behind, PeoplePageKnows would look at a different
                                                 // page from the one that opens the member menus.
                                                 m_page = page;
                                                 m_listSite.UsePage(page);
                                             });
    // The rows' occupants the open seat map asked for; without a map they are dropped.
    pane->UseSeatMapRows([](const ZxElementData& row) {
        if (CAuditoriumMapDlg* map = GetAuditoriumMapDlg())
            map->OnRowInfo(row);
    });
    return pane;
}

// Callers must test the result each time and not keep it, since the manager depends on a chat
// window that may not be there.
CPplManager* ProgramPeople::Manager() const
{
    return m_chat.PeopleManager();
}

void ProgramPeople::SetPeopleManagerTitle(const std::string& title)
{
    if (CPplManager* manager = Manager())
        manager->SetWindowText(title.c_str());
}

void ProgramPeople::RebuildPeople(int refill)
{
    if (CPplManager* manager = Manager())
        manager->Rebuild(refill);
}

void ProgramPeople::RedrawPeople()
{
    if (CPplManager* manager = Manager())
        manager->Redraw();
}

// The checks run from the outside in: a page, then its list, then the row. A page that has no list
// yet answers false instead of being asked for one.
bool ProgramPeople::PeoplePageKnows(uint32_t memberId)
{
    return m_page && m_page->HasList() && m_page->List().FindById(memberId) != nullptr;
}

void ProgramPeople::ForwardDescription(uint32_t kind, const ZxElementData& description)
{
    if (CPplManager* manager = Manager())
        manager->OnElementData(kind, description);
}

void ProgramPeople::Entered(ZxElement& element)
{
    if (CPplManager* manager = Manager())
        manager->OnMemberEntered(element);
    // Stands outside the manager's test, so the entry is logged even when no list is there to
    // update. The flag is false for entering and true for leaving.
    m_app.LogRoomPresence(false, &element);
}

void ProgramPeople::Left(ZxElement& element)
{
    if (CPplManager* manager = Manager())
        manager->OnMemberLeft(element);
    // The list is updated first and the departure logged after it, while the element is still at
    // hand.
    m_app.LogRoomPresence(true, &element);
}

void ProgramPeople::Moved(ZxElement& element)
{
    if (CPplManager* manager = Manager())
        manager->UpdateMember(element);
}

void ProgramPeople::FoundedGroup(ZxElement& element)
{
    if (CPplManager* manager = Manager())
        manager->RefreshMember(element);
}

void ProgramPeople::RemoveEntry(ZxElement& element)
{
    if (CPplManager* manager = Manager())
        manager->RemoveEntry(element);
}

void ProgramPeople::RedrawMyRow()
{
    if (CPplManager* manager = Manager())
        manager->RedrawMyRow();
}

bool ProgramPeople::IsAllowedToChat(uint32_t memberId, const std::string& /*name*/)
{
    // The answer rests on the id alone, and the name is ignored. With no manager there is no
    // record of an allowance, so the answer is false.
    CPplManager* manager = Manager();
    return manager && manager->IsAllowedToChat(memberId);
}
