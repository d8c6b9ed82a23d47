/*
 * Wraps the child window calls needed by dialogs that build their own rows, each control addressed
 * by its dialog and id. ControlRect measures in client coordinates, the same ones MoveControl and
 * CopyControl take, so a measured rectangle can be shifted and passed straight on. GrowDialog then
 * makes room for what was added; no state is kept here.
 */
#include "client/community/events/DialogControls.h"

#include "platform/controls/Controls.h"
#include "platform/user/core/WinUser.h"
#include "platform/user/wm/WinUserWm.h"

namespace events {

win::HWND GetControl(win::HWND dialog, int id)
{
    return win::GetDlgItem(dialog, id);
}

std::string ControlText(win::HWND dialog, int id)
{
    const win::HWND item = GetControl(dialog, id);
    // One byte more than the length leaves room for the terminator GetWindowText writes; the
    // second resize drops it again. A missing control gives an empty string.
    std::string text(size_t(win::GetWindowTextLength(item)) + 1, '\0');
    text.resize(size_t(win::GetWindowText(item, text.data(), int(text.size()))));
    return text;
}

bool IsChecked(win::HWND dialog, int id)
{
    return win::SendMessage(GetControl(dialog, id), win::BM_GETCHECK, 0, 0) == win::BST_CHECKED;
}

win::RECT ControlRect(win::HWND dialog, int id)
{
    win::RECT rect{};
    win::GetWindowRect(GetControl(dialog, id), &rect);
    // The rectangle is converted as two points, left/top and then right/bottom.
    win::ScreenToClient(dialog, reinterpret_cast<win::POINT*>(&rect.left));
    win::ScreenToClient(dialog, reinterpret_cast<win::POINT*>(&rect.right));
    return rect;
}

win::HWND CopyControl(win::HWND dialog, int templateId, int id, const std::string& text, win::DWORD style,
                      const win::RECT& rect)
{
    const win::HWND model = GetControl(dialog, templateId);
    if (!model)
        return nullptr;
    char className[32] = {};
    win::GetClassName(model, className, int(sizeof className));
    const win::HWND control = win::CreateWindowEx(
        0, className, text.c_str(), win::WS_CHILD | win::WS_VISIBLE | style, rect.left, rect.top,
        rect.right - rect.left, rect.bottom - rect.top, dialog,
        reinterpret_cast<win::HMENU>(static_cast<win::UINT_PTR>(id)), nullptr, nullptr);
    // A new control starts with the system font, so it is handed the model's font handle, which
    // stays the model's.
    if (control)
        win::SendMessage(control, win::WM_SETFONT, win::SendMessage(model, win::WM_GETFONT, 0, 0), TRUE);
    return control;
}

void MoveControl(win::HWND dialog, int id, const win::RECT& rect)
{
    win::MoveWindow(GetControl(dialog, id), rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                    TRUE);
}

void GrowDialog(win::HWND dialog, int dx, int dy)
{
    win::RECT window{};
    win::GetWindowRect(dialog, &window);
    win::SetWindowPos(dialog, nullptr, 0, 0, window.right - window.left + dx, window.bottom - window.top + dy,
                      win::SWP_NOMOVE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
}

} // namespace events
