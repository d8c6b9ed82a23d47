#pragma once
// The people page (dialog 110): the people list above five picture buttons (IGNORE, MESSAGE,
// IDENTIFY, LOCATE, LAUNCH BUDDY LIST), and the member menu for people without an avatar window.
// The program's people-list site hands the list's menu and selection calls to it.
//
//     CPeoplePage page(listSite, pageSite, AvatarWindowSites{occupants, avatars, actions, commands,
//                                                            boxes, app});
//     page.Create(&frame);
//     page.MoveTo(0, 0, 200, 400);

#include "client/community/people/CPeopleList.h"
#include "client/community/people/PeopleMenuContext.h"
#include "client/room/avatars/AvatarWindowSites.h"
#include "platform/framework/CDialog.h"
#include "platform/framework/CRect.h"

#include <array>
#include <memory>

class CSkinButtonWnd;
class IAppState;
class IIgnoredMembers;
class IPeoplePageSite;

class CPeoplePage : public win::CDialog
{
public:
    static constexpr win::UINT kTemplate = 110;
    static constexpr int kListId = 1025;
    static constexpr win::UINT kPersonMenu = 253;
    static constexpr int kFrameBitmap = 218, kStripBitmap = 213;
    static constexpr win::COLORREF kListEdgeColour = 0xC0C0C0;

    CPeoplePage(IPeopleListSite& listSite, IAppState& app, const IIgnoredMembers& ignored,
                IPeoplePageSite& pageSite, AvatarWindowSites sites);
    ~CPeoplePage() override;

    using win::CDialog::Create;
    // The page under the parent (the people manager's frame); false when it cannot be made.
    win::BOOL Create(win::CWnd* parent);
    // Places the page and lays out the list and the buttons; nothing until the list exists.
    void MoveTo(int x, int y, int width, int height);
    // The selected row's key (0 for none) sets the buttons' states.
    void UpdateButtons(uintptr_t key);
    // The member menu at the screen point for a row's node, or for a node made for it alone.
    void ShowMemberMenu(CPeopleNode& node, int x, int y);
    void ShowOwnedMemberMenu(std::unique_ptr<CPeopleNode> node, int x, int y);
    void ReleaseContext() { context.Release(); }

    // The list exists from the dialog's start to its end.
    bool HasList() const { return m_list != nullptr; }
    CPeopleList& List() { return *m_list; }
    CSkinButtonWnd* Button(win::UINT command);

    PeopleMenuContext context;

protected:
    win::BOOL OnInitDialog() override;
    win::BOOL OnCommand(win::WPARAM wParam, win::LPARAM lParam) override;
    void OnDestroy() override;
    // The application's background picture, the frame round the list and the strip along the bottom.
    win::BOOL OnEraseBkgnd(win::CDC* dc) override;
    // A grey line along the list's bottom and right edges.
    void OnPaint() override;
    // The cursor stays as it is.
    win::BOOL OnSetCursor(win::CWnd*, win::UINT, win::UINT) override { return TRUE; }
    // Reads or closes the menu while it is open (tests).
    virtual void OnMenuShown(win::HMENU) {}
    void OnEnterIdle(win::UINT, win::CWnd*) override;

private:
    void TrackMemberMenu(int x, int y);
    // The list window's rectangle in the page's client coordinates.
    win::CRect ListRect();
    void OnButton(win::UINT command);

    IPeopleListSite& m_listSite;
    IAppState& m_app;
    const IIgnoredMembers& m_ignored;
    IPeoplePageSite& m_pageSite;
    AvatarWindowSites m_sites;
    std::unique_ptr<CPeopleList> m_list;
    std::array<std::unique_ptr<CSkinButtonWnd>, 5> m_buttons;
    uintptr_t m_selected = 0;
    win::HMENU m_openMenu = nullptr;
};
