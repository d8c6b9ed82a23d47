#pragma once
// The first screen's kit in one include: the run home, the test server in the process, the member
// programs, the program in the process on the headless presenter, the scenario that runs the
// first screen and finds its rectangles, the steps at a game table, and the checks of a picture of
// the screen.

#include "tests/client/app/firstscreen/FirstScreenScenario.h"
#include "tests/client/app/firstscreen/FirstScreenServer.h"
#include "tests/client/app/firstscreen/GameTable.h"
#include "tests/client/app/firstscreen/InProcessProgram.h"
#include "tests/client/app/firstscreen/MemberProcess.h"
#include "tests/client/app/firstscreen/RunHome.h"
#include "tests/client/app/firstscreen/ScreenChecks.h"
