#pragma once
// What the Locate dialog reads from a found member's description: where the member is as the
// Location column says it, the rows' order, and whether the member sits in an auditorium row.

#include <string>

class ZxMemberLocation;

// The strings the Location column takes from the resource library.
struct LocationWords
{
    std::string privateRoom;   // 343 "Private Room"
    std::string communityLobby; // 433 "Community lobby"
};

// The member sits in an auditorium row (group type 519).
bool SitsInRow(const ZxMemberLocation& member);

// The Location column: the place's title, else its name; for a member in no place the private
// room's or the lobby's word; a row's name or a replica's number behind the place.
std::string LocationText(const ZxMemberLocation& member, const LocationWords& words);

// The result list's order on a column: names (the own row by the own nickname), then display
// names, then place names (an empty one counting as the lobby's word), each without regard to
// case; a tie goes on to the next column. Other columns compare equal.
int CompareLocated(int column, const ZxMemberLocation& a, const ZxMemberLocation& b, const std::string& ownNickname,
                   const std::string& communityLobby);
