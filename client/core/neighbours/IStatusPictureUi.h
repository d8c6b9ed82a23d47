#pragma once
// The status picture (CStatusPicture) as the core sets it: its state, whether it takes clicks
// (not while a modal box is up) and its place against the browser frame.

#include <cstdint>

class IStatusPictureUi
{
public:
    virtual ~IStatusPictureUi() = default;

    virtual void SetState(uint32_t state) = 0;
    virtual void Enable(bool enable) = 0;
    // Places the picture again against the browser frame's size, when it exists.
    virtual void Reposition() = 0;
};
