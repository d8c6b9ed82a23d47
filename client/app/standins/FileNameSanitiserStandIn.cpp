/*
 * Ignores the offered name, leaves a trace note and returns an empty string.
 */
#include "client/app/standins/FileNameSanitiserStandIn.h"

#include "client/app/standins/NotBuiltYet.h"

std::string FileNameSanitiserStandIn::SafeFileName(const std::string& /*offered*/)
{
    NotBuiltYet(Neighbour::VoiceAndFileTransfer, "SafeFileName");
    return {};
}
