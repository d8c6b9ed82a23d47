#include "client/app/KivroomsProgram.h"

#include "client/app/ProgramAutomationMaker.h"
#include "client/app/ProgramFileNameSanitiser.h"
#include "client/app/ProgramGestureSound.h"
#include "client/app/ProgramLinkGuard.h"
#include "client/app/ProgramNetscapeViewSite.h"
#include "client/app/ProgramPreferenceUi.h"
#include "client/app/ProgramSoundLibrary.h"
#include "client/app/avatarsites/ProgramElementChat.h"
#include "client/app/avatarsites/ProgramElementNotices.h"
#include "client/app/avatarsites/ProgramElementNoticesSite.h"
#include "client/app/avatarsites/ProgramOccupantSite.h"
#include "client/app/avatarsites/ProgramRoomWindows.h"
#include "client/app/browsersites/ProgramBrowserFrames.h"
#include "client/app/browsersites/ProgramServicePages.h"
#include "client/app/browsersites/ProgramSpyWndSite.h"
#include "client/app/calls/ProgramMedia.h"
#include "client/app/chatwindow/ProgramChatLines.h"
#include "client/app/chatwindow/ProgramChatWindow.h"
#include "client/app/chatwindow/ProgramChatWindowViewSite.h"
#include "client/app/chatwindow/ProgramChatWndSite.h"
#include "client/app/chatwindow/ProgramRoomAppSite.h"
#include "client/app/commands/ProgramCommandUiSite.h"
#include "client/app/dialogs/ProgramAvAppSite.h"
#include "client/app/dialogs/ProgramBroadcastDlgSite.h"
#include "client/app/dialogs/ProgramSmallDialogs.h"
#include "client/app/dialogs/ProgramTourSetupSite.h"
#include "client/app/elements/AppElementPlace.h"
#include "client/app/elements/AppStageTest.h"
#include "client/app/elements/LocalMemberCommands.h"
#include "client/app/events/ProgramEvents.h"
#include "client/app/memberwindows/ProgramMemberWindows.h"
#include "client/app/people/ProgramPeople.h"
#include "client/app/places/ProgramPlaces.h"
#include "client/app/seating/ProgramSeatMap.h"
#include "client/app/seating/ProgramStatusPicture.h"
#include "client/app/servers/ProgramLocate.h"
#include "client/app/startup/ProgramStartupWindows.h"
#include "client/browser/slideshow/SlideShowProgram.h"
#include "client/browser/spy/PageFrameBrowserUi.h"
#include "client/browser/view/AppBrowserHost.h"
#include "client/browser/view/PlaceLinkParsers.h"
#include "client/community/dialogs/CPrivateRoomDlg.h"
#include "client/community/dialogs/CRoomFullDlg.h"
#include "client/community/tips/AppTipSettings.h"
#include "client/community/tips/CTipManager.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/neighbours/CoreNeighbours.h"
#include "client/core/programs/HttpFavouritesDownload.h"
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
#include "client/room/roomapp/IRoomApp.h"

struct KivroomsProgram::Before
{
    Before(win::HMODULE editionLibrary, IGestureSound* givenPlayers)
        : edition(editionLibrary), players(givenPlayers ? *givenPlayers : gestureSound), chatWindow(players)
    {
    }

    LoadedEditionSource edition;
    SystemScreenSize screen;
    ProgramSoundLibrary sound;
    ProgramGestureSound gestureSound{sound};
    // The balloons' and instant messages' sounds.
    IGestureSound& players;
    ProgramChatWindow chatWindow;
    // The status picture lives for the whole run; start-up makes its window in the chat window.
    ProgramStatusPicture statusPicture{chatWindow};
    ProgramFileNameSanitiser sanitiser;
    LinuxMachineIdReaders machineId;
    LocalMemberCommands memberCommands;
    SlideShowProgram slideShow;
    HttpIgnoreListUpload ignoreUpload;
    HttpFavouritesDownload favourites;
    AppStageTest stage;
};

