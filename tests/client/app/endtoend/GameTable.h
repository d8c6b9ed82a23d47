#pragma once
// A game table in the program of a scenario: the steps the games' end-to-end tests share. The
// program signs on with the game service, the game is registered in the run home, a table is
// opened through the Game List and Game Details dialogs, a member program in game mode comes to
// the room, and the table's board is checked where it stands in the place's page frame.

#include "tests/client/app/endtoend/FirstScreenScenario.h"
#include "tests/client/app/endtoend/MemberProcess.h"

#include "platform/controls/Dialogs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace firstscreen {

// Starts the scenario in the folder with the game service and no members, and registers the
// game's module in its run home (the process's home from then on).
void StartWithGame(FirstScreenOptions& options, const std::string& folder, const char* module,
                   std::unique_ptr<FirstScreenScenario>& scenario);
// Opens a table of that many seats through the two dialogs, whose captions go to dialogs when
// given, and waits until the own member stands at it (a table other than the one it was at).
void OpenTable(FirstScreenScenario& scenario, int seats, std::vector<std::string>* dialogs = nullptr);
// The own member leaves the table for the room.
void LeaveTable(FirstScreenScenario& scenario);
// The table's board: adopted by the page frame at its client area's origin, as wide as it; shown
// while the game's tab page is selected and hidden while the room's is. An error text, empty when
// the board stood where it should; the game's page is selected again afterwards.
std::string CheckBoardInPageFrame(FirstScreenScenario& scenario);

// A test of a game table between the program and a member program in game mode: both end with
// the test, the member first, and the program's stop must report nothing.
class GameTableTest : public testing::Test
{
protected:
    void TearDown() override
    {
        win::SetDialogScript(nullptr);
        gamer.Stop();
        if (scenario) {
            EXPECT_EQ(scenario->Stop(), "");
        }
        scenario.reset();
    }

    bool GamerSaid(const std::string& text)
    {
        return scenario->Until([&] { return gamer.Output().find(text) != std::string::npos; });
    }

    std::unique_ptr<FirstScreenScenario> scenario;
    MemberProcess gamer;
};

} // namespace firstscreen
