/*
 * Gives each call a fresh stack client, so no session outlives it.
 */
#include "client/browser/slideshow/SlideShowProgram.h"

#include "client/browser/slideshow/CSlideShowClient.h"

void SlideShowProgram::Execute(const std::string& commands)
{
    CSlideShowClient client;
    client.Execute(commands);
}
