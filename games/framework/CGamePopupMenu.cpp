// CGame: the board's popup menu, as every game shows it.

#include "games/framework/CBoardWnd.h"
#include "games/framework/CGame.h"
#include "platform/base/Trace.h"
#include "platform/resources/Resources.h"

std::optional<int> CGame::ShowPopupMenu(const PopupMenu& menu, int x, int y,
                                        const std::function<void(win::HMENU popup)>& prepare)
{
    CBoardWnd* board = Board();
    if (!board || IsMenuOpen())
        return std::nullopt;
    const win::HMENU loaded = win::LoadMenu(win::GetCurrentResourceModule(), win::MAKEINTRESOURCE(menu.id));
    const win::HMENU popup = loaded ? win::GetSubMenu(loaded, 0) : nullptr;
    if (!popup) {
        win::OutputDebugString("internal error: Failed to load popup menu");
        if (loaded)
            win::DestroyMenu(loaded);
        return std::nullopt;
    }
    if (prepare)
        prepare(popup);
    if (menu.holdCursor)
        board->LockCursor();
    win::POINT at{x, y};
    win::ClientToScreen(board->GetSafeHwnd(), &at);
    m_popupMenu = loaded;
    const int tracked =
        int(win::TrackPopupMenu(popup, menu.flags, at.x, at.y, 0, board->GetSafeHwnd(), nullptr));
    // Without TPM_RETURNCMD the answer is only whether the menu could be shown.
    if (!tracked && !(menu.flags & win::TPM_RETURNCMD))
        win::OutputDebugString("internal error: Failed to track popup menu.");
    win::DestroyMenu(loaded);
    // The table may have ended meanwhile (a nested delivery): the board goes now.
    const bool closing = IsClosing();
    PopupMenuClosed();
    if (closing)
        return std::nullopt;
    if (menu.holdCursor) {
        board->UnlockCursor();
        board->SetCursorByIndex(0);
    }
    return tracked;
}
