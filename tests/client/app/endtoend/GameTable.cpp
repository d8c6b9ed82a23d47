/*
 * Drives a running scenario through its application object and checks the result by window calls.
 * StartWithGame comes first, since the other steps need a signed-on program and a registered
 * module; OpenTable then seats the own member, and the board can be checked until LeaveTable.
 * Waits go through the scenario's Until with a condition. The steps that assert return void, and a
 * failure ends only the step itself, so callers wrap them in ASSERT_NO_FATAL_FAILURE.
 */
#include "tests/client/app/endtoend/GameTable.h"

#include "client/app/KivroomsProgram.h"
#include "client/app/chatwindow/ProgramChatWindow.h"
#include "client/browser/spy/CSpyWnd.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/place/CPlace.h"
#include "client/room/tabs/CChatTabHost.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxLocator.h"
#include "lib/zx/place/ZxMember.h"
#include "platform/com/ServerModule.h"
#include "platform/controls/Dialogs.h"
#include "platform/user/wm/WinUserWm.h"
#include "tests/client/app/endtoend/InProcessProgram.h"

#include <gtest/gtest.h>

namespace firstscreen {

void StartWithGame(FirstScreenOptions& options, const std::string& folder, const char* module,
                   std::unique_ptr<FirstScreenScenario>& scenario)
{
    options.folder = folder;
    options.memberCount = 0;
    options.gameService = true;
    scenario = std::make_unique<FirstScreenScenario>(options);
    ASSERT_EQ(scenario->Start(), "");
    ASSERT_EQ(scenario->WaitForRoom(), "");
    ASSERT_EQ(win::com::RegisterServerModule(module, false), win::S_OK);
}

void OpenTable(FirstScreenScenario& scenario, int seats, std::vector<std::string>* dialogs)
{
    // Set before StartGame so that the first dialog already finds it. It holds references to this
    // call's parameters, so it must not outlive the call.
    win::SetDialogScript([&](const win::DialogShown& shown) {
        if (dialogs)
            dialogs->push_back(shown.caption);
        if (shown.caption == "Game Details")
            shown.setText(764, std::to_string(seats));
        shown.click(win::IDOK);
    });
    CRarozedApp& app = scenario.Program().App();
    ZxMember* me = app.GetMyself();
    // 0 stands for no table. Comparing ids keeps a member already at a table, say 1005, from
    // ending the wait before it has moved to another one.
    const uint32_t before = me->parentIsGroup() ? me->parent()->id() : 0;
    app.StartGame();
    const bool seated = scenario.Until([&] { return me->parentIsGroup() && me->parent()->id() != before; });
    // Cleared ahead of the assertion, which returns on failure and would leave the script with
    // dangling references.
    win::SetDialogScript(nullptr);
    ASSERT_TRUE(seated);
}

void LeaveTable(FirstScreenScenario& scenario)
{
    CRarozedApp& app = scenario.Program().App();
    // Checks only that the request was accepted; the tests wait for the game's end themselves.
    ASSERT_EQ(app.GetMyself()->requestMove(app.GetPlace()->list0()->id(), ZxLocator::ofPair(5000, 7500), 1), 0u);
}

std::string CheckBoardInPageFrame(FirstScreenScenario& scenario)
{
    CRarozedApp& app = scenario.Program().App();
    if (!scenario.Until([&] { return !app.GameWindows().empty(); }))
        return "no board";
    const win::HWND board = app.GameWindows().front();
    ProgramChatWindow& chat = scenario.Program().Program().ChatWindow();
    CSpyWnd* frame = chat.Spy();
    if (!frame)
        return "no page frame";
    if (win::GetParent(board) != frame->m_hWnd)
        return "the board is not the page frame's child";
    win::RECT client{}, placed{};
    win::GetClientRect(frame->m_hWnd, &client);
    win::GetWindowRect(board, &placed);
    // The board's rectangle is in screen coordinates, the frame's client area starts at 0, 0. With
    // that area at 100, 80 on the screen, a board at 100, 80 maps to 0, 0 and passes. Height is
    // not compared.
    win::POINT corner{placed.left, placed.top};
    win::ScreenToClient(frame->m_hWnd, &corner);
    if (corner.x != 0 || corner.y != 0 || placed.right - placed.left != client.right)
        return "the board stands at " + std::to_string(corner.x) + ", " + std::to_string(corner.y) + ", " +
               std::to_string(placed.right - placed.left) + " wide in a frame " + std::to_string(client.right) +
               " wide";

    // The page selected on entry is taken to be the game's, so call this before selecting another.
    CChatTabHost* host = chat.TabHost();
    CChatTabPage* gamePage = host ? host->GetSelectedTabPage() : nullptr;
    if (!gamePage)
        return "no selected page at the table";
    if (!scenario.Until([&] { return win::IsWindowVisible(board) != FALSE; }))
        return "the board is hidden with the game's page selected";
    // Nothing else of the frame (the page, the location bar, the status picture) shows over it.
    for (win::HWND child = win::GetWindow(frame->m_hWnd, win::GW_CHILD); child;
         child = win::GetWindow(child, win::GW_HWNDNEXT))
        if (child != board && win::IsWindowVisible(child)) {
            win::RECT r{};
            win::GetWindowRect(child, &r);
            char name[64] = {};
            win::GetClassName(child, name, sizeof name);
            return std::string("a ") + name + " child of " + std::to_string(r.right - r.left) + " x " +
                   std::to_string(r.bottom - r.top) + " shows beside the board";
        }
    host->ActivatePage(host->GetRoomPage(), true);
    // Kept until the game's page is selected again, so that a failure here also leaves that page
    // in front. Both visibility checks follow ActivatePage without a wait: the board must change
    // within the call.
    const bool hiddenWithRoom = !win::IsWindowVisible(board);
    host->ActivatePage(gamePage, true);
    if (!hiddenWithRoom)
        return "the board shows with the room's page selected";
    if (!win::IsWindowVisible(board))
        return "the board stays hidden when the game's page is selected again";
    return "";
}

} // namespace firstscreen
