#pragma once
// An edit control whose Enter key presses its dialog's default button: the button's command is
// posted to the parent once per press, and no line break is typed.

#include "platform/framework/CWnd.h"

class CDefaultButtonEdit : public win::CWnd
{
public:
    // Posts the edit's parent the command of its default button, when it has one.
    static void PressDefaultButton(win::HWND edit);

protected:
    void OnKeyDown(win::UINT key, win::UINT repeat, win::UINT flags) override;
    void OnChar(win::UINT key, win::UINT repeat, win::UINT flags) override;
};
