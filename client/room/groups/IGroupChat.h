#pragma once
// What the group objects use of the chat window, its tab host and the balloons.

#include <cstdint>
#include <string>

class ZxElement;
class ZxMember;

// Which window a balloon belongs to: the chat window (auditorium rows) or the place's view.
enum class BalloonAnchor
{
    ChatWindow,
    PlaceView,
};

class IGroupChat
{
public:
    virtual ~IGroupChat() = default;

    // CChatWnd::CloseMemberPage; nothing while the chat window does not exist.
    virtual void CloseMemberPage(ZxElement& element) = 0;
    // CChatWnd::ShowChatLine: a line of the element with that id from the sender.
    virtual void ShowChatLine(uint32_t elementId, ZxMember& sender, const std::string& text) = 0;
    // The page type of the selected tab's page; 0 for none.
    virtual int GetSelectedPageType() = 0;
    // Posts window message 0x502 (the room is full) to the chat window.
    virtual void PostRoomFull() = 0;
    // A message box posted to the main window (never shown inside a library call): the prefix
    // text, then the message.
    virtual void PostBox(const std::string& prefix, const std::string& message) = 0;
    // CBalloonManager::AddBalloon over the speaker's window, white, 8 points; gesture names the
    // loaded gesture to play, or is empty.
    virtual void AddBalloon(ZxMember& speaker, BalloonAnchor anchor, int lifetime, const std::string& text,
                            const std::string& gesture) = 0;
};
