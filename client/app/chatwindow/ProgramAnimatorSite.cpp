#include "client/app/chatwindow/ProgramAnimatorSite.h"

#include "client/app/chatwindow/ProgramChatWindow.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/place/CPlace.h"
#include "client/room/avatars/CMemberWnd.h"
#include "client/room/chatwnd/CPplManager.h"
#include "client/browser/spy/CSpyWnd.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxMember.h"
#include "platform/framework/CRect.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/CWnd.h"
#include "platform/user/core/WinUser.h"
#include "platform/user/wm/WinUserWm.h"
#include "resources/ZxStringIds.h"

namespace {

std::optional<win::RECT> ScreenRectOfWindow(win::HWND window)
{
    win::RECT rect{};
    if (!window || !win::IsWindow(window) || !win::GetWindowRect(window, &rect))
        return std::nullopt;
    return rect;
}

} // namespace

std::optional<win::RECT> ProgramAnimatorSite::OwnAvatarRect()
{
    ZxMember* me = m_app.GetMyself();
    CPlace* place = m_app.GetPlace();
    if (!me || !place)
        return std::nullopt;
    // In a group the group's window is what the member sees of itself.
    ZxGroup* group = me->parent();
    const bool inGroup = group && group != place->list0() && group != place->list1();
    const CMemberWnd* window = CMemberWnd::WindowOf(inGroup ? static_cast<ZxElement*>(group) : me);
    return ScreenRectOfWindow(window ? window->m_hWnd : nullptr);
}

std::optional<win::RECT> ProgramAnimatorSite::StatusPictureRect()
{
    // The picture is known by its window text. It stands in the place's frame, or in the chat
    // window before the frame has taken it.
    const std::string text = win::AfxLoadString(kStrIndication);
    for (win::CWnd* parent : {static_cast<win::CWnd*>(m_chat.Spy()), m_chat.ChatWindow()}) {
        if (!parent || !parent->m_hWnd)
            continue;
        if (win::HWND picture = win::FindWindowEx(parent->m_hWnd, nullptr, nullptr, text.c_str()))
            return ScreenRectOfWindow(picture);
    }
    return std::nullopt;
}

void ProgramAnimatorSite::RepaintPlaceView(const win::RECT& screenRect)
{
    win::CWnd* view = m_chat.PlaceView();
    if (!view || !view->m_hWnd)
        return;
    win::CRect area(screenRect);
    view->ScreenToClient(&area);
    view->InvalidateRect(&area, TRUE);
    view->UpdateWindow();
}

win::HWND ProgramAnimatorSite::ChatWindow()
{
    win::CWnd* chat = m_chat.ChatWindow();
    return chat ? chat->m_hWnd : nullptr;
}

win::HWND ProgramAnimatorSite::PeopleManagerWindow()
{
    CPplManager* people = m_chat.PeopleManager();
    return people ? people->m_hWnd : nullptr;
}

void ProgramAnimatorSite::FinishEnterOrLeave()
{
    // As the zoom does when no flight starts: the group's windows too.
    m_app.ShowOwnWindows(0);
}
