/*
 * Carries out requests about the chat window, its tab host, the gesture palette and the own avatar
 * window. Methods that need the chat window look it up again and quietly do nothing, or answer
 * null, false or 0, when there is none, so they may be called before it is made or after it is
 * gone. Most are plain forwards; SetOwnHighlight and GetBalloonLifetime work without the chat
 * window.
 */
#include "client/app/chatwindow/ProgramChatWindowViewSite.h"

#include "client/app/chatwindow/ProgramChatWindow.h"
#include "client/core/app/CRarozedApp.h"
#include "client/room/avatars/CMemberWnd.h"
#include "client/room/avatars/CPresenceWnd.h"
#include "client/room/balloons/BalloonLifetime.h"
#include "client/room/chatwnd/CChatWnd.h"
#include "client/room/gestures/CGesturePalette.h"
#include "client/room/tabs/CChatTabHost.h"
#include "client/room/tabs/CChatTabPage.h"
#include "lib/tmbl/TmblBuffer.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxMember.h"

#include <span>

win::HWND ProgramChatWindowViewSite::GetChatWindow()
{
    CChatWnd* window = m_chat.Window();
    return window ? window->m_hWnd : nullptr;
}

void ProgramChatWindowViewSite::SetChatWindowTitle(const std::string& title)
{
    if (CChatWnd* window = m_chat.Window())
        window->SetWindowText(title.c_str());
}

void ProgramChatWindowViewSite::HideChatWindow()
{
    if (CChatWnd* window = m_chat.Window())
        window->ShowWindow(win::SW_HIDE);
}

void ProgramChatWindowViewSite::SetRoomTitle(const std::string& text, int flag)
{
    if (CChatWnd* window = m_chat.Window())
        window->AddRoomSeparator(flag, text);
}

void ProgramChatWindowViewSite::SetRoomMode(int mode, int flag)
{
    if (CChatWnd* window = m_chat.Window())
        window->SetRoomMode(mode, flag);
}

void ProgramChatWindowViewSite::StartIdleTimer()
{
    if (CChatWnd* window = m_chat.Window())
        window->StartIdleTimer();
}

void ProgramChatWindowViewSite::StopIdleTimer()
{
    if (CChatWnd* window = m_chat.Window())
        window->StopIdleTimer();
}

void ProgramChatWindowViewSite::ResetIdleCount()
{
    if (CChatWnd* window = m_chat.Window())
        window->ResetIdleCount();
}

void ProgramChatWindowViewSite::OnDisconnecting()
{
    if (CChatWnd* window = m_chat.Window())
        window->OnDisconnecting();
}

void ProgramChatWindowViewSite::DeleteTopMenu(unsigned menuId)
{
    if (CChatWnd* window = m_chat.Window())
        window->DeleteTopMenu(menuId);
}

void ProgramChatWindowViewSite::CloseMemberPage(ZxElement* element)
{
    // The window's method takes a reference, so a null element is turned away here.
    if (CChatWnd* window = m_chat.Window(); window && element)
        window->CloseMemberPage(*element);
}

void ProgramChatWindowViewSite::ShowPromo(const ZxBroadcastData& record, const TmblBuffer& data)
{
    if (CChatWnd* window = m_chat.Window())
        window->ShowPromo(record, data);
}

// The window receives a view of the buffer's bytes, not a copy, so the buffer must stay unchanged
// until the call returns.
void ProgramChatWindowViewSite::ShowBroadcast(const std::string& pictureUrl, const TmblBuffer& data,
                                              const std::string& name, const std::string& text,
                                              uint32_t number, uint16_t time)
{
    // The server's broadcasts carry their time stamp.
    if (CChatWnd* window = m_chat.Window())
        window->ShowBroadcast(pictureUrl, std::span<const win::BYTE>(data.data(), data.length()), name, text,
                              number, time, true);
}

void ProgramChatWindowViewSite::ShowPlaceText(const std::string& text, uint32_t id)
{
    if (CChatWnd* window = m_chat.Window())
        window->ShowPlaceText(id, text);
}

bool ProgramChatWindowViewSite::CompletePending(uint32_t number, const std::string& /*text*/,
                                                const TmblList& list)
{
    CChatWnd* window = m_chat.Window();
    // False means either that there is no window or that it did not complete this number; the text
    // plays no part.
    return window && window->CompletePending(number, list);
}

void ProgramChatWindowViewSite::NotifyGlobalView()
{
    if (CChatWnd* window = m_chat.Window())
        window->NotifyGlobalView();
}

bool ProgramChatWindowViewSite::FindGesture(const std::string& name, std::string& file)
{
    CGesturePalette* palette = m_chat.GesturePalette();
    // Without a palette the file argument is left untouched, so it means something only when the
    // answer is true.
    return palette && palette->FindGesture(name, file) != 0;
}

int ProgramChatWindowViewSite::GetSplitPos()
{
    CChatWnd* window = m_chat.Window();
    // The answer is a flag, not a position in pixels: 1 while a promotion shows, 0 when none does
    // or there is no window.
    return window && window->IsPromoShowing() ? 1 : 0;
}

void ProgramChatWindowViewSite::UpdateChatWindow()
{
    if (CChatWnd* window = m_chat.Window())
        window->UpdateWindow();
}

void ProgramChatWindowViewSite::HideBroadcast()
{
    if (CChatWnd* window = m_chat.Window())
        window->HideBroadcast();
}

void ProgramChatWindowViewSite::EnableMainWindows(bool enable)
{
    CChatWnd* window = m_chat.Window();
    if (!window)
        return;
    // The pane and its child are switched separately from the window itself. GetWindow gives just
    // the first child, so this code does not touch further children.
    if (win::CWnd* people = window->GetOuterPane()) {
        people->EnableWindow(enable);
        if (win::CWnd* child = people->GetWindow(win::GW_CHILD))
            child->EnableWindow(enable);
    }
    window->EnableWindow(enable);
}

void ProgramChatWindowViewSite::ResetPages()
{
    if (CChatTabHost* host = m_chat.TabHost())
        host->ResetPages();
}

int ProgramChatWindowViewSite::GetSelectedTabPageType()
{
    return m_chat.SelectedPageType();
}

void ProgramChatWindowViewSite::ActivateGroupPage(ZxGroup* group)
{
    CChatTabHost* host = m_chat.TabHost();
    // Null covers a missing host, a missing group and a group without a page; in all three cases
    // no page is activated.
    if (CChatTabPage* page = host && group ? host->FindPageByMemberId(group->id()) : nullptr)
        host->ActivatePage(page, true);
}

void ProgramChatWindowViewSite::SetOwnHighlight(bool on)
{
    CRarozedApp* app = CRarozedApp::Current();
    // The highlight is set through the presence window's muted state, and is skipped when the own
    // member has no window of that class or the window has no handle.
    if (auto* own = dynamic_cast<CPresenceWnd*>(CMemberWnd::WindowOf(app ? app->GetMyself() : nullptr));
        own && own->m_hWnd)
        own->SetMuted(on);
}

int ProgramChatWindowViewSite::GetBalloonLifetime(int kind)
{
    // The leading :: picks the free function; without it the name would find this method, which
    // would call itself without end.
    return ::GetBalloonLifetime(kind);
}
