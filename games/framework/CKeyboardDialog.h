#pragma once
// A modeless game dialog that a person answers with the keyboard as well as with clicks: once it
// shows it is the active window and one of its controls has the focus, so Return presses its
// default button and Escape its Cancel.

#include "platform/framework/CDialog.h"

class CKeyboardDialog : public win::CDialog
{
public:
    using CDialog::CDialog;

protected:
    // Derived dialogs call this from their start (OnInitDialog) to take the keyboard.
    void TakeKeyboardWhenShown();
    win::LRESULT WindowProc(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) override;

private:
    // Posted when the dialog starts: it takes the keyboard once the message that opened it is
    // over (a dialog of the host that was closing then gives the activation back to its owner).
    static constexpr win::UINT kTakeKeyboard = win::WM_APP + 0x47;
};
