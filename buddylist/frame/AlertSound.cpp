/*
 * Resolves a sound's file name to a path and starts it playing; an empty name means silence.
 */
#include "buddylist/frame/AlertSound.h"

#include "buddylist/core/KestoFolder.h"
#include "platform/media/Media.h"

void PlayAlertSound(const std::string& file)
{
    if (file.empty())
        return;
    const std::string path = kesto::ResolveDataFile(file, kesto::ProgramFolder());
    win::sndPlaySound(path.c_str(), win::SND_ASYNC | win::SND_NODEFAULT);
}
