/*
 * Shows or edits one text through two controls of the same template, an edit box and a static, of
 * which m_displayMode leaves one visible. Data exchange binds m_text to the edit box, and each
 * change notified there is held to the byte limit.
 */
#include "client/community/dialogs/CWarningDlg.h"

#include "client/community/dialogs/EditByteLimit.h"
#include "client/core/preferences/CentreOnDesktop.h"
#include "platform/controls/Controls.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/DataExchange.h"

#include <utility>

namespace {

constexpr win::UINT kCaption = 427;

} // namespace

CWarningDlg::CWarningDlg(std::string text, bool displayMode, uint32_t memberId, win::CWnd* parent)
    : win::CDialog(kTemplate, parent), m_displayMode(displayMode), m_memberId(memberId),
      m_text(std::move(text))
{
}

const win::MessageMap* CWarningDlg::GetMessageMap() const
{
    static const win::MessageMap map(
        win::CDialog::GetMessageMap(),
        {
            win::MapControl(win::EN_CHANGE, kTextEdit, &CWarningDlg::OnTextChange),
        });
    return &map;
}

void CWarningDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Text(pDX, kTextEdit, m_text);
}

win::BOOL CWarningDlg::OnInitDialog()
{
    std::string caption;
    // A missing string leaves the template's own caption.
    if (win::AfxLoadString(kCaption, caption))
        SetWindowText(caption.c_str());
    win::CDialog::OnInitDialog();
    // The exchange covers only the edit box, so the static is filled here, once, from the text the
    // constructor took.
    SetDlgItemText(kTextStatic, m_text.c_str());
    win::ShowWindow(win::GetDlgItem(m_hWnd, kTextEdit), m_displayMode ? win::SW_HIDE : win::SW_SHOW);
    win::ShowWindow(win::GetDlgItem(m_hWnd, kTextStatic), m_displayMode ? win::SW_SHOW : win::SW_HIDE);
    CentreOnDesktop(m_hWnd);
    return TRUE;
}

void CWarningDlg::OnTextChange()
{
    KeepEditWithin(win::GetDlgItem(m_hWnd, kTextEdit), kMaxTextBytes);
}
