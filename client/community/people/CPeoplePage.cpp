/*
 * Runs the page that holds the people list and its five picture buttons, from making the child
 * windows to carrying out what the user picks. A selected row's key arrives through UpdateButtons,
 * which keeps it in m_selected and sets the button states; OnButton later reads the same key to
 * find its target. The member menu takes another path: the person goes into context,
 * TrackMemberMenu shows the menu, and OnCommand hands the choice and that person to
 * PeopleMemberCommands. The list exists only between OnInitDialog and OnDestroy, so layout and
 * painting test m_list first.
 */
#include "client/community/people/CPeoplePage.h"

#include "client/community/people/IPeoplePageSite.h"
#include "client/core/services/IIgnoredMembers.h"
#include "client/community/people/PeopleButtons.h"
#include "client/community/people/PeopleFrameDrawing.h"
#include "client/community/people/PeopleMemberCommands.h"
#include "client/community/people/PeopleMemberMenu.h"
#include "client/core/commands/CommandIds.h"
#include "client/core/place/MemberRoles.h"
#include "client/room/avatars/IAvatarActionSite.h"
#include "client/room/avatars/IAvatarCommandSite.h"
#include "client/room/roomapp/IRoomApp.h"
#include "lib/zx/place/ZxClnPlc.h"
#include "lib/zx/place/ZxElementInfo.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxMember.h"
#include "platform/framework/CDC.h"
#include "platform/framework/CMenu.h"
#include "platform/framework/CPaintDC.h"
#include "widgets/AppPaletteScope.h"
#include "widgets/CSkinButtonWnd.h"
#include "widgets/RoomPictures.h"
#include "widgets/StripLines.h"

namespace {

// The template's own buttons, replaced by the picture buttons of the same commands.
constexpr win::UINT kTemplateButtons[] = {kPeopleIgnoreButton, kPeopleIdentifyButton, kPeopleMessageButton,
                                          kPeopleLocateButton};
constexpr uint32_t kMemberBit = 0x100;

} // namespace

CPeoplePage::CPeoplePage(IPeopleListSite& listSite, IAppState& app, const IIgnoredMembers& ignored,
                         IPeoplePageSite& pageSite, AvatarWindowSites sites)
    : m_listSite(listSite), m_app(app), m_ignored(ignored), m_pageSite(pageSite), m_sites(sites)
{
}

CPeoplePage::~CPeoplePage()
{
    // The window must go while the object is still a CPeoplePage: once the base destructor runs, a
    // virtual call no longer reaches this class's OnDestroy, and its cleanup would be skipped.
    if (m_hWnd)
        DestroyWindow();
}

win::BOOL CPeoplePage::Create(win::CWnd* parent)
{
    return win::CDialog::Create(kTemplate, parent);
}

win::BOOL CPeoplePage::OnInitDialog()
{
    win::CDialog::OnInitDialog();
    // The list paints at once when its rows change: a later erase of the page must not cover it.
    ModifyStyle(0, win::WS_CLIPCHILDREN);
    // Before the picture buttons, which take the same ids.
    for (win::UINT id : kTemplateButtons)
        if (win::CWnd* button = GetDlgItem(int(id)))
            button->ShowWindow(win::SW_HIDE);
    m_list = std::make_unique<CPeopleList>(m_listSite, m_app, m_ignored);
    m_list->Create(this, kListId);
    // Button i is made from entry i of kPeopleButtons, and Button() relies on that shared index to
    // turn a command into its window.
    for (size_t i = 0; i < kPeopleButtons.size(); ++i) {
        const PeopleButton& b = kPeopleButtons[i];
        m_buttons[i] = std::make_unique<CSkinButtonWnd>(m_sites.app);
        m_buttons[i]->Create(this, 0, 0, b.width, b.height, b.command, FALSE, FALSE);
        m_buttons[i]->commandId = b.command;
        m_buttons[i]->SetBitmapIds(win::WORD(b.normal), win::WORD(b.pressed), 0, win::WORD(b.disabled));
        // Buttons start disabled and stay so until UpdateButtons is called.
        m_buttons[i]->Enable(0);
    }
    m_pageSite.AddWindow(this);
    return TRUE;
}

