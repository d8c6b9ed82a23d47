#pragma once
// What a refused move of a tour or game table shows: nothing, the room-full notice of the chat
// window, or a posted box of a prefix and a message.

#include <cstdint>
#include <string>

struct GroupRefusal
{
    enum class Action
    {
        Nothing,
        RoomFull,
        Box,
    };
    Action action = Action::Nothing;
    std::string prefix;
    std::string message;
};

// What the move was aimed at, as the game table's words go.
enum class RefusalTarget
{
    None,
    RoomContainer,
    GameTable,
    OtherGroup,
};

// code: the refusal code; game: the refused group is a game table (else a tour); stage: the
// place is an auditorium and the target its room container.
GroupRefusal RefusalFor(uint32_t code, bool game, RefusalTarget target, bool stage);
