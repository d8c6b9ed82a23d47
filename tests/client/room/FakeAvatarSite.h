#pragma once
// The avatar site of the room view's window tests: a place view of the test's own geometry, the
// normal avatar size, and the ignore list, status picture and balloons the test sets.

#include "client/room/occupants/IAvatarSite.h"
#include "client/room/rows/CRowWnd.h"
#include "lib/zx/place/ZxElement.h"
#include "lib/zx/place/ZxMember.h"

#include <set>
#include <string>
#include <vector>

namespace roomtest {

// The place's view is 600 x 400 at (30, 20) of the view window; the screen is more than 500
// pixels high, so the normal avatar is 36 x 48.
class FakeAvatarSite : public IAvatarSite
{
public:
    win::POINT origin{30, 20};
    win::SIZE size{600, 400};
    bool avatarsShown = true;
    bool showMyRow = true;
    bool viewBigHeads = true;
    win::CWnd* rowWindow = nullptr;
    // The rows' own strips answer for their windows and seats instead of rowWindow and the
    // seats below.
    bool realRows = false;
    win::CWnd* sidePaneParent = nullptr;
    // The row window SetSidePane left there, until RemoveSidePane takes it out.
    win::CWnd* sidePane = nullptr;
    std::vector<int> statusStates;
    CBalloonManager* balloons = nullptr;
    // Members ignored by the local user, by name.
    std::set<std::string> ignored;
    // "SelFace".
    int selectedFace = 1;

    win::POINT GetViewOrigin() override { return origin; }
    win::SIZE GetViewSize() override { return size; }
    bool AvatarsShown() override { return avatarsShown; }
    bool ShowMyRow() override { return showMyRow; }
    bool ImagesAutoLoad() override { return true; }
    int SelectedFace() override { return selectedFace; }
    bool BigFaces() override { return false; }
    bool ViewBigHeads() override { return viewBigHeads; }
    AvatarMetrics Metrics() override { return InitAvatarMetrics(768, false); }
    win::POINT SavedOwnPosition() override { return {2000, 2000}; }
    bool IsIgnored(const ZxMember& member) override { return ignored.count(member.name()) != 0; }
    std::string GetElementName(const ZxElement& element) override { return element.name(); }
    win::CWnd* GetRowWindow(ZxGroup& row) override { return realRows ? CRowWnd::WindowOf(row) : rowWindow; }
    // Seats of 24 x 32 in a line, 30 pixels apart.
    win::RECT GetRowSeatRect(ZxGroup& row, uint16_t seat) override
    {
        if (realRows) {
            CRowWnd* strip = CRowWnd::WindowOf(row);
            return strip ? strip->GetSeatRect(seat) : win::RECT{};
        }
        const int left = (seat - 1) * 30;
        return {left, 2, left + 24, 34};
    }
    win::CWnd* GetSidePaneParent() override { return sidePaneParent; }
    // Shown there, as the chat window's tab host shows its side pane.
    void SetSidePane(win::CWnd* rowWnd) override
    {
        sidePane = rowWnd;
        if (rowWnd && rowWnd->m_hWnd)
            rowWnd->ShowWindow(win::SW_SHOW);
    }
    void RemoveSidePane(win::CWnd* rowWnd) override
    {
        if (sidePane == rowWnd)
            sidePane = nullptr;
    }
    void SetStatusPictureState(int state) override { statusStates.push_back(state); }
    CBalloonManager* GetBalloonManager() override { return balloons; }
};

} // namespace roomtest
