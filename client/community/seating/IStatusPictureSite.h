#pragma once
// What the status picture asks of the application besides its modal state: the place's server id
// and view origin, the local member's standing, the rectangle animator, the chat window (which owns
// the picture's menu and hears the posted 0x507), the chat window's status bar, the people
// manager and the enter-or-leave command.

#include "platform/base/WinTypes.h"
#include "platform/framework/CPoint.h"

#include <cstdint>

namespace win {
class CWnd;
}

class IStatusPictureSite
{
public:
    virtual ~IStatusPictureSite() = default;

    // The current place's element id; 0 while it has none yet or there is no place.
    virtual uint32_t GetPlaceId() = 0;
    // The local member's object stands in the room (CMember::IsInRoom); false without one.
    virtual bool IsMyselfInRoom() = 0;
    // The application's rectangle animator runs (CRectAnimator::IsRunning); false without one.
    virtual bool IsAnimating() = 0;
    // The chat window; null while there is none.
    virtual win::CWnd* GetChatWindow() = 0;
    // CChatWnd::SetStatusTextById.
    virtual void SetStatusTextById(win::UINT stringId, win::BOOL sticky) = 0;
    // CPplManager::ShowConnectionState.
    virtual void ShowConnectionState(uint32_t state) = 0;
    // CRarozedApp::OnEnterChatRoom: leave the room for the outside list, or enter it.
    virtual void OnEnterChatRoom() = 0;
    // The place's view origin (CPlace::GetViewOrigin) in the picture's parent's coordinates.
    virtual win::CPoint GetViewOrigin() = 0;
};
