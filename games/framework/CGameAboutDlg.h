#pragma once
// The module's About box (dialog 101), modeless, at most one at a time: the game's About command
// makes one unless the module's pointer names one. Deletes itself with its window, and forgets
// the pointer however the window went (OK, Esc, the close box, its parent going).

#include "platform/framework/CDialog.h"

class CGame;

class CGameAboutDlg : public win::CDialog
{
public:
    static constexpr win::UINT kDialog = 101;

    CGameAboutDlg(win::CWnd* parent, CGame& game);

    // The About command: brings the open box up, or makes one. False when the template is missing.
    static bool Open(CGame& game, win::CWnd* parent);

protected:
    win::BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override;

private:
    CGame& m_game;
};
