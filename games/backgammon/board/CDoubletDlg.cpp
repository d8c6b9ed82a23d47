/*
 * Runs the doublet dialog from creation to its result. Each way of closing shown here goes through
 * Finish, which stores the value and destroys the window; PostNcDestroy then deletes the object
 * and calls the hook.
 */
#include "games/backgammon/board/CDoubletDlg.h"

#include "games/backgammon/board/LorvexResources.h"
#include "games/backgammon/model/LorvexDice.h"

namespace {

constexpr int kLastDoubletButton = lorvex::kFirstDoubletButton + 5;

} // namespace

CDoubletDlg::CDoubletDlg(win::CWnd* parent, ResultHook hook)
    : CKeyboardDialog(lorvex::kDoubletDialog, parent), m_hook(std::move(hook))
{
}

CDoubletDlg* CDoubletDlg::Open(win::CWnd* parent, ResultHook hook)
{
    auto* dialog = new CDoubletDlg(parent, std::move(hook));
    if (!dialog->Create(lorvex::kDoubletDialog, parent)) {
        delete dialog;
        return nullptr;
    }
    return dialog;
}

void CDoubletDlg::Dismiss()
{
    Finish(0);
}

win::BOOL CDoubletDlg::OnInitDialog()
{
    const win::BOOL focus = CKeyboardDialog::OnInitDialog();
    CheckRadioButton(lorvex::kFirstDoubletButton, kLastDoubletButton,
                     lorvex::kFirstDoubletButton + kLorvexDefaultDoublet - 1);
    CenterWindow();
    TakeKeyboardWhenShown();
    return focus;
}

void CDoubletDlg::OnOK()
{
    const int checked = GetCheckedRadioButton(lorvex::kFirstDoubletButton, kLastDoubletButton);
    // Button ids follow the values: the third button is first + 2, giving 2 + 1 = 3. No checked
    // button (0) falls back to the default.
    Finish(checked ? checked - lorvex::kFirstDoubletButton + 1 : kLorvexDefaultDoublet);
}

void CDoubletDlg::OnCancel()
{
    Finish(kLorvexDefaultDoublet);
}

void CDoubletDlg::Finish(int value)
{
    // Stored before DestroyWindow, which leads to PostNcDestroy and the deletion of this object;
    // no member may be touched after it.
    m_value = value;
    DestroyWindow();
}

void CDoubletDlg::PostNcDestroy()
{
    // The hook may start the next roll: the dialog is gone before it runs.
    ResultHook hook = std::move(m_hook);
    const int value = m_value;
    delete this;
    if (hook)
        hook(value);
}
