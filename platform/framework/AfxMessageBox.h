#pragma once
// The application's message boxes and the framework's own message strings: a box with the
// application's title as its caption, over the window the user is working in; strings with
// numbered places (%1 .. %9) filled in.

#include "platform/base/WinTypes.h"

#include <initializer_list>
#include <string>

namespace win {

// A string of the current resource module, else of the program's own module (which keeps the
// framework's strings when a resource library has taken over); empty when neither has it.
std::string AfxFrameworkString(UINT nID);

// %1 .. %9 in the string nIDS replaced by the arguments (a place without one stays as it is).
std::string AfxFormatString(UINT nIDS, std::initializer_list<std::string> args);
std::string AfxFormatString1(UINT nIDS, const std::string& arg1);
std::string AfxFormatString2(UINT nIDS, const std::string& arg1, const std::string& arg2);

// A message box (MessageBox.h types) with the application's title as caption, owned by the
// active window (else the main window); answers the button chosen.
int AfxMessageBox(LPCSTR lpszText, UINT nType = 0, UINT nIDHelp = 0);
int AfxMessageBox(UINT nIDPrompt, UINT nType = 0, UINT nIDHelp = UINT(-1));

} // namespace win
