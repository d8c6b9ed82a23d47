/*
 * Shows one text in a modeless dialog that owns itself. Open creates it, OnInitDialog fills and
 * places it, and PostNcDestroy deletes it and then calls the hook.
 */
#include "games/backgammon/board/CServiceTextDlg.h"

CServiceTextDlg::CServiceTextDlg(win::CWnd* parent, std::string text, std::function<void()> closed)
    : CDialog(kDialog, parent), m_text(std::move(text)), m_closed(std::move(closed))
{
}

CServiceTextDlg* CServiceTextDlg::Open(win::CWnd* parent, std::string text, std::function<void()> closed)
{
    auto* dialog = new CServiceTextDlg(parent, std::move(text), std::move(closed));
    if (!dialog->Create(kDialog, parent)) {
        delete dialog;
        return nullptr;
    }
    return dialog;
}

win::BOOL CServiceTextDlg::OnInitDialog()
{
    const win::BOOL focus = CDialog::OnInitDialog();
    SetDlgItemText(kText, m_text.c_str());
    SetWindowPos(nullptr, kPlace.x, kPlace.y, 0, 0, win::SWP_NOSIZE | win::SWP_NOZORDER);
    ShowWindow(win::SW_SHOW);
    return focus;
}

void CServiceTextDlg::PostNcDestroy()
{
    // Moved to a local because the member dies with the object, and the hook must run after the
    // deletion.
    std::function<void()> closed = std::move(m_closed);
    delete this;
    if (closed)
        closed();
}
