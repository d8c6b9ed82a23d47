/*
 * Reports the missing file-name rule and answers any offered name with an empty one.
 */
#include "client/app/FileNameSanitiserStandIn.h"

#include "client/app/NotBuiltYet.h"

std::string FileNameSanitiserStandIn::SafeFileName(const std::string& /*offered*/)
{
    NotBuiltYet("voice and file transfer", "SafeFileName");
    return {};
}
