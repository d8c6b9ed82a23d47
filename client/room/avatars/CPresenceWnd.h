#pragma once
// Another member's avatar window: the member's picture with the activity indicator in its corner,
// the tails of the member's chat balloons, and the muted mark while the member may not speak.

#include "client/room/avatars/CMemberWnd.h"

class ZxMember;

class CPresenceWnd : public CMemberWnd
{
    DECLARE_DYNAMIC(CPresenceWnd)

public:
    // The member's attributes everybody sees: its flips ("NN", "YN", ...) and its face picture.
    static constexpr uint16_t kFlipsAttribute = 30;
    static constexpr uint16_t kFaceAttribute = 31;

    CPresenceWnd(ZxMember& member, AvatarWindowSites sites);

    // Repaints the indicator's corner without erasing.
    void SetIndicator(bool on);
    // Repaints the whole window.
    void SetMuted(bool on);

    CDib* GetPicture() override;
    void Draw(win::CDC* dc, const win::RECT& rect) override;
    void MoveToLocator() override;
    bool IsPresenceWnd() override { return true; }

    bool indicator = false;
    bool muted = false;

protected:
    // ---- files dropped on the member (CPresenceWndFiles.cpp) ----
    // Accepts dropped files while sending files is enabled; the own window never does.
    int OnCreate(win::LPCREATESTRUCT create) override;
    // The first file goes to the Send File dialog for the member, unless a box says why not.
    void OnDropFiles(win::HDROP drop) override;

    AvatarLook Look() override;

    // ---- another member's menu and its commands, the double click (CPresenceWndMenu.cpp) ----
    void PrepareMenu(win::CMenu* menu, int screenX, int screenY) override;
    win::BOOL OnCommand(win::WPARAM wParam, win::LPARAM lParam) override;
    void OnLButtonDblClk(win::UINT flags, win::CPoint point) override;
    // Opens the member's identity window, or raises the one it has.
    void ShowIdentity();
    // Runs a staff action's dialog and sends the action when it is confirmed and the window
    // still exists.
    void Moderate(win::UINT command);
    // The member's own picture, flips, face and ignore state.
    MemberFacts Facts();
    ZxMember& Member() const;
};