// Made once the application knows its edition and screen, each after what it reaches.
struct KivroomsProgram::After
{
    After(CRarozedApp& app, Before& b)
        : roomApp(app, b.chatWindow, b.edition), chatLines(app, b.chatWindow), tipSettings(app.GetSettings()),
          tips(tipSettings, roomApp),
          browserHost(app, BrowserHostServices{&b.stage}, LoadCommunityServers(b.edition),
                      GetDefaultAnimationUrl(b.edition)),
          placeLinks(browserHost),
          // The browser frames: the page frame in the chat window with its child frame, and the
          // service frame; the views are those start-up chooses.
          servicePages(app), externalBrowserSite(app, b.chatWindow),
          browserFrames(app, b.chatWindow, browserHost, servicePages, externalBrowserSite),
          pageFrameSite(app, browserFrames, b.statusPicture),
          browser([&chat = b.chatWindow] { return chat.Spy(); }, pageFrameSite, chatLines, browserFrames,
                  servicePages, placeLinks),
          // Where the room's windows stand: the place's view and the chat window.
          occupants(app, b.chatWindow, b.statusPicture), elementAutomation(app),
          tourSetup(app, b.chatWindow, occupants, roomApp),
          // The private road between members: the identity sheet tells the automation clients and
          // chooses pictures with Tour Setup's chooser.
          memberWindows(app, roomApp, b.chatWindow, elementAutomation, tourSetup, b.players),
          inPlace(app, b.chatWindow, b.stage, memberWindows, chatLines, roomApp), media(app, inPlace),
          // The place's members and groups are the application's objects with their avatar windows
          // in the place's view and their balloons.
          roomWindows(app, b.chatWindow, b.screen, b.statusPicture, occupants, roomApp,
                      RoomWindowsParts{&memberWindows, &media.Sessions(), &inPlace}),
          elementChat(app, b.chatWindow), elementPlace(app, placeLinks, b.screen),
          // The people area beside the room: the page the people manager's frame holds and the
          // place's events for it.
          people(app, b.chatWindow, memberWindows, roomWindows.WindowSites()),
          seatMap(app, b.chatWindow, b.statusPicture, people),
          elementNotices(b.statusPicture, tips, memberWindows, people, seatMap),
          automationMaker(app, memberWindows.Pending()), places(app, roomApp, b.chatWindow),
          // The chat window's site: the application and the edition answer it.
          chatSite(app, chatLines,
                   ChatWndSiteParts{&b.chatWindow, &roomWindows, &browserHost, &placeLinks, &b.statusPicture,
                                    &memberWindows, &people, &places, &browserFrames, &inPlace, &roomApp}),
          elements(MemberNeighbours{roomWindows.Windows(), elementChat, elementNotices, elementAutomation,
                                    elementPlace, groupCalls, chatLines},
                   GroupNeighbours{roomWindows.Windows(), elementChat, elementNotices, elementAutomation,
                                   elementPlace, chatLines}),
          avApp(app, b.chatWindow), broadcast(app, b.chatWindow, tourSetup), smallDialogs(app, roomApp),
          // The auditorium's events: the dialogs reach the place, the chat window and the
          // browser frame's Participate button; an accepted invitation marks the room's arrival.
          events(app, b.chatWindow, elements, browser),
          // Locate: the found member's commands go where the avatar windows' go.
          locate(app, roomApp, memberWindows, roomWindows.CommandSite()),
          // The commands reach the chat window, the local member's objects and the windows.
          commandUi(app, b.chatWindow, CommandUiParts{&pageFrameSite}),
          chatView(b.chatWindow),
          startup(b.chatWindow, roomApp, app,
                  StartupParts{&commandUi, &b.statusPicture, &avApp, &memberWindows, &events, &places,
                               &media.Sessions(), &inPlace, &browserFrames, &occupants, &roomWindows.Avatars()})
    {
    }

    // What the room's windows ask of the application; they are made with it.
    ProgramRoomAppSite roomApp;
    // The lines, balloons and status text every window writes.
    ProgramChatLines chatLines;
    AppTipSettings tipSettings;
    CTipManager tips;
    AppBrowserHost browserHost;
    PlaceLinkParsers placeLinks;
    ProgramServicePages servicePages;
    ProgramNetscapeViewSite externalBrowserSite;
    ProgramBrowserFrames browserFrames;
    ProgramSpyWndSite pageFrameSite;
    PageFrameBrowserUi browser;
    ProgramOccupantSite occupants;
    // The automation notices reach the owner the application makes at start-up.
    ProgramElementNoticesSite elementAutomation;
    ProgramTourSetupSite tourSetup;
    ProgramMemberWindows memberWindows;
    // The in-place transfer; start-up makes its manager.
    ProgramInPlaceTransfer inPlace;
    // Voice calls and file transfers.
    ProgramMedia media;
    ProgramRoomWindows roomWindows;
    ProgramElementChat elementChat;
    AppElementPlace elementPlace;
    RoomGroupCalls groupCalls;
    ProgramPeople people;
    ProgramSeatMap seatMap;
    ProgramElementNotices elementNotices;
    ProgramAutomationMaker automationMaker;
    // The favourite places: start-up reads their file, shutdown writes it.
    ProgramPlaces places;
    ProgramChatWndSite chatSite;
    RoomElements elements;
    ProgramAvAppSite avApp;
    ProgramBroadcastDlgSite broadcast;
    ProgramSmallDialogs smallDialogs;
    ProgramEvents events;
    ProgramLocate locate;
    ProgramCommandUiSite commandUi;
    ProgramPreferenceUi preferences{commandUi};
    ProgramChatWindowViewSite chatView;
    ProgramStartupWindows startup;
};

