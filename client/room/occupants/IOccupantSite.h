#pragma once
// What the room's occupant windows need of the room around them: whether the local member's own
// avatar stands in the place (the status picture's answer), whether the local member leads a tour
// (the own avatar then drags the whole tour), the place's view and the chat window. The client
// core serves it; the occupant windows are made with it.

#include "platform/framework/CWnd.h"

class IOccupantSite
{
public:
    virtual ~IOccupantSite() = default;

    // CStatusPicture::IsActive: the own avatar is placed in the current place; drags and context
    // menus need it.
    virtual bool IsOwnAvatarPlaced() = 0;
    // The local member owns a tour whose group is not a game table.
    virtual bool LeadsTour() = 0;
    // The window of the place's view (CPlace::GetView); null outside a place.
    virtual win::CWnd* GetPlaceView() = 0;
    // The chat window, the application's main window; null while there is none.
    virtual win::CWnd* GetChatWindow() = 0;
};
