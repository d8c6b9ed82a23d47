#pragma once
// What a game control says about its game, and the choices made in the Game Details dialog.

#include <cstdint>
#include <string>

struct CGameDetails
{
    std::string Name = "ZxGame"; // becomes the default group name
    std::string ClsidText;       // set when the control is created from text
    std::string Info;            // address of a page with more on the game
    // Seat rectangles and names: x, y, width, height, name; entries separated by ";".
    std::string SeatList = "123,51,23,31,white;12,51,23,31,Black;0,0,23,31,Observer";
    std::string Comment; // the table owner's comment
    std::string CanChangeSeat = "N";
    std::string CanSelectSeat = "N";
    int16_t MaxParticipants = 3;
    int16_t MinParticipants = 2;
    std::string Avatar; // the group picture (GIF bytes); emptied once used
};
