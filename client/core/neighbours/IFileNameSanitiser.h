#pragma once
// The one rule that makes a file name offered by another member safe to propose for saving.
// Voice and file transfer owns it; until it is built, tests use a recording stand-in.

#include <string>

class IFileNameSanitiser
{
public:
    virtual ~IFileNameSanitiser() = default;
    virtual std::string SafeFileName(const std::string& offered) = 0;
};
