#pragma once
// The framework's private window messages, with their fixed numbers. They lie below WM_USER in
// the range the platform leaves to the class library, so they never meet an application's own
// messages.

#include "platform/base/WinTypes.h"

namespace win {

// A parent asks its control bars for their share of its client area (lParam: AFX_SIZEPARENTPARAMS).
constexpr UINT WM_SIZEPARENT = 0x0361;
// Shows a prompt in the status bar: wParam a string number (0 when lParam is the text), lParam a
// text. AFX_IDS_IDLEMESSAGE stands for the idle prompt.
constexpr UINT WM_SETMESSAGESTRING = 0x0362;
// Sent at idle time to the main window and its descendants (wParam TRUE: disable commands
// without a handler) so that bars bring their command states up to date.
constexpr UINT WM_IDLEUPDATECMDUI = 0x0363;
// Sent to a view once its document is attached, before it is first shown.
constexpr UINT WM_INITIALUPDATE = 0x0364;
// Posted into a modal loop's queue so that it runs its idle step.
constexpr UINT WM_KICKIDLE = 0x036A;
// A socket's asynchronous-select event for the framework's socket window of the owning thread
// (wParam the socket, lParam the event and error).
constexpr UINT WM_SOCKET_NOTIFY = 0x0373;
// Restores the status bar prompt that WM_SETMESSAGESTRING replaced.
constexpr UINT WM_POPMESSAGESTRING = 0x0375;

// Command notification codes inside OnCmdMsg.
constexpr int CN_COMMAND = 0;
constexpr int CN_UPDATE_COMMAND_UI = -1;

} // namespace win
