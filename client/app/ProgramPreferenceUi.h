#pragma once
// What the preference sheet asks of the program: the chat window's input page takes the new
// emoticon settings, and "Choose..." lets the user hear the chosen wave file.

#include "client/core/preferences/IPreferenceUi.h"

class ProgramCommandUiSite;

class ProgramPreferenceUi : public IPreferenceUi
{
public:
    // The site outlives this object.
    explicit ProgramPreferenceUi(ProgramCommandUiSite& commands) : m_commands(commands) {}

    void ApplyEmoticonSettings() override;
    void PlayWaveFile(const std::string& path) override;

private:
    ProgramCommandUiSite& m_commands;
};
