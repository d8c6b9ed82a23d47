#pragma once
// What the parts of the dialog manager share: the dialog's own window words and the walk over
// its controls.

#include "platform/controls/Dialogs.h"

#include <functional>
#include <vector>

namespace win::dialogs {

// The dialog manager's words after the application's ones.
constexpr int kDefIdWord = 3 * int(sizeof(LONG_PTR));
constexpr int kFlagsWord = 4 * int(sizeof(LONG_PTR));
constexpr int kResultWord = 5 * int(sizeof(LONG_PTR));
constexpr int kFocusWord = 6 * int(sizeof(LONG_PTR));
constexpr int kImagesWord = 7 * int(sizeof(LONG_PTR));

// Flags.
constexpr LONG_PTR kEnded = 1;
constexpr LONG_PTR kOwnScript = 2;

// True for a window of the dialog class (or of a class built on DefDlgProc).
bool IsDialogWindow(HWND hwnd);

// The controls of the dialog in order; the controls of a child that is a control parent
// (WS_EX_CONTROLPARENT, as a nested dialog is) stand in for it.
std::vector<HWND> Controls(HWND dialog);

// The control in that list that holds hwnd (itself when it is one); null outside the dialog.
HWND ControlOf(HWND dialog, HWND hwnd);

// Gives the focus to a control reached by the keyboard: an edit gets its whole text selected.
void FocusControl(HWND dialog, HWND control);

// The default push button follows the focus: a focused push button looks default, and when the
// focus goes elsewhere the dialog's default id gets the look back.
void DefaultFollowsFocus(HWND dialog, HWND focus);

// Runs the dialog script, if any, for a modal dialog that is up.
void RunScript(HWND dialog);

// The message loop of a modal dialog (or sheet) until ended() says so or the window goes. The
// script runs once, when everything waiting, painting included, is done; WM_QUIT leaves the loop
// and is posted again for the loop outside; filter takes each message before it is dispatched.
void ModalLoop(HWND hwnd, const std::function<bool()>& ended, const std::function<void()>& script,
               const std::function<bool(MSG*)>& filter);

// Handles a character as a mnemonic ("&x" in a control's text); false when none has it.
bool HandleMnemonic(HWND dialog, HWND from, char ch);

} // namespace win::dialogs
