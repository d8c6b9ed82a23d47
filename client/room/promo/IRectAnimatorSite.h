#pragma once
// What the rectangle animator needs of the application: the two windows the own avatar flies
// between, the windows brought up to date before the screen is held, and the hand-over when
// the own avatar has arrived.

#include "platform/base/WinTypes.h"

#include <optional>

class IRectAnimatorSite
{
public:
    virtual ~IRectAnimatorSite() = default;

    // Screen rectangle of the local member's avatar window, or of its group's window while it
    // stands in a group; none while it has no window.
    virtual std::optional<win::RECT> OwnAvatarRect() = 0;
    // Screen rectangle of the status picture's window; none without one.
    virtual std::optional<win::RECT> StatusPictureRect() = 0;
    // The place view repaints that screen rectangle now.
    virtual void RepaintPlaceView(const win::RECT& screenRect) = 0;
    virtual win::HWND ChatWindow() = 0;
    // Null while the people manager is closed.
    virtual win::HWND PeopleManagerWindow() = 0;
    // An animation started with the finish flag has ended: finish entering or leaving the room.
    virtual void FinishEnterOrLeave() = 0;
};
