#pragma once
// The doublet choice after a roll of 1 and 2 (dialog 102, "Choose Doublet"): six radio buttons,
// "Fours" selected at first. Modeless, so no roll or host call runs inside a nested loop. When its
// window goes the hook learns the outcome: the chosen value (1 to 6) after OK, 4 after any other
// close by the user, 0 when its owner dismissed it or its parent went. It deletes itself then.

#include "games/framework/CKeyboardDialog.h"

#include <functional>

class CDoubletDlg : public CKeyboardDialog
{
public:
    using ResultHook = std::function<void(int value)>;

    CDoubletDlg(win::CWnd* parent, ResultHook hook);

    // Makes the window; the object deletes itself when the window goes. Null when the template
    // is missing.
    static CDoubletDlg* Open(win::CWnd* parent, ResultHook hook);
    // Closes the dialog without a result.
    void Dismiss();

protected:
    win::BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override;

private:
    void Finish(int value);

    ResultHook m_hook;
    int m_value = 0;
};
