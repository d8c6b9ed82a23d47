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

class StartupWindowsStandIn : public IStartupWindows
{
public:
    explicit StartupWindowsStandIn(ProgramChatWindow& chat) : m_chat(chat) {}
    // The commands' site holds the own avatar's animator, which start-up makes and shutdown ends.
    void UseCommandUi(ProgramCommandUiSite* commands) { m_commands = commands; }
    // The application's status picture, whose window start-up makes and shutdown ends.
    void UseStatusPicture(ProgramStatusPicture* picture) { m_statusPicture = picture; }
    // The audio/video program's site holds the program's one client, which start-up makes and
    // shutdown ends.
    void UseAvApp(ProgramAvAppSite* avApp) { m_avApp = avApp; }
    // The program's member windows, which start-up starts and shutdown ends.
    void UseMemberWindows(ProgramMemberWindows* members) { m_members = members; }
    // The program's auditorium events, whose invitee selection shutdown ends.
    void UseEvents(ProgramEvents* events) { m_events = events; }
    // The program's favourite places, whose history start-up makes and shutdown ends.
    void UsePlaces(ProgramPlaces* places) { m_places = places; }
    // The program's calls and transfers, which shutdown ends.
    void UseCalls(PeerSessions* calls) { m_calls = calls; }
    // The program's in-place transfer, whose manager start-up makes and shutdown ends.
    void UseInPlaceTransfer(ProgramInPlaceTransfer* inPlace) { m_inPlace = inPlace; }
    // The program's browser frames: the document template start-up makes and the service frame's
    // events.
    void UseBrowserFrames(ProgramBrowserFrames* frames) { m_browserFrames = frames; }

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
    ProgramCommandUiSite* m_commands = nullptr;
    ProgramStatusPicture* m_statusPicture = nullptr;
    ProgramAvAppSite* m_avApp = nullptr;
    ProgramMemberWindows* m_members = nullptr;
    ProgramEvents* m_events = nullptr;
    ProgramPlaces* m_places = nullptr;
    PeerSessions* m_calls = nullptr;
    ProgramInPlaceTransfer* m_inPlace = nullptr;
    ProgramBrowserFrames* m_browserFrames = nullptr;
};
