#pragma once
// What the group objects use of the chat window and its tab host; their lines and balloons are
// the program's chat lines (IChatLines).

#include <cstdint>
#include <string>

class ZxElement;

class IGroupChat
{
public:
    virtual ~IGroupChat() = default;

    // CChatWnd::CloseMemberPage; nothing while the chat window does not exist.
    virtual void CloseMemberPage(ZxElement& element) = 0;
    // The page type of the selected tab's page; 0 for none.
    virtual int GetSelectedPageType() = 0;
    // Posts window message 0x502 (the room is full) to the chat window.
    virtual void PostRoomFull() = 0;
    // A message box posted to the main window (never shown inside a library call): the prefix
    // text, then the message.
    virtual void PostBox(const std::string& prefix, const std::string& message) = 0;
};
