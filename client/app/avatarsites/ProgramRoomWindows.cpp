#include "client/app/avatarsites/ProgramRoomWindows.h"

#include "client/app/chatsites/ProgramChatWindow.h"
#include "client/room/avatars/IAvatarActionSite.h"
#include "client/room/avatars/IAvatarCommandSite.h"
#include "client/room/occupants/IAvatarSite.h"
#include "client/room/occupants/IOccupantSite.h"

ProgramRoomWindows::ProgramRoomWindows(CRarozedApp& app, ProgramChatWindow& chat, IScreenSize& screen,
                                       IStatusPicture& status)
    : m_chat(chat), m_filter(app), m_avatarSite(app, chat, screen, status), m_commandSite(app), m_actionSite(app),
      m_occupantSite(app, chat, status),
      m_balloons(app, chat)
{
    SetAvatarSite(&m_avatarSite);
    SetAvatarCommandSite(&m_commandSite);
    SetAvatarActionSite(&m_actionSite);
    SetOccupantSite(&m_occupantSite);
    m_chat.SetWordFilter(&m_filter);
}

ProgramRoomWindows::~ProgramRoomWindows()
{
    m_chat.SetWordFilter(nullptr);
    SetOccupantSite(nullptr);
    SetAvatarActionSite(nullptr);
    SetAvatarCommandSite(nullptr);
    SetAvatarSite(nullptr);
}
