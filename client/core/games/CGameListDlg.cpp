/*
 * Fills a list box with the registered games when the dialog starts and keeps the entries in a
 * vector, so that a row's index finds its identifier text. The text of the selected row goes into
 * the public m_clsidText, which the caller reads once the dialog has ended.
 */
#include "client/core/games/CGameListDlg.h"

#include "client/core/app/CRarozedApp.h"
#include "platform/controls/ListControls.h"

using namespace win;

namespace {

constexpr UINT kGameListDialog = 443;
constexpr int kGameListBox = 778;
constexpr unsigned kGetGamesString = 61269; // "Get games here!"

} // namespace

CGameListDlg::CGameListDlg(CWnd* pParent) : CDialog(kGameListDialog, pParent) {}

const MessageMap* CGameListDlg::GetMessageMap() const
{
    static const MessageMap map(CDialog::GetMessageMap(),
                                {MapControl(LBN_SELCHANGE, kGameListBox, &CGameListDlg::OnSelChange),
                                 MapControl(LBN_DBLCLK, kGameListBox, &CGameListDlg::OnDblClk)});
    return &map;
}

BOOL CGameListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Over the window it was opened from, not at the screen's corner.
    CenterWindow();
    m_entries = ListRegisteredGames().value_or(std::vector<GameEntry>{});
    if (m_entries.empty())
        m_entries.push_back({CRarozedApp::LoadString(kGetGamesString), std::string()});
    for (const GameEntry& entry : m_entries)
        SendDlgItemMessage(kGameListBox, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.name.c_str()));
    // LB_SETCURSEL sends no LBN_SELCHANGE, so the first entry's identifier has to be taken by hand
    // below.
    SendDlgItemMessage(kGameListBox, LB_SETCURSEL, 0, 0);
    m_clsidText = m_entries.front().clsidText;
    return TRUE;
}

void CGameListDlg::OnSelChange()
{
    // With no row selected this is LB_ERR (-1), and the earlier choice stays.
    const LRESULT index = SendDlgItemMessage(kGameListBox, LB_GETCURSEL, 0, 0);
    if (index >= 0 && size_t(index) < m_entries.size())
        m_clsidText = m_entries[size_t(index)].clsidText;
}

void CGameListDlg::OnDblClk()
{
    // The row is taken first, because OnOK ends the dialog.
    OnSelChange();
    OnOK();
}
