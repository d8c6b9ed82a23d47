#include "client/community/people/PeoplePane.h"

#include <cstdint>

PeoplePane::PeoplePane(IPeopleListSite& listSite, IAppState& app, const IIgnoredMembers& ignored,
                       IPeoplePageSite& pageSite, AvatarWindowSites sites,
                       std::function<void(CPeoplePage*)> announce)
    : m_page(std::make_unique<CPeoplePage>(listSite, app, ignored, pageSite, sites)),
      m_announce(std::move(announce))
{
}

PeoplePane::~PeoplePane()
{
    if (m_announce)
        m_announce(nullptr);
    if (m_page->m_hWnd)
        m_page->DestroyWindow();
}

bool PeoplePane::CreateUnder(win::CWnd& frame)
{
    // The list's first calls may already ask for the page.
    if (m_announce)
        m_announce(m_page.get());
    if (m_page->Create(&frame)) {
        // The template makes a hidden child; in the frame the page is always shown.
        m_page->ShowWindow(win::SW_SHOW);
        if (CPeopleList* list = List())
            list->seatMapRow = m_seatMapRows;
        return true;
    }
    if (m_announce)
        m_announce(nullptr);
    return false;
}

win::CWnd* PeoplePane::PaneWindow()
{
    return m_page->m_hWnd ? m_page.get() : nullptr;
}

CPeopleList* PeoplePane::List()
{
    return m_page->m_hWnd && m_page->HasList() ? &m_page->List() : nullptr;
}

void PeoplePane::MoveTo(int x, int y, int width, int height)
{
    m_page->MoveTo(x, y, width, height);
}

void PeoplePane::AddMember(ZxElement& element)
{
    if (CPeopleList* list = List())
        list->AddMember(&element);
}

void PeoplePane::RemoveMember(ZxElement& element)
{
    CPeopleList* list = List();
    if (!list)
        return;
    list->RemoveByKey(reinterpret_cast<uintptr_t>(&element), TRUE);
    // The library hears of a leaving element before it takes it out of the tree, so the rebuild
    // above painted the room's count with it still in: paint again once it is gone.
    if (list->list.m_hWnd)
        list->list.Invalidate(FALSE);
}

void PeoplePane::UpdateMember(ZxElement& element)
{
    if (CPeopleList* list = List())
        list->UpdateMember(&element);
}

void PeoplePane::OnGroupCreated(ZxElement& element)
{
    if (CPeopleList* list = List())
        list->OnGroupCreated(&element);
}

void PeoplePane::Reset(bool refill)
{
    if (CPeopleList* list = List())
        list->Reset(refill);
}

bool PeoplePane::IsAllowedToChat(uint32_t memberId)
{
    CPeopleList* list = List();
    return list && list->IsAllowedToChat(memberId);
}

void PeoplePane::RedrawMyRow()
{
    if (CPeopleList* list = List())
        list->RedrawMyRow();
}

void PeoplePane::ShowMenuFor(const ZxElementData& data, bool described, int x, int y)
{
    if (CPeopleList* list = List())
        list->ShowMenuFor(data, described, x, y);
}

void PeoplePane::OnElementData(uint32_t kind, const ZxElementData& data)
{
    if (CPeopleList* list = List())
        list->OnElementData(kind, data);
}

void PeoplePane::Redraw()
{
    if (CPeopleList* list = List(); list && list->list.m_hWnd)
        list->list.Invalidate(FALSE);
}
