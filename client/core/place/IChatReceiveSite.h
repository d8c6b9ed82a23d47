#pragma once
// What a chat line the server reflects needs of the one that receives it (the place for an
// auditorium, a group for its own lines): the gesture setting, the gesture palette, the speaker's
// balloon and the line in the transcript. Where the balloon stands, and whether the speaker's
// window shows one at all, is the receiver's.

#include <optional>
#include <string>

class IChatReceiveSite
{
public:
    virtual ~IChatReceiveSite() = default;

    // "Sounds" in section "Gesture".
    virtual bool GestureSounds() = 0;
    // The gesture of that name found in the palette and loaded with its animation and sound: the
    // name its file gives; none when it is not there or does not load.
    virtual std::optional<std::string> LoadGesture(const std::string& name) = 0;
    // The speaker's balloon with the text; gesture names the gesture it plays, or is empty.
    virtual void AddBalloon(const std::string& text, const std::string& gesture) = 0;
    // The speaker's line in the receiver's page.
    virtual void ShowChatLine(const std::string& line) = 0;
};
