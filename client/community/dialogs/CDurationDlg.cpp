/*
 * Collects a duration in minutes and a comment, with the list choice steering the number.
 * OnInitDialog fills the list according to the kind, OnSelectionChange turns an entry into
 * m_duration or opens the edit box, and DoDataExchange reads the fields back on OK and checks the
 * number. The edit box holds the duration even while hidden, so the same exchange serves preset
 * and typed values.
 */
#include "client/community/dialogs/CDurationDlg.h"

#include "platform/controls/Controls.h"
#include "platform/controls/ListControls.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/DataExchange.h"

#include <iterator>

namespace {

constexpr win::UINT kCaptions[] = {428, 429, 430};
constexpr win::UINT kOther = 431, kForever = 432;

} // namespace

CDurationDlg::CDurationDlg(int kind, bool foreverOnly, win::CWnd* parent)
    : win::CDialog(kTemplate, parent), m_kind(kind), m_foreverOnly(foreverOnly)
{
}

const win::MessageMap* CDurationDlg::GetMessageMap() const
{
    static const win::MessageMap map(
        win::CDialog::GetMessageMap(),
        {
            win::MapControl(win::LBN_SELCHANGE, kDurationList, &CDurationDlg::OnSelectionChange),
        });
    return &map;
}

void CDurationDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Text(pDX, kCommentEdit, m_comment);
    win::DDX_LBIndex(pDX, kDurationList, m_index);
    win::DDX_Text(pDX, kOtherEdit, m_duration);
    // A number outside these would be taken for another duration by the server: below 1 a
    // permanent action the member did not choose, above "forever" a wrapped one.
    win::DDV_MinMaxInt(pDX, m_duration, 1, kForeverMinutes);
}

win::BOOL CDurationDlg::OnInitDialog()
{
    if (m_kind >= 0 && m_kind < int(std::size(kCaptions)))
        SetWindowText(win::AfxLoadString(kCaptions[m_kind]).c_str());
    const win::HWND list = win::GetDlgItem(m_hWnd, kDurationList);
    auto add = [list](const std::string& text) {
        win::SendMessage(list, win::LB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>(text.c_str()));
    };
    // The list is filled before the base call, whose data exchange selects entry m_index; an empty
    // list would have nothing to select. "Forever" has index 3 after the other three entries, but
    // index 0 in forever-only mode.
    if (m_foreverOnly) {
        add(win::AfxLoadString(kForever));
    } else {
        add("60");
        add("120");
        add(win::AfxLoadString(kOther));
        if (m_kind == kEject)
            add(win::AfxLoadString(kForever));
    }
    win::CDialog::OnInitDialog();
    win::SetFocus(win::GetDlgItem(m_hWnd, kCommentEdit));
    win::ShowWindow(win::GetDlgItem(m_hWnd, kOtherEdit), win::SW_HIDE);
    // FALSE keeps the focus set above; TRUE would let the dialog manager place it.
    return FALSE;
}

void CDurationDlg::OnSelectionChange()
{
    m_index = int(win::SendMessage(win::GetDlgItem(m_hWnd, kDurationList), win::LB_GETCURSEL, 0, 0));
    const win::HWND other = win::GetDlgItem(m_hWnd, kOtherEdit);
    switch (m_index) {
    case 0:
        m_duration = 60;
        break;
    case 1:
        m_duration = 120;
        break;
    case kOtherIndex:
        win::SetWindowText(other, "");
        win::ShowWindow(other, win::SW_SHOW);
        win::SetFocus(other);
        // Leaving early keeps the box visible and empty; the UpdateData below would write the
        // previous m_duration into it.
        return;
    case kForeverIndex:
        m_duration = kForeverMinutes;
        break;
    default:
        break;
    }
    win::ShowWindow(other, win::SW_HIDE);
    // The comment typed so far stays: it is read back before the fields go out again.
    m_comment = GetDlgItemText(kCommentEdit);
    UpdateData(FALSE);
}
