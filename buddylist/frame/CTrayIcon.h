#pragma once
// kesto's icon in the notification area. Its id is the number of its menu, 101: a right click
// opens that menu with its first entry as the bold default, a double click sends the owner that
// entry's command. Showing it fails when the desktop runs no notification host; the frame then
// keeps its ordinary minimize.

#include "platform/shell/TrayIcon.h"
#include "platform/user/wm/WinUserWm.h"

#include <string>

class CTrayIcon
{
public:
    static constexpr win::UINT kMenu = 101;

    CTrayIcon();
    // The icon goes with its object.
    virtual ~CTrayIcon();
    CTrayIcon(const CTrayIcon&) = delete;
    CTrayIcon& operator=(const CTrayIcon&) = delete;

    // Clicks reach the window as `message` (wParam the id, lParam the mouse message).
    void SetNotificationWnd(win::HWND wnd, win::UINT message);
    // Shows icon `iconId` of the program with the tip (an empty tip keeps the last one); 0
    // removes the icon. False when the notification area refused it.
    bool SetIcon(win::UINT iconId, const std::string& tip);
    bool SetIconHandle(win::HICON icon, const std::string& tip);
    bool IsShown() const { return m_shown; }
    // Asks the notification area whether the icon still shows; forgets it when not.
    bool StillShown();
    // The icon id shown, 0 for none.
    win::UINT IconId() const { return m_iconId; }
    // 1 when handled: only this icon's right-button-up and left double click are.
    win::LRESULT OnTrayNotification(win::WPARAM id, win::LPARAM mouseMessage);

protected:
    // Tracks the menu at the cursor with the owner window.
    virtual void TrackMenu(win::HMENU popup, win::POINT screen, win::HWND owner);

private:
    win::NOTIFYICONDATA m_data;
    bool m_shown = false;
    win::UINT m_iconId = 0;
};
