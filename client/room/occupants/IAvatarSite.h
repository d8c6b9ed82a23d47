#pragma once
// What the avatar windows need of the place and the application beyond the occupant site: the
// view's geometry and avatars-shown flag, the settings that choose pictures and sizes, the ignore
// list, the auditorium row windows, the status picture and the chat window's balloons and side
// pane. The client core serves it; the avatar windows and the promotions are made with it.

#include "client/room/files/AvatarMetrics.h"
#include "platform/gdi/WinGdi.h"

#include <cstdint>
#include <string>

class CBalloonManager;
class ZxElement;
class ZxGroup;
class ZxMember;

namespace win {
class CWnd;
} // namespace win

class IAvatarSite
{
public:
    virtual ~IAvatarSite() = default;

    // ---- the place's view (CPlace::GetViewOrigin, its size, CPlace::GetFlags) ----
    virtual win::POINT GetViewOrigin() = 0;
    virtual win::SIZE GetViewSize() = 0;
    virtual bool AvatarsShown() = 0;

    // ---- settings ----
    virtual bool ShowMyRow() = 0;
    virtual bool ImagesAutoLoad() = 0;
    // "SelFace": 1 normal, 2 happy, 3 angry, 4 sad.
    virtual int SelectedFace() = 0;
    virtual bool BigFaces() = 0;
    virtual bool ViewBigHeads() = 0;
    virtual AvatarMetrics Metrics() = 0;
    // "MyselfXPos" and "MyselfYPos": the own avatar's last place in the room.
    virtual win::POINT SavedOwnPosition() = 0;

    // ---- the application ----
    virtual bool IsIgnored(const ZxMember& member) = 0;
    // CRarozedApp::GetElementName.
    virtual std::string GetElementName(const ZxElement& element) = 0;
    // The auditorium row's window and the rectangle of a seat in it (CRowWnd::GetSeatRect); null
    // while the row has no window.
    virtual win::CWnd* GetRowWindow(ZxGroup& row) = 0;
    virtual win::RECT GetRowSeatRect(ZxGroup& row, uint16_t seat) = 0;
    // The chat window's side pane above its tab pages: the pane a row's window is made in (null
    // without a chat window), and the row window it shows (CChatWnd::SetSidePane, RemoveSidePane).
    virtual win::CWnd* GetSidePaneParent() = 0;
    virtual void SetSidePane(win::CWnd* rowWnd) = 0;
    virtual void RemoveSidePane(win::CWnd* rowWnd) = 0;
    // The status picture's state (CStatusPicture); nothing while there is none.
    virtual void SetStatusPictureState(int state) = 0;
    // The chat window's balloons; null while there is no chat window.
    virtual CBalloonManager* GetBalloonManager() = 0;
};
