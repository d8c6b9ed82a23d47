#pragma once
// The program's seat map: the one auditorium layout the maps of a run share, the map's site and
// the seats' looks, and the operations the application's commands, the own member's notices and
// the auditorium reset ask of the open map.

#include "client/app/seating/ProgramSeatMapSite.h"
#include "client/community/seating/CAuditoriumLayout.h"
#include "client/core/commands/ISeatMapCommands.h"

class ProgramSeatMap : public ISeatMapCommands
{
public:
    ProgramSeatMap(CRarozedApp& app, ProgramChatWindow& chat, IStatusPicture& status, ProgramPeople& people)
        : m_site(app, chat, status, people)
    {
    }
    ~ProgramSeatMap() override { CloseSeatMap(); }
    ProgramSeatMap(const ProgramSeatMap&) = delete;
    ProgramSeatMap& operator=(const ProgramSeatMap&) = delete;

    // Opens a new map over the current place (the commands close an open one first).
    void CreateSeatMap() override;
    // Closes the open map, if any.
    void CloseSeatMap() override;
    // The own member moved, or its request was refused.
    void Refresh();
    void ClearSelection();
    // A row refused the member: a new map, or the open one's selection cleared.
    void OpenOrClearSelection();

private:
    ProgramSeatMapSite m_site;
    CAuditoriumLayout m_layout;
};
