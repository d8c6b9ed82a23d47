/*
 * Opens and tears down a modeless box. Open registers it with the game before creating its window;
 * OK and Cancel destroy the window, and PostNcDestroy then unregisters and deletes the object.
 */
#include "games/framework/CGameAboutDlg.h"

#include "games/framework/CGame.h"

CGameAboutDlg::CGameAboutDlg(win::CWnd* parent, CGame& game) : CDialog(kDialog, parent), m_game(game) {}

bool CGameAboutDlg::Open(CGame& game, win::CWnd* parent)
{
    if (game.AboutBox())
        return true;
    auto* box = new CGameAboutDlg(parent, game);
    game.AboutBox() = box;
    if (!box->Create(kDialog, parent)) {
        // No window was made: nothing will delete the object but us.
        game.AboutBox() = nullptr;
        delete box;
        return false;
    }
    return true;
}

win::BOOL CGameAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    win::SetWindowPos(m_hWnd, win::HWND_TOP, 0, 0, 0, 0, win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOACTIVATE);
    CenterWindow();
    return TRUE;
}

void CGameAboutDlg::OnOK()
{
    DestroyWindow();
}

void CGameAboutDlg::OnCancel()
{
    DestroyWindow();
}

void CGameAboutDlg::PostNcDestroy()
{
    // Only its own registration is cleared; the delete comes last, as no member may be touched
    // after it.
    if (m_game.AboutBox() == this)
        m_game.AboutBox() = nullptr;
    delete this;
}
