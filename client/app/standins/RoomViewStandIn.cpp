/*
 * Passes the room view's calls on to the chat window that m_chat holds, looking it up afresh in
 * each call instead of keeping the pointer. The window may be absent, so a call that needs it then
 * does nothing, or answers null, false or 0. Tab pages are reached through the same holder. Two
 * paths leave it: the own highlight goes by way of the application to the local member's avatar
 * window, and balloons go to m_balloons, which is null until UseBalloons sets it.
 */
#include "client/app/standins/RoomViewStandIn.h"

#include "client/app/sites/ProgramBalloons.h"
#include "client/app/sites/ProgramChatWindow.h"
#include "client/core/app/CRarozedApp.h"
#include "client/room/avatars/CMemberWnd.h"
#include "client/room/avatars/CPresenceWnd.h"
#include "client/room/balloons/BalloonLifetime.h"
#include "client/room/chatwnd/CChatWnd.h"
#include "client/room/groups/IGroupChat.h"
#include "client/room/tabs/CChatTabHost.h"
#include "client/room/tabs/CChatTabPage.h"
#include "lib/tmbl/TmblBuffer.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxMember.h"

#include <span>

win::HWND RoomViewStandIn::GetChatWindow()
{
    CChatWnd* window = m_chat.Window();
    // Callers must accept a null handle, which is the answer while there is no chat window.
    return window ? window->m_hWnd : nullptr;
}

void RoomViewStandIn::SetChatWindowTitle(const std::string& title)
{
    if (CChatWnd* window = m_chat.Window())
        window->SetWindowText(title.c_str());
}

void RoomViewStandIn::SetStatusText(const std::string& text, int flag)
{
    if (CChatWnd* window = m_chat.Window())
        window->SetStatusText(text, flag);
}

void RoomViewStandIn::HideChatWindow()
{
    if (CChatWnd* window = m_chat.Window())
        window->ShowWindow(win::SW_HIDE);
}

void RoomViewStandIn::SetRoomTitle(const std::string& text, int flag)
{
    // The title is added as a room separator, and the window's caption stays as SetChatWindowTitle
    // left it. The flag and the text change places in the call.
    if (CChatWnd* window = m_chat.Window())
        window->AddRoomSeparator(flag, text);
}

void RoomViewStandIn::SetRoomMode(int mode, int flag)
{
    if (CChatWnd* window = m_chat.Window())
        window->SetRoomMode(mode, flag);
}

void RoomViewStandIn::StartIdleTimer()
{
    if (CChatWnd* window = m_chat.Window())
        window->StartIdleTimer();
}

void RoomViewStandIn::StopIdleTimer()
{
    if (CChatWnd* window = m_chat.Window())
        window->StopIdleTimer();
}

void RoomViewStandIn::ResetIdleCount()
{
    if (CChatWnd* window = m_chat.Window())
        window->ResetIdleCount();
}

void RoomViewStandIn::OnDisconnecting()
{
    if (CChatWnd* window = m_chat.Window())
        window->OnDisconnecting();
}

void RoomViewStandIn::DeleteTopMenu(unsigned menuId)
{
    if (CChatWnd* window = m_chat.Window())
        window->DeleteTopMenu(menuId);
}

void RoomViewStandIn::CloseMemberPage(ZxElement* element)
{
    // The window takes the element by reference, so a null one has to be stopped here before it is
    // dereferenced.
    if (CChatWnd* window = m_chat.Window(); window && element)
        window->CloseMemberPage(*element);
}

void RoomViewStandIn::ShowChatLine(uint32_t memberId, ZxMember* member, const std::string& text)
{
    // A line without a member is dropped even when memberId is given, because the window needs the
    // member object itself.
    if (CChatWnd* window = m_chat.Window(); window && member)
        window->ShowChatLine(memberId, *member, text);
}

void RoomViewStandIn::ShowPromo(const ZxBroadcastData& record, const TmblBuffer& data)
{
    if (CChatWnd* window = m_chat.Window())
        window->ShowPromo(record, data);
}

