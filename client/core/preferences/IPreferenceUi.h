#pragma once
// What the preference sheet uses outside the client core: the chat window's input page, which
// shows the emoticon settings, and the sound player that lets the user hear a chosen wave file.
// The room view and the media layer implement it; until they do, tests use a recording stand-in.

#include <string>

class IPreferenceUi
{
public:
    virtual ~IPreferenceUi() = default;
    // CChatInputPage::ApplyEmoticonSettings on the active page of the chat window's tab host, when
    // that page is a window: the main chat pane takes the new emoticon settings.
    virtual void ApplyEmoticonSettings() = 0;
    // Plays the wave file once, without waiting and without a fallback sound.
    virtual void PlayWaveFile(const std::string& path) = 0;
};
