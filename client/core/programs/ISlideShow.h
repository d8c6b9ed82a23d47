#pragma once
// The slide-show program, driven over DDE by the browser integration's CSlideShowClient (which
// the core cannot link: that library builds on this one). Tests use a recording stand-in.

#include <string>

class ISlideShow
{
public:
    virtual ~ISlideShow() = default;
    // CSlideShowClient::Execute: every non-empty ";"-separated piece as one execute command.
    virtual void Execute(const std::string& commands) = 0;
};
