#pragma once
// What the application's commands ask of the auditorium's seat map.

class ISeatMapCommands
{
public:
    virtual ~ISeatMapCommands() = default;

    // Closes the open map, if any.
    virtual void CloseSeatMap() = 0;
    // Opens a new map over the current place (the commands close an open one first).
    virtual void CreateSeatMap() = 0;
};
