/*
 * Implements the application object's basic services: ownership of the place, access to the local
 * member through it, the lists of windows to repaint, and display names. The neighbours must be
 * set before their accessors are used, since those dereference the pointers directly. Without a
 * place the local member is null, and the name functions then answer an empty string.
 */
#include "client/core/app/CRarozedApp.h"

#include "client/core/place/CPlace.h"
#include "lib/zx/place/ZxMember.h"
#include "lib/zx/place/ZxMemberInfo.h"
#include "platform/framework/CWnd.h"
#include "platform/user/wm/WinUserWm.h"
#include "resources/ZxStringIds.h"

#include <algorithm>
#include <cassert>

CRarozedApp::CRarozedApp() : m_connection(*this)
{
    m_settings.SetAppState(this);
}

CRarozedApp::~CRarozedApp()
{
    // Deleting here, in the destructor's body, ends the place while the connection, settings and
    // other members still exist; they are destroyed only afterwards.
    delete m_place;
}

CRarozedApp* CRarozedApp::Current()
{
    return dynamic_cast<CRarozedApp*>(win::AfxGetApp());
}

void CRarozedApp::SetNeighbours(const CoreNeighbours& neighbours)
{
    // These are reached without asking whether they are there: the place's elements, the chat
    // window and its lines, the community windows, the browser, the media, the place links, the
    // chat allowance and the file-name rule.
    assert(neighbours.elements && neighbours.chatView && neighbours.lines && neighbours.browser);
    assert(neighbours.statusPicture && neighbours.people && neighbours.places && neighbours.dialogs);
    assert(neighbours.tips && neighbours.pending && neighbours.memberWindows && neighbours.auditorium);
    assert(neighbours.invitations && neighbours.locate);
    assert(neighbours.media && neighbours.placeLinks && neighbours.allowance && neighbours.sanitiser);
    m_neighbours = neighbours;
}

void CRarozedApp::SetPlace(CPlace* place)
{
    // Setting the current place again must not delete it, or the member would keep a dangling
    // pointer. Passing null drops the place.
    if (m_place != place)
        delete m_place;
    m_place = place;
}

ZxMember* CRarozedApp::GetMyself() const
{
    return m_place ? m_place->myself() : nullptr;
}

ZxElement* CRarozedApp::GetMyPlace() const
{
    ZxMember* myself = GetMyself();
    return myself ? myself->parent() : nullptr;
}

void CRarozedApp::AddWindow(win::CWnd* window)
{
    m_windows.push_back(window);
}

void CRarozedApp::RemoveWindow(win::CWnd* window)
{
    // Going backwards keeps an erase from shifting entries not yet visited. With A, W, W the loop
    // erases index 2, then 1, and leaves A; the test before the decrement stops the unsigned index
    // at 0.
    for (size_t i = m_windows.size(); i-- > 0;) {
        if (m_windows[i] == window)
            m_windows.erase(m_windows.begin() + static_cast<ptrdiff_t>(i));
    }
}

void CRarozedApp::RedrawAllWindows()
{
    constexpr win::UINT flags = win::RDW_INVALIDATE | win::RDW_ERASE | win::RDW_FRAME;
    for (win::CWnd* window : m_windows) {
        // An entry may outlast its system window, which is skipped here, but the CWnd object must
        // still exist: remove it from the list before deleting it.
        if (window && win::IsWindow(window->GetSafeHwnd()))
            win::RedrawWindow(window->GetSafeHwnd(), nullptr, nullptr, flags);
    }
    for (win::HWND window : m_gameWindows) {
        if (win::IsWindow(window))
            win::RedrawWindow(window, nullptr, nullptr, flags);
    }
}

void CRarozedApp::AddGameWindow(win::HWND window)
{
    m_gameWindows.push_back(window);
}

void CRarozedApp::RemoveGameWindow(win::HWND window)
{
    std::erase(m_gameWindows, window);
}

std::string CRarozedApp::LoadString(unsigned id)
{
    return win::AfxLoadString(id);
}

void CRarozedApp::SetStoredNickname(const std::string& nickname)
{
    m_storedNickname = nickname;
}

void CRarozedApp::SetStoredPassword(const std::string& password)
{
    m_storedPassword = password;
    // An origin left over from a place link or an automation request would otherwise keep the
    // newly given password from going to the host.
    m_signOnOrigin = SignOnOrigin::UserChoice;
}

std::string CRarozedApp::GetMemberName(const ZxElement* member)
{
    if (!member)
        return {};
    if (!ShowsNames())
        return member->name();
    // A missing info, one of another type and an empty real name all end at the guest text, so the
    // element's own name is not revealed while names are shown.
    const auto* info = dynamic_cast<const ZxMemberInfo*>(member->info());
    if (info && !info->realName().empty())
        return info->realName();
    return LoadString(kStrGuest);
}

std::string CRarozedApp::GetLocalMemberName()
{
    return GetMemberName(GetMyself());
}

// Unlike GetLocalMemberName, this ignores the names setting and gives the element's own name.
std::string CRarozedApp::GetLocalElementName()
{
    ZxMember* myself = GetMyself();
    return myself ? myself->name() : std::string();
}
