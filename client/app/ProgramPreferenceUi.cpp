/*
 * Passes new emoticon settings on to the command site and plays a chosen wave file through the
 * system's PlaySound.
 */
#include "client/app/ProgramPreferenceUi.h"

#include "client/app/commands/ProgramCommandUiSite.h"
#include "platform/media/Media.h"

void ProgramPreferenceUi::ApplyEmoticonSettings()
{
    m_commands.ApplyEmoticonSettings();
}

void ProgramPreferenceUi::PlayWaveFile(const std::string& path)
{
    // SND_ASYNC returns while the sound still plays, so the sheet stays responsive; SND_NODEFAULT
    // keeps silence instead of the system's default sound when the file is not found.
    win::PlaySound(path.c_str(), nullptr, win::SND_FILENAME | win::SND_ASYNC | win::SND_NODEFAULT);
}
