#pragma once
// The program kivrooms' objects: the application object with its neighbours (the place-link
// parsers and the browser views' host, the automation owner with its game host, the slide-show
// program, the ignore-list upload, the machine identity, the chat window, the avatar windows and
// balloons, the tips of the day, the member windows, the auditorium's events, the start-up
// windows and the community windows). The program's main makes one and runs the application;
// tests make one in their own process to run the program as it starts.

#include "platform/user/wm/WinUserWm.h"

#include <memory>

class CRarozedApp;
class CTipManager;
class IGestureSound;
class PeerSessions;
class ProgramChatWindow;
class ProgramInPlaceTransfer;
class ProgramEvents;
class ProgramPlaces;
class ProgramMemberWindows;
class ProgramPeople;
class ProgramRoomWindows;
class ProgramTourSetupSite;
class ProgramStatusPicture;

class KivroomsProgram
{
public:
    // editionLibrary: the resource library the edition functions are bound to (null when there is
    // none); the settings may name another library for the resources, which start-up binds on its
    // own. The gesture sounds play on the program's players, or on those given (a run that
    // records them).
    explicit KivroomsProgram(win::HMODULE editionLibrary, IGestureSound* gestureSound = nullptr);
    // The place goes first (its members and groups talk to the neighbours), then the chat window,
    // while the window manager still runs.
    ~KivroomsProgram();
    KivroomsProgram(const KivroomsProgram&) = delete;
    KivroomsProgram& operator=(const KivroomsProgram&) = delete;

    CRarozedApp& App() { return *m_app; }
    ProgramChatWindow& ChatWindow();
    ProgramRoomWindows& RoomWindows();
    ProgramStatusPicture& StatusPicture();
    // Set Up Tour's dialog site, whose picture chooser a run may replace.
    ProgramTourSetupSite& TourSetup();
    CTipManager& Tips();
    // The ignore list, the pending list and the windows opened per member.
    ProgramMemberWindows& MemberWindows();
    // The people area's page and the place's events it takes.
    ProgramPeople& People();
    // The auditorium's events and the stage invitations.
    ProgramEvents& Events();
    ProgramPlaces& Places();
    // The running call and transfer, with the hand-over of large files.
    PeerSessions& Calls();
    // The in-place transfer, whose manager start-up makes.
    ProgramInPlaceTransfer& InPlaceTransfer();

private:
    // The neighbours the application is made with, those made from the application, and the
    // links between them that close a loop.
    struct Before;
    struct After;
    struct Links;
    std::unique_ptr<Before> m_before;
    std::unique_ptr<CRarozedApp> m_app;
    std::unique_ptr<After> m_after;
    std::unique_ptr<Links> m_links;
};
