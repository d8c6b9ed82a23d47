#pragma once
// The program's chat window on the client core's test kit: the real application object, the
// program's chat-window site with its parts (the member windows among them) and the commands'
// site, and ZxRes as the resource source. The window is made as start-up makes it, on the virtual clock.

#include "client/app/avatarsites/ProgramElementNoticesSite.h"
#include "client/app/avatarsites/ProgramOccupantSite.h"
#include "client/app/avatarsites/ProgramRoomWindows.h"
#include "client/app/chatwindow/ProgramChatLines.h"
#include "client/app/chatwindow/ProgramChatWindow.h"
#include "client/app/chatwindow/ProgramChatWndSite.h"
#include "client/app/commands/ProgramCommandUiSite.h"
#include "client/app/dialogs/ProgramTourSetupSite.h"
#include "client/app/elements/AppStageTest.h"
#include "client/app/elements/LocalMemberCommands.h"
#include "client/app/memberwindows/ProgramMemberWindows.h"
#include "client/app/places/ProgramPlaces.h"
#include "client/app/startup/ProgramStartupWindows.h"
#include "client/browser/view/AppBrowserHost.h"
#include "client/community/tips/SplashWindow.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/signon/CommunityServers.h"
#include "client/room/chatwnd/CChatWnd.h"
#include "platform/base/Clock.h"
#include "platform/framework/CWnd.h"
#include "platform/framework/FrameworkMessages.h"
#include "tests/client/app/KeptStatusPicture.h"
#include "tests/client/core/CoreTestKit.h"
#include "tests/client/room/FakeRoomApp.h"
#include "tests/client/room/RoomTestSupport.h"
#include "tests/client/room/SilentGestureSound.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace programtest {

// Makes the window as start-up does. The splash shown meanwhile goes, unless the test looks at it.
inline CChatWnd* MakeOnTheVirtualClock(ProgramChatWindow& chat, IRoomApp& roomApp, CRarozedApp& app,
                                       ProgramRoomWindows& room, IOccupantSite& occupants, bool closeSplash = true)
{
    CChatWnd* window = chat.Make(roomApp, app, &occupants, &room.Avatars());
    if (closeSplash)
        SplashWindow::CloseSplash();
    return window;
}

class ProgramChatWindowTest : public coretest::CoreTest
{
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        // The settings as start-up loads them (no file yet): the layout's default proportions.
        app->GetSettings().LoadAllSettings(1, 1);
        occupants = std::make_unique<ProgramOccupantSite>(*app, chat, status);
        roomWindows = std::make_unique<ProgramRoomWindows>(*app, chat, screen, status, *occupants, roomApp);
        browserHost =
            std::make_unique<AppBrowserHost>(*app, BrowserHostServices{&stage}, CommunityServers{}, "");
        elementAutomation = std::make_unique<ProgramElementNoticesSite>(*app);
        tourSetup = std::make_unique<ProgramTourSetupSite>(*app, chat, *occupants, roomApp);
        members = std::make_unique<ProgramMemberWindows>(*app, roomApp, chat, *elementAutomation, *tourSetup, sound);
        places = std::make_unique<ProgramPlaces>(*app, roomApp, chat);
        lines = std::make_unique<ProgramChatLines>(*app, chat);
        MakeSite();
        memberCommands.Bind(app.get());
        MakeCommands(CommandParts());
    }

    void TearDown() override
    {
        app->m_running = 0;
        app->SetPlace(nullptr);
        chat.Destroy();
        chat.UseSite(nullptr);
        chatSite.reset();
        members->CloseAll();
        members.reset();
        places.reset();
        roomWindows.reset();
        CoreTest::TearDown();
    }

    // A new site (with a new layout record), as the next start of the program has; the transfer
    // is the in-place transfer the site reaches (none when null).
    void MakeSite(IInPlaceTransfer* transfers = nullptr)
    {
        chat.UseSite(nullptr);
        chatSite = std::make_unique<ProgramChatWndSite>(
            *app, *lines,
            ChatWndSiteParts{&chat, roomWindows.get(), browserHost.get(), &fakes, &status, members.get(),
                             nullptr, places.get(), nullptr, transfers, &roomApp});
        chat.UseSite(chatSite.get());
    }

    // What the command site reaches besides the chat window; a test adds what its commands need.
    CommandUiParts CommandParts() { return CommandUiParts{}; }

    // A new command site over the parts, which the application's commands then reach with the
    // local member, the member windows, the places and the status picture.
    void MakeCommands(const CommandUiParts& parts)
    {
        auto made = std::make_unique<ProgramCommandUiSite>(*app, chat, parts);
        CoreNeighbours neighbours = app->Neighbours();
        neighbours.commands = made.get();
        neighbours.localMember = &memberCommands;
        neighbours.memberWindowCommands = members.get();
        neighbours.placesCommands = places.get();
        neighbours.statusState = &status;
        app->SetNeighbours(neighbours);
        commands = std::move(made);
    }

    CChatWnd* MakeWindow(bool closeSplash = true)
    {
        return MakeOnTheVirtualClock(chat, roomApp, *app, *roomWindows, *occupants, closeSplash);
    }

    // Moves the window so that its client area is width x height at (left, top) of the frame.
    static void SizeClient(CChatWnd& window, int left, int top, int width, int height)
    {
        win::CRect outer, client;
        window.GetWindowRect(&outer);
        window.GetClientRect(&client);
        window.MoveWindow(left, top, outer.Width() - client.Width() + width,
                          outer.Height() - client.Height() + height);
    }

    void RunCommand(unsigned id) { app->OnCmdMsg(id, win::CN_COMMAND, nullptr, nullptr); }

    roomtest::ZxResSource resources;
    roomtest::SilentGestureSound sound;
    // What the room's windows ask of the application, with the resource library's edition.
    roomtest::FakeRoomApp roomApp{roomtest::kLibraryEdition};
    ProgramChatWindow chat;
    KeptStatusPicture status;
    AppStageTest stage;
    LocalMemberCommands memberCommands;
    std::unique_ptr<ProgramCommandUiSite> commands;
    std::unique_ptr<ProgramOccupantSite> occupants;
    std::unique_ptr<ProgramRoomWindows> roomWindows;
    // The lines the site's pages write, into the window.
    std::unique_ptr<ProgramChatLines> lines;
    std::unique_ptr<AppBrowserHost> browserHost;
    std::unique_ptr<ProgramElementNoticesSite> elementAutomation;
    std::unique_ptr<ProgramTourSetupSite> tourSetup;
    std::unique_ptr<ProgramMemberWindows> members;
    std::unique_ptr<ProgramPlaces> places;
    std::unique_ptr<ProgramChatWndSite> chatSite;
};

} // namespace programtest
