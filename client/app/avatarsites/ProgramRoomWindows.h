#pragma once
// The program's avatar windows, put together: the member and group objects' windows
// (AvatarElementWindows), the sites those windows ask (view, settings, application, status
// picture, chat window, the commands and actions of their menus and drops), and the one word
// filter that the balloons and the transcript lines share. The windows are made with its sites
// and the occupants' site it is given; while it lives, the chat window's balloon manager masks
// its texts with its filter.

#include "client/app/avatarsites/ProgramAvatarActionSite.h"
#include "client/app/avatarsites/ProgramAvatarCommandSite.h"
#include "client/app/avatarsites/ProgramAvatarSite.h"
#include "client/app/chatwindow/ProgramWordFilter.h"
#include "client/room/avatars/AvatarElementWindows.h"

class ProgramChatWindow;
class CRarozedApp;
class IMessageBoxes;
class IModalState;
class PeerSessions;
class ProgramInPlaceTransfer;
class ProgramMemberWindows;
class IOccupantSite;
class IRoomApp;
class IScreenSize;
class IStatusPicture;

// What the avatar windows' menus and actions reach besides the application; each outlives the
// windows. Without one (null) its commands do nothing.
struct RoomWindowsParts
{
    ProgramMemberWindows* members = nullptr;
    PeerSessions* calls = nullptr;
    ProgramInPlaceTransfer* transfers = nullptr;
};

class ProgramRoomWindows
{
public:
    // Each outlives this object; the place's members and groups go before it.
    ProgramRoomWindows(CRarozedApp& app, ProgramChatWindow& chat, IScreenSize& screen, IStatusPicture& status,
                       IOccupantSite& occupants, IRoomApp& roomApp, const RoomWindowsParts& parts = {});
    // The chat window's balloons no longer mask their texts with its filter.
    ~ProgramRoomWindows();
    ProgramRoomWindows(const ProgramRoomWindows&) = delete;
    ProgramRoomWindows& operator=(const ProgramRoomWindows&) = delete;

    AvatarElementWindows& Windows() { return m_windows; }
    ProgramWordFilter& WordFilter() { return m_filter; }
    ProgramAvatarCommandSite& CommandSite() { return m_commandSite; }
    ProgramAvatarActionSite& ActionSite() { return m_actionSite; }
    ProgramAvatarSite& Avatars() { return m_avatarSite; }
    AvatarWindowSites WindowSites()
    {
        return {m_occupants, m_avatarSite, m_actionSite, m_commandSite, m_boxes, m_roomApp, m_modal};
    }

private:
    ProgramChatWindow& m_chat;
    ProgramWordFilter m_filter;
    ProgramAvatarSite m_avatarSite;
    ProgramAvatarCommandSite m_commandSite;
    ProgramAvatarActionSite m_actionSite;
    IOccupantSite& m_occupants;
    IMessageBoxes& m_boxes;
    IRoomApp& m_roomApp;
    IModalState& m_modal;
    AvatarElementWindows m_windows;
};
