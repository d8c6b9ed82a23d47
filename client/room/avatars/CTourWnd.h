#pragma once
// A tour's avatar window: the tour's picture with its members' windows in a grid on it, the
// leader at the left. Named "ignored" while the tour's owner is ignored.

#include "client/room/avatars/CGroupWnd.h"

class CTourWnd : public CGroupWnd
{
    DECLARE_DYNAMIC(CTourWnd)

public:
    CTourWnd(ZxGroup& tour, AvatarWindowSites sites);

    // Where a member's window stands on the tour's window.
    virtual void GetMemberPosition(win::POINT& position, const ZxElement& member);

    CDib* GetPicture() override;
    bool IsDropPoint(int screenX, int screenY, int& kind) override;
    bool IsTourWnd() override { return true; }
    GroupSeating Seating() override;

    // Member pictures per row of the grid: 1 or 5, set by the tour group.
    uint16_t columns = 5;

protected:
    AvatarLook Look() override;

    // ---- the tour's menu and its commands, the double click (CTourWndMenu.cpp) ----
    void PrepareMenu(win::CMenu* menu, int screenX, int screenY) override;
    win::BOOL OnCommand(win::WPARAM wParam, win::LPARAM lParam) override;
    void OnLButtonDblClk(win::UINT flags, win::CPoint point) override;
    GroupFacts Facts();
};
