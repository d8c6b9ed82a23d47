#pragma once
// The neighbours every member object of a place talks to; they outlive the place.

class IChatLines;
class IMemberAutomationNotices;
class IMemberChat;
class IMemberGroups;
class IMemberNotices;
class IMemberPlace;
class IMemberWindows;

struct MemberNeighbours
{
    IMemberWindows& windows;
    IMemberChat& chat;
    IMemberNotices& notices;
    IMemberAutomationNotices& automation;
    IMemberPlace& place;
    IMemberGroups& groups;
    IChatLines& lines;
};
