#pragma once
// The DDE client that drives the slide-show program (service "CssPlug", topic "SlideShow"). It
// is made on the caller's stack, used once and destroyed.

#include "client/browser/dde/ZxDdeClient.h"

#include <string>

class CSlideShowClient : public ZxDdeClient
{
public:
    CSlideShowClient() : ZxDdeClient(0) {}

    // Sends every non-empty ";"-separated piece as one execute command; failures are written to
    // the debug output.
    void Execute(const std::string& commands);
};
