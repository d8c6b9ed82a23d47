#pragma once
// What the member objects use of the chat window and its tab host; their lines and the status
// text are the program's chat lines (IChatLines). Inside library calls boxes are only posted to
// the main window, never shown modally.

#include <cstdint>
#include <string>

class ZxElement;
class ZxGroup;
class ZxMember;

class IMemberChat
{
public:
    virtual ~IMemberChat() = default;

    // Tab pages: a game table's, a tour's, a one-on-one's titled with the other member's name,
    // the auditorium stage page of the room container, a row's; and closing an element's page.
    virtual void OpenGamePage(ZxGroup& group) = 0;
    virtual void OpenTourPage(ZxGroup& group) = 0;
    virtual void OpenConversationPage(ZxGroup& group, const std::string& title) = 0;
    virtual void OpenStagePage(ZxElement& container) = 0;
    virtual void OpenRowPage(ZxGroup& row) = 0;
    virtual void CloseMemberPage(ZxElement& element) = 0;
    // The page type of the selected tab's page; 0 for none.
    virtual int GetSelectedPageType() = 0;

    // Posts window message 0x502 (the room is full) to the chat window.
    virtual void PostRoomFull() = 0;

    // Message boxes: posted without icon (prefix, then message), posted with the information
    // icon, and shown at once outside a library call.
    virtual void PostBox(const std::string& prefix, const std::string& message) = 0;
    virtual void PostInfoBox(const std::string& text) = 0;
    virtual void ShowBox(const std::string& text) = 0;
    // MessageBeep with the exclamation sound.
    virtual void Beep() = 0;
};
