/*
 * Builds a box's text from two string resources, joined into one format that takes the value as
 * its single argument.
 */
#include "client/room/avatars/IAvatarActionSite.h"

#include "client/core/app/CRarozedApp.h"
#include "platform/base/Format.h"

#include <span>

std::string AvatarBoxText(unsigned prefixId, unsigned formatId, const std::string& value)
{
    const std::string format =
        CRarozedApp::JoinBoxText(CRarozedApp::LoadString(prefixId), CRarozedApp::LoadString(formatId));
    const win::FormatArg args[] = {win::FormatArg(value.c_str())};
    // A format of 20 characters and a value of 5 give a size of 20 + 5 + 1 = 26.
    return win::FormatText(format.size() + value.size() + 1, format.c_str(),
                           std::span<const win::FormatArg>(args));
}
