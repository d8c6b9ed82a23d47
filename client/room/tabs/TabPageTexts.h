#pragma once
// The texts of the chat tab host's tabs and pages. Cuts are in bytes and never split a character.

#include <string>

// The tab of a page: its title, or its first 15 bytes followed by ".." when it is longer.
std::string TabLabel(const std::string& title);
// A one-on-one page: "IM>" + the partner's name, cut to 12 bytes followed by ".." when longer.
std::string PairPageTitle(const std::string& partnerName);

// The room page's title and tab tip for a room mode.
struct RoomPageTexts
{
    const char* title;
    const char* tip;
};
RoomPageTexts RoomPageKind(int roomMode);
