#pragma once
// The framework's component-support calls that a program makes at start-up and exit. The
// platform's in-process components need no initialisation, so these only keep the state a
// program can ask about; a test can make AfxOleInit fail to reach a program's failure path.

#include "platform/base/WinTypes.h"

namespace win {

// TRUE: component support is ready for this process.
BOOL AfxOleInit();
// Lets dialogs and frames host controls; nothing to prepare here.
void AfxEnableControlContainer();
// Ends component support at once (a program that must not wait for its components).
void AfxOleTerm(BOOL bJustRevoke = FALSE);
// Whether AfxOleInit succeeded and AfxOleTerm has not run since.
BOOL AfxOleIsInitialised();

namespace test {
// While set, AfxOleInit answers FALSE.
void SetOleInitFails(bool fails);
} // namespace test

} // namespace win
