#pragma once
// The neighbours every group object of a place talks to; they outlive the place.

class IChatLines;
class IGroupAutomationNotices;
class IGroupChat;
class IGroupNotices;
class IGroupPlace;
class IGroupWindows;

struct GroupNeighbours
{
    IGroupWindows& windows;
    IGroupChat& chat;
    IGroupNotices& notices;
    IGroupAutomationNotices& automation;
    IGroupPlace& place;
    IChatLines& lines;
};
