/*
 * Puts lines and status text into the chat window and sets balloons over speakers' avatar windows.
 * The chat window is looked up on each call, so text that arrives while there is none is dropped,
 * not kept for later.
 */
#include "client/app/chatwindow/ProgramChatLines.h"

#include "client/app/chatwindow/ProgramChatWindow.h"
#include "client/app/elements/NamedGesture.h"
#include "client/room/avatars/CMemberWnd.h"
#include "client/room/balloons/CBalloonManager.h"
#include "client/room/chatwnd/CChatWnd.h"
#include "client/room/gestures/CGesture.h"
#include "lib/zx/place/ZxMember.h"

#include <memory>

void ProgramChatLines::ShowChatLine(uint32_t elementId, ZxMember& sender, const std::string& text)
{
    if (CChatWnd* window = m_chat.Window())
        window->ShowChatLine(elementId, sender, text);
}

void ProgramChatLines::AddBalloon(ZxMember& speaker, BalloonAnchor anchor, int lifetime,
                                  const std::string& text, const std::string& gesture)
{
    CBalloonManager* balloons = m_chat.Balloons();
    CMemberWnd* owner = CMemberWnd::WindowOf(&speaker);
    // An anchor value other than ChatWindow falls to the place's view.
    win::CWnd* anchorWindow = anchor == BalloonAnchor::ChatWindow ? m_chat.ChatWindow() : m_chat.PlaceView();
    // Checked before the gesture is loaded, so a balloon that cannot be shown costs no load.
    if (!balloons || !owner || !owner->m_hWnd || !anchorWindow || !anchorWindow->m_hWnd)
        return;
    std::unique_ptr<CGesture> played;
    // For an empty name the pointer stays null, and the balloon gets its text alone.
    if (!gesture.empty())
        played = LoadNamedGesture(m_app, gesture);
    // The balloon copies what it plays; the gesture may go when the call returns.
    balloons->AddBalloon(owner, anchorWindow, lifetime, kBackground, kFontPoints, text, played.get());
}

void ProgramChatLines::SetStatusText(const std::string& text, bool sticky)
{
    if (CChatWnd* window = m_chat.Window())
        window->SetStatusText(text, sticky ? TRUE : FALSE);
}