// The two links that close a loop: the chat window is made with a site that reaches the chat
// window, and the status picture, made before the application, reaches the application and the
// commands made from it.
struct KivroomsProgram::Links
{
    Links(Before& b, CRarozedApp& app, After& a)
        : statusPicture(b.statusPicture.Site(), &ProgramStatusPictureSite::UseLinks,
                        StatusPictureLinks{&app, &a.commandUi}),
          chatWindow(b.chatWindow, &ProgramChatWindow::UseSite, &a.chatSite)
    {
    }

    ProgramLinkGuard<ProgramStatusPictureSite, StatusPictureLinks> statusPicture;
    ProgramLinkGuard<ProgramChatWindow, IChatWndSite*> chatWindow;
};

KivroomsProgram::KivroomsProgram(win::HMODULE editionLibrary, IGestureSound* gestureSound)
    : m_before(std::make_unique<Before>(editionLibrary, gestureSound)), m_app(std::make_unique<CRarozedApp>())
{
    Before& b = *m_before;
    m_app->GetSettings().SetEditionSource(&b.edition);
    m_app->GetSettings().SetScreenSize(&b.screen);
    b.memberCommands.Bind(m_app.get());
    m_after = std::make_unique<After>(*m_app, b);
    After& a = *m_after;
    m_links = std::make_unique<Links>(b, *m_app, a);
    b.statusPicture.Make(a.roomApp, *m_app);

    CoreNeighbours neighbours;
    neighbours.elements = &a.elements;
    neighbours.chatView = &a.chatView;
    neighbours.lines = &a.chatLines;
    neighbours.statusPicture = &b.statusPicture;
    neighbours.people = &a.people;
    neighbours.places = &a.places;
    neighbours.dialogs = &a.smallDialogs;
    neighbours.tips = &a.tips;
    neighbours.pending = &a.memberWindows.Pending();
    neighbours.memberWindows = &a.memberWindows;
    neighbours.auditorium = &a.events.Events();
    neighbours.invitations = &a.events;
    neighbours.locate = &a.locate;
    neighbours.browser = &a.browser;
    neighbours.media = &a.media;
    neighbours.placeLinks = &a.placeLinks;
    neighbours.allowance = &a.people;
    neighbours.sanitiser = &b.sanitiser;
    neighbours.machineId = &b.machineId;
    neighbours.commands = &a.commandUi;
    neighbours.localMember = &b.memberCommands;
    neighbours.placesCommands = &a.places;
    neighbours.memberWindowCommands = &a.memberWindows;
    neighbours.seatMap = &a.seatMap;
    neighbours.browserControl = &a.browserFrames;
    neighbours.avApp = &a.avApp;
    neighbours.tourSetup = &a.tourSetup;
    neighbours.broadcast = &a.broadcast;
    neighbours.statusState = &b.statusPicture;
    neighbours.slideShow = &b.slideShow;
    neighbours.ignoreUpload = &b.ignoreUpload;
    neighbours.favourites = &b.favourites;
    neighbours.startup = &a.startup;
    neighbours.sound = &b.sound;
    neighbours.preferences = &a.preferences;
    neighbours.automationMaker = &a.automationMaker;
    m_app->SetNeighbours(neighbours);
}

KivroomsProgram::~KivroomsProgram()
{
    // Whatever way the run ended, the place goes first: its members and groups talk to the
    // element neighbours, which go before the application. The modeless small dialogs, the seat map
    // and the member windows ask the application when they go, so they go before it.
    CRoomFullDlg::End();
    CPrivateRoomDlg::End();
    m_after->seatMap.CloseSeatMap();
    m_after->events.CloseAll();
    m_after->memberWindows.CloseAll();
    m_after->locate.End();
    m_after->media.Sessions().EndAll();
    m_after->inPlace.End();
    m_app->SetPlace(nullptr);
    m_before->chatWindow.Destroy();
    m_after->tips.CloseDialog();
    m_before->statusPicture.End();
    m_links.reset();
    m_after.reset();
    m_app.reset();
    m_before.reset();
}

ProgramChatWindow& KivroomsProgram::ChatWindow()
{
    return m_before->chatWindow;
}

PeerSessions& KivroomsProgram::Calls()
{
    return m_after->media.Sessions();
}

ProgramInPlaceTransfer& KivroomsProgram::InPlaceTransfer()
{
    return m_after->inPlace;
}

ProgramRoomWindows& KivroomsProgram::RoomWindows()
{
    return m_after->roomWindows;
}

ProgramStatusPicture& KivroomsProgram::StatusPicture()
{
    return m_before->statusPicture;
}

ProgramTourSetupSite& KivroomsProgram::TourSetup()
{
    return m_after->tourSetup;
}

CTipManager& KivroomsProgram::Tips()
{
    return m_after->tips;
}

ProgramMemberWindows& KivroomsProgram::MemberWindows()
{
    return m_after->memberWindows;
}

ProgramPeople& KivroomsProgram::People()
{
    return m_after->people;
}

ProgramEvents& KivroomsProgram::Events()
{
    return m_after->events;
}

ProgramPlaces& KivroomsProgram::Places()
{
    return m_after->places;
}
