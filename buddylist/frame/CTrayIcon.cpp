/*
 * Keeps one notification-area icon in step with m_data, the record handed to the shell. Give the
 * window and message through SetNotificationWnd before the first SetIcon, because the callback is
 * requested only when both are set. SetIcon loads a resource and passes it to SetIconHandle, which
 * adds, modifies or deletes the icon and updates m_shown and m_iconId. Clicks come back through
 * OnTrayNotification.
 */
#include "buddylist/frame/CTrayIcon.h"

#include "buddylist/core/KestoStrings.h"
#include "buddylist/core/LoadResString.h"
#include "platform/framework/CWinApp.h"

CTrayIcon::CTrayIcon()
{
    m_data.uID = kMenu;
    win::SetNotifyIconTip(m_data, ResString(kesto::IDS_PROGRAM_TITLE));
}

CTrayIcon::~CTrayIcon()
{
    SetIconHandle(nullptr, {});
}

void CTrayIcon::SetNotificationWnd(win::HWND wnd, win::UINT message)
{
    m_data.hWnd = wnd;
    m_data.uCallbackMessage = message;
}

bool CTrayIcon::SetIcon(win::UINT iconId, const std::string& tip)
{
    win::HICON icon =
        iconId ? win::LoadIcon(win::AfxGetResourceHandle(), win::MAKEINTRESOURCE(iconId)) : nullptr;
    // A failed load stops here, because SetIconHandle takes a null handle as the order to remove
    // the icon.
    if (iconId && !icon)
        return false;
    const bool done = SetIconHandle(icon, tip);
    // Set after SetIconHandle, whose outcome is in m_shown; a refused icon leaves the id 0.
    m_iconId = m_shown ? iconId : 0;
    return done;
}

bool CTrayIcon::SetIconHandle(win::HICON icon, const std::string& tip)
{
    win::DWORD message;
    m_data.uFlags = 0;
    if (icon) {
        message = m_shown ? win::NIM_MODIFY : win::NIM_ADD;
        m_data.hIcon = icon;
        m_data.uFlags |= win::NIF_ICON;
    } else {
        if (!m_shown)
            return true;
        message = win::NIM_DELETE;
    }
    if (!tip.empty()) {
        win::SetNotifyIconTip(m_data, tip);
        m_data.uFlags |= win::NIF_TIP;
    }
    if (m_data.uCallbackMessage && m_data.hWnd)
        m_data.uFlags |= win::NIF_MESSAGE;
    const bool done = win::Shell_NotifyIcon(message, &m_data) != 0;
    // A refused modify also counts as not shown, so the next call tries NIM_ADD instead of
    // changing an icon the shell has lost.
    m_shown = done && message != win::NIM_DELETE;
    if (!m_shown)
        m_iconId = 0;
    return done;
}

bool CTrayIcon::StillShown()
{
    if (!m_shown)
        return false;
    win::NOTIFYICONDATA probe = m_data;
    // With no flags the modify changes nothing and only reports whether the shell still knows the
    // icon.
    probe.uFlags = 0;
    if (!win::Shell_NotifyIcon(win::NIM_MODIFY, &probe)) {
        m_shown = false;
        m_iconId = 0;
    }
    return m_shown;
}

win::LRESULT CTrayIcon::OnTrayNotification(win::WPARAM id, win::LPARAM mouseMessage)
{
    if (id != m_data.uID || (mouseMessage != win::WM_RBUTTONUP && mouseMessage != win::WM_LBUTTONDBLCLK))
        return 0;
    win::HMENU menu = win::LoadMenu(win::AfxGetResourceHandle(), win::MAKEINTRESOURCE(kMenu));
    win::HMENU popup = menu ? win::GetSubMenu(menu, 0) : nullptr;
    if (!popup) {
        if (menu)
            win::DestroyMenu(menu);
        return 0;
    }
    if (mouseMessage == win::WM_RBUTTONUP) {
        win::SetMenuDefaultItem(popup, 0, TRUE);
        win::POINT at{};
        win::GetCursorPos(&at);
        TrackMenu(popup, at, m_data.hWnd);
    } else
        win::SendMessage(m_data.hWnd, win::WM_COMMAND, win::GetMenuItemID(popup, 0), 0);
    // Destroying the loaded menu frees its submenu too, so popup needs no call of its own.
    win::DestroyMenu(menu);
    return 1;
}

void CTrayIcon::TrackMenu(win::HMENU popup, win::POINT screen, win::HWND owner)
{
    // The owner comes to the front first, so the menu closes when the member clicks elsewhere.
    win::SetForegroundWindow(owner);
    win::TrackPopupMenu(popup, win::TPM_LEFTALIGN | win::TPM_RIGHTBUTTON, screen.x, screen.y, 0, owner, nullptr);
}
