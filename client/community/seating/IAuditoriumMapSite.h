#pragma once
// What the seat map asks of the program: the window list, the current place, the status picture (none when the
// program has none), the occupant's display name, the name bubble that shows the map's tips, the
// people manager's member menu, the chat window that opens the Locate dialog, and the own
// member's way out of its row.

#include <cstdint>
#include <string>

namespace win {
class CWnd;
}
class IStatusPicture;
class ZxClnPlc;
class ZxElementData;

class IAuditoriumMapSite
{
public:
    virtual ~IAuditoriumMapSite() = default;

    // The application's window list.
    virtual void AddWindow(win::CWnd* window) = 0;
    virtual void RemoveWindow(win::CWnd* window) = 0;
    // Null when there is no place.
    virtual ZxClnPlc* Place() = 0;
    // Null when the program has no status picture.
    virtual IStatusPicture* StatusPicture() = 0;
    // The name a member's description shows (CRarozedApp::GetUserInfoName).
    virtual std::string GetUserInfoName(const ZxElementData& member) = 0;
    // The chat window's name bubble: the tip at the screen point, and its end (cancel: the
    // bubble's delay starts again).
    virtual void ShowTip(int screenX, int screenY, const std::string& text) = 0;
    virtual void HideTip(bool cancel) = 0;
    // The people manager's member menu for an occupant at the screen point; otherRow when the
    // occupant's row is not the member's own.
    virtual void ShowMenuFor(const ZxElementData& member, bool otherRow, int screenX, int screenY) = 0;
    // Posts a command to the chat window (the Locate dialog, 32810).
    virtual void PostToChatWindow(unsigned command) = 0;
    // Takes the own member out of its row (CMember::RequestReposition).
    virtual void RequestReposition() = 0;
};
