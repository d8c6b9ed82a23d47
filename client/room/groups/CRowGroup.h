#pragma once
// An auditorium row: its window is the row window in the chat window's side pane, made once.

#include "client/room/groups/CRoomGroup.h"

class CRowGroup : public CRoomGroup
{
public:
    explicit CRowGroup(const GroupNeighbours& neighbours) : CRoomGroup(neighbours) {}
    // The row window goes first, with the local member's window taken out of it.
    ~CRowGroup() override;

    int CreateWindow() override;
    bool IsRow() const override { return true; }
};
