#include "client/app/KivroomsProgram.h"

#include "client/app/ProgramAutomationMaker.h"
#include "client/app/ProgramGestureSound.h"
#include "client/app/elements/AppElementPlace.h"
#include "client/app/elements/AppStageTest.h"
#include "client/app/elements/LocalMemberCommands.h"
#include "client/app/sites/ProgramChatWindow.h"
#include "client/app/sites/ProgramChatWindowViewSite.h"
#include "client/app/sites/ProgramChatWndSite.h"
#include "client/app/sites/ProgramRoomWindows.h"
#include "client/app/sites/ProgramTourSetupSite.h"
#include "client/app/standins/BrowserStandIn.h"
#include "client/app/standins/ChatAllowanceStandIn.h"
#include "client/app/standins/CommandUiStandIn.h"
#include "client/app/standins/CommunityStandIn.h"
#include "client/app/standins/ElementChatStandIn.h"
#include "client/app/standins/ElementNoticesStandIn.h"
#include "client/app/standins/FileNameSanitiserStandIn.h"
#include "client/app/standins/MediaStandIn.h"
#include "client/app/standins/SoundLibraryStandIn.h"
#include "client/app/standins/StartupWindowsStandIn.h"
#include "client/browser/slideshow/SlideShowProgram.h"
#include "client/browser/view/AppBrowserHost.h"
#include "client/browser/view/PlaceLinkParsers.h"
#include "client/community/seating/StatusPictureStandIn.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/neighbours/CoreNeighbours.h"
#include "client/core/programs/HttpIgnoreListUpload.h"
#include "client/core/settings/EditionDefaults.h"
#include "client/core/settings/LoadedEditionSource.h"
#include "client/core/settings/SystemScreenSize.h"
#include "client/core/signon/CommunityServers.h"
#include "client/core/signon/LinuxMachineIdReaders.h"
#include "client/room/avatars/AvatarElementWindows.h"
#include "client/room/gestures/IGestureSound.h"
#include "client/room/groups/RoomElements.h"
#include "client/room/groups/RoomGroupCalls.h"

struct KivroomsProgram::Before
{
    explicit Before(win::HMODULE editionLibrary) : edition(editionLibrary) {}

    LoadedEditionSource edition;
    SystemScreenSize screen;
    ProgramChatWindow chatWindow;
    StatusPictureStandIn statusPicture;
    ProgramChatWindowViewSite chatView{chatWindow};
    CommunityStandIn community{statusPicture};
    BrowserStandIn browser{chatWindow};
    MediaStandIn media;
    ChatAllowanceStandIn allowance;
    FileNameSanitiserStandIn sanitiser;
    LinuxMachineIdReaders machineId;
    LocalMemberCommands memberCommands;
    CommandUiStandIn commands{memberCommands, statusPicture};
    SlideShowProgram slideShow;
    HttpIgnoreListUpload ignoreUpload;
    StartupWindowsStandIn startup{chatWindow};
    SoundLibraryStandIn sound;
    ProgramGestureSound gestureSound{media, sound};
    AppStageTest stage;
};

// Made once the application knows its edition and screen.
struct KivroomsProgram::After
{
    After(CRarozedApp& app, Before& b)
        : browserHost(app, BrowserHostServices{&b.stage}, LoadCommunityServers(b.edition),
                      GetDefaultAnimationUrl(b.edition)),
          placeLinks(browserHost), automationMaker(app),
          // The place's members and groups are the application's objects with their avatar windows
          // in the place's view and their balloons; whom else they tell goes to stand-ins until
          // those windows are built.
          roomWindows(app, b.chatWindow, b.screen, b.statusPicture),
          elementChat(app, b.chatWindow, roomWindows.Balloons()), elementNotices(b.statusPicture),
          elementPlace(app, placeLinks, b.screen),
          // The chat window's site: the application and the edition answer it.
          chatSite(app, ChatWndSiteParts{&b.chatWindow, &roomWindows, &browserHost, &placeLinks,
                                         &b.statusPicture}),
          elements(MemberNeighbours{roomWindows.Windows(), elementChat, elementNotices, elementPlace,
                                    groupCalls},
                   GroupNeighbours{roomWindows.Windows(), elementChat, elementNotices, elementPlace}),
          tourSetup(app, b.chatWindow)
    {
    }

    AppBrowserHost browserHost;
    PlaceLinkParsers placeLinks;
    ProgramAutomationMaker automationMaker;
    ProgramRoomWindows roomWindows;
    ElementChatStandIn elementChat;
    ElementNoticesStandIn elementNotices;
    AppElementPlace elementPlace;
    RoomGroupCalls groupCalls;
    ProgramChatWndSite chatSite;
    RoomElements elements;
    ProgramTourSetupSite tourSetup;
};

KivroomsProgram::KivroomsProgram(win::HMODULE editionLibrary)
    : m_before(std::make_unique<Before>(editionLibrary)), m_app(std::make_unique<CRarozedApp>())
{
    Before& b = *m_before;
    m_app->GetSettings().SetEditionSource(&b.edition);
    m_app->GetSettings().SetScreenSize(&b.screen);
    b.memberCommands.Bind(m_app.get());
    m_after = std::make_unique<After>(*m_app, b);
    After& a = *m_after;
    b.chatView.UseBalloons(&a.roomWindows.Balloons());
    SetGestureSound(&b.gestureSound);
    b.chatWindow.UseSite(&a.chatSite);
    b.commands.UseTourSetup(&a.tourSetup);
    b.commands.UseChatWindow(&b.chatWindow);

    CoreNeighbours neighbours;
    neighbours.elements = &a.elements;
    neighbours.chatView = &b.chatView;
    neighbours.community = &b.community;
    neighbours.browser = &b.browser;
    neighbours.media = &b.media;
    neighbours.placeLinks = &a.placeLinks;
    neighbours.allowance = &b.allowance;
    neighbours.sanitiser = &b.sanitiser;
    neighbours.machineId = &b.machineId;
    neighbours.commands = &b.commands;
    neighbours.slideShow = &b.slideShow;
    neighbours.ignoreUpload = &b.ignoreUpload;
    neighbours.startup = &b.startup;
    neighbours.sound = &b.sound;
    neighbours.automationMaker = &a.automationMaker;
    m_app->SetNeighbours(neighbours);
}

KivroomsProgram::~KivroomsProgram()
{
    // Whatever way the run ended, the place goes first: its members and groups talk to the
    // element neighbours, which go before the application.
    m_app->SetPlace(nullptr);
    m_before->chatWindow.Destroy();
    m_before->chatWindow.UseSite(nullptr);
    SetGestureSound(nullptr);
    m_before->chatView.UseBalloons(nullptr);
    m_before->commands.UseTourSetup(nullptr);
    m_after.reset();
    m_app.reset();
    m_before.reset();
}

ProgramChatWindow& KivroomsProgram::ChatWindow()
{
    return m_before->chatWindow;
}

ProgramRoomWindows& KivroomsProgram::RoomWindows()
{
    return m_after->roomWindows;
}

StatusPictureStandIn& KivroomsProgram::StatusPicture()
{
    return m_before->statusPicture;
}

ProgramTourSetupSite& KivroomsProgram::TourSetup()
{
    return m_after->tourSetup;
}
