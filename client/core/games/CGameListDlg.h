#pragma once
// The Game List dialog (template 443): the games the games key lists, or the one entry
// "Get games here!" without a class identifier when it lists none. Selecting an entry takes its
// identifier text as the choice; a double click ends the dialog with OK.

#include "client/core/games/GameRegistry.h"
#include "platform/framework/CDialog.h"

#include <string>
#include <vector>

class CGameListDlg : public win::CDialog
{
public:
    explicit CGameListDlg(win::CWnd* pParent = nullptr);

    // The chosen entry's class identifier text; empty for "Get games here!".
    std::string m_clsidText;

    win::BOOL OnInitDialog() override;
    const win::MessageMap* GetMessageMap() const override;

protected:
    void OnSelChange();
    void OnDblClk();

private:
    std::vector<GameEntry> m_entries;
};
