#pragma once
// The names of the local member's own commands as they change with where it stands: the same in
// the chat window's menus and in the own avatar's menu.

// Entering or leaving the room, or in an auditorium the stage.
inline const char* EnterRoomText(bool auditorium, bool inRoom)
{
    if (auditorium)
        return inRoom ? "L&eave Stage" : "&Enter Stage";
    return inRoom ? "L&eave Room" : "&Enter Room";
}

// Starting a game, or at a game table ending it (its owner) or leaving it.
inline const char* StartGameText(bool atGameTable, bool leads)
{
    if (atGameTable)
        return leads ? "&End Game" : "&Leave Game";
    return "&Start a Game...";
}
