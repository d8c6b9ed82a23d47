/*
 * Reads the search text and case flag on Find Next and hands them to the owner in a posted
 * message. The dialog stays open afterwards, so each press posts a new copy of the text.
 */
#include "client/community/dialogs/CFindDlg.h"

#include "platform/framework/DataExchange.h"
#include "platform/user/core/WinUser.h"

CFindDlg::~CFindDlg()
{
    if (m_hWnd)
        DestroyWindow();
}

win::BOOL CFindDlg::Make(win::CWnd* parent, const std::string& caption)
{
    if (!Create(kTemplate, parent))
        return FALSE;
    if (!caption.empty())
        SetWindowText(caption.c_str());
    return TRUE;
}

std::unique_ptr<std::string> CFindDlg::TakeFindText(win::LPARAM lParam)
{
    return std::unique_ptr<std::string>(reinterpret_cast<std::string*>(lParam));
}

const win::MessageMap* CFindDlg::GetMessageMap() const
{
    static const win::MessageMap map(win::CDialog::GetMessageMap(),
                                     {
                                         win::MapCommand(kFindNext, &CFindDlg::OnFindNext),
                                     });
    return &map;
}

void CFindDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Text(pDX, kTextEdit, m_text);
    win::DDX_Check(pDX, kMatchCase, m_matchCase);
}

void CFindDlg::OnFindNext()
{
    if (!UpdateData(TRUE))
        return;
    auto text = std::make_unique<std::string>(m_text);
    // Ownership passes only when the post succeeds; on failure the unique_ptr still holds the copy
    // and frees it.
    if (win::PostMessage(OwnerHandle(), kWmFindNext, win::WPARAM(m_matchCase),
                         reinterpret_cast<win::LPARAM>(text.get())))
        text.release(); // the receiver's now
}

void CFindDlg::OnCancel()
{
    // Posted first, while the window still exists; DestroyWindow then ends the dialog, as
    // EndDialog is for modal ones.
    win::PostMessage(OwnerHandle(), kWmFindClosed, 0, 0);
    DestroyWindow();
}
