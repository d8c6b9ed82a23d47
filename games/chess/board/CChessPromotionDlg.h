#pragma once
// The promotion dialog (208): four radios, Queen first; OK reports the choice 1 to 4. It has no
// Cancel: Esc and closing leave it open, since the turn cannot pass before a choice.

#include "games/framework/CGameMessageDlg.h"

class CChessPromotionDlg final : public CGameMessageDlg
{
public:
    static constexpr int kDialogId = 208;
    static constexpr int kQueenRadio = 1000; // then rook, knight, bishop

    explicit CChessPromotionDlg(win::CWnd* parent);
    int Choice() const;

protected:
    win::BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override {}
};
