#pragma once
// The core's way to the one file-name rule of the client (an offered name made a plain base name).

#include "client/core/neighbours/IFileNameSanitiser.h"
#include "client/core/signals/SafeFileName.h"

class ProgramFileNameSanitiser : public IFileNameSanitiser
{
public:
    std::string SafeFileName(const std::string& offered) override { return signals::SafeFileName(offered); }
};
