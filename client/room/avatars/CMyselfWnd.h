#pragma once
// The local user's own avatar window: draggable, with a one-pixel frame, showing the own picture
// or the face chosen in the settings. Placing and hiding it drives the chat window's
// enter-and-leave animation.

#include "client/room/avatars/CPresenceWnd.h"

#include <string>

class CMyselfWnd : public CPresenceWnd
{
    DECLARE_DYNAMIC(CMyselfWnd)

public:
    CMyselfWnd(ZxMember& myself, AvatarWindowSites sites);

    // The own avatar's saved place in the room as a point locator; the pending mark is cleared.
    void GetSavedPosition(ZxLocator& locator);

    CDib* GetPicture() override;
    void PlaceAtLocator(bool place) override;
    bool IsMyselfWnd() override { return true; }

    // ---- the own avatar's drops: moving, taking a seat, joining a tour or a game, starting a
    // one-on-one (CMyselfWndDrop.cpp) ----
    bool IsDropPoint(int screenX, int screenY, int& kind) override;
    bool PerformDrop(int screenX, int screenY) override;

    // ---- faces and flips of the own avatar (CMyselfWndFaces.cpp) ----
    // Face 1 normal, 2 happy, 3 angry, 4 sad: its face picture for everybody, then its picture
    // file; a file that cannot be read leaves the previous face.
    void SetFace(int face);
    // Mirrors the own avatar: 0 horizontally, 1 vertically.
    void SetFlip(int axis);
    // Sends the file's picture as the own picture (none for an empty name) and resets the
    // flips; false, after a box, when the file cannot be read.
    bool SetPictureFromFile(const std::string& file);

    bool savedPositionPending = true;
    bool editLocked = false;

protected:
    AvatarLook Look() override;

    // ---- the own menu and its commands, the double click (CMyselfWndMenu.cpp) ----
    void PrepareMenu(win::CMenu* menu, int screenX, int screenY) override;
    win::BOOL OnCommand(win::WPARAM wParam, win::LPARAM lParam) override;
    void OnLButtonDblClk(win::UINT flags, win::CPoint point) override;
};
