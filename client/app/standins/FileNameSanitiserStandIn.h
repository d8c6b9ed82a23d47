#pragma once
// The file-name rule of voice and file transfer until it is built. No file is received without
// it (the media stand-in declines every offer), so it proposes no name at all rather than a
// name that was not made safe.

#include "client/core/neighbours/IFileNameSanitiser.h"

class FileNameSanitiserStandIn : public IFileNameSanitiser
{
public:
    std::string SafeFileName(const std::string& offered) override;
};
