#pragma once
// The windows start-up makes and shutdown ends: the chat window is the program's CChatWnd, made
// with its site and placed at the saved rectangle (maximised when none is saved), the window
// layout record takes the saved layout, and the splash closes when start-up ends; the own avatar's
// animator and the audio/video program's client are made and ended, the Private Room dialog and
// the Event Invitee Selection ended, the running call and transfer ended with a bounded wait for
// their threads, and the avatar windows' shared pictures freed at the end; the member windows read the ignore
// list when made and close their windows when ended; the favourite places read their file when
// made and write it when ended; the browser frames' document template and the service frame's
// events are the program's browser frames'; the in-place transfer's manager is made and ended.

#include "client/core/app/IStartupWindows.h"
#include "platform/base/WinTypes.h"

class IAvatarSite;
class IOccupantSite;
class IRoomApp;
class PeerSessions;
class ProgramInPlaceTransfer;
class ProgramStatusPicture;
class ProgramAvAppSite;
class ProgramBrowserFrames;
class ProgramChatWindow;
class ProgramCommandUiSite;
class ProgramEvents;
class ProgramMemberWindows;
class ProgramPlaces;

// The program's objects start-up makes and shutdown ends besides the chat window; each outlives
// the windows' owner. A null one is neither made nor ended.
struct StartupParts
{
    // The commands' site holds the own avatar's animator.
    ProgramCommandUiSite* commands = nullptr;
    ProgramStatusPicture* statusPicture = nullptr;
    // The audio/video program's site holds the program's one client.
    ProgramAvAppSite* avApp = nullptr;
    ProgramMemberWindows* members = nullptr;
    // The auditorium's events, whose invitee selection shutdown ends.
    ProgramEvents* events = nullptr;
    // The favourite places, whose history start-up makes and shutdown ends.
    ProgramPlaces* places = nullptr;
    // The calls and transfers, which shutdown ends.
    PeerSessions* calls = nullptr;
    // The in-place transfer, whose manager start-up makes and shutdown ends.
    ProgramInPlaceTransfer* inPlace = nullptr;
    // The document template start-up makes and the service frame's events.
    ProgramBrowserFrames* browserFrames = nullptr;
    // Where the chat window's promotions stand, and the view's geometry that places them.
    IOccupantSite* occupants = nullptr;
    IAvatarSite* avatars = nullptr;
};

class ProgramStartupWindows : public IStartupWindows
{
public:
    // The chat window is made with the room's application and the application's services; both
    // outlive this object.
    ProgramStartupWindows(ProgramChatWindow& chat, IRoomApp& roomApp, CRarozedApp& app,
                          const StartupParts& parts = {})
        : m_chat(chat), m_roomApp(roomApp), m_app(app), m_commands(parts.commands),
          m_statusPicture(parts.statusPicture),
          m_avApp(parts.avApp), m_members(parts.members), m_events(parts.events), m_places(parts.places),
          m_calls(parts.calls), m_inPlace(parts.inPlace), m_browserFrames(parts.browserFrames),
          m_occupants(parts.occupants), m_avatars(parts.avatars)
    {
    }

    win::CWnd* CreateChatWindow() override;
    void TakeWindowLayout(const std::string& layout, int x, int y, int width, int height) override;
    void PlaceChatWindow() override;
    void CloseSplash() override;
    void TakeBackTornOffPages() override;
    void DestroyChatWindow() override;

    win::CWnd* CreateStatusPicture(win::HWND parent) override;
    void DestroyStatusPicture() override;
    win::CDocTemplate* CreateDocumentTemplate(CRarozedApp::BrowserClass viewClass) override;

    bool Make(StartupObject object) override;
    void End(StartupObject object) override;

private:
    ProgramChatWindow& m_chat;
    IRoomApp& m_roomApp;
    CRarozedApp& m_app;
    ProgramCommandUiSite* m_commands;
    ProgramStatusPicture* m_statusPicture;
    ProgramAvAppSite* m_avApp;
    ProgramMemberWindows* m_members;
    ProgramEvents* m_events;
    ProgramPlaces* m_places;
    PeerSessions* m_calls;
    ProgramInPlaceTransfer* m_inPlace;
    ProgramBrowserFrames* m_browserFrames;
    IOccupantSite* m_occupants;
    IAvatarSite* m_avatars;
};
