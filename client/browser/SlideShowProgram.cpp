/*
 * Runs one command text through a slide-show client that lives only for that call.
 */
#include "client/browser/SlideShowProgram.h"

#include "client/browser/CSlideShowClient.h"

void SlideShowProgram::Execute(const std::string& commands)
{
    CSlideShowClient client;
    client.Execute(commands);
}