void RoomViewStandIn::ShowBroadcast(const std::string& pictureUrl, const TmblBuffer& data,
                                              const std::string& name, const std::string& text,
                                              uint32_t number, uint16_t time)
{
    // The server's broadcasts carry their time stamp.
    if (CChatWnd* window = m_chat.Window())
        window->ShowBroadcast(pictureUrl, std::span<const win::BYTE>(data.data(), data.length()), name, text,
                              number, time, true);
}

void RoomViewStandIn::ShowPlaceText(const std::string& text, uint32_t id)
{
    if (CChatWnd* window = m_chat.Window())
        window->ShowPlaceText(id, text);
}

bool RoomViewStandIn::CompletePending(uint32_t number, const std::string& /*text*/,
                                                const TmblList& list)
{
    // The text is not used; only the number and the list reach the window. False means either that
    // there is no window or that the window itself answered false.
    CChatWnd* window = m_chat.Window();
    return window && window->CompletePending(number, list);
}

void RoomViewStandIn::NotifyGlobalView()
{
    if (CChatWnd* window = m_chat.Window())
        window->NotifyGlobalView();
}

int RoomViewStandIn::GetSplitPos()
{
    CChatWnd* window = m_chat.Window();
    // The answer is a yes or no and not a distance: 1 while a promotion shows, otherwise 0. The &&
    // binds before the ?:, so a missing window also gives 0.
    return window && window->IsPromoShowing() ? 1 : 0;
}

void RoomViewStandIn::UpdateChatWindow()
{
    if (CChatWnd* window = m_chat.Window())
        window->UpdateWindow();
}

void RoomViewStandIn::HideBroadcast()
{
    if (CChatWnd* window = m_chat.Window())
        window->HideBroadcast();
}

void RoomViewStandIn::EnableMainWindows(bool enable)
{
    CChatWnd* window = m_chat.Window();
    if (!window)
        return;
    // The outer pane and its first child window are switched separately from the chat window.
    // GW_CHILD gives only the child at the top of the Z order, so its siblings keep their state.
    // Without an outer pane the chat window is still switched below.
    if (win::CWnd* people = window->GetOuterPane()) {
        people->EnableWindow(enable);
        if (win::CWnd* child = people->GetWindow(win::GW_CHILD))
            child->EnableWindow(enable);
    }
    window->EnableWindow(enable);
}

void RoomViewStandIn::ResetPages()
{
    if (CChatTabHost* host = m_chat.TabHost())
        host->ResetPages();
}

int RoomViewStandIn::GetSelectedTabPageType()
{
    return m_chat.SelectedPageType();
}

void RoomViewStandIn::ActivateGroupPage(ZxGroup* group)
{
    CChatTabHost* host = m_chat.TabHost();
    // The group's id is looked up with the same call that finds a member's page. A page can only
    // be found when the host exists, so the test on page also covers the use of host below.
    if (CChatTabPage* page = host && group ? host->FindPageByMemberId(group->id()) : nullptr)
        host->ActivatePage(page, true);
}

void RoomViewStandIn::SetOwnHighlight(bool on)
{
    CRarozedApp* app = CRarozedApp::Current();
    // The dynamic_cast gives null both for no window and for a window of another class, so the
    // mark is set only on a CPresenceWnd. The m_hWnd test then leaves out an object whose window
    // is not created or already destroyed.
    if (auto* own = dynamic_cast<CPresenceWnd*>(CMemberWnd::WindowOf(app ? app->GetMyself() : nullptr));
        own && own->m_hWnd)
        own->SetMuted(on);
}

int RoomViewStandIn::GetBalloonLifetime(int kind)
{
    // The leading :: picks the free function from BalloonLifetime.h. Without it the name would
    // find this method, which would call itself without end.
    return ::GetBalloonLifetime(kind);
}

void RoomViewStandIn::AddBalloon(ZxMember* speaker, int lifetime, const std::string& text,
                                           const std::string& gesture)
{
    // Lines with no speaker, or spoken before UseBalloons, get no balloon.
    if (speaker && m_balloons)
        m_balloons->AddBalloon(*speaker, BalloonAnchor::ChatWindow, lifetime, text, gesture);
}
