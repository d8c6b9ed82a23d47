/*
 * Offers four radio buttons for a promoting pawn with the first one preselected, and on OK hands
 * the choice to the game as 1 to 4 before destroying the window.
 */
#include "games/chess/board/CChessPromotionDlg.h"

#include "games/framework/CGame.h"

CChessPromotionDlg::CChessPromotionDlg(win::CWnd* parent) : CGameMessageDlg(kDialogId, parent) {}

win::BOOL CChessPromotionDlg::OnInitDialog()
{
    const win::BOOL focus = CGameMessageDlg::OnInitDialog();
    CheckRadioButton(kQueenRadio, kQueenRadio + 3, kQueenRadio);
    return focus;
}

// With no button checked the answer is 1, so it stays within the range ChoosePromotion accepts.
int CChessPromotionDlg::Choice() const
{
    for (int i = 0; i < 4; ++i)
        if (IsDlgButtonChecked(kQueenRadio + i) == win::BST_CHECKED)
            return i + 1;
    return 1;
}

void CChessPromotionDlg::OnOK()
{
    if (CGame* game = Game())
        game->OnDialogResult(kDialogId, Choice());
    DestroyWindow();
}