void CPeoplePage::OnDestroy()
{
    // The page leaves the window list first, so the application no longer reaches it while its
    // parts are taken down.
    m_pageSite.RemoveWindow(this);
    context.Release();
    m_list.reset();
    // Only the windows are destroyed here; the button objects stay in m_buttons, which is why
    // UpdateButtons also tests m_hWnd.
    for (auto& button : m_buttons)
        if (button && button->m_hWnd)
            button->DestroyWindow();
    win::CDialog::OnDestroy();
}

CSkinButtonWnd* CPeoplePage::Button(win::UINT command)
{
    for (size_t i = 0; i < kPeopleButtons.size(); ++i)
        if (kPeopleButtons[i].command == command)
            return m_buttons[i].get();
    // Null is returned for an unknown command, and also for a known one before OnInitDialog has
    // made its button, so callers test the result.
    return nullptr;
}

void CPeoplePage::MoveTo(int x, int y, int width, int height)
{
    if (!m_list || !m_list->list.m_hWnd)
        return;
    SetWindowPos(nullptr, x, y, width, height, win::SWP_NOZORDER | win::SWP_NOACTIVATE);
    win::CRect client;
    GetClientRect(&client);
    // In a client area of 200 by 400, x0 is 6, y1 is 320 and y2 is 341. IGNORE is 57 wide, so
    // MESSAGE starts at 63, and MESSAGE is 63 wide, so IDENTIFY starts at 126. The list below gets
    // 200 - 28 = 172 by 341 - 59 = 282 pixels, and so ends at y 297, 23 pixels above the first
    // button row.
    const int x0 = client.left + 6, y1 = client.bottom - 80, y2 = y1 + 21;
    const struct
    {
        win::UINT command;
        int x, y;
    } places[] = {{kPeopleIgnoreButton, x0, y1},
                  {kPeopleMessageButton, x0 + 57, y1},
                  {kPeopleIdentifyButton, x0 + 120, y1},
                  {kPeopleLocateButton, x0, y2},
                  {kPeopleBuddyListButton, x0 + 58, y2}};
    for (const auto& p : places)
        if (CSkinButtonWnd* button = Button(p.command))
            button->SetWindowPos(nullptr, p.x, p.y, 0, 0,
                                 win::SWP_NOSIZE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
    m_list->list.SetWindowPos(nullptr, 14, 15, client.Width() - 28, y2 - 59,
                              win::SWP_NOZORDER | win::SWP_NOACTIVATE);
}

void CPeoplePage::UpdateButtons(uintptr_t key)
{
    // The key is kept as a raw pointer that OnButton dereferences later, so a new key or 0 must be
    // passed in before the selected row's object is deleted.
    m_selected = key;
    bool member = false, own = false;
    if (key && m_list && m_list->IsNode(key)) {
        // A node leaves own false, so even a described copy of the local member does not count as
        // the local member here.
        member = reinterpret_cast<CPeopleNode*>(key)->isMember;
    } else if (key) {
        const auto* element = reinterpret_cast<ZxElement*>(key);
        member = (element->type() & kMemberBit) != 0;
        // The local member is recognised by being the same object as the place's myself(), not by
        // comparing ids.
        own = m_listSite.Place() && element == m_listSite.Place()->myself();
    }
    const PeopleButtonStates states = PeopleButtonStatesFor(m_listSite.IsSignedOn(), member, own);
    const std::pair<win::UINT, bool> enabled[] = {{kPeopleIgnoreButton, states.ignore},
                                                  {kPeopleMessageButton, states.message},
                                                  {kPeopleIdentifyButton, states.identify},
                                                  {kPeopleLocateButton, states.locate},
                                                  {kPeopleBuddyListButton, states.buddyList}};
    for (const auto& [command, enable] : enabled)
        if (CSkinButtonWnd* button = Button(command); button && button->m_hWnd)
            button->Enable(enable);
}

void CPeoplePage::ShowMemberMenu(CPeopleNode& node, int x, int y)
{
    // The context must be set before tracking starts, because TrackMemberMenu reads the person
    // from it and OnCommand needs it after the choice.
    context.Set(node);
    TrackMemberMenu(x, y);
}

void CPeoplePage::ShowOwnedMemberMenu(std::unique_ptr<CPeopleNode> node, int x, int y)
{
    context.Set(std::move(node));
    TrackMemberMenu(x, y);
}

void CPeoplePage::TrackMemberMenu(int x, int y)
{
    win::CMenu menu;
    if (!menu.LoadMenu(kPersonMenu) || !menu.GetSubMenu(0)) {
        // Without a menu no command will follow, so the person is let go at once.
        context.Release();
        return;
    }
    // The popup belongs to menu, which therefore has to outlive the tracking below.
    win::CMenu& popup = *menu.GetSubMenu(0);
    const CPeopleNode& person = *context.Node();
    ZxPlace* place = m_listSite.Place();
    ZxMember* myself = place ? place->myself() : nullptr;
    MemberMenuFacts facts;
    // Before a place or a local member exists the own type counts as 0, and ownOnStage below is
    // false.
    facts.ownType = myself ? myself->type() : 0;
    facts.auditorium = m_listSite.IsAuditorium();
    facts.ownOnStage = myself && place->list0() && myself->isWithin(place->list0());
    facts.personType = person.type();
    facts.sendingFiles = m_sites.actions.SendingFilesEnabled();
    facts.ignored = m_ignored.IsIgnored(person.id(), person.displayText);
    facts.allowedToChat = m_list && m_list->IsAllowedToChat(person.id());
    PrepareMemberMenu(popup, facts);
    m_openMenu = popup.m_hMenu;
    // The chosen command is posted and reaches OnCommand after this call has returned, so on
    // success the context has to stay set. It is released here only when the menu could not be
    // shown.
    if (!popup.TrackPopupMenu(win::TPM_RIGHTBUTTON, x, y, this))
        context.Release();
    m_openMenu = nullptr;
}

void CPeoplePage::OnEnterIdle(win::UINT, win::CWnd*)
{
    // Windows sends idle messages from the menu's own message loop. m_openMenu is set only during
    // TrackPopupMenu, so idle messages from other loops are ignored.
    if (m_openMenu)
        OnMenuShown(m_openMenu);
}

win::BOOL CPeoplePage::OnCommand(win::WPARAM wParam, win::LPARAM lParam)
{
    const win::UINT command = win::LOWORD(wParam);
    // Picture buttons are matched before the menu's person is looked at, so they act on the
    // selected row even while a context is still set.
    for (const PeopleButton& b : kPeopleButtons)
        if (b.command == command) {
            OnButton(command);
            return TRUE;
        }
    if (CPeopleNode* person = context.Node(); person && m_list) {
        const bool handled =
            PeopleMemberCommands(*m_list, m_listSite, m_ignored, m_pageSite, m_sites.commands, m_sites.modal)
                .Run(command, *person);
        if (handled) {
            // The person may be owned by the context, so it is released only after Run has
            // finished with it. A command that Run does not know leaves the context in place and
            // goes on to the base class.
            context.Release();
            return TRUE;
        }
    }
    return win::CDialog::OnCommand(wParam, lParam);
}

void CPeoplePage::OnButton(win::UINT command)
{
    // The selection is sorted into a node or a member element, at most one of which is non-null;
    // the cases below rely on that.
    CPeopleNode* node = m_selected && m_list && m_list->IsNode(m_selected)
                            ? reinterpret_cast<CPeopleNode*>(m_selected)
                            : nullptr;
    ZxMember* member = nullptr;
    if (m_selected && !node) {
        auto* element = reinterpret_cast<ZxElement*>(m_selected);
        if (element->type() & kMemberBit)
            member = dynamic_cast<ZxMember*>(element);
    }
    ZxPlace* place = m_listSite.Place();
    const bool own = member && place && member == place->myself();
    // A folder or marker node counts as no selection from here on, so MESSAGE falls through to the
    // general instant message command.
    if (node && !node->isMember)
        node = nullptr;
    switch (command) {
    case kPeopleIgnoreButton:
        if (node) {
            PeopleMemberCommands(*m_list, m_listSite, m_ignored, m_pageSite, m_sites.commands, m_sites.modal)
                .Run(kCmdMemberIgnore, *node);
        } else if (member && !own) {
            const std::string& name = member->info()->name();
            // The button toggles: the new state is the opposite of the current one, read once so
            // that the ignore list and the identity window get the same value.
            const bool ignore = !m_ignored.IsIgnored(member->id(), name);
            m_sites.commands.IgnoreMember(member->id(), ignore, name);
            m_sites.commands.SetIdentityIgnored(member->id(), ignore);
        }
        break;
    case kPeopleMessageButton:
        if (node)
            m_sites.commands.ShowImWindow(node->id(), m_listSite.GetUserInfoName(*node));
        else if (member)
            m_sites.commands.ShowImWindow(member->id(), m_listSite.GetElementName(*member));
        else
            m_pageSite.RunAppCommand(kCmdSendInstantMessage);
        break;
    case kPeopleIdentifyButton:
        if (node)
            PeopleMemberCommands(*m_list, m_listSite, m_ignored, m_pageSite, m_sites.commands, m_sites.modal)
                .Run(kCmdMemberIdentity, *node);
        else if (own)
            m_pageSite.RunAppCommand(kCmdEditIdentity);
        else if (member && !m_sites.commands.RaiseIdentityWindow(member->id()))
            m_sites.commands.OpenIdentityWindow(*member,
                                                m_ignored.IsIgnored(member->id(), member->info()->name()));
        break;
    case kPeopleLocateButton:
        m_pageSite.RunAppCommand(kCmdLocate);
        break;
    case kPeopleBuddyListButton:
        m_pageSite.LaunchBuddyList();
        break;
    default:
        break;
    }
}

win::CRect CPeoplePage::ListRect()
{
    win::CRect list;
    m_list->list.GetWindowRect(&list);
    ScreenToClient(&list);
    return list;
}

win::BOOL CPeoplePage::OnEraseBkgnd(win::CDC* dc)
{
    if (!m_list || !m_list->list.m_hWnd)
        return win::CDialog::OnEraseBkgnd(dc);
    win::CRect client;
    GetClientRect(&client);
    const win::CRect list = ListRect();
    const win::HDC target = dc->GetSafeHdc();
    // The background goes down first because the frame and the strip are drawn over it; another
    // order would cover them.
    if (CDib* background = m_pageSite.GetBackgroundPicture()) {
        AppPaletteScope palette(target);
        DrawBuffered(*background, target, client);
    }
    const struct
    {
        int id;
        void (*draw)(win::HDC, win::HDC, const win::RECT&);
        win::RECT rect;
    } layers[] = {{kFrameBitmap, DrawPeopleFrame, list}, {kStripBitmap, DrawPeopleStrip, client}};
    for (const auto& layer : layers) {
        win::HBITMAP bitmap =
            win::LoadBitmap(win::GetCurrentResourceModule(), win::MAKEINTRESOURCE(layer.id));
        if (!bitmap)
            continue;
        win::HDC source = win::CreateCompatibleDC(target);
        win::HGDIOBJ old = win::SelectObject(source, bitmap);
        layer.draw(target, source, layer.rect);
        // The old bitmap is selected back before the DC goes, since GDI does not delete a bitmap
        // that is still selected into a DC.
        win::SelectObject(source, old);
        win::DeleteDC(source);
        win::DeleteObject(bitmap);
    }
    // TRUE tells Windows that the background is done, so it is not erased again.
    return TRUE;
}

void CPeoplePage::OnPaint()
{
    // The paint DC is made before the test because its construction validates the update region;
    // returning without it would bring WM_PAINT back again and again.
    win::CPaintDC dc(this);
    if (!m_list || !m_list->list.m_hWnd)
        return;
    const win::CRect l = ListRect();
    // A rectangle's right and bottom lie one pixel past its area, so the line runs just outside
    // the list window, where clipping children does not hide it.
    StrokePolyline(dc.GetSafeHdc(), kListEdgeColour,
                   {{l.left, l.bottom}, {l.right, l.bottom}, {l.right, l.top}});
}
