#pragma once
// The first screen's kit in one include: the run home, the test server in the process, the member
// programs, the program in the process on the headless presenter, the scenario that runs the
// first screen and finds its rectangles, the steps at a game table, and the checks of a picture of
// the screen.

#include "tests/client/app/endtoend/FirstScreenScenario.h"
#include "tests/client/app/endtoend/FirstScreenServer.h"
#include "tests/client/app/endtoend/GameTable.h"
#include "tests/client/app/endtoend/InProcessProgram.h"
#include "tests/client/app/endtoend/MemberProcess.h"
#include "tests/client/app/endtoend/RunHome.h"
#include "tests/client/app/endtoend/ScreenChecks.h"

namespace firstscreen {

// Where a game board's own (0, 0) stands in its window, which centres a board smaller than its
// client area (before any scrolling). Reckoned from the window, since the board's class is the
// plug-in's and not linked into the tests.
inline win::POINT BoardCorner(win::HWND board, int boardWidth, int boardHeight)
{
    win::RECT client{};
    win::GetClientRect(board, &client);
    return {client.right > boardWidth ? (client.right - boardWidth) / 2 : 0,
            client.bottom > boardHeight ? (client.bottom - boardHeight) / 2 : 0};
}

} // namespace firstscreen
