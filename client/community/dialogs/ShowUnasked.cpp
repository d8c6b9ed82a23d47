#include "client/community/dialogs/ShowUnasked.h"

#include "platform/user/wm/WinUserWm.h"

void ShowUnasked(win::HWND window)
{
    // The lowest captioned window over the owner; the top when there is none.
    const win::HWND owner = win::GetWindow(window, win::GW_OWNER);
    win::HWND after = win::HWND_TOP;
    for (win::HWND w = win::GetTopWindow(nullptr); w && w != owner; w = win::GetWindow(w, win::GW_HWNDNEXT)) {
        const win::LONG style = win::GetWindowLong(w, win::GWL_STYLE);
        if (w != window && win::IsWindowVisible(w) && (style & win::WS_CAPTION) == win::LONG(win::WS_CAPTION))
            after = w;
    }
    // Without an owner the walk went through every window: nothing stands between.
    if (!owner)
        after = win::HWND_TOP;
    win::SetWindowPos(window, after, 0, 0, 0, 0,
                      win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOACTIVATE | win::SWP_SHOWWINDOW);
}
