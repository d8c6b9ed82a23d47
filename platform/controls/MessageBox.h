#pragma once
// Message boxes: a modal dialog with a text, an optional icon and a standard set of buttons.
// A script can answer them (headless tests): it sees what the box showed and names a button.

#include "platform/controls/Dialogs.h"

#include <functional>
#include <string>
#include <vector>

namespace win {

constexpr UINT MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_ABORTRETRYIGNORE = 0x2, MB_YESNOCANCEL = 0x3,
               MB_YESNO = 0x4, MB_RETRYCANCEL = 0x5, MB_TYPEMASK = 0xF;
constexpr UINT MB_ICONHAND = 0x10, MB_ICONQUESTION = 0x20, MB_ICONEXCLAMATION = 0x30, MB_ICONASTERISK = 0x40,
               MB_ICONMASK = 0xF0, MB_ICONERROR = MB_ICONHAND, MB_ICONSTOP = MB_ICONHAND,
               MB_ICONWARNING = MB_ICONEXCLAMATION, MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_DEFBUTTON1 = 0x000, MB_DEFBUTTON2 = 0x100, MB_DEFBUTTON3 = 0x200, MB_DEFMASK = 0xF00;
constexpr UINT MB_APPLMODAL = 0x0000, MB_SYSTEMMODAL = 0x1000, MB_TASKMODAL = 0x2000, MB_MODEMASK = 0x3000;

// Shows the box until a button is chosen and answers its id (IDOK ... IDNO); 0 on failure.
// With an owner, the owner's top-level window is disabled meanwhile; without one and with
// MB_TASKMODAL, every enabled top-level window of the thread is. Escape chooses Cancel, or
// OK in a box whose only button is OK; otherwise it does nothing.
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

// What a message box showed.
struct MessageBoxShown
{
    HWND box = nullptr;
    HWND owner = nullptr;
    std::string text;
    std::string caption;
    UINT type = 0;
    std::vector<int> buttons; // ids, left to right
    int defaultButton = 0;
};

// Called once each box is up; answers the id of the button to choose, or 0 to leave the box to
// the keyboard and mouse. An id the box does not show ends it with 0. Null removes the script.
using MessageBoxScript = std::function<int(const MessageBoxShown&)>;
void SetMessageBoxScript(MessageBoxScript script);

} // namespace win
