/*
 * Shows the three rule options as check boxes and passes the chosen ones on. The constructor
 * copies the options, OnInitDialog puts them into the boxes, and OnOK reads the boxes back for the
 * hook if the dialog is editable.
 */
#include "games/checkers/board/CCheckersRulesDlg.h"

#include "games/checkers/game/CheckersPlayIds.h"

namespace {

constexpr char kReadOnlyTitle[] = "The set of rules has been detemined by the leader";

} // namespace

CCheckersRulesDlg::CCheckersRulesDlg(win::CWnd* parent, const CheckersOptions& options, bool editable,
                                     std::function<void(const CheckersOptions&)> confirmed)
    : CGameMessageDlg(checkers::kRulesDialog, parent), m_options(options), m_editable(editable),
      m_confirmed(std::move(confirmed))
{
}

win::BOOL CCheckersRulesDlg::OnInitDialog()
{
    // The base call comes first, so that the boxes are set on an initialised dialog; its focus
    // result is returned unchanged.
    const win::BOOL focus = CGameMessageDlg::OnInitDialog();
    CheckDlgButton(kStepBackwardsBox, m_options.menStepBackwards ? win::BST_CHECKED : win::BST_UNCHECKED);
    CheckDlgButton(kCaptureBackwardsBox,
                   m_options.menCaptureBackwards ? win::BST_CHECKED : win::BST_UNCHECKED);
    CheckDlgButton(kFlyingKingsBox, m_options.flyingKings ? win::BST_CHECKED : win::BST_UNCHECKED);
    if (!m_editable) {
        for (int box : {kStepBackwardsBox, kCaptureBackwardsBox, kFlyingKingsBox})
            if (win::CWnd* item = GetDlgItem(box))
                item->EnableWindow(FALSE);
        SetWindowText(kReadOnlyTitle);
        if (win::CWnd* cancel = GetDlgItem(win::IDCANCEL))
            cancel->ShowWindow(win::SW_HIDE);
    }
    return focus;
}

void CCheckersRulesDlg::OnOK()
{
    // The boxes are read before the base handles OK. The braces fill CheckersOptions by position,
    // so its members must stay in the order step, capture, flying kings. In a read-only dialog OK
    // skips the hook.
    if (m_editable && m_confirmed)
        m_confirmed({IsDlgButtonChecked(kStepBackwardsBox) == win::BST_CHECKED,
                     IsDlgButtonChecked(kCaptureBackwardsBox) == win::BST_CHECKED,
                     IsDlgButtonChecked(kFlyingKingsBox) == win::BST_CHECKED});
    CGameMessageDlg::OnOK();
}
