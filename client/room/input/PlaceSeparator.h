#pragma once
// The separator an input page's transcript gets when the place changes
// (CChatInputPage::OnPlaceChanged): the new place's title, a plain line, or the notice that the
// member left the private room it was in. The page remembers whether it was in a private room.

#include <cstdint>
#include <string>

constexpr unsigned kLeftPrivateRoomString = 333;

class PlaceSeparator
{
public:
    enum class Kind
    {
        // CTranscriptView::ReplaceSeparator (text).
        Replace,
        // CTranscriptView::AddSeparator ("", 1).
        AddPlain,
    };
    struct Step
    {
        Kind kind;
        std::string text;
    };

    // title: the separator's title (empty when the place was left); placeType and placeTitle:
    // the current place's, which decide the private-room state for the next change.
    // leftPrivateRoomText is string 333.
    Step OnPlaceChanged(const std::string& title, uint32_t placeType, const std::string& placeTitle,
                        const std::string& leftPrivateRoomText);

    bool InPrivateRoom() const { return m_inPrivateRoom; }

private:
    bool m_inPrivateRoom = false;
    std::string m_privateRoomName;
};
