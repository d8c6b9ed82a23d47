#pragma once
// A fixture for the program's end-to-end tests on the virtual clock: the program in this process
// with the test server, no member programs (processes of their own would not follow the clock),
// signed on and standing in the start place's room; the clock moves only when a test says so.

#include "client/app/KivroomsProgram.h"
#include "client/app/chatwindow/ProgramChatWindow.h"
#include "client/browser/spy/CSpyWnd.h"
#include "client/room/chatwnd/CChatWnd.h"
#include "platform/base/Clock.h"
#include "platform/present/HeadlessPresenter.h"
#include "platform/user/core/WinUser.h"
#include "platform/user/wm/WinUserWm.h"
#include "server/place/PlaceModel.h"
#include "testing/support/TempFolder.h"
#include "tests/client/app/endtoend/FirstScreenKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace firstscreen {

class VirtualClockRoomTest : public testing::Test
{
protected:
    void SetUp() override { win::clock::UseVirtual(); }

    void TearDown() override
    {
        if (scenario) {
            EXPECT_EQ(scenario->Stop(), "");
        }
        scenario.reset();
        win::clock::UseReal();
    }

    // The program signed on, its own avatar in the start place's room; with the settings the
    // member's earlier runs left, the server's model as prepared before the program came, and
    // with rows the start place an auditorium; adjustOptions changes the rest of the options.
    void StartInRoom(std::vector<FirstScreenOptions::Setting> settings = {},
                     std::function<void(zxserver::PlaceModel&)> prepareModel = {},
                     std::optional<zxserver::AuditoriumRows> auditoriumRows = std::nullopt,
                     std::function<void(FirstScreenOptions&)> adjustOptions = {})
    {
        FirstScreenOptions options;
        options.folder = folder.path();
        options.serverClock = [] { return win::clock::NowMs(); };
        options.virtualStepMs = kStepMs;
        options.memberCount = 0;
        options.settings = std::move(settings);
        options.prepareModel = std::move(prepareModel);
        options.auditoriumRows = std::move(auditoriumRows);
        if (adjustOptions)
            adjustOptions(options);
        scenario = std::make_unique<FirstScreenScenario>(options);
        ASSERT_EQ(scenario->Start(), "");
        ASSERT_EQ(scenario->WaitForRoom(), "") << Boxes();
    }
    std::string Home() const { return folder.path() + "/home"; }

    static constexpr uint64_t kStepMs = 10;

    // The message boxes the program showed (the program runs).
    std::string Boxes()
    {
        std::string text;
        for (const std::string& box : scenario->Program().Boxes())
            text += "\n  box " + box;
        return text;
    }

    KivroomsProgram& Program() { return scenario->Program().Program(); }
    CChatWnd* Window() { return Program().ChatWindow().Window(); }
    win::CWnd* View() { return Program().ChatWindow().PlaceView(); }
    // The page frame's content area, where the room's windows stand, on the screen.
    win::RECT ContentOnScreen()
    {
        CSpyWnd* frame = Program().ChatWindow().Spy();
        int x = 0, y = 0, cx = 0, cy = 0;
        frame->GetViewOrigin(x, y);
        frame->GetViewSize(cx, cy);
        win::POINT corner{x, y};
        win::ClientToScreen(frame->m_hWnd, &corner);
        return win::RECT{corner.x, corner.y, corner.x + cx, corner.y + cy};
    }

    // The chat window's caption.
    std::string Caption()
    {
        char text[512] = {};
        win::GetWindowText(Window()->m_hWnd, text, sizeof text);
        return text;
    }
    // Where the server's model has the program's member, and whether it comes there.
    std::string PlaceOfRunner() { return scenario->Server().Model()->placeOf(scenario->Options().nickname); }
    bool MovedTo(const std::string& place)
    {
        return scenario->Until([&] { return PlaceOfRunner() == place; });
    }

    // The clock stands still while the program takes whatever is ready now.
    void Settle() { scenario->Program().PumpFor(40); }
    // The clock moves on by ms at once; then the program takes what came due.
    void Advance(uint64_t ms)
    {
        win::clock::Advance(ms);
        Settle();
    }

    // The screen's picture under the test program's output, for a look.
    void Shoot(const std::string& name)
    {
        const std::string path = std::string(ZX_TEST_OUTPUT) + "/" + name + ".png";
        EXPECT_TRUE(win::present::HeadlessPresenter::SaveScreenPng(path)) << path;
    }

    win::test::TempFolder folder{"virtual-room"};
    std::unique_ptr<FirstScreenScenario> scenario;
};

} // namespace firstscreen
