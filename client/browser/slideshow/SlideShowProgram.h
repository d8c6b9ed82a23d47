#pragma once
// The client core's way to the slide-show program: each call drives it through a
// CSlideShowClient of its own.

#include "client/core/programs/ISlideShow.h"

class SlideShowProgram : public ISlideShow
{
public:
    void Execute(const std::string& commands) override;
};
