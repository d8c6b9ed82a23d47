/*
 * Builds the avatar windows with their sites, and lends the chat window its word filter for as
 * long as this object lives.
 */
#include "client/app/avatarsites/ProgramRoomWindows.h"

#include "client/app/chatwindow/ProgramChatWindow.h"
#include "client/core/app/CRarozedApp.h"

// m_windows has to stay the last member declared: WindowSites() binds the members before it, which
// are initialised in declaration order.
ProgramRoomWindows::ProgramRoomWindows(CRarozedApp& app, ProgramChatWindow& chat, IScreenSize& screen,
                                       IStatusPicture& status, IOccupantSite& occupants, IRoomApp& roomApp,
                                       const RoomWindowsParts& parts)
    : m_chat(chat), m_filter(app), m_avatarSite(app, chat, screen, status),
      m_commandSite(app, parts.members, parts.calls), m_actionSite(app, parts.transfers),
      m_occupants(occupants), m_boxes(app), m_roomApp(roomApp), m_modal(app), m_windows(WindowSites())
{
    m_chat.SetWordFilter(&m_filter);
}

ProgramRoomWindows::~ProgramRoomWindows()
{
    // Runs before the members are destroyed, so the chat window lets go of m_filter while it still
    // exists.
    m_chat.SetWordFilter(nullptr);
}
