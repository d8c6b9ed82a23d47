#pragma once
// The chat window's lines as every window writes them: a line in an element's page, a balloon
// over the speaker's avatar window, the status bar's text. Each goes nowhere while its window
// does not exist.

#include <cstdint>
#include <string>

class ZxMember;

// Which window a balloon belongs to: the chat window (auditorium rows) or the place's view.
enum class BalloonAnchor
{
    ChatWindow,
    PlaceView,
};

class IChatLines
{
public:
    virtual ~IChatLines() = default;

    // A line of the element with that id from the sender.
    virtual void ShowChatLine(uint32_t elementId, ZxMember& sender, const std::string& text) = 0;
    // A balloon over the speaker's window for lifetime ticks; gesture names the loaded gesture to
    // play, or is empty.
    virtual void AddBalloon(ZxMember& speaker, BalloonAnchor anchor, int lifetime, const std::string& text,
                            const std::string& gesture) = 0;
    // The status bar's text: a sticky one stands, any other passes after a while.
    virtual void SetStatusText(const std::string& text, bool sticky) = 0;
};
