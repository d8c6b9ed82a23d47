// kivrooms: the chat client. The application object runs with its neighbours: the real ones where
// they are built (the place-link parsers and the browser views' host, the automation owner with
// its game host, the slide-show program, the ignore-list upload, the machine identity, the avatar
// windows and balloons) and the program's stand-ins for the windows that are not built yet.
//
// The windows show on the display (SDL2) when there is one ($DISPLAY or $WAYLAND_DISPLAY set and
// ZX_HEADLESS not set); otherwise the program runs headless.

#include "client/app/AppElementPlace.h"
#include "client/app/AppStageTest.h"
#include "client/app/ChatAllowanceStandIn.h"
#include "client/app/CommandUiStandIn.h"
#include "client/app/CommunityStandIn.h"
#include "client/app/ElementChatStandIn.h"
#include "client/app/ElementNoticesStandIn.h"
#include "client/app/BrowserStandIn.h"
#include "client/app/FileNameSanitiserStandIn.h"
#include "client/app/LocalMemberCommands.h"
#include "client/app/MediaStandIn.h"
#include "client/app/ProgramAutomationMaker.h"
#include "client/app/ProgramChatWindow.h"
#include "client/app/ProgramChatWndSite.h"
#include "client/app/ProgramGestureSound.h"
#include "client/app/ProgramRoomWindows.h"
#include "client/app/RoomViewStandIn.h"
#include "client/app/SoundLibraryStandIn.h"
#include "client/app/StartupWindowsStandIn.h"
#include "client/community/StatusPictureStandIn.h"
#include "client/browser/AppBrowserHost.h"
#include "client/browser/PlaceLinkParsers.h"
#include "client/browser/SlideShowProgram.h"
#include "client/core/CRarozedApp.h"
#include "client/core/CommunityServers.h"
#include "client/core/CoreNeighbours.h"
#include "client/core/EditionDefaults.h"
#include "client/core/HttpIgnoreListUpload.h"
#include "client/core/LinuxMachineIdReaders.h"
#include "client/core/LoadedEditionSource.h"
#include "client/core/SystemScreenSize.h"
#include "client/room/AvatarElementWindows.h"
#include "client/room/IGestureSound.h"
#include "client/room/RoomElements.h"
#include "client/room/RoomGroupCalls.h"
#include "platform/base/Trace.h"
#include "platform/present/SdlPresenter.h"
#include "platform/resources/Resources.h"

#include <cstdlib>
#include <memory>

namespace {

bool Set(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

// The display's presenter when there is a display to show on; null runs headless.
std::unique_ptr<win::present::SdlPresenter> StartPresenter()
{
    if (Set("ZX_HEADLESS") || (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY")))
        return nullptr;
    auto presenter = std::make_unique<win::present::SdlPresenter>();
    if (!presenter->start()) {
        win::trace::Write("kivrooms: no display (" + presenter->error() + "), running headless");
        return nullptr;
    }
    return presenter;
}

} // namespace

int main(int argc, char** argv)
{
    std::unique_ptr<win::present::SdlPresenter> presenter = StartPresenter();

    // The edition functions are bound to the resource library the program was linked with; the
    // settings may name another library for the resources, which start-up binds on its own.
    win::HMODULE editionLibrary = win::LoadLibrary("ZxRes.dll");
    LoadedEditionSource edition(editionLibrary);
    SystemScreenSize screen;

    ProgramChatWindow chatWindow;
    StatusPictureStandIn statusPicture;
    RoomViewStandIn room(chatWindow);
    CommunityStandIn community(statusPicture);
    BrowserStandIn browser(chatWindow);
    MediaStandIn media;
    ChatAllowanceStandIn allowance;
    FileNameSanitiserStandIn sanitiser;
    LinuxMachineIdReaders machineId;
    LocalMemberCommands memberCommands;
    CommandUiStandIn commands(memberCommands, statusPicture);
    SlideShowProgram slideShow;
    HttpIgnoreListUpload ignoreUpload;
    StartupWindowsStandIn startup(chatWindow);
    SoundLibraryStandIn sound;
    ProgramGestureSound gestureSound(media, sound);
    AppStageTest stage;

    // Declared after its neighbours, so it goes before them.
    CRarozedApp app;
    app.GetSettings().SetEditionSource(&edition);
    app.GetSettings().SetScreenSize(&screen);
    memberCommands.Bind(&app);
    AppBrowserHost browserHost(app, BrowserHostServices{&stage}, LoadCommunityServers(edition),
                               GetDefaultAnimationUrl(edition));
    PlaceLinkParsers placeLinks(browserHost);
    ProgramAutomationMaker automationMaker(app);

    // The place's members and groups are the application's objects with their avatar windows in
    // the place's view and their balloons; whom else they tell goes to stand-ins until those
    // windows are built.
    ProgramRoomWindows roomWindows(app, chatWindow, screen, statusPicture);
    room.UseBalloons(&roomWindows.Balloons());
    SetGestureSound(&gestureSound);
    AvatarElementWindows& elementWindows = roomWindows.Windows();
    ElementChatStandIn elementChat(app, chatWindow, roomWindows.Balloons());
    ElementNoticesStandIn elementNotices(statusPicture);
    AppElementPlace elementPlace(app, placeLinks, screen);
    RoomGroupCalls groupCalls;
    // The chat window's site: the application and the edition answer it.
    ProgramChatWndSite chatSite(
        app, ChatWndSiteParts{&chatWindow, &roomWindows, &browserHost, &placeLinks, &statusPicture});
    chatWindow.UseSite(&chatSite);
    RoomElements elements(
        room, MemberNeighbours{elementWindows, elementChat, elementNotices, elementPlace, groupCalls},
        GroupNeighbours{elementWindows, elementChat, elementNotices, elementPlace});

    CoreNeighbours neighbours;
    neighbours.room = &elements;
    neighbours.community = &community;
    neighbours.browser = &browser;
    neighbours.media = &media;
    neighbours.placeLinks = &placeLinks;
    neighbours.allowance = &allowance;
    neighbours.sanitiser = &sanitiser;
    neighbours.machineId = &machineId;
    neighbours.commands = &commands;
    neighbours.slideShow = &slideShow;
    neighbours.ignoreUpload = &ignoreUpload;
    neighbours.startup = &startup;
    neighbours.sound = &sound;
    neighbours.automationMaker = &automationMaker;
    app.SetNeighbours(neighbours);

    const int code = win::AfxWinMain(argc, argv);
    // The place's members and groups talk to the element neighbours above, which go before the
    // application: whatever way the run ended, the place goes first.
    app.SetPlace(nullptr);
    chatWindow.Destroy();
    chatWindow.UseSite(nullptr);
    SetGestureSound(nullptr);
    room.UseBalloons(nullptr);
    if (presenter)
        presenter->stop();
    if (editionLibrary)
        win::FreeLibrary(editionLibrary);
    return code;
}
