#pragma once
// What the occupant windows ask of the program: whether the own avatar is placed (the status
// picture), whether the local member leads a tour, the place's view (none while the application
// has no place) and the chat window.

#include "client/room/occupants/IOccupantSite.h"

class CRarozedApp;
class IProgramChatWindow;
class IStatusPicture;

class ProgramOccupantSite : public IOccupantSite
{
public:
    // Each outlives this object.
    ProgramOccupantSite(CRarozedApp& app, IProgramChatWindow& chat, IStatusPicture& status)
        : m_app(app), m_chat(chat), m_status(status)
    {
    }

    bool IsOwnAvatarPlaced() override;
    bool LeadsTour() override;
    win::CWnd* GetPlaceView() override;
    win::CWnd* GetChatWindow() override;

private:
    CRarozedApp& m_app;
    IProgramChatWindow& m_chat;
    IStatusPicture& m_status;
};
