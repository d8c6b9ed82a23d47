/*
 * Builds and runs the board's popup menu and shows the modal About box. The menu is loaded afresh
 * for each call, takes its check marks from the current visual and sound settings, and is
 * destroyed once tracking ends. The board's cursor stays locked while the menu is open and is
 * released only if the game is not closing.
 */
#include "games/backgammon/game/CTrelvGame.h"

#include "games/backgammon/game/LorvexResources.h"
#include "games/framework/CBoardWnd.h"
#include "platform/base/Trace.h"
#include "platform/framework/CDialog.h"
#include "platform/resources/Resources.h"

#include <cstdio>

using namespace lorvex;

namespace {

// The About box: modal, as it answers the user's own menu command; static 202 names the build.
class CLorvexAboutDlg : public win::CDialog
{
public:
    explicit CLorvexAboutDlg(win::CWnd* parent) : CDialog(kAboutDialog, parent) {}

protected:
    win::BOOL OnInitDialog() override
    {
        const win::BOOL focus = CDialog::OnInitDialog();
        const std::optional<std::string_view> format =
            win::LoadStringView(win::GetCurrentResourceModule(), kBuildFormatString);
        const std::string pattern(format.value_or("Build %d"));
        // The format is the module's own string; only its one number is filled in.
        const size_t at = pattern.find("%d");
        // The marker's two characters give way to the number, so "Build %d" with 7 becomes "Build
        // 7"; a string without the marker is shown as it stands.
        const std::string text = at == std::string::npos
                                     ? pattern
                                     : pattern.substr(0, at) + std::to_string(kBuild) + pattern.substr(at + 2);
        SetDlgItemText(kAboutBuildText, text.c_str());
        return focus;
    }
};

} // namespace

void CTrelvGame::OnPopupMenu(int x, int y)
{
    CBoardWnd* board = Board();
    if (!board)
        return;
    const win::HMENU menu = win::LoadMenu(win::GetCurrentResourceModule(), win::MAKEINTRESOURCE(kPopupMenu));
    const win::HMENU popup = menu ? win::GetSubMenu(menu, 0) : nullptr;
    if (!popup) {
        win::OutputDebugString("internal error: Failed to load popup menu");
        if (menu)
            win::DestroyMenu(menu);
        return;
    }
    win::CheckMenuItem(popup, kVisualCommand, win::MF_BYCOMMAND | (m_visualOn ? win::MF_CHECKED : win::MF_UNCHECKED));
    win::CheckMenuItem(popup, kSoundCommand, win::MF_BYCOMMAND | (m_soundOn ? win::MF_CHECKED : win::MF_UNCHECKED));
    m_popupMenu = menu;
    board->LockCursor();
    win::RECT window{};
    win::GetWindowRect(board->GetSafeHwnd(), &window);
    // TrackPopupMenu takes screen coordinates: a click at 30, 40 in a window at 200, 100 opens the
    // menu at 230, 140.
    if (!win::TrackPopupMenu(popup, win::TPM_LEFTALIGN | win::TPM_RIGHTBUTTON, x + window.left, y + window.top, 0,
                             board->GetSafeHwnd(), nullptr))
        win::OutputDebugString("internal error: Failed to track popup menu.");
    // Destroying the loaded menu also destroys its submenu, so popup needs no call of its own.
    win::DestroyMenu(menu);
    // Read before PopupMenuClosed runs; the board is then fetched anew instead of reusing the
    // pointer from before the menu loop.
    const bool closing = IsClosing();
    PopupMenuClosed();
    if (!closing && Board()) {
        Board()->UnlockCursor();
        Board()->SetCursorByIndex(0);
    }
}

void CTrelvGame::OnAboutCommand()
{
    CLorvexAboutDlg about(Board());
    about.DoModal();
}
