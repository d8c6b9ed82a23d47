#pragma once
// The local user's own avatar window: draggable, with a one-pixel frame, showing the own picture
// or the face chosen in the settings. Placing and hiding it drives the chat window's
// enter-and-leave animation.

#include "client/room/CPresenceWnd.h"

class CMyselfWnd : public CPresenceWnd
{
    DECLARE_DYNAMIC(CMyselfWnd)

public:
    explicit CMyselfWnd(ZxMember& myself);

    // The own avatar's saved place in the room as a point locator; the pending mark is cleared.
    void GetSavedPosition(ZxLocator& locator);

    CDib* GetPicture() override;
    void PlaceAtLocator(bool place) override;
    bool IsMyselfWnd() override { return true; }

    bool savedPositionPending = true;
    bool editLocked = false;

protected:
    AvatarLook Look() override;
};
