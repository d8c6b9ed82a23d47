#pragma once
// What the tests and their helper program (peer/IpcTestPeer.cpp) agree on.
//
// ipc_test_peer <report fd> <mode> ...; the helper writes report lines ("ready" first) to the
// inherited descriptor.
//   window <class> <title> <test class> [--uid N] [--xdg DIR]
//       publishes a window and runs its message loop until WM_CLOSE.
//   fake-listener <folder> <uid>
//       binds <folder>/<its pid>.sock, drops to the uid, listens, takes one connection and
//       reports "got <bytes>" once the connecting side has closed.
//   query <class> [--uid N] [--xdg DIR]
//       reports "found" or "none" for FindProgramWindow(class); exit code 0 or 1.
//   single <class>
//       when a window of the class runs, asks it to restore and ends with code 3; otherwise
//       publishes one, reports "ready" and runs until WM_CLOSE.
//   hand-over <class> <text>
//       FindWindow(class) and SendMessage of WM_COPYDATA {dwData 1, text} to it; reports
//       "answer <result>" and ends with code 3 (1 when no window was found).

#include "platform/ipc/Ipc.h"
#include "platform/user/core/WinUser.h"

namespace win::test {

// To the helper's window:
//   WM_COPYDATA: answers strlen(block) + 1000 * cbData + 1000000 * dwData; with dwData
//   kSlowCode it first sleeps for 3 s of real time.
constexpr ULONG_PTR kSlowCode = 99;
//   kCallBack: sends WM_COPYDATA {dwData 2, "pong"} to the test's window, then posts it
//   kCallBackResult with that send's answer in wParam.
constexpr UINT kCallBack = WM_USER + 1;
constexpr UINT kCallBackResult = WM_USER + 2;
//   kEcho: posts kEcho back to the test's window with wParam + 1 and lParam as received.
constexpr UINT kEcho = WM_USER + 3;
// From the helper's restore/foreground handler to the test's window: wParam the request.
constexpr UINT kRequestSeen = WM_USER + 4;

} // namespace win::test
